#!/usr/bin/env bash
# Quit (from the menu, then with Alt+F4) after a calculation stores the settings under
# HKCU\Software\quelmar with their registry types; with "save history" stored as on, the history goes
# into %APPDATA%\quelmar\history and comes back at the next start.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_quelmar
wait_window
activate_window
calculate "2+3"
quit_by_menu

expect_value "$SETTINGS_KEY" resultfmt "REG_SZ %.02f"
expect_value "$SETTINGS_KEY" historyfmt "REG_SZ %s = %s"
expect_value "$SETTINGS_KEY" dtfmt "REG_SZ %d.%m.%Y %H:%M:%S"
expect_value "$SETTINGS_KEY" resultsel "REG_DWORD 0x0"
expect_value "$SETTINGS_KEY" savehistory "REG_DWORD 0x0"
expect_value "$SETTINGS_KEY" closehide "REG_DWORD 0x0"
expect_value "$SETTINGS_KEY" runwin "REG_DWORD 0x0"
expect_value "$SETTINGS_KEY" dtitems "REG_BINARY 01000000000000"
expect_no_value "$SETTINGS_KEY" he0
[ ! -e "$QUELMAR_HISTORY_FOLDER/history" ] || fail "a history file was written with \"save history\" off"
note "settings stored with their types; no history while \"save history\" is off"

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar
wait_window
activate_window
calculate "6*7"
quit_quelmar
expect_value "$SETTINGS_KEY" savehistory "REG_DWORD 0x1"
expect_stored_history "6*7" "42.00"
expect_no_value "$SETTINGS_KEY" he0
note "with \"save history\" on: 6*7 = 42.00 in the history file, nothing in the registry"

start_quelmar
wait_window
activate_window
calculate "1/4"
quit_quelmar
expect_stored_history "1/4" "0.25" "6*7" "42.00"
note "the stored history came back and the new entry went on top"
