#!/usr/bin/env bash
# The installer run again and the uninstaller each end a running copy with "Hide on close" ticked, hidden or
# shown, and the copy saves the settings changed while it ran and the history, as at the session's end.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

INSTALLER="${QUELMAR_INSTALLER:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-windows/quelmar-setup.exe}"
[ -f "$INSTALLER" ] || fail "no installer at $INSTALLER"

timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "the installer failed"
QUELMAR_EXE="$(timeout "$WAIT_SECONDS" wine cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')\\Programs\\quelmar\\quelmar.exe"
INSTALLED_FILE="$(timeout "$WAIT_SECONDS" winepath -u "$QUELMAR_EXE" 2>/dev/null)"
[ -f "$INSTALLED_FILE" ] || fail "the program is not at $QUELMAR_EXE"

start_quelmar
wait_window
change_settings_and_calculate
timeout "$WAIT_SECONDS" wine "$QUELMAR_EXE" --hide >>"$TEST_DIR/command.log" 2>&1 || fail "--hide failed"
wait_until "$WAIT_SECONDS" window_hidden || fail "--hide did not hide the window"
timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "installing again failed"
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "installing again did not end the running program"
expect_changes_saved
note "installed again over the hidden program: it ended and saved its settings and its history"

reset_registry
reset_history
start_quelmar
wait_window
change_settings_and_calculate
# The uninstaller hands its work to a copy of itself outside the folder it removes, and returns at once.
timeout "$WAIT_SECONDS" wine "${INSTALLED_FILE%/*}/uninstall.exe" /S >>"$TEST_DIR/installer.log" 2>&1 ||
    fail "the uninstaller failed"
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "the uninstaller did not end the running program"
wait_until "$WAIT_SECONDS" test ! -e "$INSTALLED_FILE" || fail "the uninstaller left the program file"
expect_changes_saved
note "uninstalled while the program was shown: it ended and saved its settings and its history"
