#!/usr/bin/env bash
# The command line as a Unix program's, for the calculator and for the launcher that the package installs as
# "quelmar": -h and --help print the usage on standard output in the user's language with status 0,
# --version the version, an unknown switch or a stray argument the complaint and the usage on standard error
# with status 2; none of them opens a window, and none needs a display. Through the launcher, --toggle,
# --show and --hide reach the running copy with the desktop's activation token, and with no copy running
# --toggle starts one, shown, in the launcher's own process; a copy that does not answer is asked once.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

CALCULATOR="$QUELMAR"
# The build has the installed layout: bin/quelmar execs libexec/quelmar/quelmar.
LAUNCHER="$(cd "$(dirname "$CALCULATOR")/../.." && pwd)/bin/quelmar"
[ -x "$LAUNCHER" ] || fail "no launcher at $LAUNCHER"

setup_home
start_display
start_session_bus

# Runs a program with the arguments and no display; status in STATUS, outputs in out.txt and err.txt.
run() {
    local program="$1"
    shift
    STATUS=0
    (unset DISPLAY WAYLAND_DISPLAY; timeout "$WAIT_SECONDS" "$program" "$@") \
        >"$TEST_HOME/out.txt" 2>"$TEST_HOME/err.txt" || STATUS=$?
}
expect_status() {
    [ "$STATUS" -eq "$1" ] || fail "$2 ended with status $STATUS, not $1; stderr: $(cat "$TEST_HOME/err.txt")"
}
no_window_of_ours() {
    [ -z "$(xdotool search --name 'Korbeq' 2>/dev/null)" ] || fail "$1 left a window"
}

for program in "$CALCULATOR" "$LAUNCHER"; do
    for arguments in "-h" "--help" "--version --help" "-s --toggle -h"; do
        # shellcheck disable=SC2086
        run "$program" $arguments
        expect_status 0 "$program $arguments"
        grep -q '^Usage: quelmar \[-s\] \[--toggle | --show | --hide\]$' "$TEST_HOME/out.txt" ||
            fail "$program $arguments printed no usage: $(cat "$TEST_HOME/out.txt")"
        for switch in "-s, --silent" --toggle --show --hide "-h, --help" --version; do
            grep -q -- "^  $switch " "$TEST_HOME/out.txt" || fail "the usage does not list $switch"
        done
        [ ! -s "$TEST_HOME/err.txt" ] || fail "$program $arguments wrote to standard error: $(cat "$TEST_HOME/err.txt")"
    done

    LANG=ru_RU.UTF-8 run "$program" --help
    expect_status 0 "$program --help in Russian"
    grep -q '^Использование: quelmar \[-s\]' "$TEST_HOME/out.txt" || fail "the usage is not Russian: $(cat "$TEST_HOME/out.txt")"
    grep -qx -- '  --hide        спрятать окно запущенной копии' "$TEST_HOME/out.txt" ||
        fail "the switches are not described in Russian: $(cat "$TEST_HOME/out.txt")"
    LANGUAGE=ru LANG=ru_RU.UTF-8 run "$program" -h
    grep -q '^Использование:' "$TEST_HOME/out.txt" || fail "with LANGUAGE=ru the usage is not Russian"

    run "$program" --version
    expect_status 0 "$program --version"
    grep -qx 'quelmar (Korbeq Simple Calculator) [0-9]\+' "$TEST_HOME/out.txt" ||
        fail "--version printed: $(cat "$TEST_HOME/out.txt")"

    for arguments in "--bogus" "-x" "/s" "-s stray" "--toggle=1" "-- -s"; do
        # shellcheck disable=SC2086
        run "$program" $arguments
        expect_status 2 "$program $arguments"
        [ ! -s "$TEST_HOME/out.txt" ] || fail "$program $arguments wrote to standard output"
        grep -q "^quelmar: \(unknown option\|unexpected argument\) '" "$TEST_HOME/err.txt" ||
            fail "$program $arguments did not say what is wrong: $(cat "$TEST_HOME/err.txt")"
        grep -q '^Usage: quelmar' "$TEST_HOME/err.txt" || fail "$program $arguments printed no usage on standard error"
    done
    LANG=ru_RU.UTF-8 run "$program" --bogus
    expect_status 2 "$program --bogus in Russian"
    grep -qx "quelmar: неизвестный параметр «--bogus»" "$TEST_HOME/err.txt" ||
        fail "the complaint is not Russian: $(cat "$TEST_HOME/err.txt")"
    no_window_of_ours "$program"
    note "$program: help, version and mistakes as a Unix program's, in English and Russian, without a display"
done

# With a display too, a mistake opens no window.
STATUS=0
"$LAUNCHER" --bogus >/dev/null 2>&1 || STATUS=$?
expect_status 2 "the launcher with a display"
sleep 1
no_window_of_ours "a mistake with a display"

# No copy running: --hide ends at once, --toggle starts one, shown; the launcher's process becomes it.
STATUS=0
timeout 10 "$LAUNCHER" --hide || STATUS=$?
expect_status 0 "--hide with no copy running"
no_window_of_ours "--hide with no copy running"
"$LAUNCHER" --toggle >>"$TEST_HOME/quelmar.log" 2>&1 &
pid="$!"
STARTED_PIDS+=("$pid")
wait_visible "$pid" "--toggle with no copy running did not start one, shown"
[ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$CALCULATOR")" ] || fail "the launcher did not become the calculator"
wait_until "$WAIT_SECONDS" bus_name_owned com.example.quelmar || fail "the started copy took no bus name"

# A copy running: each command through the launcher, with the token the desktop gave it.
dbus-monitor --session "interface='com.example.quelmar.Window'" >"$TEST_HOME/monitor.log" 2>&1 &
STARTED_PIDS+=("$!")
sleep 0.5
DESKTOP_STARTUP_ID=quelmar-test-token-1 "$LAUNCHER" --toggle || fail "--toggle ended with status $?"
wait_hidden "$pid" "--toggle through the launcher did not hide the window"
DESKTOP_STARTUP_ID=quelmar-test-token-2 "$LAUNCHER" --show || fail "--show ended with status $?"
wait_visible "$pid" "--show through the launcher did not show the window"
"$LAUNCHER" --hide || fail "--hide ended with status $?"
wait_hidden "$pid" "--hide through the launcher did not hide the window"
wait_until 5 grep -q 'member=Hide' "$TEST_HOME/monitor.log" || fail "the monitor saw no Hide"
for token in quelmar-test-token-1 quelmar-test-token-2; do
    grep -q "string \"$token\"" "$TEST_HOME/monitor.log" || fail "the token $token did not reach the running copy"
done
# Calculators of this test: other runs of the build may run meanwhile.
calculators=0
for process in /proc/[0-9]*; do
    [ "$(readlink "$process/exe" 2>/dev/null)" = "$(readlink -f "$CALCULATOR")" ] || continue
    tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qx "HOME=$TEST_HOME" && calculators=$((calculators + 1))
done
[ "$calculators" -eq 1 ] || fail "$calculators calculators run: a command started a second one"
note "through the launcher --toggle, --show and --hide reached the running copy with the activation token"

# A copy that does not answer is asked once: the calculator that the launcher becomes only says so.
asked_before="$(grep -c 'member=Toggle' "$TEST_HOME/monitor.log")"
kill -STOP "$pid"
STATUS=0
"$LAUNCHER" --toggle 2>"$TEST_HOME/err.txt" || STATUS=$?
kill -CONT "$pid"
expect_status 1 "--toggle to a stopped copy"
grep -qx 'quelmar: the running copy does not answer' "$TEST_HOME/err.txt" ||
    fail "--toggle to a stopped copy said: $(cat "$TEST_HOME/err.txt")"
asked=$(($(grep -c 'member=Toggle' "$TEST_HOME/monitor.log") - asked_before))
[ "$asked" -eq 1 ] || fail "the stopped copy was asked $asked times"
wait_visible "$pid" "the stopped copy did not take the command once it went on"
note "a copy that does not answer was asked once, and the launcher's calculator said so"
end_quelmar "$pid"
