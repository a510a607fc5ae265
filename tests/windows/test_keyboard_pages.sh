#!/usr/bin/env bash
# Ctrl+PgDn and Ctrl+PgUp change the page, as Ctrl+Tab does: the keyboard reaches every page. Back on
# "Main", typing goes on from the result where the caret was left.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_quelmar
wait_window
activate_window
calculate "6*7"
wait_until "$WAIT_SECONDS" control_exists "42.00" || fail "the program did not calculate 6*7"
for step in "ctrl+Next Pick" "ctrl+Next Hide on close" "ctrl+Prior Pick" "ctrl+Prior Calc"; do
    read -r key control <<<"$step"
    xdotool key "$key"
    wait_until "$WAIT_SECONDS" control_visible "$control" || fail "$key did not bring up the page with '$control'"
done
note "Ctrl+PgDn went to the \"Date-Time\" and the \"Options and Help\" pages, Ctrl+PgUp back to \"Main\""
calculate "*2"
wait_until "$WAIT_SECONDS" control_exists "84.00" || fail "*2 typed after the visit did not go on from 42.00"
note "*2 typed after the visit went on from 42.00 to 84.00"
quit_quelmar
