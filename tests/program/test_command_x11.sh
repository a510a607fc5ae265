#!/usr/bin/env bash
# Under X11 "quelmar --toggle", "--show" and "--hide" reach the running copy as Alt+NumLock does: the window
# comes back in front of another program with the keyboard and the expression selected; a second copy
# takes the commands once the first has ended.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
start_session_bus
write_settings "savehistory=1"
start_window_manager || skip_part "no window manager installed: activation in front of another program"

send_command() {
    "$QUELMAR" "--$1" >>"$TEST_HOME/quelmar.log" 2>&1 || fail "quelmar --$1 ended with status $?"
}

start_quelmar -s
pid="$QUELMAR_PID"
wait_until "$WAIT_SECONDS" bus_name_owned com.example.quelmar || fail "the program did not take its name on the bus"
window_hidden "$pid" || fail "a start with -s showed the window"

send_command toggle
wait_visible "$pid" "--toggle did not show the window"
window="$(visible_windows "$pid")"
wait_focus "$window" "the window shown by --toggle did not get the keyboard"
calculate "1+2"
send_command toggle
wait_hidden "$pid" "a second --toggle did not hide the window"

if window_manager_running; then
    activate_other_program
fi
send_command show
wait_visible "$pid" "--show did not show the window"
wait_focus "$window" "--show did not bring the window in front with the keyboard"
# The previous result is selected: typing replaces it.
calculate "5*7"
send_command show
sleep 1
window_visible "$pid" || fail "a second --show hid the window"
send_command hide
wait_hidden "$pid" "--hide did not hide the window"

# A second copy, started while the first runs, waits in line and takes the commands when the first ends.
start_quelmar -s
second="$QUELMAR_PID"
wait_connected "$second"
end_quelmar "$pid"
[ "$(history_entry 0 | cut -f1)" = "5*7" ] || fail "the window came back without the expression selected: $(history_entry 0)"
[ "$(history_entry 1 | cut -f1)" = "1+2" ] || fail "the first expression did not reach the window: $(history_entry 1)"
send_command toggle
wait_visible "$second" "--toggle did not reach the second copy after the first ended"
end_quelmar "$second"
pass
