#!/usr/bin/env bash
# A value missing under HKCU\Software\quelmar is read from HKLM\Software\quelmar; writes go to HKCU only,
# and only of what the user changed: the machine-wide values stay the user's defaults.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

reg add "$MACHINE_SETTINGS_KEY" /v resultfmt /t REG_SZ /d "%.03f" /f >/dev/null
reg add "$MACHINE_SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar
wait_window
activate_window
calculate "2+3"
quit_quelmar

expect_no_value "$SETTINGS_KEY" resultfmt
expect_no_value "$SETTINGS_KEY" savehistory
expect_value "$SETTINGS_KEY" historyfmt "REG_SZ %s = %s"
expect_stored_history "2+3" "5.000"
expect_no_value "$MACHINE_SETTINGS_KEY" he0
note "the machine-wide format and switch were used, and left to the machine-wide key"

reg add "$MACHINE_SETTINGS_KEY" /v resultfmt /t REG_SZ /d "%.01f" /f >/dev/null
start_quelmar
wait_window
activate_window
calculate "1+1"
quit_quelmar
expect_stored_history "1+1" "2.0" "2+3" "5.000"
note "a new machine-wide format comes into force for the user"
