#!/usr/bin/env bash
# With a Russian (Russia) user language the window title comes from the catalogue in the resources.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

LANG=ru_RU.UTF-8 start_quelmar
wait_window "Korbeq Простейший Калькулятор"
note "shown: window $WINDOW titled 'Korbeq Простейший Калькулятор'"
quit_quelmar
