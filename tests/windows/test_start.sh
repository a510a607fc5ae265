#!/usr/bin/env bash
# A start without arguments shows the window titled "Korbeq Simple Calculator"; Alt+F4 ends the program.
# In between, with the output format "%.0f", the window shows integers beyond 2^53 exactly in its three
# views, the bit functions, and NaN without a sign.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Waits for each text in a control of the window: the Dec field (and the expression), Hex, Bin.
expect_views() {
    local expression="$1" view
    shift
    for view in "$@"; do
        wait_until "$WAIT_SECONDS" control_exists "$view" || fail "$expression did not show '$view'"
    done
    note "$expression shows $*"
}

reg add "$SETTINGS_KEY" /v resultfmt /t REG_SZ /d "%.0f" /f >/dev/null
start_quelmar
wait_window
note "shown: window $WINDOW titled '$TITLE'"
activate_window
calculate "2^63+1"
expect_views "2^63+1" "9223372036854775809" "0x8000000000000001" "0b1$(printf '0%.0s' {1..62})1"
calculate_anew "bitxor(0xFFFFFFFFFFFFFFFF; 0xFFFFFFFF)"
expect_views "bitxor(0xFFFFFFFFFFFFFFFF; 0xFFFFFFFF)" "-4294967296" "0xFFFFFFFF00000000" \
    "0b$(printf '1%.0s' {1..32})$(printf '0%.0s' {1..32})"
calculate_anew "sqrt(-1)"
expect_views "sqrt(-1)" "nan" "0x8000000000000000"
quit_quelmar
note "Alt+F4 ended the program"
