#!/usr/bin/env bash
# The end of the session (wineboot --end-session, also with --force) with "Hide on close" ticked is not
# refused and ends the program, shown or hidden, and the settings changed while it ran and the history are
# in the registry afterwards.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Starts the program, changes its settings, leaves its window shown or hidden, then ends the session with
# the given wineboot switches.
end_session_with_window() {
    local state="$1"
    shift
    reset_registry
    reset_history
    start_quelmar
    wait_window
    change_settings_and_calculate
    if [ "$state" = hidden ]; then
        timeout "$WAIT_SECONDS" wine "$QUELMAR_EXE" --hide >>"$TEST_DIR/command.log" 2>&1 || fail "--hide failed"
        wait_until "$WAIT_SECONDS" window_hidden || fail "--hide did not hide the window"
    fi
    timeout "$WAIT_SECONDS" wineboot --end-session "$@" >>"$TEST_DIR/wineboot.log" 2>&1 ||
        fail "wineboot --end-session $* failed: the session's end was refused"
    wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "the program outlived the session's end"
    expect_changes_saved
    note "window $state, wineboot --end-session $*: the session ended and the settings and the history were saved"
}

end_session_with_window shown
end_session_with_window hidden
end_session_with_window shown --force
end_session_with_window hidden --force
