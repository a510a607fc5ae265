# Helpers for the Wine tests of quelmar.exe; sourced by tests/windows/test_*.sh, which tests/windows/run.sh
# starts with DISPLAY (a private Xvfb), WINEPREFIX (a fresh prefix in a temporary folder) and
# QUELMAR_EXE set. Each test starts from a registry without the program's keys and ends every Wine
# process of the prefix.

set -u

WAIT_SECONDS=60
TITLE="Korbeq Simple Calculator"
SETTINGS_KEY='HKCU\Software\quelmar'
MACHINE_SETTINGS_KEY='HKLM\Software\quelmar'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
TEST_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quelmar-wine-test.XXXXXX")"
STARTED_PIDS=()

fail() {
    local window
    echo "FAIL: $*" >&2
    echo "--- visible windows:" >&2
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "$window $(xdotool getwindowname "$window" 2>/dev/null)" >&2
    done
    if [ -s "$TEST_DIR/quelmar.log" ]; then
        echo "--- output of the program:" >&2
        tail -n 40 "$TEST_DIR/quelmar.log" >&2
    fi
    exit 1
}

note() {
    echo "$*"
}

# Ends every Wine process of the prefix (and so what this test started), then removes the test's files.
cleanup() {
    local pid
    timeout 30 wineserver -k >/dev/null 2>&1
    for pid in "${STARTED_PIDS[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    timeout 30 wineserver -w >/dev/null 2>&1
    rm -rf "$TEST_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source "$(dirname "${BASH_SOURCE[0]}")/../process_wait.sh"

# The registry command of the prefix; its output in Unix line ends.
reg() {
    timeout "$WAIT_SECONDS" wine reg "$@" 2>/dev/null | tr -d '\r'
}

# Removes the program's settings and its Run value, so that the test starts as on a new machine.
reset_registry() {
    reg delete "$SETTINGS_KEY" /f >/dev/null
    reg delete "$MACHINE_SETTINGS_KEY" /f >/dev/null
    reg delete "$RUN_KEY" /v QUELMAR /f >/dev/null
}

# "TYPE DATA" of a registry value, as reg query prints them; empty when the value is missing.
reg_value() {
    reg query "$1" /v "$2" | awk -v name="$2" '
        $1 == name && $2 ~ /^REG_/ {
            data = $0
            sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+REG_[A-Z_]+[[:space:]]*/, "", data)
            print $2 (data == "" ? "" : " " data)
        }'
}

expect_value() {
    local key="$1" name="$2" expected="$3" actual
    actual="$(reg_value "$key" "$name")"
    [ "$actual" = "$expected" ] || fail "$key\\$name is '$actual', expected '$expected'"
}

expect_no_value() {
    local actual
    actual="$(reg_value "$1" "$2")"
    [ -z "$actual" ] || fail "$1\\$2 is '$actual', expected no value"
}

# Starts the program in the background with the given arguments; its pid is in QUELMAR_PID.
start_quelmar() {
    wine "$QUELMAR_EXE" "$@" >>"$TEST_DIR/quelmar.log" 2>&1 &
    QUELMAR_PID="$!"
    STARTED_PIDS+=("$QUELMAR_PID")
}

# The id of a visible window with the given title; empty when there is none.
window_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_shown() {
    [ -n "$(window_titled "${1:-$TITLE}")" ]
}

window_hidden() {
    [ -z "$(window_titled "${1:-$TITLE}")" ]
}

# Waits for the visible window with the given title and puts its id in WINDOW and the title in
# WINDOW_TITLE.
wait_window() {
    WINDOW_TITLE="${1:-$TITLE}"
    wait_until "$WAIT_SECONDS" window_shown "$WINDOW_TITLE" || fail "no window titled '$WINDOW_TITLE' appeared"
    WINDOW="$(window_titled "$WINDOW_TITLE")"
}

has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Gives the window the keyboard and waits until it has it.
focus_window() {
    wait_until "$WAIT_SECONDS" focus_once "$1" || fail "window $1 did not get the keyboard"
}

focus_once() {
    xdotool windowfocus "$1" 2>/dev/null
    sleep 0.3
    has_focus "$1"
}

# True when Wine has made the window with the given title the foreground window, which gets the keys.
foreground() {
    [ "$(timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" foreground "$1" 2>/dev/null | tr -d '\r')" = 1 ]
}

# Gives the program's window the keyboard: the X focus first, then Wine follows with the foreground.
activate_window() {
    focus_window "$WINDOW"
    wait_until "$WAIT_SECONDS" foreground "$WINDOW_TITLE" || fail "window '$WINDOW_TITLE' did not come to the front"
}

# Types an expression into the focused expression field and presses Enter, which presses "Calc".
calculate() {
    xdotool type --delay 50 "$1"
    sleep 0.3
    xdotool key Return
    sleep 1
}

# Replaces the text of the focused expression field by the expression and presses Enter.
calculate_anew() {
    xdotool key End shift+Home
    calculate "$1"
}

# Quits with Alt+F4, the accelerator of the menu item Quit, and waits for the program to end. Alt is
# held until then, as a person does: released while the program is still busy, it would open the menu.
quit_quelmar() {
    activate_window
    quit_focused_quelmar
}

# Alt+F4 into the window that has the keyboard, and the wait for the program of QUELMAR_PID to end.
quit_focused_quelmar() {
    local ended=0
    xdotool keydown alt key F4
    wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" && ended=1
    xdotool keyup alt
    [ "$ended" = 1 ] || fail "the program did not end after Alt+F4"
    expect_normal_end "Alt+F4"
}

# Quits with the menu: Alt+F opens "File", whose first item Quit is selected, and Enter chooses it.
quit_by_menu() {
    activate_window
    xdotool key alt+f
    wait_until "$WAIT_SECONDS" menu_open || fail "Alt+F did not open the menu"
    xdotool key Return
    wait_until "$WAIT_SECONDS" process_gone "$QUELMAR_PID" || fail "the program did not end after File > Quit"
    expect_normal_end "File > Quit"
}

menu_open() {
    [ "$(timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" menu 2>/dev/null | tr -d '\r')" = 1 ]
}

# Fails unless the ended program, the one started last, ended with status 0: a crash does not.
expect_normal_end() {
    local status
    wait "$QUELMAR_PID"
    status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

# Runs the probe with the given arguments, the last naming the report it writes, in the language LANG
# names; true once it has ended with a report. A probe that has not ended after WAIT_SECONDS has its
# threads' backtraces printed and is started once more: a stall seen once under CI could not be made again.
run_probe() {
    local attempt pid report="${*: -1}"
    for attempt in 1 2; do
        rm -f "$report"
        wine "$QUELMAR_LAYOUT_PROBE" "${@:1:$#-1}" "$(winepath -w "$report")" >>"$TEST_DIR/quelmar.log" 2>&1 &
        pid="$!"
        STARTED_PIDS+=("$pid")
        if wait_until "$WAIT_SECONDS" process_gone "$pid"; then
            wait "$pid"
            [ -s "$report" ]
            return
        fi
        note "the probe ($*) had not ended after $WAIT_SECONDS s; its threads:"
        probe_backtraces
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    return 1
}

# The backtraces of the running probe's threads, as winedbg gives them.
probe_backtraces() {
    timeout "$WAIT_SECONDS" winedbg --command "bt all" 2>/dev/null | tr -d '\r' |
        awk '/^Backtracing for thread/ { shown = /quelmar_layout_probe\.exe/; found = found || shown }
             shown
             END { if (!found) print "(Wine runs no probe process)" }'
}

# Keeps another Wine program in front: Wine hands a hotkey to its owner only while one of its windows
# has the keyboard.
start_notepad() {
    wine notepad >>"$TEST_DIR/notepad.log" 2>&1 &
    STARTED_PIDS+=("$!")
    wait_until "$WAIT_SECONDS" window_shown_like 'Notepad' || fail "Notepad did not start"
    NOTEPAD_WINDOW="$(xdotool search --onlyvisible --name 'Notepad' 2>/dev/null | head -n 1)"
    focus_window "$NOTEPAD_WINDOW"
}

window_shown_like() {
    [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" ]
}

# "x y visible checked" of the control with the given text in the window titled TITLE (see control.c);
# empty when the window or the control does not exist, even hidden.
control_info() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" find "$TITLE" "$1" 2>/dev/null | tr -d '\r'
}

control_exists() {
    [ -n "$(control_info "$1")" ]
}

control_visible() {
    [ "$(control_info "$1" | cut -d' ' -f3)" = 1 ]
}

control_checked() {
    [ "$(control_info "$1" | cut -d' ' -f4)" = 1 ]
}

control_unchecked() {
    [ "$(control_info "$1" | cut -d' ' -f4)" = 0 ]
}

# "x y visible checked" of the N-th radio button (0 Dec, 1 Hex, 2 Bin) of the window titled TITLE.
radio_info() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" radio "$TITLE" "$1" 2>/dev/null | tr -d '\r'
}

radio_checked() {
    [ "$(radio_info "$1" | cut -d' ' -f4)" = 1 ]
}

# Clicks the N-th radio button, as a person chooses Dec, Hex or Bin.
click_radio() {
    local info
    info="$(radio_info "$1")"
    [ "$(echo "$info" | cut -d' ' -f3)" = 1 ] || fail "radio button $1 is not shown"
    xdotool mousemove --sync "$(echo "$info" | cut -d' ' -f1)" "$(echo "$info" | cut -d' ' -f2)" click 1
    wait_until "$WAIT_SECONDS" radio_checked "$1" || fail "a click did not choose radio button $1"
}

# Clicks the middle of the visible control with the given text.
click_control() {
    local info
    info="$(control_info "$1")"
    [ "$(echo "$info" | cut -d' ' -f3)" = 1 ] || fail "control '$1' is not shown"
    xdotool mousemove --sync "$(echo "$info" | cut -d' ' -f1)" "$(echo "$info" | cut -d' ' -f2)" click 1
}

# Moves to the next notebook page with Ctrl+Tab until the control with the given text is shown.
show_page_with() {
    local presses
    for presses in 1 2 3; do
        control_visible "$1" && return 0
        xdotool key ctrl+Tab
        sleep 0.5
    done
    control_visible "$1" || fail "no page with '$1' came up"
}

# Alt+NumLock on the X keyboard, while Notepad has it.
press_hotkey() {
    has_focus "$NOTEPAD_WINDOW" || focus_window "$NOTEPAD_WINDOW"
    xdotool key alt+Num_Lock
}

# Alt+NumLock put into Wine's input queue directly. Wine's X driver keeps its Num Lock state in step with
# the X server's by pressing Num Lock itself when they differ, and a press of the hotkey changes one but
# not the other: from the second X press on, that catch-up press, Alt still down, is the hotkey again.
press_hotkey_in_wine() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" hotkey >/dev/null 2>&1 || fail "could not press the hotkey"
}

# In the shown window: calculates 6*7 with "save history" ticked, sets the history format to "%s -> %s"
# with "Save", and ticks "Hide on close", leaving the options page open.
change_settings_and_calculate() {
    activate_window
    calculate "6*7"
    wait_until "$WAIT_SECONDS" control_exists "42.00" || fail "the program did not calculate 6*7"
    click_control "save history"
    wait_until "$WAIT_SECONDS" control_checked "save history" || fail "a click did not tick \"save history\""
    show_page_with "Hide on close"
    click_control "%s = %s"
    xdotool key End shift+Home
    xdotool type --delay 50 "%s -> %s"
    wait_until "$WAIT_SECONDS" control_exists "%s -> %s" || fail "the history format field did not take the text"
    click_control "Save"
    click_control "Hide on close"
    wait_until "$WAIT_SECONDS" control_checked "Hide on close" || fail "a click did not tick \"Hide on close\""
}

# The registry and the history file after change_settings_and_calculate and an end that saves.
expect_changes_saved() {
    expect_value "$SETTINGS_KEY" closehide "REG_DWORD 0x1"
    expect_value "$SETTINGS_KEY" savehistory "REG_DWORD 0x1"
    expect_value "$SETTINGS_KEY" historyfmt "REG_SZ %s -> %s"
    expect_value "$SETTINGS_KEY" resultfmt "REG_SZ %.02f"
    expect_value "$SETTINGS_KEY" resultsel "REG_DWORD 0x0"
    expect_value "$SETTINGS_KEY" dtitems "REG_BINARY 01000000000000"
    expect_stored_history "6*7" "42.00"
}

# The history file as a program that ended left it: its lines, expression and result, newest first.
stored_history() {
    cat "$QUELMAR_HISTORY_FOLDER/history" 2>/dev/null
}

# Writes the history file as the program writes it, from entries given as expression and result, newest first.
write_stored_history() {
    mkdir -p "$QUELMAR_HISTORY_FOLDER"
    : >"$QUELMAR_HISTORY_FOLDER/history"
    while [ "$#" -ge 2 ]; do
        printf '%s\t%s\n' "$1" "$2" >>"$QUELMAR_HISTORY_FOLDER/history"
        shift 2
    done
}

# "rows selected x y" of the history list, x y the left part of the given row.
list_info() {
    timeout "$WAIT_SECONDS" wine "$QUELMAR_CONTROL_EXE" list "$TITLE" "$1" 2>/dev/null | tr -d '\r'
}
list_rows() { list_info 0 | cut -d' ' -f1; }
list_selected() { list_info 0 | cut -d' ' -f2; }
rows_are() { [ "$(list_rows)" = "$1" ]; }
selected_is() { [ "$(list_selected)" = "$1" ]; }

# Fails unless the history file holds exactly these entries, given as expression and result, newest first.
expect_stored_history() {
    local expected="" separator=""
    while [ "$#" -ge 2 ]; do
        expected+="$separator$1"$'\t'"$2"
        separator=$'\n'
        shift 2
    done
    [ "$(stored_history)" = "$expected" ] || fail "the history file holds '$(stored_history)', expected '$expected'"
}

# A new machine has no history either.
reset_history() {
    rm -rf "$QUELMAR_HISTORY_FOLDER"
}

# One Wine server for the whole test, which does not end when no program of the prefix runs: a server that
# is ending refuses new programs for seconds, and a registry command or a program started then gave up
# unseen, or waited, after the last program of the test had ended.
# A server still ending from before is waited for: only one runs at a time.
timeout 30 wineserver -w >/dev/null 2>&1
timeout 30 wineserver -p >/dev/null 2>&1 || fail "the Wine server did not start"
reset_registry
reset_history
