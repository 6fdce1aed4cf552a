#!/bin/sh
# Starts the real program under a virtual X server, waits for the frame,
# saves a screenshot, and closes the program as a user closing it would.
# Usage: run-smoke.sh <path-to-korvane> <output-folder>
set -eu
PROGRAM="$1"
OUT="$2"
mkdir -p "$OUT"
rm -f "$OUT/frame.png" "$OUT/frame.xwd"
export HOME="$OUT/home"
export XDG_CONFIG_HOME="$OUT/config"
rm -rf "$HOME" "$XDG_CONFIG_HOME"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORM

# A virtual X server on a free display that it chooses itself, answering
# before the program starts; a server that ends or does not answer is
# started again (at most three times).  The program is started again on a
# new server when it could not connect to the display at all: that is the
# server's failure, not the program's.
XVFB_PID=""
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
start_server() {
    for attempt in 1 2 3; do
        [ -n "$XVFB_PID" ] && { kill $XVFB_PID 2>/dev/null || true; }
        rm -f "$OUT/display"
        Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
        XVFB_PID=$!
        for i in $(seq 1 100); do
            [ -s "$OUT/display" ] && break
            sleep 0.1
        done
        if [ -s "$OUT/display" ]; then
            export DISPLAY=":$(head -n1 "$OUT/display")"
            for i in $(seq 1 50); do
                kill -0 $XVFB_PID 2>/dev/null || break
                xwininfo -root >/dev/null 2>&1 && return 0
                sleep 0.1
            done
        fi
        echo "the virtual X server did not answer (attempt $attempt)"; cat "$OUT/xvfb.log"
    done
    exit 1
}

# Start the program and wait for the frame's window.
found=0
for run in 1 2; do
    start_server
    "$PROGRAM" >"$OUT/korvane.log" 2>&1 &
    PID=$!
    for i in $(seq 1 100); do
        if xwininfo -root -tree 2>/dev/null | grep -q '"Korvane V5.0"'; then
            found=1
            break 2
        fi
        if ! kill -0 $PID 2>/dev/null; then
            if [ $run -eq 1 ] && grep -q "could not connect to display" "$OUT/korvane.log"; then
                echo "the program could not connect to $DISPLAY; the server was" \
                     "$(kill -0 $XVFB_PID 2>/dev/null && echo alive || echo gone): once more on a new server"
                continue 2
            fi
            echo "the program ended before its frame appeared"; cat "$OUT/korvane.log"; exit 1
        fi
        sleep 0.2
    done
    break
done
if [ $found -ne 1 ]; then
    echo "no window titled Korvane V5.0 appeared"; kill $PID; exit 1
fi
sleep 1
xwd -root -silent -out "$OUT/frame.xwd"
if command -v convert >/dev/null 2>&1; then
    convert "xwd:$OUT/frame.xwd" "$OUT/frame.png" 2>/dev/null || true
fi
[ -s "$OUT/frame.xwd" ] || { echo "no screenshot"; exit 1; }

# Close it as the session ending would; nothing is changed, so no question.
kill -TERM $PID
status=0
for i in $(seq 1 50); do
    kill -0 $PID 2>/dev/null || break
    sleep 0.2
done
if kill -0 $PID 2>/dev/null; then
    echo "the program did not close"; kill -9 $PID; exit 1
fi
wait $PID || status=$?
if [ $status -ne 0 ]; then
    echo "the program ended with status $status"; cat "$OUT/korvane.log"; exit 1
fi
# A clean close writes the settings.
if ! grep -rqi "wavelength" "$XDG_CONFIG_HOME" "$HOME" 2>/dev/null; then
    echo "the settings were not written at shutdown"; exit 1
fi
echo "smoke test passed: screenshot in $OUT"
