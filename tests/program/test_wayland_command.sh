#!/usr/bin/env bash
# Under a Wayland compositor, where the program cannot take a key for itself, "quelmar --toggle" bound to
# Alt+NumLock in sway's configuration shows the hidden window in front with the keyboard and the
# expression selected, and hides it again; --show and --hide do what they say, and --toggle with no copy
# running starts one, shown. Hidden, the window waits in sway's scratchpad and comes back as it was, tiled
# or floating where it stood; "Hide on close" puts it there too. sway runs headless and, as it refuses
# root, as an unprivileged user.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

for program in sway swaymsg wtype jq dbus-daemon; do
    command -v "$program" >/dev/null || fail "$program is not installed (scripts/install-deps desktops)"
done

setup_home
write_settings "savehistory=1" "closehide=1"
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

# The program's windows that sway shows, as "pid focused" lines.
windows() {
    as_user swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "quelmar" and .visible) | "\(.pid) \(.focused)"'
}
# sway's ids of the program's windows that wait hidden in its scratchpad.
in_scratchpad() {
    as_user swaymsg -t get_tree |
        jq -r '.. | objects | select(.name? == "__i3_scratch") | .. | objects | select(.app_id? == "quelmar") | .id'
}
shown_id() {
    as_user swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "quelmar" and .visible) | .id'
}
# How sway places the shown window: "con" (tiled) or "floating_con", with its rectangle.
shown_placement() {
    as_user swaymsg -t get_tree |
        jq -c '.. | objects | select(.app_id? == "quelmar" and .visible) | [.type, .rect.x, .rect.y, .rect.width, .rect.height]'
}
# sway settles a new placement once the window has drawn itself at its size.
placed() {
    [ "$(shown_placement)" = "$1" ]
}
floating_as_asked() {
    [[ "$(shown_placement)" == '["floating_con",40,'*',700,'* ]]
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
window_id="$(shown_id)"
tiled="$(shown_placement)"
[[ "$tiled" == '["con",'* ]] || fail "sway did not tile the window: $tiled"
press_key
wait_gone "a second Alt+NumLock did not hide the window"
# Hidden, the window stays mapped in sway's scratchpad, so that it comes back without being drawn anew.
[ "$(in_scratchpad)" = "$window_id" ] || fail "the hidden window is not in sway's scratchpad: '$(in_scratchpad)'"
press_key
wait_shown "$pid" "a third Alt+NumLock did not show the window again"
[ "$(shown_id)" = "$window_id" ] || fail "the window came back as a new one: $(shown_id), not $window_id"
wait_until "$WAIT_SECONDS" placed "$tiled" || fail "the tiled window came back as $(shown_placement), not $tiled"
[ -z "$(in_scratchpad)" ] || fail "the shown window stayed in sway's scratchpad"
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

# A window that the user made float comes back floating where it stood.
send_command show
wait_shown "$pid" "--show did not show the window"
as_user swaymsg '[app_id=quelmar] floating enable, resize set 700 600, move position 40 30' >/dev/null ||
    fail "sway did not float the window"
wait_until "$WAIT_SECONDS" floating_as_asked || fail "sway did not float the window: $(shown_placement)"
floating="$(shown_placement)"
press_key
wait_gone "Alt+NumLock did not hide the floating window"
press_key
wait_shown "$pid" "Alt+NumLock did not show the floating window again"
wait_until "$WAIT_SECONDS" placed "$floating" || fail "the floating window came back as $(shown_placement), not $floating"

# With "Hide on close" ticked, closing the window hides it into the scratchpad, and the key brings it back.
as_user swaymsg '[app_id=quelmar] kill' >/dev/null || fail "sway did not close the window"
wait_gone "closing the window with \"Hide on close\" ticked did not hide it"
[ "$(in_scratchpad)" = "$window_id" ] || fail "the closed window is not in sway's scratchpad: '$(in_scratchpad)'"
process_running "$pid" || fail "closing the window with \"Hide on close\" ticked ended the program"
press_key
wait_shown "$pid" "Alt+NumLock did not bring back the closed window"
[ "$(shown_id)" = "$window_id" ] || fail "the closed window came back as a new one"
# sway's own scratchpad key may bring it back too; the next Alt+NumLock then hides it.
as_user swaymsg '[app_id=quelmar] move scratchpad' >/dev/null
wait_gone "sway did not hide the window"
as_user swaymsg '[app_id=quelmar] scratchpad show' >/dev/null
wait_shown "$pid" "sway's scratchpad did not show the window"
press_key
wait_gone "Alt+NumLock did not hide the window that sway's scratchpad showed"
end_quelmar "$pid"
[ "$(history_entry 0 | cut -f1)" = "5*7" ] || fail "the window came back without the expression selected: $(history_entry 0)"
[ "$(history_entry 1 | cut -f1)" = "1+2" ] || fail "the first expression did not reach the window: $(history_entry 1)"

# With no copy running, --toggle starts one, shown, that later commands reach; in Russian, whose title
# picks the window in sway as well.
wait_until "$WAIT_SECONDS" gone || fail "the window stayed after the program ended"
start_helper second "${AS_USER[@]}" env LANG=ru_RU.UTF-8 "$QUELMAR" --toggle
second="$STARTED_PID"
wait_shown "$second" "--toggle with no copy running did not start one shown"
title="$(as_user swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "quelmar") | .name')"
[ "$title" = "Korbeq Простейший Калькулятор" ] || fail "the window's title is not Russian: $title"
send_command toggle
wait_gone "--toggle did not reach the copy that an earlier --toggle started"
[ -n "$(in_scratchpad)" ] || fail "the Russian window is not in sway's scratchpad"
process_running "$second" || fail "the copy started by --toggle ended"
end_quelmar "$second"
pass
