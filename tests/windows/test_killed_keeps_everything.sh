#!/usr/bin/env bash
# The program ended outright 1.5 s after its last calculation and a click on a result choice, by kill -9 of
# its process and by taskkill /F, as a crash or Task Manager's "End process" ends it: the next start shows
# every calculation and the choice.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Calculates each expression given in the shown window, then chooses the result view.
calculate_and_choose() {
    local choice="$1"
    shift
    activate_window
    for expression in "$@"; do
        calculate_anew "$expression"
    done
    click_radio "$choice"
}

end_outright() {
    case "$1" in
        kill) kill -KILL "$QUELMAR_PID" ;;
        taskkill) timeout "$WAIT_SECONDS" wine taskkill /F /IM quelmar.exe >>"$TEST_DIR/taskkill.log" 2>&1 ||
            fail "taskkill /F failed" ;;
    esac
    wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "$1 did not end the program"
}

# Starts the program again and checks what it shows.
expect_next_start_shows() {
    local rows="$1" choice="$2"
    start_quelmar
    wait_window
    wait_until "$WAIT_SECONDS" rows_are "$rows" || fail "the next start shows $(list_rows) calculations, expected $rows"
    radio_checked "$choice" || fail "the next start lost the choice of radio button $choice"
}

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
start_quelmar
wait_window
calculate_and_choose 1 "1+1" "2+2" "3+3"
sleep 1.5
end_outright kill
expect_value "$SETTINGS_KEY" resultsel "REG_DWORD 0x1"
expect_next_start_shows 3 1
note "kill -9: the three calculations and Hex came back"

calculate_and_choose 2 "4*4" "5*5"
sleep 1.5
end_outright taskkill
expect_value "$SETTINGS_KEY" resultsel "REG_DWORD 0x2"
expect_next_start_shows 5 2
note "taskkill /F: the two calculations in Hex and then Bin came back"

quit_quelmar
expect_stored_history "5*5" "0x0000000000000019" "4*4" "0x0000000000000010" "3+3" "6.00" "2+2" "4.00" "1+1" "2.00"
note "the real close after them wrote every calculation into the history file, newest first"
