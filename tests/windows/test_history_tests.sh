#!/usr/bin/env bash
# The unit and system tests of the history, its file and journal and the settings a copy writes, built for
# Windows and run on Wine's file system: the same tests as on Linux.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$QUELMAR_HISTORY_TESTS" ] || fail "no tests at $QUELMAR_HISTORY_TESTS"
timeout "$WAIT_SECONDS" wine "$QUELMAR_HISTORY_TESTS" >"$TEST_DIR/history_tests.log" 2>&1 ||
    { tail -n 40 "$TEST_DIR/history_tests.log" >&2; fail "the history's tests failed"; }
note "$(grep -E '^\[  PASSED  \]' "$TEST_DIR/history_tests.log" | tr -d '\r')"
