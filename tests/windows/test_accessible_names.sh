#!/usr/bin/env bash
# A screen reader (Narrator, NVDA) reads each control of every page through MSAA by the name it should
# have, in English and in Russian: fields by their labels, the Dec/Hex/Bin choices by their bases, the rows
# of the "Date-Time" page apart; the help window's text as its description, the units' ticks as their states.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$QUELMAR_LAYOUT_PROBE" ] || fail "no probe at $QUELMAR_LAYOUT_PROBE"
report="$TEST_DIR/names.txt"
for language in en_US ru_RU; do
    LANG="$language.UTF-8" run_probe --names "$report" || fail "the probe wrote no report in $language"
    [ "$(tail -n 1 "$report")" = "0 problems" ] || fail "$language: $(cat "$report")"
    note "$language: every control read by its name"
done
