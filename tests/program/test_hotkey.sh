#!/usr/bin/env bash
# Alt+NumLock shows and hides the window of a program started with -s, gives
# the shown window the keyboard with the expression selected, works whatever
# the lock keys say, and a request of the system to end closes the program
# with its settings saved.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_settings "savehistory=1"

start_quelmar -s
pid="$QUELMAR_PID"
wait_connected "$pid"
# Start-up takes a moment after the display is open; the window must stay hidden all along.
sleep 2
window_hidden "$pid" || fail "a start with -s showed the window"
process_running "$pid" || fail "the program ended after a start with -s"

show_by_hotkey "$pid"
window="$(visible_windows "$pid")"
[ "$(wc -w <<<"$window")" -eq 1 ] || fail "expected one window titled \"Korbeq Simple Calculator\", got: $window"
wait_focus "$window" "the window shown by the hotkey did not get the keyboard"
calculate "1+2"

press_hotkey
wait_hidden "$pid" "a second press did not hide the window"
press_hotkey
wait_visible "$pid" "a third press did not show the window again"
wait_focus "$window"
# The previous result is selected: typing replaces it.
calculate "5*7"

xdotool key Caps_Lock
press_hotkey
wait_hidden "$pid" "the hotkey did not hide the window with Caps Lock on"
press_hotkey
wait_visible "$pid" "the hotkey did not show the window with Caps Lock on"
xdotool key Caps_Lock

if start_window_manager; then
    note "window manager running: checking minimised windows and activation"
    wait_until "$WAIT_SECONDS" state_is "$window" Normal || fail "the window manager did not take the window"
    size="$(window_size "$window")"

    xdotool windowminimize "$window"
    wait_until "$WAIT_SECONDS" state_is "$window" Iconic || fail "the window did not minimise"
    press_hotkey
    # A hidden window is withdrawn: the window manager drops its state.
    wait_until "$WAIT_SECONDS" state_is "$window" "" || fail "the hotkey did not hide the minimised window"
    press_hotkey
    wait_visible "$pid" "the hotkey did not show the window after it was minimised and hidden"
    state_is "$window" Normal || fail "the window came back minimised"
    [ "$(window_size "$window")" = "$size" ] || fail "the window came back at $(window_size "$window"), not $size"
    wait_focus "$window"

    activate_other_program
    press_hotkey
    wait_hidden "$pid" "the hotkey did not hide the window while another program was active"
    press_hotkey
    wait_visible "$pid"
    wait_focus "$window" "the hotkey did not bring the window in front of the other program"
else
    skip_part "no window manager installed: minimised windows and activation"
fi

press_hotkey
wait_hidden "$pid"
# A second request while the first is being handled changes nothing.
kill -TERM "$pid"
end_quelmar "$pid" TERM
[ "$(history_entry 0 | cut -f1)" = "5*7" ] || fail "the history was not saved at the end: $(history_entry 0)"
[ "$(history_entry 1 | cut -f1)" = "1+2" ] || fail "the history was not saved at the end: $(history_entry 1)"
pass
