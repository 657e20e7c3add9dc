#!/usr/bin/env bash
# After a failed ctest run: each failed test's own output again, at the end of the log, where a
# log cut to its last lines still shows why. Long lines are shortened, each test to 80 lines.
#   scripts/show-failures.sh BUILD_DIR
set -u
dir="$1/Testing/Temporary"
[ -f "$dir/LastTestsFailed.log" ] || exit 0
echo
echo "==== the failed tests' output ===="
while IFS=: read -r _ name; do
    echo "---- $name"
    awk -v name="$name" '
        index($0, "Testing: " name) && $0 ~ ("Testing: " name "$") { on = 1; next }
        on && index($0, "\"" name "\" end time:") { exit }
        on { print substr($0, 1, 300) }' "$dir/LastTest.log" | grep -v '^\[ *\(OK\|RUN\|PASSED\) *\]' | head -80
done < "$dir/LastTestsFailed.log"
