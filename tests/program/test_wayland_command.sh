#!/usr/bin/env bash
# Under a Wayland compositor, where the program cannot take a key for itself, "quelmar --toggle" bound to
# Alt+NumLock in sway's configuration shows the hidden window in front with the keyboard and the
# expression selected, and hides it again; --show and --hide do what they say, and --toggle with no copy
# running starts one, shown. sway runs headless and, as it refuses root, as an unprivileged user.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for program in sway swaymsg wtype jq dbus-daemon; do
    command -v "$program" >/dev/null || fail "$program is not installed (scripts/install-deps desktops)"
done

setup_home
write_settings "savehistory=1"
# The program is copied into the test's folder, which the unprivileged user can read wherever the build is.
cp "$QUELMAR" "$TEST_HOME/quelmar" || fail "the program could not be copied"
QUELMAR="$TEST_HOME/quelmar"
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null; then
        skip "sway refuses root, and setpriv is missing to run it as another user"
    fi
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown -R nobody:nogroup "$TEST_HOME" || fail "the test's folder could not be handed to nobody"
fi
as_user() {
    "${AS_USER[@]}" "$@"
}

# Copies that sway started for a key press belong to no one here; the test's own copy of the program
# tells them apart from any other.
end_sway_children() {
    local exe
    for exe in /proc/[0-9]*/exe; do
        [ "$(readlink "$exe" 2>/dev/null)" = "$QUELMAR" ] && kill -KILL "$(basename "$(dirname "$exe")")" 2>/dev/null
    done
}
trap 'end_sway_children; cleanup' EXIT

unset DISPLAY
export GDK_BACKEND=wayland WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
start_session_bus "${AS_USER[@]}"
cat >"$TEST_HOME/sway.conf" <<CONFIG
xwayland disable
bindsym Mod1+Num_Lock exec $QUELMAR --toggle
CONFIG
start_helper sway "${AS_USER[@]}" sway --config "$TEST_HOME/sway.conf"
sway_pid="$STARTED_PID"

sway_socket() {
    process_running "$sway_pid" || fail "sway ended: $(tail -n 5 "$TEST_HOME/sway.log")"
    compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null
}
wait_until "$WAIT_SECONDS" sway_socket || fail "sway did not start: $(tail -n 5 "$TEST_HOME/sway.log")"
SWAYSOCK="$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n 1)"
lock="$(compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" | head -n 1)"
WAYLAND_DISPLAY="$(basename "$lock" .lock)"
export SWAYSOCK WAYLAND_DISPLAY

# The program's windows in sway's tree as "pid focused" lines; a hidden window is not in the tree.
windows() {
    as_user swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "quelmar") | "\(.pid) \(.focused)"'
}
shown_focused() {
    [ "$(windows)" = "$1 true" ]
}
gone() {
    [ -z "$(windows)" ]
}
wait_shown() {
    wait_until "$WAIT_SECONDS" shown_focused "$1" || fail "$2 (sway's windows: $(windows | tr '\n' ' '))"
}
wait_gone() {
    wait_until "$WAIT_SECONDS" gone || fail "$1 (sway's windows: $(windows | tr '\n' ' '))"
}
press_key() {
    as_user wtype -M alt -k Num_Lock -m alt
}
send_command() {
    as_user "$QUELMAR" "--$1" || fail "quelmar --$1 ended with status $?"
}
# Each wtype brings a keyboard of its own, which the program takes up a moment after it appears.
type_expression() {
    as_user wtype -s 1000 -d 20 "$1" -k Return || fail "wtype could not type $1"
}

start_helper quelmar "${AS_USER[@]}" "$QUELMAR" -s
pid="$STARTED_PID"
wait_until "$WAIT_SECONDS" bus_name_owned com.example.quelmar || fail "the program did not take its name on the bus"
gone || fail "a start with -s showed the window"

press_key
wait_shown "$pid" "Alt+NumLock did not show the window with the keyboard"
type_expression "1+2"
press_key
wait_gone "a second Alt+NumLock did not hide the window"
press_key
wait_shown "$pid" "a third Alt+NumLock did not show the window again"
# The previous result is selected: typing replaces it.
type_expression "5*7"

send_command hide
wait_gone "--hide did not hide the window"
send_command hide
sleep 1
gone || fail "a second --hide showed the window"
send_command show
wait_shown "$pid" "--show did not show the window"
send_command show
sleep 1
shown_focused "$pid" || fail "a second --show hid the window"
send_command toggle
wait_gone "--toggle did not hide the shown window"

end_quelmar "$pid"
[ "$(history_entry 0 | cut -f1)" = "5*7" ] || fail "the window came back without the expression selected: $(history_entry 0)"
[ "$(history_entry 1 | cut -f1)" = "1+2" ] || fail "the first expression did not reach the window: $(history_entry 1)"

# With no copy running, --toggle starts one, shown, that later commands reach.
wait_until "$WAIT_SECONDS" gone || fail "the window stayed after the program ended"
start_helper second "${AS_USER[@]}" "$QUELMAR" --toggle
second="$STARTED_PID"
wait_shown "$second" "--toggle with no copy running did not start one shown"
send_command toggle
wait_gone "--toggle did not reach the copy that an earlier --toggle started"
process_running "$second" || fail "the copy started by --toggle ended"
end_quelmar "$second"
pass
