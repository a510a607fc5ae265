#!/usr/bin/env bash
# The unit and system tests of the history, its file and journal and the settings a copy writes, built for
# Windows and run on Wine's file system: the same tests as on Linux. The local clock's test reads the zone
# the process starts in, which Wine takes from TZ: one zone a run, in both hemispheres.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$QUELMAR_HISTORY_TESTS" ] || fail "no tests at $QUELMAR_HISTORY_TESTS"
TZ=Asia/Tokyo timeout "$WAIT_SECONDS" wine "$QUELMAR_HISTORY_TESTS" >"$TEST_DIR/history_tests.log" 2>&1 ||
    { tail -n 40 "$TEST_DIR/history_tests.log" >&2; fail "the history's tests failed"; }
note "$(grep -E '^\[  PASSED  \]' "$TEST_DIR/history_tests.log" | tr -d '\r')"
for zone in Europe/Berlin Australia/Sydney America/Santiago; do
    TZ="$zone" timeout "$WAIT_SECONDS" wine "$QUELMAR_HISTORY_TESTS" --gtest_filter='LocalClockOffset.*' \
        >"$TEST_DIR/local_time.log" 2>&1 ||
        { tail -n 40 "$TEST_DIR/local_time.log" >&2; fail "the local clock in $zone"; }
    grep -q '^\[  SKIPPED' "$TEST_DIR/local_time.log" && fail "the local clock's test read no row for $zone"
done
note "the local clock of Windows around the changes of the clock in Tokyo, Berlin, Sydney and Santiago"
