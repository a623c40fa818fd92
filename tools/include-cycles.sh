#!/usr/bin/env bash
# Lists the include cycles between the modules of src/ and web/src/ (a module
# is a .h with its .cpp), as tsort finds them: "loop:" and then its members.
# The includes are resolved by tools/check-layers.sh, every form alike.
#
#   tools/include-cycles.sh [ROOT]
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
edges=$("$here/check-layers.sh" -e "$@" | awk '{
    from = $1; to = $2
    sub(/\.[^.\/]*$/, "", from); sub(/\.[^.\/]*$/, "", to)
    sub(/^src\//, "", from); sub(/^src\//, "", to)
    if (from != to) print to, from
}' | sort -u) || exit 2
tsort <<<"$edges" 2>&1 >/dev/null | sed -n 's/^tsort: -: input contains a loop:/loop:/p; s/^tsort: \([^-].*\)/  \1/p'
