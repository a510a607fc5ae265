#!/usr/bin/env bash
# The Start-menu shortcut that the installer makes starts the program with --show: picked while a copy runs
# with its window hidden, it brings that window back instead of opening a second calculator.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

INSTALLER="${QUELMAR_INSTALLER:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-windows/quelmar-setup.exe}"
[ -f "$INSTALLER" ] || fail "no installer at $INSTALLER"

windows_variable() {
    timeout "$WAIT_SECONDS" wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}

timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "the installer failed"
shortcut="$(windows_variable APPDATA)\Microsoft\Windows\Start Menu\Programs\Korbeq Simple Calculator.lnk"
shortcut_file="$(timeout "$WAIT_SECONDS" winepath -u "$shortcut" 2>/dev/null)"
[ -f "$shortcut_file" ] || fail "no Start-menu shortcut at $shortcut"
# The shortcut keeps its arguments as UTF-16 text.
LC_ALL=C grep -aqP '\x2d\x00\x2d\x00s\x00h\x00o\x00w\x00' "$shortcut_file" ||
    fail "the shortcut does not start the program with --show"
QUELMAR_EXE="$(windows_variable LOCALAPPDATA)\Programs\quelmar\quelmar.exe"

# The stored "save history" ticks its box while the settings load: then the hidden window is built.
reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar -s
wait_until "$WAIT_SECONDS" control_checked "save history" || fail "the program did not finish building its window"
window_hidden || fail "a silent start showed the window"
# Started as Explorer starts the shortcut: its target with its arguments.
timeout "$WAIT_SECONDS" wine start /unix "$shortcut_file" >>"$TEST_DIR/command.log" 2>&1 || fail "the shortcut did not start"
wait_window
sleep 2
[ "$(xdotool search --onlyvisible --name "^$TITLE\$" | wc -l)" -eq 1 ] || fail "the shortcut opened a second window"
note "the shortcut brought the hidden window back, and no second one opened"
quit_quelmar

# The prefix is shared with the tests after this one: the installation goes again.
timeout "$WAIT_SECONDS" wine "${QUELMAR_EXE%\\*}\\uninstall.exe" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "the uninstaller failed"
wait_until "$WAIT_SECONDS" test ! -e "$shortcut_file" || fail "the uninstaller left the shortcut"
