#!/usr/bin/env bash
# The ticked radio button and check box of the shown window are drawn from the theme's
# bitmaps: the reader of vector images (librsvg with libxml2 and ICU, some 8 MB) is never
# loaded. The first program on a new X server may load libxml2 for OpenGL all the same.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_settings "savehistory=1"
start_quelmar
pid="$QUELMAR_PID"
wait_visible "$pid"
window="$(visible_windows "$pid")"
# GTK draws the whole window at once: once its labels show, the ticked indicators are drawn too.
drawn() {
    local colours
    colours="$(import -window "$window" -format '%k' info: 2>/dev/null)"
    [ "${colours:-0}" -gt 16 ]
}
wait_until "$WAIT_SECONDS" drawn || fail "the window was never drawn"
process_running "$pid" || fail "the program ended"
if grep -q 'librsvg' "/proc/$pid/maps"; then
    fail "drawing the window loaded the reader of vector images"
fi
end_quelmar "$pid" TERM
note "PASS"
