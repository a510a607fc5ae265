#!/usr/bin/env bash
# The history list is the system's list view: the saved history fills it newest first, a calculation
# adds a row on top, a click selects a row and a double-click puts the row's expression back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# "rows selected x y" of the list view, x y the left part of the given row.
list_info() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" list "$TITLE" "$1" 2>/dev/null | tr -d '\r'
}
list_rows() { list_info 0 | cut -d' ' -f1; }
list_selected() { list_info 0 | cut -d' ' -f2; }
rows_are() { [ "$(list_rows)" = "$1" ]; }
selected_is() { [ "$(list_selected)" = "$1" ]; }

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
for entry in "0 3+3 6.00" "1 2+2 4.00" "2 1+1 2.00"; do
    read -r index expression result <<<"$entry"
    reg add "$SETTINGS_KEY" /v "he$index" /t REG_SZ /d "$expression" /f >/dev/null
    reg add "$SETTINGS_KEY" /v "hr$index" /t REG_SZ /d "$result" /f >/dev/null
done
reg add "$SETTINGS_KEY" /v he3 /t REG_SZ /d "" /f >/dev/null

start_quelmar
wait_window
activate_window
wait_until "$WAIT_SECONDS" rows_are 3 || fail "the list shows $(list_rows) rows, expected the 3 saved ones"
selected_is -1 || fail "a row is selected at start: $(list_selected)"
note "the saved history is listed"

calculate "5*5"
wait_until "$WAIT_SECONDS" rows_are 4 || fail "the list shows $(list_rows) rows after a calculation, expected 4"

# Row 2 from the top: 2+2 = 4.00, below 5*5 = 25.00 and 3+3 = 6.00.
read -r _ _ x y <<<"$(list_info 2)"
xdotool mousemove --sync "$x" "$y" click 1
wait_until "$WAIT_SECONDS" selected_is 2 || fail "a click selected row $(list_selected), expected 2"
! control_exists "2+2" || fail "a click alone brought the expression back"
xdotool click --repeat 2 --delay 80 1
wait_until "$WAIT_SECONDS" control_exists "2+2" || fail "a double-click did not bring 2+2 back"
rows_are 4 || fail "the double-click changed the list: $(list_rows) rows"
note "a click selects a row, a double-click brings its expression back"

quit_quelmar
expect_value "$SETTINGS_KEY" he0 "REG_SZ 5*5"
expect_value "$SETTINGS_KEY" he2 "REG_SZ 2+2"
expect_value "$SETTINGS_KEY" he4 "REG_SZ"
note "the history was saved newest first"
