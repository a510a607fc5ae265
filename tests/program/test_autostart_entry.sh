#!/usr/bin/env bash
# The log-on entry starts the launcher, the command a user starts, not the calculator behind it; an
# entry left naming another file is pointed at the launcher when the program starts with the switch on.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

launcher="$(cd "$(dirname "$QUELMAR")/../.." && pwd)/bin/quelmar"
[ -x "$launcher" ] || fail "no launcher at $launcher"

setup_home
start_display
entry="$XDG_CONFIG_HOME/autostart/quelmar.desktop"
mkdir -p "$(dirname "$entry")"
cat >"$entry" <<ENTRY
[Desktop Entry]
Type=Application
Name=Korbeq Simple Calculator
Exec="$QUELMAR" -s
TryExec=$QUELMAR
Terminal=false
X-GNOME-Autostart-enabled=false
ENTRY
write_settings "runwin=1"

start_quelmar
wait_visible "$QUELMAR_PID"
end_quelmar "$QUELMAR_PID" TERM
grep -qx "Exec=\"$launcher\" -s" "$entry" || fail "the entry does not start the launcher: $(cat "$entry")"
grep -qx "TryExec=$launcher" "$entry" || fail "TryExec does not name the launcher: $(cat "$entry")"
grep -qx "X-GNOME-Autostart-enabled=false" "$entry" || fail "the desktop's own switch was lost: $(cat "$entry")"
pass
