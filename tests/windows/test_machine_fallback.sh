#!/usr/bin/env bash
# A value missing under HKCU\Software\quelmar is read from HKLM\Software\quelmar; writes go to HKCU only.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

reg add "$MACHINE_SETTINGS_KEY" /v resultfmt /t REG_SZ /d "%.03f" /f >/dev/null
reg add "$MACHINE_SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar
wait_window
activate_window
calculate "2+3"
quit_quelmar

expect_value "$SETTINGS_KEY" resultfmt "REG_SZ %.03f"
expect_value "$SETTINGS_KEY" savehistory "REG_DWORD 0x1"
expect_stored_history "2+3" "5.000"
expect_no_value "$MACHINE_SETTINGS_KEY" he0
note "the machine-wide format and switch were used and then stored for the user"
