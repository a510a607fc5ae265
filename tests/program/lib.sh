# Helpers for the whole-program tests; sourced by tests/program/test_*.sh.
# Each test gets its own X server, so that the system-wide hotkey of one test
# (or of another test run) cannot meet the hotkey of another, and its own
# temporary home, so that the user's settings are never touched.

set -u

QUELMAR="${1:?usage: $0 /path/to/quelmar}"
WAIT_SECONDS=30
STARTED_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    if [ -s "${TEST_HOME:-}/quelmar.log" ]; then
        echo "--- output of the program:" >&2
        tail -n 40 "$TEST_HOME/quelmar.log" >&2
    fi
    if [ -s "${TEST_HOME:-}/xvfb.log" ]; then
        echo "--- output of the X server ${DISPLAY:-}:" >&2
        tail -n 20 "$TEST_HOME/xvfb.log" >&2
    fi
    exit 1
}

note() {
    echo "$*"
}

# The status of a skipped test, which ctest reports as skipped (SKIP_RETURN_CODE in tests/CMakeLists.txt).
SKIP_STATUS=77
SKIPPED_PARTS=()

# Ends the test as skipped: what it checks cannot run on this machine.
skip() {
    echo "SKIP: $*"
    exit "$SKIP_STATUS"
}

# A part of the test that cannot run on this machine: the test goes on, and ends as skipped.
skip_part() {
    echo "SKIP: $*"
    SKIPPED_PARTS+=("$*")
}

# Ends a test whose checks all held: as passed, or as skipped when a part of it could not run.
pass() {
    if [ "${#SKIPPED_PARTS[@]}" -gt 0 ]; then
        echo "SKIPPED ${#SKIPPED_PARTS[@]} part(s), the rest passed"
        exit "$SKIP_STATUS"
    fi
    echo "PASS"
    exit 0
}

# Ends what the test started, newest first, so the X server goes last.
cleanup() {
    local i pid
    for ((i = ${#STARTED_PIDS[@]} - 1; i >= 0; i--)); do
        pid="${STARTED_PIDS[i]}"
        kill -TERM "$pid" 2>/dev/null
        wait_until 5 process_gone "$pid" || kill -KILL "$pid" 2>/dev/null
    done
    if [ -n "${TEST_HOME:-}" ]; then
        rm -rf "$TEST_HOME"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source "$(dirname "${BASH_SOURCE[0]}")/../process_wait.sh"

# A temporary home with the XDG folders inside it, and an English UTF-8 locale.
setup_home() {
    TEST_HOME="$(mktemp -d /tmp/quelmar-program-test.XXXXXX)" || fail "no temporary folder"
    export HOME="$TEST_HOME"
    export XDG_CONFIG_HOME="$TEST_HOME/.config"
    export XDG_DATA_HOME="$TEST_HOME/.local/share"
    export XDG_CACHE_HOME="$TEST_HOME/.cache"
    export XDG_STATE_HOME="$TEST_HOME/.local/state"
    export XDG_RUNTIME_DIR="$TEST_HOME/runtime"
    SETTINGS_FILE="$XDG_CONFIG_HOME/quelmar/quelmar.conf"
    HISTORY_FILE="$XDG_STATE_HOME/quelmar/history"
    mkdir -p "$XDG_CONFIG_HOME/quelmar" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    if locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
        export LANG=en_US.UTF-8
    else
        export LANG=C.UTF-8
    fi
    export LC_ALL=
    unset LANGUAGE
    # No accessibility bus or session bus: nothing outside the test is reached.
    export NO_AT_BRIDGE=1 GTK_A11Y=none GDK_BACKEND=x11
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
}

# Starts a private X server and points DISPLAY at it. Without -noreset the
# server resets when its last client leaves, and refuses connections meanwhile.
start_display() {
    command -v Xvfb >/dev/null || fail "Xvfb is not installed"
    local number_file="$TEST_HOME/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac -noreset 3>"$number_file" 2>"$TEST_HOME/xvfb.log" &
    STARTED_PIDS+=("$!")
    wait_until "$WAIT_SECONDS" test -s "$number_file" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$number_file")"
    wait_until "$WAIT_SECONDS" xdpyinfo >/dev/null 2>&1 || fail "X server $DISPLAY does not answer"
}

# Starts the window manager when one is installed; returns false without one.
start_window_manager() {
    command -v openbox >/dev/null || return 1
    openbox --sm-disable >"$TEST_HOME/openbox.log" 2>&1 &
    STARTED_PIDS+=("$!")
    wait_until "$WAIT_SECONDS" window_manager_running || fail "openbox did not start"
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the program in the background with the given arguments; its pid is in QUELMAR_PID.
start_quelmar() {
    "$QUELMAR" "$@" >>"$TEST_HOME/quelmar.log" 2>&1 &
    QUELMAR_PID="$!"
    STARTED_PIDS+=("$QUELMAR_PID")
}

# The visible main windows of the process, one id a line.
visible_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Korbeq Simple Calculator$' 2>/dev/null
}

window_visible() {
    [ -n "$(visible_windows "$1")" ]
}

window_hidden() {
    [ -z "$(visible_windows "$1")" ]
}

wait_visible() {
    wait_until "$WAIT_SECONDS" window_visible "$1" || fail "${2:-the window of $1 did not appear}"
}

wait_hidden() {
    wait_until "$WAIT_SECONDS" window_hidden "$1" || fail "${2:-the window of $1 did not disappear}"
}

connected() {
    process_running "$1" || fail "process $1 ended before it opened the display"
    [ -n "$(xdotool search --pid "$1" 2>/dev/null)" ]
}

# Waits until the process has opened the display. A window that has never been
# shown does not exist on the X server yet, so this is all that can be seen of
# a silent start.
wait_connected() {
    wait_until "$WAIT_SECONDS" connected "$1" || fail "process $1 did not open the display"
}

press_hotkey() {
    xdotool key alt+Num_Lock
}

# Presses the hotkey until the hidden window of a just started program shows:
# a press that comes before the program has taken the key is lost.
show_by_hotkey() {
    local deadline=$((SECONDS + 3 * WAIT_SECONDS))
    while [ "$SECONDS" -lt "$deadline" ]; do
        process_running "$1" || fail "process $1 ended"
        press_hotkey
        wait_until 5 window_visible "$1" && return 0
    done
    fail "the hotkey never showed the window of $1"
}

# The state of the window as the window manager records it (WM_STATE: Normal, Iconic).
window_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

# True when WM_STATE of the window reads as given; "" means withdrawn.
state_is() {
    [ "$(window_state "$1")" = "$2" ]
}

window_size() {
    xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Geometry: //p'
}

has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

wait_focus() {
    wait_until "$WAIT_SECONDS" has_focus "$1" || fail "${2:-window $1 did not get the keyboard}"
}

# The id of a visible window with the given title; empty when there is none.
window_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

titled_window_shown() {
    [ -n "$(window_titled "$1")" ]
}

# Starts another program with a window and gives it the keyboard.
activate_other_program() {
    local other
    xmessage -title quelmar-test-other "another program" >/dev/null 2>&1 &
    STARTED_PIDS+=("$!")
    wait_until "$WAIT_SECONDS" titled_window_shown quelmar-test-other || fail "the other program did not start"
    other="$(window_titled quelmar-test-other)"
    xdotool windowactivate --sync "$other" || fail "the other program could not be activated"
    wait_focus "$other"
}

# Clicks into the expression field, the wide field in the first row of the "Main" page.
click_expression_field() {
    xdotool mousemove --window "$1" 300 84 click 1
}

# Types an expression and presses Enter in the focused window, which calculates at once.
calculate() {
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# Waits for the window of the started program and clicks into its expression field, which without a
# window manager gives the window the keyboard.
focus_expression_field() {
    local window
    wait_visible "$1"
    window="$(visible_windows "$1")"
    click_expression_field "$window"
    sleep 1
}

# Calculates the expression in the window of the started program and quits with Alt+F4, which without a
# window manager reaches the program's own Quit; fails unless the program then ends normally.
calculate_and_quit() {
    local pid="$1"
    focus_expression_field "$pid"
    calculate "$2"
    xdotool key alt+F4
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "Alt+F4 did not end the program"
    wait "$pid" || fail "the program ended with status $? after Alt+F4"
}

# Replaces the settings that the next program start reads.
write_settings() {
    printf '%s\n' "$@" >"$SETTINGS_FILE"
}

# A value of the stored settings; empty when it is missing.
setting() {
    sed -n "s/^$1=//p" "$SETTINGS_FILE" 2>/dev/null
}

# Entry n (0 the newest) of the stored history as its line: expression, tab, result.
history_entry() {
    sed -n "$(($1 + 1))p" "$HISTORY_FILE" 2>/dev/null
}

# Sends the signal (a request of the system to end), waits for the program to
# end, and checks that it ended normally.
end_quelmar() {
    local pid="$1" signal="${2:-TERM}" status
    kill "-$signal" "$pid" 2>/dev/null || fail "process $pid was not running"
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "process $pid did not end after SIG$signal"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "process $pid ended with status $status after SIG$signal"
}

# Starts a private session bus, on which nothing is started on demand, and points DBUS_SESSION_BUS_ADDRESS
# at it. Arguments, if any, are the command that runs the bus as another user.
start_session_bus() {
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed"
    local config="$TEST_HOME/session-bus.conf" address_file="$TEST_HOME/bus-address"
    cat >"$config" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$TEST_HOME</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
    "$@" dbus-daemon --config-file="$config" --nofork --print-address=3 3>"$address_file" 2>>"$TEST_HOME/bus.log" &
    STARTED_PIDS+=("$!")
    wait_until "$WAIT_SECONDS" test -s "$address_file" || fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$address_file")"
}

# True while some process owns the name on the session bus.
bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Starts a program in the background with its output in the test's folder; its pid goes to STARTED_PID.
start_helper() {
    local name="$1"
    shift
    "$@" >"$TEST_HOME/$name.log" 2>&1 &
    STARTED_PID="$!"
    STARTED_PIDS+=("$STARTED_PID")
}

# Clicks the choice of the "Hex:" row on the "Main" page of the program's window.
click_hex_choice() {
    xdotool mousemove --window "$(visible_windows "$1")" 611 178 click 1
}

# Starts the program, which takes in what earlier runs have stored, and ends it normally.
start_and_end_quelmar() {
    start_quelmar
    wait_visible "$QUELMAR_PID"
    end_quelmar "$QUELMAR_PID" TERM
}

# The expressions of the stored history, newest first, one a line.
stored_expressions() {
    cut -f1 "$HISTORY_FILE" 2>/dev/null
}

# Every setting the program writes, so that no copy stores a key merely because it was missing.
write_all_settings() {
    write_settings "savehistory=1" "resultfmt=%.02f" "historyfmt=%s = %s" "dtfmt=%d.%m.%Y %H:%M:%S" \
        "resultsel=0" "dtitems=AQAAAAAAAA==" "runwin=0" "closehide=0" "$@"
}

# Calculates the expression in place of what the focused expression field holds (the last result).
calculate_anew() {
    xdotool key ctrl+a
    calculate "$1"
}
