#!/usr/bin/env bash
# Checks that every #include in src/ goes down the layers, never up or across
# to a folder at the same height, and prints the folder graph with -g.
#
#   tools/check-layers.sh [-g] [SOURCE_DIR]
#
# The layers, lowest first (a folder may include its own files and any
# folder below it):
layers=(
    frame/platform   # the VGA screen, DOS devices, hosts
    geo              # pure geodesy: projection, great circles, earth constants
    state            # the program's state, grouped by concern
    ui               # drawing helpers, panels, clue boxes, prompt line, dialogs
    map              # the world map and what is drawn over it
    cities           # the city set: loading, choosing, the window, dots, markers
    paths            # tracing great circles and their read-outs
    sealanes         # irregular routes
    reports          # .AIR reports, the MultiPath log, printing
    game             # the Olympics
    app              # start-up, the command loop, map commands, point selection
    .                # main.cpp
)
set -euo pipefail
graph=0
if [[ ${1:-} == -g ]]; then graph=1; shift; fi
src=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

bad=0
declare -A edges
while IFS= read -r file; do
    rel=${file#"$src"/}
    from=$(dirname "$rel")
    if [[ -z ${rank[$from]+x} ]]; then
        echo "$rel: folder $from has no layer" >&2; bad=1; continue
    fi
    while IFS= read -r inc; do
        to=$(dirname "$inc")
        [[ -z ${rank[$to]+x} ]] && continue      # a system or generated header
        [[ $to == "$from" ]] && continue
        edges["$from -> $to"]=$(( ${edges["$from -> $to"]:-0} + 1 ))
        if (( ${rank[$to]} >= ${rank[$from]} )); then
            echo "$rel includes $inc: $to is not below $from" >&2; bad=1
        fi
    done < <(sed -n 's/^[[:space:]]*#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" \( -name '*.cpp' -o -name '*.h' \) | sort)

if (( graph )); then
    for e in "${!edges[@]}"; do echo "$e (${edges[$e]})"; done | sort
fi
if (( bad )); then exit 1; fi
echo "includes go only down the layers"
