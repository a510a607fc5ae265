#!/usr/bin/env bash
# Where the program cannot take Alt+NumLock itself, the desktop's global-shortcuts portal lends it the key:
# a copy started with -s binds the shortcut through xdg-desktop-portal and its KDE backend with
# kglobalaccel5, and each press toggles the window. The program's own grab is switched off for the test.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

KGLOBALACCEL=/usr/bin/kglobalaccel5
PORTAL=/usr/libexec/xdg-desktop-portal
PORTAL_KDE="$(compgen -G '/usr/lib/*/libexec/xdg-desktop-portal-kde' | head -n 1)"
for program in "$KGLOBALACCEL" "$PORTAL" "$PORTAL_KDE"; do
    [ -x "$program" ] || fail "${program:-xdg-desktop-portal-kde} is not installed (scripts/install-deps desktops)"
done

setup_home
start_display
start_session_bus
# The portal picks its backend by the desktop's name; the backend and kglobalaccel5 draw on the X server.
export XDG_CURRENT_DESKTOP=KDE QT_QPA_PLATFORM=xcb

start_helper kglobalaccel "$KGLOBALACCEL"
wait_until "$WAIT_SECONDS" bus_name_owned org.kde.kglobalaccel || fail "kglobalaccel5 did not start"
start_helper portal-kde "$PORTAL_KDE"
wait_until "$WAIT_SECONDS" bus_name_owned org.freedesktop.impl.portal.desktop.kde || fail "the KDE portal backend did not start"
start_helper portal "$PORTAL" --verbose
wait_until "$WAIT_SECONDS" bus_name_owned org.freedesktop.portal.Desktop || fail "xdg-desktop-portal did not start"

export QUELMAR_TEST_NO_KEY_GRAB=1
start_quelmar -s
pid="$QUELMAR_PID"
wait_until "$WAIT_SECONDS" grep -q 'global shortcuts session owned by' "$TEST_HOME/portal.log" ||
    fail "the program opened no global-shortcuts session: $(tail -n 5 "$TEST_HOME/portal.log")"
sleep 2
window_hidden "$pid" || fail "a start with -s showed the window"

show_by_hotkey "$pid"
grep -q "Received activated .* for toggle-window" "$TEST_HOME/portal.log" || fail "the window was shown, but not by the portal"
press_hotkey
wait_hidden "$pid" "a second press did not hide the window"
press_hotkey
wait_visible "$pid" "a third press did not show the window again"

# Without the desktop's shortcut the key does nothing: the program's own grab really was off.
kill -TERM "$STARTED_PID"
wait_until "$WAIT_SECONDS" process_gone "$STARTED_PID" || fail "xdg-desktop-portal did not end"
press_hotkey
sleep 2
window_visible "$pid" || fail "the key hid the window with no portal running"

end_quelmar "$pid"
note "PASS"
