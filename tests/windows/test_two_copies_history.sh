#!/usr/bin/env bash
# Two copies side by side, each calculating, then each closed, in either order: the next start shows the
# calculations of both, newest first. The copies take turns on the history through a lock of its own.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Starts a copy and keeps its window and process as COPY_WINDOW[name] and COPY_PID[name].
declare -A COPY_WINDOW COPY_PID
start_copy() {
    local before window
    before="$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | sort)"
    start_quelmar
    wait_until "$WAIT_SECONDS" new_window_beside "$before" || fail "copy $1 showed no window"
    COPY_WINDOW[$1]="$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name "^$TITLE\$" | sort) | head -n 1)"
    COPY_PID[$1]="$QUELMAR_PID"
}

new_window_beside() {
    [ -n "$(comm -13 <(echo "$1") <(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | sort))" ]
}

# Makes the copy the one the helpers of lib.sh act on, and clicks into its expression field as a person
# does; both windows open at the same place, so the second is moved aside first.
use_copy() {
    WINDOW="${COPY_WINDOW[$1]}"
    WINDOW_TITLE="$TITLE"
    QUELMAR_PID="${COPY_PID[$1]}"
    focus_window "$WINDOW"
    xdotool mousemove --window "$WINDOW" --sync 300 60 click 1
    sleep 0.5
}

calculate_in() {
    use_copy "$1"
    calculate_anew "$2"
    # The calculation is in the journal before the other copy's next one.
    sleep 1
}

# Alt+F4 in the copy's window; both windows have one title, so the copy is told by its window alone.
quit_copy() {
    local ended=0
    use_copy "$1"
    xdotool keydown alt key F4
    wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" && ended=1
    xdotool keyup alt
    [ "$ended" = 1 ] || fail "copy $1 did not end after Alt+F4"
    expect_normal_end "Alt+F4 in copy $1"
}

two_copies_closed_in_order() {
    reset_history
    start_copy a
    start_copy b
    xdotool windowmove --sync "${COPY_WINDOW[b]}" 700 0
    calculate_in a "1+1"
    calculate_in b "2+2"
    calculate_in a "3+3"
    calculate_in b "4+4"
    for copy in "$@"; do
        quit_copy "$copy"
    done
    expect_stored_history "4+4" "8.00" "3+3" "6.00" "2+2" "4.00" "1+1" "2.00"
    start_quelmar
    wait_window
    wait_until "$WAIT_SECONDS" rows_are 4 || fail "the next start shows $(list_rows) calculations, expected 4"
    quit_quelmar
    note "closed in the order $*: the next start shows the calculations of both copies, newest first"
}

reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
two_copies_closed_in_order a b
two_copies_closed_in_order b a
