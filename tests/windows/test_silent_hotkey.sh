#!/usr/bin/env bash
# Started with -s the program builds its window but shows none; Alt+NumLock, pressed while another Wine
# program has the keyboard, shows it, and pressed again hides it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_notepad
start_quelmar -s
wait_until "$WAIT_SECONDS" control_exists "Calc" || fail "the program built no window"
process_running "$QUELMAR_PID" || fail "the program ended"
window_hidden || fail "a silent start showed the window"
control_visible "Calc" && fail "a silent start showed the window's controls"
note "silent start: window built, none shown"

show_by_hotkey
note "Alt+NumLock showed window $WINDOW"

hide_by_hotkey
note "Alt+NumLock hid it again"

show_by_hotkey
note "and showed it once more"
quit_quelmar
