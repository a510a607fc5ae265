#!/usr/bin/env bash
# Alt+NumLock hides and shows the window and leaves Num Lock as it was, on and off: the window that the hotkey
# brings up reads the lock as before the press, and so does the program in front once the window is hidden.
# Under Wine a program reads the lock of the keys it is given: the window's reading comes from the real frame
# in the probe's own process, the other from a watcher window that is given a Shift to bring it up to date.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$QUELMAR_LAYOUT_PROBE" ] || fail "no probe at $QUELMAR_LAYOUT_PROBE"
WATCHER_TITLE="Num Lock watcher"
watched="$TEST_DIR/watcher.txt"
probed="$TEST_DIR/probe.txt"

# The watcher's reading, and the window's as "SHOWN NUMLOCK".
watched_state() { tail -n 1 "$watched" 2>/dev/null | tr -d '\r'; }
watched_is() { [ "$(watched_state)" = "$1" ]; }
probed_state() { tail -n 1 "$probed" 2>/dev/null | tr -d '\r'; }
probed_is() { [ "$(probed_state)" = "$1" ]; }
probed_shown() { [ "$(probed_state | cut -d' ' -f1)" = "$1" ]; }

press() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" press "$1" >/dev/null 2>&1 || fail "could not press $1"
}

# The lock is put back once Alt and Num Lock are up, a moment after the press: it must settle there and stay.
expect_settled() {
    local check="$1" wanted="$2" what="$3" read="$4"
    wait_until 5 "$check" "$wanted" || fail "$what: Num Lock read as '$($read)', expected '$wanted'"
    sleep 1
    "$check" "$wanted" || fail "$what: Num Lock turned to '$($read)' a second later, expected '$wanted'"
}

wine "$QUELMAR_CONTROL_EXE" watch "$(winepath -w "$watched")" >>"$TEST_DIR/watcher.log" 2>&1 &
STARTED_PIDS+=("$!")
wait_until "$WAIT_SECONDS" window_shown "$WATCHER_TITLE" || fail "the watcher did not start"
focus_window "$(window_titled "$WATCHER_TITLE")"
wine "$QUELMAR_LAYOUT_PROBE" --numlock "$(winepath -w "$probed")" >>"$TEST_DIR/quelmar.log" 2>&1 &
STARTED_PIDS+=("$!")
wait_until "$WAIT_SECONDS" probed_shown 0 || fail "the probe did not build the window"

for round in 1 2; do
    press shift
    wait_until 5 test -s "$watched" || fail "the watcher read nothing"
    before="$(watched_state)"
    press_hotkey_in_wine
    wait_until "$WAIT_SECONDS" probed_shown 1 || fail "Alt+NumLock did not show the window"
    expect_settled probed_is "1 $before" "in the window the hotkey showed" probed_state
    press_hotkey_in_wine
    wait_until "$WAIT_SECONDS" probed_shown 0 || fail "Alt+NumLock did not hide the window"
    # The watcher is in front again; a key that changes no lock brings its reading up to date.
    press shift
    expect_settled watched_is "$before" "in front once the hotkey hid the window" watched_state
    note "round $round: Num Lock stayed $before through a show and a hide"
    # The other state for the next round, set as a person does, by the key alone.
    press numlock
    wait_until 5 watched_is "$((1 - before))" || fail "Num Lock alone did not turn the lock"
done
