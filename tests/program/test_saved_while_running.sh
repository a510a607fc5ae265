#!/usr/bin/env bash
# What a person computes and sets is on disk within a second, without a close: a copy
# killed with SIGKILL, or one whose X server ends, loses nothing of it. The history that an
# older version kept among the settings comes along and leaves the settings.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_all_settings "he0=9+9" "hr0=18.00" "he1="

start_quelmar
pid="$QUELMAR_PID"
focus_expression_field "$pid"
calculate_anew "1+1"
calculate_anew "2+2"
sleep 1
kill -KILL "$pid"
wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "SIGKILL did not end the program"

start_quelmar
pid="$QUELMAR_PID"
wait_visible "$pid"
[ "$(stored_expressions | tr '\n' ' ')" = "2+2 1+1 9+9 " ] ||
    fail "the killed copy's calculations are not stored on top of the older history: $(cat "$HISTORY_FILE")"
[ "$(history_entry 0)" = $'2+2\t4.00' ] || fail "wrong entry: $(history_entry 0)"

# The X server ends in the middle of the session.
click_hex_choice "$pid"
focus_expression_field "$pid"
calculate_anew "3+3"
# The program stores within a second on its own; the X server ends once that is due.
wait_until 2 grep -qs '+3+3' "$HISTORY_FILE.journal"
kill -TERM "${STARTED_PIDS[0]}"
wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "the program outlived its X server"
[ "$(setting resultsel)" = "1" ] || fail "the choice of the Hex row was not stored: $(cat "$SETTINGS_FILE")"

rm -f "$TEST_HOME/display"
start_display
start_and_end_quelmar
[ "$(stored_expressions | tr '\n' ' ')" = "3+3 2+2 1+1 9+9 " ] ||
    fail "the calculation before the X server ended is not stored: $(cat "$HISTORY_FILE")"
[ "$(history_entry 0)" = $'3+3\t0x0000000000000006' ] || fail "wrong entry: $(history_entry 0)"
grep -q '^h[er][0-9]' "$SETTINGS_FILE" && fail "the older history stayed among the settings: $(cat "$SETTINGS_FILE")"
[ -e "$HISTORY_FILE.journal" ] && fail "the close left the journal: $(cat "$HISTORY_FILE.journal")"
note "ok"
