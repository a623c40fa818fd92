#!/bin/sh
# Makes the usage text of --help (src/usage.h), the manual's OPTIONS,
# ENVIRONMENT and EXIT STATUS (dist/shortway.6) and the README's usage,
# settings and exit status blocks from dist/usage.txt.
#
#   tools/usage-docs.sh            write them
#   tools/usage-docs.sh --check    only compare, and show what differs
#
# In the manual and the README each block lies between a line naming it,
# '.\" usage.txt: NAME' or '<!-- usage.txt: NAME -->', and the next
# 'usage.txt: end' line.
set -eu
check=no
[ "${1:-}" = --check ] && { check=yes; shift; }
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
data=$top/dist/usage.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One fragment of the documents, named $1, on standard output.
fragment() {
    awk -v want="$1" '
    function flush() {
        if (kind == "") return
        n++; kinds[n] = kind; names[n] = name; helps[n] = help; texts[n] = text
        kind = ""
    }
    function plain(s) { gsub(/[`*]/, "", s); return s }
    # roff: `x` bold, *x* italic, a minus sign inside them, quotes curled
    function roff(s,    out, c, i, inb, ini, q) {
        out = ""; q = 0
        for (i = 1; i <= length(s); i++) {
            c = substr(s, i, 1)
            if (c == "`") { inb = !inb; out = out (inb ? "\\fB" : "\\fR"); continue }
            if (c == "*" && !inb) { ini = !ini; out = out (ini ? "\\fI" : "\\fR"); continue }
            if (c == "-" && (inb || ini || minus_all)) c = "\\-"
            else if (c == "\\") c = "\\e"
            else if (c == "\"") { q = !q; c = q ? "\\(lq" : "\\(rq" }
            out = out c
        }
        return out
    }
    function roff_lines(s,    parts, k, m, line) {
        m = split(s, parts, "\n")
        for (k = 1; k <= m; k++) {
            line = roff(parts[k])
            if (line ~ /^[.\047]/) line = "\\&" line
            print line
        }
    }
    function md(s) { gsub(/\n/, " ", s); return s }
    function column(s) { return length(s) < 21 ? sprintf("  %-21s", s) : sprintf("  %s\n  %-21s", s, "") }
    /^#/ { next }
    /^(option|setting|status) / { flush(); kind = $1; name = substr($0, length($1) + 2); help = ""; text = ""; last = ""; next }
    /^help: / { help = substr($0, 7); last = "help"; next }
    /^text: / { text = substr($0, 7); last = "text"; next }
    /^ / { if (last == "text") text = text "\n" substr($0, 2); else if (last == "help") help = help " " substr($0, 2); next }
    /^$/ { flush(); next }
    { printf "dist/usage.txt: cannot read \"%s\"\n", $0 > "/dev/stderr"; bad = 1 }
    END {
        flush()
        if (bad) exit 1
        if (want == "help") {
            print "Usage: shortway [TEXT | CITYFILE[.CTY]]"
            print "       shortway --help | --version"
            print "Without an argument the 150 built-in cities are used."
            for (i = 1; i <= n; i++) if (kinds[i] == "option") print column(plain(names[i])) helps[i]
            print "Settings (environment):"
            for (i = 1; i <= n; i++) if (kinds[i] == "setting") print column(names[i]) helps[i]
            print "Exit status:"
            for (i = 1; i <= n; i++) if (kinds[i] == "status") print column(names[i]) helps[i]
            print "See shortway(6) and README.md."
        } else if (want == "options" || want == "environment" || want == "status") {
            k = want == "options" ? "option" : want == "environment" ? "setting" : "status"
            for (i = 1; i <= n; i++) {
                if (kinds[i] != k) continue
                print ".TP"
                if (k == "option") {
                    minus_all = 1; tag = roff(names[i]); minus_all = 0
                    gsub(/\\fR/, "\\fB", tag)
                    print "\\fB" tag "\\fR"
                } else {
                    print ".B " names[i]
                }
                roff_lines(texts[i])
            }
        } else if (want == "md-settings") {
            print "| Variable | Effect |"
            print "|---|---|"
            for (i = 1; i <= n; i++) if (kinds[i] == "setting") print "| `" names[i] "` | " md(texts[i]) " |"
        } else if (want == "md-status") {
            print "| Status | When |"
            print "|---|---|"
            for (i = 1; i <= n; i++) if (kinds[i] == "status") print "| " names[i] " | " md(texts[i]) " |"
        }
    }' "$data"
}

# The usage text as a C++ string.
usage_header() {
    echo "// Made from dist/usage.txt by tools/usage-docs.sh; do not edit."
    echo "#pragma once"
    echo ""
    echo "static const char usage_text[] ="
    fragment help | sed 's/\\/\\\\/g; s/"/\\"/g; s/^/    "/; s/$/\\n"/'
    echo "    ;"
}

# Replaces each marked block of file $1 by its fragment; the blocks named
# after it must each be there once.
splice() {
    file=$1
    shift
    for block in "$@"; do
        [ "$(grep -c "usage\.txt: $block\( -->\)\?\$" "$file")" -eq 1 ] ||
            { echo "$file: no single block \"usage.txt: $block\"" >&2; status=1; }
    done
    set -- "$file"
    out=$tmp/$(basename "$1")
    awk -v frags="$tmp/frag" '
    function name_of(line,    s) {
        s = line
        sub(/^.*usage\.txt: /, "", s); sub(/ *-->$/, "", s)
        return s
    }
    {
        if (skipping) {
            if ($0 ~ /usage\.txt: end/) { print; skipping = 0 }
            next
        }
        print
        if ($0 ~ /usage\.txt: / && $0 !~ /usage\.txt: end/) {
            f = frags "." name_of($0)
            while ((getline line < f) > 0) print line
            close(f)
            skipping = 1
        }
    }
    END { if (skipping) { print FILENAME ": a block has no end" > "/dev/stderr"; exit 1 } }' "$1" > "$out"
    if [ $check = yes ]; then
        diff -u "$1" "$out" || { echo "$1 differs from dist/usage.txt: run tools/usage-docs.sh" >&2; status=1; }
    elif ! cmp -s "$1" "$out"; then
        cp "$out" "$1"
        echo "wrote $1"
    fi
}

for f in options environment status; do fragment $f > "$tmp/frag.$f"; done
fragment help | sed 's/^/    /' > "$tmp/frag.usage"
fragment md-settings > "$tmp/frag.settings"
fragment md-status > "$tmp/frag.exit-status"
usage_header > "$tmp/usage.h.new"
status=0
if [ $check = yes ]; then
    diff -u "$top/src/usage.h" "$tmp/usage.h.new" || { echo "src/usage.h differs from dist/usage.txt: run tools/usage-docs.sh" >&2; status=1; }
elif ! cmp -s "$top/src/usage.h" "$tmp/usage.h.new" 2>/dev/null; then
    cp "$tmp/usage.h.new" "$top/src/usage.h"
    echo "wrote $top/src/usage.h"
fi
splice "$top/dist/shortway.6" options environment status
splice "$top/README.md" usage settings exit-status
exit $status
