#!/usr/bin/env bash
# Checks that every #include in src/ and web/src/ goes down the layers, never
# up or across to a folder at the same height.
#
#   tools/check-layers.sh [-g | -e] [ROOT]
#
#   -g  also print the folder graph: "from -> to (number of includes)"
#   -e  print only the includes between files, "FROM TO" relative to ROOT,
#       for tools/include-cycles.sh; exits 1 on an include it cannot resolve
#
# ROOT is the repository (default: the one holding this script). Each include
# is resolved as the compiler resolves it with -I src: "name" against the
# including file's folder and then src/, <name> against src/ alone. Whatever
# names a file of src/ or web/src/ is checked, whatever the form (quoted,
# angle-bracketed, relative, absolute, written with %: or spaces after #).
# A quoted name that names no file there, a name that climbs out of the
# tree with .., and an include of a macro are faults; only <name> may be a
# system header.
#
# The layers, lowest first (a folder may include its own files and any
# folder below it):
layers=(
    frame/platform   # the VGA screen, DOS devices, hosts
    web/src          # the web page's host, built only for the page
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
# Nothing in src/ includes web/src/: the program builds without it.
set -euo pipefail
mode=check
case ${1:-} in
-g) mode=graph; shift ;;
-e) mode=edges; shift ;;
esac
root=${1:-$(dirname "${BASH_SOURCE[0]}")/..}
cd "$root" || exit 2
root=$(pwd -P)

folders=()
for d in src web/src; do [[ -d $d ]] && folders+=("$d"); done
(( ${#folders[@]} )) || { echo "no src/ in $root" >&2; exit 2; }
mapfile -t files < <(find "${folders[@]}" -type f | LC_ALL=C sort)
sources=()
for f in "${files[@]}"; do
    case $f in *.cpp | *.cc | *.c | *.h | *.hpp | *.inc) sources+=("$f") ;; esac
done

# One awk reads the list of files, then every source file.
LC_ALL=C awk -v mode="$mode" -v root="$root" -v layer_list="${layers[*]}" '
function normal(p,   n, part, out, i, k, s) {
    n = split(p, part, "/"); k = 0
    for (i = 1; i <= n; i++) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == "..") { if (k > 0 && out[k] != "..") k--; else out[++k] = ".."; continue }
        out[++k] = part[i]
    }
    s = ""
    for (i = 1; i <= k; i++) s = s (i > 1 ? "/" : "") out[i]
    return s
}
function folder_of(path,   d) {
    d = path; sub(/\/[^\/]*$/, "", d)
    if (d == "src") return "."
    if (d ~ /^web\/src(\/|$)/) return "web/src"
    sub(/^src\//, "", d)
    return d
}
function fault(text) { print where ": " text > "/dev/stderr"; bad = 1 }
BEGIN {
    n = split(layer_list, l, " ")
    for (i = 1; i <= n; i++) rank[l[i]] = i
}
FILENAME == "-" { known[$0] = 1; next }
FNR == 1 {
    from = folder_of(FILENAME); line = ""
    if (!(from in rank)) { where = FILENAME; fault("folder " from " has no layer") }
}
{
    # a directive may be continued with a backslash and start after comments
    line = line $0
    if (line ~ /\\$/) { sub(/\\$/, "", line); next }
    text = line; line = ""; lineno = FNR
    while (sub(/^[ \t]*\/\*([^*]|\*+[^*\/])*\*+\//, "", text)) {}
    if (text !~ /^[ \t]*(#|%:)[ \t]*include[ \t]*/) next
    sub(/^[ \t]*(#|%:)[ \t]*include[ \t]*/, "", text)
    where = FILENAME ":" lineno
    if (text ~ /^"[^"]*"/) { quoted = 1; name = substr(text, 2); sub(/".*/, "", name) }
    else if (text ~ /^<[^>]*>/) { quoted = 0; name = substr(text, 2); sub(/>.*/, "", name) }
    else { fault("#include " text " cannot be checked: name the file"); next }

    dir = FILENAME; sub(/\/[^\/]*$/, "", dir)
    if (name ~ /^\//) {
        candidate[1] = (index(name, root "/") == 1) ? normal(substr(name, length(root) + 2)) : ""
        count = 1
    } else if (quoted) {
        candidate[1] = normal(dir "/" name); candidate[2] = normal("src/" name); count = 2
    } else {
        candidate[1] = normal("src/" name); count = 1
    }
    to = ""
    for (i = 1; i <= count; i++) if (candidate[i] in known) { to = candidate[i]; break }
    if (to == "") {
        if (quoted || name ~ /^\// || name ~ /(^|\/)\.\.(\/|$)/)
            fault("includes " name ", which is no file of src/ or web/src/")
        next
    }
    if (mode == "edges") { print FILENAME, to; next }
    if (FILENAME ~ /^src\// && to !~ /^src\//) { fault("includes " name ": src/ does not include " to); next }
    target = folder_of(to)
    if (target == from) next
    edges[from " -> " target]++
    if (!(target in rank)) fault("includes " name ": folder " target " has no layer")
    else if ((from in rank) && rank[target] >= rank[from]) fault("includes " name ": " target " is not below " from)
}
END {
    if (mode == "graph") for (e in edges) print e " (" edges[e] ")" | "LC_ALL=C sort"
    close("LC_ALL=C sort")
    if (bad) exit 1
    if (mode != "edges") print "includes go only down the layers"
}
' - "${sources[@]}" < <(printf '%s\n' "${files[@]}")
