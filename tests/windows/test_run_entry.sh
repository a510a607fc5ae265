#!/usr/bin/env bash
# Ticking "Run at Windows startup" writes the Run value QUELMAR (the quoted program path, a blank, -s),
# unticking removes it, and the box's state is stored as "runwin" at Quit.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

BOX="Run at Windows startup"
RUN_DATA="REG_SZ \"$QUELMAR_EXE\" -s"

run_value_is() {
    [ "$(reg_value "$RUN_KEY" QUELMAR)" = "$1" ]
}

start_quelmar
wait_window
activate_window
show_page_with "$BOX"
control_unchecked "$BOX" || fail "the box is ticked at the first start"

click_control "$BOX"
wait_until "$WAIT_SECONDS" control_checked "$BOX" || fail "a click did not tick the box"
wait_until "$WAIT_SECONDS" run_value_is "$RUN_DATA" ||
    fail "ticking wrote '$(reg_value "$RUN_KEY" QUELMAR)', expected '$RUN_DATA'"
note "ticked: $RUN_KEY\\QUELMAR is $RUN_DATA"

click_control "$BOX"
wait_until "$WAIT_SECONDS" control_unchecked "$BOX" || fail "a click did not untick the box"
wait_until "$WAIT_SECONDS" run_value_is "" || fail "unticking left '$(reg_value "$RUN_KEY" QUELMAR)'"
note "unticked: the value is gone"

click_control "$BOX"
wait_until "$WAIT_SECONDS" run_value_is "$RUN_DATA" || fail "ticking again did not write the value"
quit_quelmar
expect_value "$SETTINGS_KEY" runwin "REG_DWORD 0x1"
expect_value "$RUN_KEY" QUELMAR "$RUN_DATA"
note "ticked again and quit: runwin is 1 and the value stays"
