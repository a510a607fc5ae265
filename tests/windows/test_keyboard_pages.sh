#!/usr/bin/env bash
# Ctrl+PgDn and Ctrl+PgUp change the page, as Ctrl+Tab does: the keyboard reaches every page.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_quelmar
wait_window
activate_window
for step in "ctrl+Next Pick" "ctrl+Next Hide on close" "ctrl+Prior Pick" "ctrl+Prior Calc"; do
    read -r key control <<<"$step"
    xdotool key "$key"
    wait_until "$WAIT_SECONDS" control_visible "$control" || fail "$key did not bring up the page with '$control'"
done
note "Ctrl+PgDn went to the \"Date-Time\" and the \"Options and Help\" pages, Ctrl+PgUp back to \"Main\""
quit_quelmar
