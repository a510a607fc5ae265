#!/usr/bin/env bash
# The program file carries the icon group "aaaa" (the first icon group, nine 32-bit images from 256 to 16
# pixels), the Russian catalogue as resource CALCULATOR_RU_RU of type MOFILE and the manifest asking for
# common controls 6; the window's icon is the one of that group.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

icons_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../resources/icons" && pwd)"
listing="$TEST_DIR/resources.rc"
x86_64-w64-mingw32-windres -J coff -O rc -i "$QUELMAR_EXE_FILE" -o "$listing" 2>/dev/null ||
    fail "windres could not read the resources of the program file"

first_group="$(grep -m 1 'RT_GROUP_ICON' "$listing")"
[[ "$first_group" == '"AAAA" 14 '* ]] || fail "the first icon group is $first_group"
# Each image of the group as its width and height bytes (octal escapes, 0 meaning 256) and its bits.
images="$(sed -n '/^"AAAA" 14/,/^END/p' "$listing" | sed -n 's/^ *"\(\\[0-7]*\\[0-7]*\)\\000\\000", 1, \([0-9]*\),.*/\1 \2/p' |
    tr '\n' ' ')"
expected='\000\000 32 \200\200 32 \140\140 32 \110\110 32 \100\100 32 \060\060 32 \040\040 32 \030\030 32 \020\020 32 '
[ "$images" = "$expected" ] || fail "icon group aaaa holds: $images"
note "icon group aaaa: nine 32-bit images of 256, 128, 96, 72, 64, 48, 32, 24 and 16 pixels"

grep -q '^"CALCULATOR_RU_RU" "MOFILE"' "$listing" || fail "no resource CALCULATOR_RU_RU of type MOFILE"
grep -q 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' "$listing" ||
    fail "no manifest asking for common controls 6"
note "catalogue resource and common-controls manifest present"

start_quelmar
wait_window
# _NET_WM_ICON as Wine sets it: width, height, then one ARGB number a pixel; the first image is 32 x 32.
xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' | tr -d ' ' >"$TEST_DIR/window-icon"
[ "$(head -n 2 "$TEST_DIR/window-icon" | tr '\n' ' ')" = "32 32 " ] || fail "the window has no 32-pixel icon"
convert "$icons_dir/quelmar-32.png" -depth 8 rgba:- | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$' \
    >"$TEST_DIR/png-32"
differing="$(awk 'NR == FNR { png[NR] = $1; next }
    FNR >= 3 && FNR < 3 + 32 * 32 {
        i = 4 * (FNR - 3); v = $1
        a = int(v / 16777216); r = int(v / 65536) % 256; g = int(v / 256) % 256; b = v % 256
        if (a != png[i + 4] || (a > 0 && (r != png[i + 1] || g != png[i + 2] || b != png[i + 3]))) n++
    }
    END { print n + 0 }' "$TEST_DIR/png-32" "$TEST_DIR/window-icon")"
[ "$differing" = 0 ] || fail "$differing pixels of the window's icon differ from quelmar-32.png"
note "the window's icon is the 32-pixel image of the group"
quit_quelmar
