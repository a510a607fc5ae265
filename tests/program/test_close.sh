#!/usr/bin/env bash
# With "Hide on close" the close button only hides the window and writes nothing;
# Alt+F4 (Quit) ends the program and writes the settings whatever the switch says.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_settings "closehide=1" "savehistory=1" "resultsel=1"
before="$(cat "$SETTINGS_FILE")"

if start_window_manager && command -v wmctrl >/dev/null; then
    start_quelmar
    pid="$QUELMAR_PID"
    wait_visible "$pid"
    window="$(visible_windows "$pid")"
    # The window manager's close request, as the title bar's close button sends it.
    wmctrl -i -c "$window"
    wait_hidden "$pid" "the close request did not hide the window"
    sleep 1
    process_running "$pid" || fail "the close request ended the program despite \"Hide on close\""
    [ "$(cat "$SETTINGS_FILE")" = "$before" ] || fail "hiding on close wrote the settings"
    end_quelmar "$pid" TERM
    # A display of its own for the rest, where no window manager takes Alt+F4.
    rm -f "$TEST_HOME/display"
    start_display
else
    skip_part "no window manager: the close button case"
fi

# Without a window manager Alt+F4 reaches the program's own accelerator: Quit.
write_settings "closehide=1" "savehistory=1"
start_quelmar
calculate_and_quit "$QUELMAR_PID" "6*7"
[ "$(history_entry 0)" = $'6*7\t42.00' ] || fail "the history was not written: $(cat "$HISTORY_FILE")"
grep -q '^dtitems=' "$SETTINGS_FILE" || fail "dtitems was not written"
pass
