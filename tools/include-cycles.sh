#!/usr/bin/env bash
# Lists the include cycles between the modules of src/ (a module is a .h with
# its .cpp), as tsort finds them: "loop:" and then its members.
#
#   tools/include-cycles.sh [SOURCE_DIR]
set -uo pipefail
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}
edges=$(find "$src" \( -name '*.cpp' -o -name '*.h' \) | sort | while IFS= read -r file; do
    from=${file#"$src"/}; from=${from%.*}
    sed -n 's/^[[:space:]]*#include "\([^"]*\)\.h".*/\1/p' "$file" | while IFS= read -r to; do
        if [[ -f $src/$to.h && $to != "$from" ]]; then echo "$to $from"; fi
    done
done | sort -u)
tsort <<<"$edges" 2>&1 >/dev/null | sed -n 's/^tsort: -: input contains a loop:/loop:/p; s/^tsort: \([^-].*\)/  \1/p'
