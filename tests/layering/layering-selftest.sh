#!/bin/sh
# The layering check itself: a clean tree passes, and each kind of upward
# include planted in it is reported.
set -u
check="$(dirname "$0")/check-layering.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

plant() {  # plant <name> <file> <include line> <expected report>
    rm -rf "$tmp/src"
    mkdir -p "$tmp/src/platform" "$tmp/src/peakplot/engine" "$tmp/src/peakplot/window" "$tmp/src/sheet" "$tmp/src/app"
    printf '#include <QString>\n#include "platform/Vb.h"\n' > "$tmp/src/platform/Grid.cpp"
    printf '#include "platform/Surface.h"\n#include "peakplot/PlotSettings.h"\n#include "Axes.h"\n' > "$tmp/src/peakplot/engine/Axes.cpp"
    : > "$tmp/src/peakplot/engine/Axes.h"
    printf '#include "peakplot/engine/PlotModel.h"\n#include "app/FrameServices.h"\n' > "$tmp/src/sheet/Main1.cpp"
    printf '#include "sheet/Main1.h"\n#include "app/MDIForm1.h"\n' > "$tmp/src/app/Commands.cpp"
    printf '#include "app/MDIForm1.h"\n' > "$tmp/src/main.cpp"
    if [ -n "$2" ]; then printf '%s\n' "$3" >> "$tmp/src/$2"; fi
    out=$("$check" "$tmp/src" 2>&1)
    rc=$?
    if [ -z "$2" ]; then
        if [ $rc -eq 0 ]; then echo "ok $1"; else echo "FAIL $1: clean tree rejected: $out"; fail=1; fi
    elif [ $rc -eq 0 ] || ! echo "$out" | grep -qF "$4"; then
        echo "FAIL $1: not reported (rc $rc): $out"; fail=1
    else
        echo "ok $1"
    fi
}

plant clean "" "" ""
plant platform-up platform/Grid.cpp '#include "sheet/PeakTable.h"' "platform/Grid.cpp includes sheet/PeakTable.h"
plant platform-angle platform/Grid.cpp '#include <app/AppState.h>' "platform/Grid.cpp includes app/AppState.h"
plant engine-window peakplot/engine/Axes.cpp '#include "peakplot/window/Graph2.h"' "peakplot/engine/Axes.cpp includes peakplot/window/Graph2.h"
plant engine-app peakplot/engine/Axes.h '#include "app/AppState.h"' "peakplot/engine/Axes.h includes app/AppState.h"
plant settings-up peakplot/engine/Axes.cpp '#include "peakplot/PlotSettings.cpp"' "includes peakplot/PlotSettings.cpp"
plant subsystem-frame sheet/Main1.cpp '#include "app/MDIForm1.h"' "sheet/Main1.cpp includes app/MDIForm1.h"
exit $fail
