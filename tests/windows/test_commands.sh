#!/usr/bin/env bash
# A later start with --toggle, --show or --hide reaches the running copy's window, also a hidden one, and
# ends at once; --toggle brings the window in front of another program with the keyboard in the
# expression field. With no copy running, --hide does nothing and --toggle starts one, shown.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A command of a later start; it must end by itself, with status 0.
command_quelmar() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_EXE" "$1" >>"$TEST_DIR/command.log" 2>&1 || fail "quelmar $1 failed"
}

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_notepad
start_quelmar -s
wait_until "$WAIT_SECONDS" control_checked "save history" || fail "the program did not finish building its window"
window_hidden || fail "a silent start showed the window"

command_quelmar --toggle
wait_window
wait_until "$WAIT_SECONDS" foreground "$TITLE" || fail "--toggle did not bring the window in front of Notepad"
# Wine without a window manager moves the X focus only when told to; the window's own focus is the program's.
activate_window
calculate "6*7"
note "--toggle showed the hidden window in front, with the expression field focused"

command_quelmar --hide
wait_until "$WAIT_SECONDS" window_hidden || fail "--hide did not hide the window"
command_quelmar --hide
# A command that changes nothing gives nothing to wait for: a moment for a wrong change to show.
sleep 1
window_hidden || fail "a second --hide showed the window"
command_quelmar --show
wait_until "$WAIT_SECONDS" window_shown || fail "--show did not show the window"
command_quelmar --show
sleep 1
window_shown || fail "a second --show hid the window"
command_quelmar --toggle
wait_until "$WAIT_SECONDS" window_hidden || fail "--toggle did not hide the shown window"
note "--hide, --show and --toggle each did their part, twice"

command_quelmar --show
wait_window
quit_quelmar
[ "$(stored_history | head -n 1)" = $'6*7\t42.00' ] || fail "the history file begins '$(stored_history | head -n 1)'"

command_quelmar --hide
window_hidden || fail "--hide with no copy running showed a window"
start_quelmar --toggle
wait_window
note "with no copy running, --hide did nothing and --toggle started one, shown"
quit_quelmar
