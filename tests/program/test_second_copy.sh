#!/usr/bin/env bash
# A second copy started while the first holds the hotkey starts, shows its
# window and calculates; the first copy keeps the hotkey, also after the
# second copy has ended.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_settings "savehistory=1"

start_quelmar -s
first="$QUELMAR_PID"
wait_connected "$first"
show_by_hotkey "$first"
press_hotkey
wait_hidden "$first" "the first copy did not hide with the hotkey"

start_quelmar
second="$QUELMAR_PID"
wait_visible "$second" "the second copy did not show its window"
second_window="$(visible_windows "$second")"
process_running "$first" || fail "the first copy ended when the second started"

xdotool windowfocus --sync "$second_window"
click_expression_field "$second_window"
calculate "1+2"
process_running "$second" || fail "the second copy ended while calculating"
window_visible "$second" || fail "the second copy's window went away while calculating"

# The second copy took nothing from the first: the hotkey still toggles the first only.
press_hotkey
wait_visible "$first" "the first copy did not show with the hotkey while the second runs"
press_hotkey
wait_hidden "$first" "the first copy did not hide with the hotkey while the second runs"
window_visible "$second" || fail "the hotkey changed the second copy's window"

end_quelmar "$second" HUP
[ "$(history_entry 0 | cut -f1)" = "1+2" ] || fail "the second copy did not calculate 1+2: $(history_entry 0)"

press_hotkey
wait_visible "$first" "the first copy lost the hotkey when the second copy ended"
process_running "$first" || fail "the first copy ended"
end_quelmar "$first" INT
note "PASS"
