#!/usr/bin/env bash
# Two copies side by side, each calculating, then each closed, in either order: the next start shows the
# calculations of both, newest first. The copies take turns on the history through a lock of its own. A
# setting that one copy changed stays, whichever closes last: a copy writes only what it changed.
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

# The first copy chooses the result view given (1 Hex, 2 Bin) after the calculations; then the copies close
# in the order given.
two_copies_closed_in_order() {
    local choice="$1"
    shift
    reset_registry
    reset_history
    reg add "$SETTINGS_KEY" /v savehistory /t REG_DWORD /d 1 /f >/dev/null
    start_copy a
    start_copy b
    xdotool windowmove --sync "${COPY_WINDOW[b]}" 700 0
    calculate_in a "1+1"
    calculate_in b "2+2"
    calculate_in a "3+3"
    calculate_in b "4+4"
    use_copy a
    click_radio "$choice"
    # Both windows have one title: a copy is told by its window alone.
    for copy in "$@"; do
        use_copy "$copy"
        quit_focused_quelmar
    done
    expect_stored_history "4+4" "8.00" "3+3" "6.00" "2+2" "4.00" "1+1" "2.00"
    expect_value "$SETTINGS_KEY" resultsel "REG_DWORD 0x$choice"
    start_quelmar
    wait_window
    wait_until "$WAIT_SECONDS" rows_are 4 || fail "the next start shows $(list_rows) calculations, expected 4"
    quit_quelmar
    note "closed in the order $*: the next start shows the calculations of both copies, newest first, and a's choice"
}

two_copies_closed_in_order 1 a b
two_copies_closed_in_order 2 b a
