#!/usr/bin/env bash
# Started with -s the program builds its window but shows none; Alt+NumLock, pressed while another Wine
# program has the keyboard, shows it; pressed again it hides the window, and once more shows it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The stored "save history" ticks its box while the settings load, after the hotkey was registered:
# from then on a press is answered.
reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_notepad
start_quelmar -s
wait_until "$WAIT_SECONDS" control_checked "save history" || fail "the program did not finish building its window"
process_running "$QUELMAR_PID" || fail "the program ended"
window_hidden || fail "a silent start showed the window"
control_visible "Calc" && fail "a silent start showed the window's controls"
note "silent start: window built, none shown"

press_hotkey
wait_until "$WAIT_SECONDS" window_shown || fail "Alt+NumLock did not show the window"
WINDOW="$(window_titled "$TITLE")"
WINDOW_TITLE="$TITLE"
note "Alt+NumLock showed window $WINDOW"

press_hotkey_in_wine
wait_until "$WAIT_SECONDS" window_hidden || fail "Alt+NumLock did not hide the shown window"
note "pressed again, it hid the window"

press_hotkey_in_wine
wait_until "$WAIT_SECONDS" window_shown || fail "Alt+NumLock did not show the window again"
note "and showed it once more"
quit_quelmar
