#!/usr/bin/env bash
# Alt+NumLock leaves Num Lock as it was, shown and hidden, with Num Lock on and off, and when Alt is
# let go before Num Lock: the keypad the user types on after the press still types digits.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

command -v xset >/dev/null || fail "xset is not installed (scripts/install-deps)"

setup_home
start_display
write_settings "savehistory=1"

num_lock() {
    xset q | sed -n 's/.*Num Lock: *\([a-z]*\).*/\1/p'
}

num_lock_is() {
    [ "$(num_lock)" = "$1" ]
}

# Presses and releases the keys in the order given, as xdotool's keydown and keyup.
press_in_order() {
    xdotool "$@"
}

start_quelmar -s
pid="$QUELMAR_PID"
wait_connected "$pid"
# The presses that come before the program has taken the key turn the lock as any press does.
show_by_hotkey "$pid"

for lock in off on; do
    if ! num_lock_is "$lock"; then
        xdotool key Num_Lock
        wait_until "$WAIT_SECONDS" num_lock_is "$lock" || fail "Num Lock could not be turned $lock"
    fi
    press_hotkey
    wait_hidden "$pid" "the hotkey did not hide the window (Num Lock $lock)"
    num_lock_is "$lock" || fail "hiding by the hotkey turned Num Lock $(num_lock), it was $lock"
    press_hotkey
    wait_visible "$pid" "the hotkey did not show the window (Num Lock $lock)"
    num_lock_is "$lock" || fail "showing by the hotkey turned Num Lock $(num_lock), it was $lock"

    # Alt let go first: the release of Num Lock alone still puts the lock back.
    press_in_order keydown alt keydown Num_Lock keyup alt keyup Num_Lock
    wait_hidden "$pid" "the hotkey released Alt first did not hide the window (Num Lock $lock)"
    num_lock_is "$lock" || fail "the hotkey released Alt first turned Num Lock $(num_lock), it was $lock"
    press_in_order keydown alt keydown Num_Lock keyup alt keyup Num_Lock
    wait_visible "$pid" "the hotkey released Alt first did not show the window (Num Lock $lock)"
    num_lock_is "$lock" || fail "the hotkey released Alt first turned Num Lock $(num_lock), it was $lock"
done

# Num Lock is on: the keypad types the calculation into the window the hotkey brought up.
window="$(visible_windows "$pid")"
wait_focus "$window" "the window shown by the hotkey did not get the keyboard"
xdotool key --delay 30 KP_1 KP_Add KP_2 KP_Enter
sleep 1
end_quelmar "$pid" TERM
[ "$(history_entry 0 | cut -f1)" = "1+2" ] || fail "the keypad did not type 1+2: $(history_entry 0)"
pass
