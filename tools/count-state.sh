#!/bin/bash
# Lists the program's mutable state that lives at namespace scope: the
# variables the compiler puts in writable data (.data, .bss), file by file,
# from the object files of a build. Constant tables (.rodata, .data.rel.ro)
# and variables inside functions are left out, as are the compiler's and
# sanitizers' own. Globals declared in a header are marked "header".
#
# tools/count-state.sh [BUILD_DIR]   (default build/test)
set -euo pipefail
build=${1:-build/test}
src=$(cd "$(dirname "$0")/.." && pwd)/src
libs=("$build"/libshortway_core.a "$build"/libshortway_window.a)
for lib in "${libs[@]}"; do [[ -f $lib ]] || { echo "no $lib: build first" >&2; exit 1; }; done
headers=$(grep -rhoE --include='*.h' '^\s*extern\s+[A-Za-z_][A-Za-z_0-9:<>, ]*\s+[a-z_][a-z_0-9]*\s*(\[[^]]*\])?\s*;' "$src" |
    grep -v -E 'extern\s+const\b' | sed -E 's/.*\s([a-z_][a-z_0-9]*)\s*(\[[^]]*\])?\s*;/\1/' | sort -u)
objdump -t "${libs[@]}" 2>/dev/null |
    awk '/file format/ { file = $1; sub(/:$/, "", file) }
         $0 ~ / O \.(data|bss)([.[:space:]]|$)/ && $0 !~ /rel\.ro/ { print file, $NF }' |
    grep -v -E ' (_ZZ|_ZGV|__|\.|DW\.ref)' | grep -v -E 'asan|sancov' | sort -u |
    while read -r file symbol; do
        name=$(c++filt "$symbol" | sed -E 's/.*:://')
        if grep -qx "$name" <<<"$headers"; then where=header; else where=file; fi
        printf '%-6s %-28s %s\n' "$where" "${file%.o}" "$name"
    done | sort -k1,1 -k2,2 | tee /dev/stderr | awk '{ n[$1]++ } END { printf "header %d, file %d\n", n["header"], n["file"] }'
