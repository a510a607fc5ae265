#!/usr/bin/env bash
# The keys of a typed calculator in the Windows program: Up recalls the earlier expressions, the saved ones
# as they were typed, and Down goes back to the text being typed; Escape empties the field, then hides the
# window; Enter on a history row brings its expression back, and the default button "Calc" does not take
# it. "Save" refuses a format that would not be used, with an error box, and keeps the one in force.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

control_gone() {
    ! control_exists "$1"
}

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
write_stored_history "2+2 # %APPDATA% here" "4.00" "1+1" "2.00"

start_quelmar
wait_window
activate_window
wait_until "$WAIT_SECONDS" rows_are 2 || fail "the list shows $(list_rows) rows, expected the 2 saved ones"
calculate "3*3"
wait_until "$WAIT_SECONDS" control_exists "9.00" || fail "the program did not calculate 3*3"
xdotool type --delay 50 "*7"
wait_until "$WAIT_SECONDS" control_exists "9.00*7" || fail "the field did not take *7 after the result"
xdotool key Up
wait_until "$WAIT_SECONDS" control_exists "3*3" || fail "Up did not bring back 3*3"
xdotool key Up
wait_until "$WAIT_SECONDS" control_exists "2+2 # %APPDATA% here" || fail "Up did not bring back the saved 2+2 as typed"
xdotool key Up Up
wait_until "$WAIT_SECONDS" control_exists "1+1" || fail "Up did not stop at the oldest expression, 1+1"
xdotool key Down Down Down
wait_until "$WAIT_SECONDS" control_exists "9.00*7" || fail "Down did not bring back the text being typed"
rows_are 3 || fail "recalling changed the list: $(list_rows) rows"
note "Up recalled 3*3, the saved 2+2 with %APPDATA% as typed and 1+1; Down brought 9.00*7 back"

xdotool key Escape
wait_until "$WAIT_SECONDS" control_gone "9.00*7" || fail "Escape did not empty the field"
window_shown || fail "Escape in a field with text hid the window"
xdotool key Escape
wait_until "$WAIT_SECONDS" window_hidden || fail "Escape in the empty field did not hide the window"
timeout "$WAIT_SECONDS" wine "$QUELMAR_EXE" --show >>"$TEST_DIR/command.log" 2>&1 || fail "quelmar --show failed"
wait_window
activate_window
note "Escape emptied the field, then hid the window, which --show brought back"

# Row 1 from the top: 2+2 # %APPDATA% here = 4.00, below 3*3 = 9.00.
read -r _ _ x y <<<"$(list_info 1)"
xdotool mousemove --sync "$x" "$y" click 1
wait_until "$WAIT_SECONDS" selected_is 1 || fail "a click selected row $(list_selected), expected 1"
xdotool key Return
wait_until "$WAIT_SECONDS" control_exists "2+2 # %APPDATA% here" || fail "Enter on a row did not bring its expression back"
# A calculation that Enter would start gives nothing to wait for: a moment for it to show.
sleep 1
rows_are 3 || fail "Enter on a row calculated: $(list_rows) rows"
note "Enter on a row brought its expression back without a calculation"

show_page_with "Hide on close"
click_control "%.02f"
xdotool key End shift+Home
xdotool type --delay 50 "%s"
wait_until "$WAIT_SECONDS" control_exists "%s" || fail "the output format field did not take %s"
click_control "Save"
wait_until "$WAIT_SECONDS" window_shown "Error" || fail "Save showed no error box for the output format %s"
focus_window "$(window_titled "Error")"
xdotool key Return
wait_until "$WAIT_SECONDS" window_hidden "Error" || fail "the error box did not close"
control_exists "%s" || fail "the field lost the refused format"
note "Save refused the output format %s with an error box"

quit_quelmar
expect_value "$SETTINGS_KEY" resultfmt "REG_SZ %.02f"
expect_stored_history "3*3" "9.00" "2+2 # %APPDATA% here" "4.00" "1+1" "2.00"
note "the format in force and the history were stored as they were"
