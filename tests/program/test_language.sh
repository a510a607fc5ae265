#!/usr/bin/env bash
# The program's start-up gives it the user's language: its Russian texts only in Russian (Russia);
# a result keeps its decimal point whatever the user's numbers are written with.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display

# Starts the program with the locale variables given, calculates 1/4, ends it, and checks its
# title and that the history it stored holds this one calculation.
check_start() {
    local title="$1" variable
    shift
    for variable in "$@"; do local -x "$variable"; done
    write_settings "savehistory=1"
    rm -f "$HISTORY_FILE"
    start_quelmar
    local pid="$QUELMAR_PID"
    wait_until "$WAIT_SECONDS" titled_window_shown "$title" || fail "no window titled \"$title\" with $*"
    click_expression_field "$(window_titled "$title")"
    calculate "1/4"
    sleep 1
    end_quelmar "$pid"
    [ "$(cat "$HISTORY_FILE" 2>/dev/null)" = $'1/4\t0.25' ] ||
        fail "with $* the stored history is \"$(cat "$HISTORY_FILE" 2>/dev/null)\", not 1/4 giving 0.25"
}

russian="Korbeq Простейший Калькулятор"
english="Korbeq Simple Calculator"
check_start "$russian" LANG=ru_RU.UTF-8
check_start "$english" LANG=ru_UA.UTF-8
check_start "$english" LANG=en_US.UTF-8 LC_NUMERIC=ru_RU.UTF-8
check_start "$english" LANG=en_US.UTF-8 LC_MESSAGES=ru_RU.UTF-8
check_start "$english" LANG=en_US.UTF-8
check_start "$english" LANG=C.UTF-8
note "ok"
