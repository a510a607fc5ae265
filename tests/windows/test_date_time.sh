#!/usr/bin/env bash
# The "Date-Time" page of the Windows program in a time zone with summer time, which Wine takes from TZ:
# days are counted on the calendar and hours as elapsed time across the clock put forward on 30 March
# 2025, and a month from 31 January is 28 February. The ticked units come from a stored value of five
# bytes, as earlier versions stored it, and of the seven this one stores.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

export TZ=Europe/Berlin
# The page's text fields as they were made: the two dates, then the units from years down to seconds.
FIRST=0 SECOND=1 MONTHS=3 DAYS=5 HOURS=6

field_text() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" edit "$TITLE" "$1" 2>/dev/null | tr -d '\r'
}

field_is() {
    [ "$(field_text "$1")" = "$2" ]
}

set_field() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" edit "$TITLE" "$1" "$2" >/dev/null 2>&1 ||
        fail "could not write '$2' into text field $1"
}

# Clicks the N-th "Calc" shown: 0 beside the first date, 1 beside the second, 2 below the units.
click_calc() {
    local info
    info="$(timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" shown "$TITLE" Calc "$1" 2>/dev/null | tr -d '\r')"
    [ -n "$info" ] || fail "no shown \"Calc\" number $1"
    xdotool mousemove --sync "$(echo "$info" | cut -d' ' -f1)" "$(echo "$info" | cut -d' ' -f2)" click 1
}

expect_field() {
    wait_until "$WAIT_SECONDS" field_is "$1" "$2" || fail "text field $1 holds '$(field_text "$1")', expected '$2'"
}

open_date_page() {
    start_quelmar
    wait_window
    activate_window
    xdotool key ctrl+Next
    wait_until "$WAIT_SECONDS" control_visible "Pick" || fail "Ctrl+PgDn did not bring up the \"Date-Time\" page"
}

# Days alone, in five bytes.
reg add "$SETTINGS_KEY" /v dtitems /t REG_BINARY /d 0000000100 /f >/dev/null
open_date_page
set_field "$FIRST" "01.03.2025 00:00:00"
set_field "$SECOND" "01.04.2025 00:00:00"
click_calc 2
expect_field "$DAYS" 31
expect_field "$HOURS" ""
expect_field "$MONTHS" ""
quit_quelmar
expect_value "$SETTINGS_KEY" dtitems "REG_BINARY 00000001000000"
note "five stored bytes ticked days alone; 01.03.2025 to 01.04.2025 is 31 days; seven bytes stored"

# Hours and months, in seven bytes.
reg add "$SETTINGS_KEY" /v dtitems /t REG_BINARY /d 00000100000100 /f >/dev/null
open_date_page
set_field "$SECOND" "31.01.2025 00:00:00"
set_field "$MONTHS" 1
set_field "$HOURS" 0
click_calc 0
expect_field "$FIRST" "28.02.2025 00:00:00"
set_field "$FIRST" "29.03.2025 12:00:00"
set_field "$SECOND" "30.03.2025 12:00:00"
click_calc 2
expect_field "$HOURS" 23
expect_field "$MONTHS" 0
quit_quelmar
expect_value "$SETTINGS_KEY" dtitems "REG_BINARY 00000100000100"
note "seven stored bytes ticked hours and months; 31.01.2025 + 1 month is 28.02.2025; 23 hours to 30.03.2025 12:00"
