#!/bin/sh
# Fails when a file includes a layer above its own.  Layers, from the ground up:
#   platform/                        includes nothing of ours outside platform/
#   peakplot/engine/, peakplot/PlotSettings.*
#                                    platform/, peakplot/engine/, peakplot/PlotSettings.h
#   the subsystems                   never app/MDIForm1.h (the frame services instead)
#   app/, main.cpp                   anything
# Usage: check-layering.sh <src folder>
set -u
src=${1:?usage: check-layering.sh <src folder>}
cd "$src" || exit 2

# Every include line of every source, as "file:line", read in one pass; an
# include without a folder is taken relative to the file's own folder.
files=$(find . \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##' | sort)
{
    printf '%s\n' "$files" | sed 's/^/file:/'
    printf '%s\n' "$files" | xargs grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' /dev/null
} |
    awk '
    BEGIN { ours = "^(platform|peakplot|sheet|app|files|minerals|match|scan)/"; bad = 0 }
    /^file:/ { exists[substr($0, 6)] = 1; next }
    {
        colon = index($0, ":")
        f = substr($0, 1, colon - 1)
        line = substr($0, colon + 1)
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", line)
        sub(/[">].*$/, "", line)
        inc = line
        if (inc !~ /\//) {
            dir = f; if (!sub(/\/[^\/]*$/, "", dir)) dir = "."
            inc = (dir == "." ? "" : dir "/") inc
            if (!(inc in exists)) next
        }
        if (inc !~ ours) next
        allowed = ""
        if (f ~ /^platform\//) allowed = "^platform/"
        else if (f ~ /^peakplot\/engine\// || f ~ /^peakplot\/PlotSettings\./)
            allowed = "^(platform/|peakplot/engine/|peakplot/PlotSettings\\.h$)"
        frame = (f ~ /^app\// || f == "main.cpp")
        if (allowed != "" && inc !~ allowed) { print "upward include: " f " includes " inc; bad = 1 }
        if (!frame && inc == "app/MDIForm1.h") {
            print "upward include: " f " includes " inc " (use app/FrameServices.h)"; bad = 1
        }
    }
    END {
        if (!bad) print "layering: no upward include"
        exit bad
    }'
