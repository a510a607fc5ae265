#!/usr/bin/env bash
# Enter calculates before any key typed after it: Enter and Alt+F4 pressed back to back end the
# program with that calculation in the saved history, and keys typed right after Enter go into
# the next expression.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_settings "savehistory=1"
start_quelmar
pid="$QUELMAR_PID"
focus_expression_field "$pid"
xdotool type --delay 20 "6*7"
xdotool key --delay 1 Return minus 2 Return
xdotool key --delay 1 plus 1 Return alt+F4
wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "Alt+F4 right after Enter did not end the program"
wait "$pid" || fail "the program ended with status $? after Alt+F4"
[ "$(history_entry 0)" = $'40.00+1\t41.00' ] ||
    fail "the last calculation is not the newest entry: $(cat "$HISTORY_FILE")"
[ "$(history_entry 1)" = $'42.00-2\t40.00' ] ||
    fail "the keys after Enter did not go into the next expression: $(cat "$HISTORY_FILE")"
[ "$(history_entry 2)" = $'6*7\t42.00' ] || fail "the first calculation was not written: $(cat "$HISTORY_FILE")"
note "ok"
