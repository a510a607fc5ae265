#!/usr/bin/env bash
# Ctrl+Q quits under a window manager that keeps Alt+F4 as its own close, with "Hide on close" ticked,
# and the calculation made just before it is stored.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
if ! start_window_manager; then
    skip_part "no window manager: Ctrl+Q is tried without one"
fi
write_settings "closehide=1" "savehistory=1"

start_quelmar
pid="$QUELMAR_PID"
focus_expression_field "$pid"
wait_focus "$(visible_windows "$pid")"
calculate "6*7"
xdotool key ctrl+q
wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "Ctrl+Q did not end the program"
wait "$pid" || fail "the program ended with status $? after Ctrl+Q"
[ "$(history_entry 0)" = $'6*7\t42.00' ] || fail "the last calculation was not stored: $(cat "$HISTORY_FILE")"
[ "$(setting closehide)" = 1 ] || fail "the settings were not written at the end"
pass
