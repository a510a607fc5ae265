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
[ "$(setting he0)" = "40.00+1" ] || fail "the last calculation is not the newest entry: $(cat "$SETTINGS_FILE")"
[ "$(setting hr0)" = "41.00" ] || fail "the last result was not written: $(cat "$SETTINGS_FILE")"
[ "$(setting he1)" = "42.00-2" ] || fail "the keys after Enter did not go into the next expression: $(cat "$SETTINGS_FILE")"
[ "$(setting hr1)" = "40.00" ] || fail "the second result was not written: $(cat "$SETTINGS_FILE")"
[ "$(setting he2)" = "6*7" ] || fail "the first calculation was not written: $(cat "$SETTINGS_FILE")"
note "ok"
