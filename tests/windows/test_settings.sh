#!/usr/bin/env bash
# Quit (from the menu, then with Alt+F4) after a calculation stores the settings under
# HKCU\Software\quelmar with their registry types; with "save history" stored as on, the history goes
# there too and comes back at the next start.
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
expect_value "$SETTINGS_KEY" dtitems "REG_BINARY 0100000000"
expect_no_value "$SETTINGS_KEY" he0
note "settings stored with their types; no history while \"save history\" is off"

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar
wait_window
activate_window
calculate "6*7"
quit_quelmar
expect_value "$SETTINGS_KEY" savehistory "REG_DWORD 0x1"
expect_value "$SETTINGS_KEY" he0 "REG_SZ 6*7"
expect_value "$SETTINGS_KEY" hr0 "REG_SZ 42.00"
expect_value "$SETTINGS_KEY" he1 "REG_SZ"
note "with \"save history\" on: he0=6*7, hr0=42.00 and the end marker he1"

start_quelmar
wait_window
activate_window
calculate "1/4"
quit_quelmar
expect_value "$SETTINGS_KEY" he0 "REG_SZ 1/4"
expect_value "$SETTINGS_KEY" hr0 "REG_SZ 0.25"
expect_value "$SETTINGS_KEY" he1 "REG_SZ 6*7"
expect_value "$SETTINGS_KEY" hr1 "REG_SZ 42.00"
expect_value "$SETTINGS_KEY" he2 "REG_SZ"
note "the stored history came back and the new entry went on top"
