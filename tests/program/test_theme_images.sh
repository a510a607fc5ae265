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
# Time to draw the window once.
sleep 1
process_running "$pid" || fail "the program ended"
if grep -q 'librsvg' "/proc/$pid/maps"; then
    fail "drawing the window loaded the reader of vector images"
fi
end_quelmar "$pid" TERM
note "PASS"
