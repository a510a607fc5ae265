#!/usr/bin/env bash
# Every page fits the window with nothing cut or overlapping, in English and in Russian, on screens of
# 100 %, 150 % and 200 % (96, 144 and 192 dpi): the program is aware of each monitor's resolution and
# scales its layout with it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ -f "$QUELMAR_LAYOUT_PROBE" ] || fail "no layout probe at $QUELMAR_LAYOUT_PROBE"
desktop_key='HKCU\Control Panel\Desktop'
report="$TEST_DIR/layout.txt"
# The screen of 100 % comes back whatever the end: the tests after this one run on it.
trap 'reg delete "$desktop_key" /v LogPixels /f >/dev/null; cleanup' EXIT
# The screen's resolution as Wine reads it at a program's start, read back: Wine's registry command can
# end without having written, and the probe would then see the resolution before.
set_screen_dpi() {
    local attempt stored
    for attempt in 1 2 3; do
        reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
        stored="$(reg_value "$desktop_key" LogPixels)"
        [ "$stored" = "REG_DWORD $(printf '0x%x' "$1")" ] && return 0
        note "the registry held LogPixels '$stored' after it was set to $1 (attempt $attempt)"
    done
    return 1
}

declare -A widths
for dpi in 96 144 192; do
    set_screen_dpi "$dpi" || fail "the registry did not keep LogPixels $dpi"
    for language in en_US ru_RU; do
        LANG="$language.UTF-8" run_probe "$report" || fail "the probe wrote no report at $dpi dpi in $language"
        note "$language, $dpi dpi: $(head -n 1 "$report")"
        grep -q "at $dpi dpi" "$report" ||
            fail "the window did not see $dpi dpi: $(head -n 1 "$report"); LogPixels is $(reg_value "$desktop_key" LogPixels)"
        [ "$(tail -n 1 "$report")" = "0 problems" ] || fail "$language at $dpi dpi: $(cat "$report")"
        widths[$language-$dpi]="$(sed -n 's/^window \([0-9]*\)x.*/\1/p' "$report")"
    done
done

# Larger, as the screen is: the same layout at 200 % is about twice as wide as at 100 %.
for language in en_US ru_RU; do
    ratio=$((100 * ${widths[$language-192]} / ${widths[$language-96]}))
    [ "$ratio" -ge 180 ] && [ "$ratio" -le 220 ] ||
        fail "$language: the window is ${widths[$language-192]} wide at 192 dpi and ${widths[$language-96]} at 96 dpi"
done
