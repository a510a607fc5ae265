#!/usr/bin/env bash
# Two copies calculate in turn and are closed one after the other, in either order: the
# history holds the calculations of both, newest first, and a setting changed in one copy
# stays after the other's close.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
# A display for each copy, so that each has the keyboard and the hotkey to itself.
start_display
first_display="$DISPLAY"
rm -f "$TEST_HOME/display"
start_display
second_display="$DISPLAY"

# Quits the copy on the display with Alt+F4, which without a window manager is the program's Quit.
quit_on() {
    DISPLAY="$1" xdotool key alt+F4
    wait_until "$WAIT_SECONDS" process_gone "$2" || fail "Alt+F4 did not end the copy on $1"
}

for order in first-second second-first; do
    write_all_settings
    rm -f "$HISTORY_FILE" "$HISTORY_FILE.journal"
    DISPLAY="$first_display" start_quelmar
    first="$QUELMAR_PID"
    DISPLAY="$second_display" start_quelmar
    second="$QUELMAR_PID"
    DISPLAY="$first_display" focus_expression_field "$first"
    DISPLAY="$second_display" focus_expression_field "$second"

    DISPLAY="$first_display" calculate_anew "1+1"
    sleep 1.2
    DISPLAY="$second_display" calculate_anew "2+2"
    sleep 1.2
    DISPLAY="$first_display" calculate_anew "3+3"
    DISPLAY="$first_display" click_hex_choice "$first"
    sleep 1.2
    DISPLAY="$second_display" calculate_anew "4+4"
    sleep 1.2

    if [ "$order" = first-second ]; then
        quit_on "$first_display" "$first"
        quit_on "$second_display" "$second"
    else
        quit_on "$second_display" "$second"
        quit_on "$first_display" "$first"
    fi
    [ "$(stored_expressions | tr '\n' ' ')" = "4+4 3+3 2+2 1+1 " ] ||
        fail "closed $order, the history lost calculations: $(cat "$HISTORY_FILE")"
    [ "$(setting resultsel)" = "1" ] || fail "closed $order, the Hex choice of the first copy was lost: $(cat "$SETTINGS_FILE")"
    [ -e "$HISTORY_FILE.journal" ] && fail "closed $order, the journal stayed: $(cat "$HISTORY_FILE.journal")"
done
note "ok"
