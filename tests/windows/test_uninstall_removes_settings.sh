#!/usr/bin/env bash
# The uninstaller's box "Remove my settings and history", ticked as a person ticks it, removes the settings
# key and the folder of the history file and its journal, %APPDATA%\quelmar; unticked, both stay.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

INSTALLER="${QUELMAR_INSTALLER:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-windows/quelmar-setup.exe}"
# NSIS ends the title with a blank.
UNINSTALLER_TITLE="Korbeq Simple Calculator Uninstall "
[ -f "$INSTALLER" ] || fail "no installer at $INSTALLER"

key_exists() {
    reg query "$1" | grep -q '^HKEY_'
}

settings_removed() {
    ! key_exists "$SETTINGS_KEY" && [ ! -e "$QUELMAR_HISTORY_FOLDER" ]
}

# Installs, and calculates with "save history" ticked, so that the settings and the history are stored:
# the history is then the entries given, expression and result, newest first.
install_and_calculate() {
    timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "the installer failed"
    QUELMAR_EXE="$(timeout "$WAIT_SECONDS" wine cmd /c echo "%LOCALAPPDATA%" 2>/dev/null | tr -d '\r')\Programs\quelmar\quelmar.exe"
    reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
    start_quelmar
    wait_window
    activate_window
    calculate "6*7"
    quit_quelmar
    expect_stored_history "$@"
}

install_and_calculate "6*7" "42.00"
timeout "$WAIT_SECONDS" wine "${QUELMAR_EXE%\\*}\\uninstall.exe" /S >>"$TEST_DIR/installer.log" 2>&1 ||
    fail "the uninstaller failed"
wait_until "$WAIT_SECONDS" test ! -e "$(winepath -u "$QUELMAR_EXE" 2>/dev/null)" || fail "the uninstaller left the program"
key_exists "$SETTINGS_KEY" || fail "the uninstaller without the box removed the settings"
expect_stored_history "6*7" "42.00"
note "without the box: the settings and the history stay"

install_and_calculate "6*7" "42.00" "6*7" "42.00"
wine "${QUELMAR_EXE%\\*}\\uninstall.exe" >>"$TEST_DIR/installer.log" 2>&1 &
STARTED_PIDS+=("$!")
wait_window "$UNINSTALLER_TITLE"
focus_window "$WINDOW"
# "Next" on the first page; on the page of the parts to remove the list has the keyboard, on its first
# part; the box is the second: Down, Space ticks it; Alt+U presses "Uninstall".
xdotool key Return
sleep 1
xdotool key Down
sleep 0.3
xdotool key space
sleep 0.3
xdotool key alt+u
wait_until "$WAIT_SECONDS" settings_removed || fail "the ticked box left the settings key or $QUELMAR_HISTORY_FOLDER"
note "with the box ticked: the settings key and the history's folder are gone"
