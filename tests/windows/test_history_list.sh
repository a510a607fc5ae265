#!/usr/bin/env bash
# The history list is the system's list view: the saved history fills it newest first, a calculation
# adds a row on top, a click selects a row and a double-click puts the row's expression back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
write_stored_history "3+3" "6.00" "2+2" "4.00" "1+1" "2.00"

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
expect_stored_history "5*5" "25.00" "3+3" "6.00" "2+2" "4.00" "1+1" "2.00"
note "the history was saved newest first"
