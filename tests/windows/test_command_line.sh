#!/usr/bin/env bash
# The command line as a Unix program's: -h and --help print the usage on standard output in the user's
# language and end with status 0, --version prints the version, an unknown switch or a stray argument prints
# the complaint and the usage on standard error and ends with status 2; none of them shows a window.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Runs the program with the arguments; its status goes to STATUS, its outputs to out.txt and err.txt.
run_quelmar() {
    STATUS=0
    timeout "$WAIT_SECONDS" wine "$QUELMAR_EXE" "$@" >"$TEST_DIR/out.txt" 2>"$TEST_DIR/err.txt" || STATUS=$?
    # Wine's own complaints are not the program's; the console's line ends are CR LF.
    sed -i '/^[0-9a-f]*:\(err\|fixme\|warn\):/d; s/\r$//' "$TEST_DIR/err.txt"
    sed -i 's/\r$//' "$TEST_DIR/out.txt"
    window_hidden || fail "quelmar $* showed a window"
    window_hidden "Korbeq Простейший Калькулятор" || fail "quelmar $* showed a window"
}

expect_status() {
    [ "$STATUS" -eq "$1" ] || fail "quelmar $2 ended with status $STATUS, not $1; stderr: $(cat "$TEST_DIR/err.txt")"
}

for arguments in "-h" "--help" "--version -h"; do
    # shellcheck disable=SC2086
    run_quelmar $arguments
    expect_status 0 "$arguments"
    grep -q '^Usage: quelmar \[-s\] \[--toggle | --show | --hide\]' "$TEST_DIR/out.txt" ||
        fail "quelmar $arguments printed no usage: $(cat "$TEST_DIR/out.txt")"
    for switch in "-s, --silent" --toggle --show --hide "-h, --help" --version; do
        grep -q -- "^  $switch " "$TEST_DIR/out.txt" || fail "the usage does not list $switch"
    done
    [ ! -s "$TEST_DIR/err.txt" ] || fail "quelmar $arguments wrote to standard error: $(cat "$TEST_DIR/err.txt")"
done
note "-h and --help printed the usage with every switch, status 0"

LANG=ru_RU.UTF-8 run_quelmar --help
expect_status 0 "--help (Russian)"
grep -q '^Использование: quelmar' "$TEST_DIR/out.txt" || fail "the usage is not Russian: $(cat "$TEST_DIR/out.txt")"
grep -q -- '^  --hide        спрятать окно запущенной копии$' "$TEST_DIR/out.txt" ||
    fail "the switches are not described in Russian: $(cat "$TEST_DIR/out.txt")"
note "in Russian the usage is Russian"

run_quelmar --version
expect_status 0 --version
grep -qx 'quelmar (Korbeq Simple Calculator) [0-9]\+' "$TEST_DIR/out.txt" ||
    fail "--version printed: $(cat "$TEST_DIR/out.txt")"
note "--version printed '$(cat "$TEST_DIR/out.txt")'"

for arguments in "--bogus" "-x" "/s" "-s stray"; do
    # shellcheck disable=SC2086
    run_quelmar $arguments
    expect_status 2 "$arguments"
    [ ! -s "$TEST_DIR/out.txt" ] || fail "quelmar $arguments wrote to standard output"
    grep -q "^quelmar: \(unknown option\|unexpected argument\) '" "$TEST_DIR/err.txt" ||
        fail "quelmar $arguments did not say what is wrong: $(cat "$TEST_DIR/err.txt")"
    grep -q '^Usage: quelmar' "$TEST_DIR/err.txt" || fail "quelmar $arguments printed no usage on standard error"
done
LANG=ru_RU.UTF-8 run_quelmar --bogus
expect_status 2 "--bogus (Russian)"
grep -q "^quelmar: неизвестный параметр «--bogus»" "$TEST_DIR/err.txt" ||
    fail "the complaint is not Russian: $(cat "$TEST_DIR/err.txt")"
note "unknown switches and stray arguments: the complaint and the usage on standard error, status 2"
