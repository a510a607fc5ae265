#!/usr/bin/env bash
# A start without arguments shows the window titled "Korbeq Simple Calculator"; Alt+F4 ends the program.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_quelmar
wait_window
note "shown: window $WINDOW titled '$TITLE'"
quit_quelmar
note "Alt+F4 ended the program"
