#!/usr/bin/env bash
# A history that an earlier version left in the registry as he<n>/hr<n>: shown at the first start, in the
# history file after the first close and never read again, nothing doubled, also when the program is
# ended outright before that close or the moment the file is written. The values stay as they were, so
# that the earlier version still shows the history as it was at the upgrade. Values from the machine-wide
# key were never this user's history and are not taken.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The history of the earlier version: 3+3 = 6.00 on top of 2+2 = 4.00.
write_earlier_history() {
    local key="$1"
    reg add "$key" /v he0 /t REG_SZ /d "3+3" /f >/dev/null
    reg add "$key" /v hr0 /t REG_SZ /d "6.00" /f >/dev/null
    reg add "$key" /v he1 /t REG_SZ /d "2+2" /f >/dev/null
    reg add "$key" /v hr1 /t REG_SZ /d "4.00" /f >/dev/null
    reg add "$key" /v he2 /t REG_SZ /d "" /f >/dev/null
}

expect_earlier_history_kept() {
    expect_value "$SETTINGS_KEY" he0 "REG_SZ 3+3"
    expect_value "$SETTINGS_KEY" hr1 "REG_SZ 4.00"
    expect_value "$SETTINGS_KEY" he2 "REG_SZ"
}

start_and_expect_rows() {
    start_quelmar
    wait_window
    wait_until "$WAIT_SECONDS" rows_are "$1" || fail "$2: the list shows $(list_rows) calculations, expected $1"
}

new_user_of_earlier_version() {
    reset_registry
    reset_history
    reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
    write_earlier_history "$SETTINGS_KEY"
}

new_user_of_earlier_version
start_and_expect_rows 2 "the first start"
activate_window
calculate "1+1"
quit_quelmar
expect_stored_history "1+1" "2.00" "3+3" "6.00" "2+2" "4.00"
expect_earlier_history_kept
start_and_expect_rows 3 "the start after the first close"
quit_quelmar
expect_stored_history "1+1" "2.00" "3+3" "6.00" "2+2" "4.00"
note "the earlier history came over into the file once; its values stay as they were"

new_user_of_earlier_version
start_and_expect_rows 2 "the first start"
activate_window
calculate "5*5"
sleep 1.5
kill -KILL "$QUELMAR_PID"
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "kill -9 did not end the program"
start_and_expect_rows 3 "the start after a kill before the first close"
quit_quelmar
expect_stored_history "5*5" "25.00" "3+3" "6.00" "2+2" "4.00"
start_and_expect_rows 3 "the start after that"
quit_quelmar
note "killed before the first close: its calculation waited in the journal, and came over with the rest once"

# Ended outright as soon as the close has put the history file in place.
new_user_of_earlier_version
start_and_expect_rows 2 "the first start"
activate_window
calculate "7*7"
xdotool keydown alt key F4
wait_until "$WAIT_SECONDS" test -s "$QUELMAR_HISTORY_FOLDER/history" || fail "the close wrote no history file"
kill -KILL "$QUELMAR_PID" 2>/dev/null
xdotool keyup alt
wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "the program outlived kill -9"
expect_earlier_history_kept
start_and_expect_rows 3 "the start after a kill once the file was written"
quit_quelmar
expect_stored_history "7*7" "49.00" "3+3" "6.00" "2+2" "4.00"
note "killed once the file was in place: nothing lost, nothing doubled"

reset_registry
reset_history
reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
write_earlier_history "$MACHINE_SETTINGS_KEY"
start_and_expect_rows 0 "a start with history values in the machine-wide key alone"
quit_quelmar
[ -z "$(stored_history)" ] || fail "the machine-wide values went into the history file: '$(stored_history)'"
note "the machine-wide key's values were not taken for the user's history"
