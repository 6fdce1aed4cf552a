#!/bin/sh
# No file the repository ships as data (fuzz seeds, test fixtures, the data
# folder) holds an absolute path of somebody's machine: a home or work folder,
# a temporary folder or a drive letter.  Usage: check-machine-paths.sh <repo root>
set -u
root=${1:-.}
cd "$root" || exit 2
found=$(grep -rnaE '(^|[[:space:]="'"'"'(])(/work|/home|/root|/tmp|/Users)/|(^|[^A-Za-z0-9])[A-Za-z]:\\[A-Za-z]' \
        fuzz/seeds tests/fixtures data 2>/dev/null | cut -c1-160)
if [ -n "$found" ]; then
    echo "absolute machine paths in the tree:"
    echo "$found"
    exit 1
fi
echo "no machine path in fuzz/seeds, tests/fixtures, data"
