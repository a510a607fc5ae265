#!/usr/bin/env bash
# The installer run with /S puts the program into the user's own programs folder with a Start-menu shortcut and
# an Uninstall entry; the installed program calculates and its "Run at Windows startup" names the installed
# path. Installing again over an older program file while it runs ends it (it saves its settings) and replaces
# the file. The uninstaller run with /S while the program runs ends it, removes the files, the shortcut, the
# Uninstall entry and the Run value, and leaves the settings.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

INSTALLER="${QUELMAR_INSTALLER:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-windows/quelmar-setup.exe}"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.example.quelmar'
BOX="Run at Windows startup"
[ -f "$INSTALLER" ] || fail "no installer at $INSTALLER"

# The value of an environment variable of the prefix's Windows user.
windows_variable() {
    timeout "$WAIT_SECONDS" wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}

unix_path() {
    timeout "$WAIT_SECONDS" winepath -u "$1" 2>/dev/null
}

run_value_is() {
    [ "$(reg_value "$RUN_KEY" QUELMAR)" = "$1" ]
}

# reg prints its errors, such as a missing key, on the standard output.
key_exists() {
    reg query "$1" | grep -q '^HKEY_'
}

uninstalled() {
    [ ! -e "$INSTALLED_FILE" ] && [ ! -e "$SHORTCUT_FILE" ] && ! key_exists "$UNINSTALL_KEY"
}

timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "the installer failed"
QUELMAR_EXE="$(windows_variable LOCALAPPDATA)\Programs\quelmar\quelmar.exe"
INSTALLED_FILE="$(unix_path "$QUELMAR_EXE")"
SHORTCUT_FILE="$(unix_path "$(windows_variable APPDATA)\Microsoft\Windows\Start Menu\Programs\Korbeq Simple Calculator.lnk")"
[ -f "$INSTALLED_FILE" ] || fail "the program is not at $QUELMAR_EXE"
[ -f "$SHORTCUT_FILE" ] || fail "no Start-menu shortcut at $SHORTCUT_FILE"
expect_value "$UNINSTALL_KEY" DisplayName "REG_SZ Korbeq Simple Calculator"
expect_value "$UNINSTALL_KEY" Publisher "REG_SZ Korbeq Software"
expect_value "$UNINSTALL_KEY" DisplayIcon "REG_SZ $QUELMAR_EXE,0"
uninstaller="${QUELMAR_EXE%\\*}\\uninstall.exe"
expect_value "$UNINSTALL_KEY" UninstallString "REG_SZ \"$uninstaller\""
expect_value "$UNINSTALL_KEY" QuietUninstallString "REG_SZ \"$uninstaller\" /S"
[[ "$(reg_value "$UNINSTALL_KEY" DisplayVersion)" =~ ^REG_SZ\ [0-9]+$ ]] || fail "no version in the Uninstall entry"
[[ "$(reg_value "$UNINSTALL_KEY" EstimatedSize)" =~ ^REG_DWORD\ 0x[0-9a-f]*[1-9a-f] ]] ||
    fail "no size in the Uninstall entry"
note "installed: $QUELMAR_EXE, the shortcut and the Uninstall entry"

start_quelmar
wait_window
activate_window
calculate "6*7"
wait_until "$WAIT_SECONDS" control_exists "42.00" || fail "the installed program did not calculate 6*7"
show_page_with "$BOX"
click_control "$BOX"
wait_until "$WAIT_SECONDS" control_checked "$BOX" || fail "a click did not tick the box"
run_data="REG_SZ \"$QUELMAR_EXE\" -s"
wait_until "$WAIT_SECONDS" run_value_is "$run_data" ||
    fail "the Run value is '$(reg_value "$RUN_KEY" QUELMAR)', expected '$run_data'"
note "the installed program calculated 6*7 and wrote the Run value $run_data"

# An older program file, in use: the installer ends the copy, which saves its settings, and replaces the file.
printf 'older' >>"$INSTALLED_FILE"
timeout "$WAIT_SECONDS" wine "$INSTALLER" /S >>"$TEST_DIR/installer.log" 2>&1 || fail "installing again failed"
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "installing again did not end the running program"
cmp -s "$INSTALLED_FILE" "$QUELMAR_EXE_FILE" || fail "installing again did not replace the program file"
expect_value "$SETTINGS_KEY" runwin "REG_DWORD 0x1"
expect_value "$RUN_KEY" QUELMAR "$run_data"
note "installed again over the running program: it ended and saved its settings, and its file was replaced"

start_quelmar
wait_window
# The uninstaller hands its work to a copy of itself outside the folder it removes, and returns at once.
timeout "$WAIT_SECONDS" wine "${INSTALLED_FILE%/*}/uninstall.exe" /S >>"$TEST_DIR/installer.log" 2>&1 ||
    fail "the uninstaller failed"
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "the uninstaller did not end the running program"
wait_until "$WAIT_SECONDS" uninstalled || fail "the uninstaller left the program file, the shortcut or the key"
[ ! -e "${INSTALLED_FILE%/*}" ] || fail "the uninstaller left the folder ${INSTALLED_FILE%/*}"
expect_no_value "$RUN_KEY" QUELMAR
expect_value "$SETTINGS_KEY" runwin "REG_DWORD 0x1"
note "uninstalled while it ran: program, folder, shortcut, entry and Run value gone, the settings kept"
