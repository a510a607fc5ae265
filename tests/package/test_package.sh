#!/usr/bin/env bash
# The Debian package, built by scripts/package (or given as the argument), unpacked into a temporary root:
# lintian, the desktop entry, AppStream and manual page checkers find nothing to fix; every file names the one
# application id and version; the unpacked program started as the desktop entry starts it shows its window,
# calculates and writes its settings when it quits; the packaging tools find no library linked in vain.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
deb="${1:-}"
if [ -z "$deb" ]; then
    "$root/scripts/package" >/dev/null || { echo "FAIL: scripts/package failed" >&2; exit 1; }
    deb="$(ls "$root"/build-package/quelmar_*.deb)"
fi

# The program file is known once the package is unpacked into the test's home.
source "$root/tests/program/lib.sh" "$deb"

APP_ID=com.example.quelmar
setup_home
unpacked="$TEST_HOME/root"
dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb could not unpack $deb"
QUELMAR="$unpacked/usr/bin/quelmar"
desktop_file="$unpacked/usr/share/applications/$APP_ID.desktop"
metainfo="$unpacked/usr/share/metainfo/$APP_ID.metainfo.xml"
manual="$unpacked/usr/share/man/man1/quelmar.1.gz"

for file in "$QUELMAR" "$desktop_file" "$metainfo" "$manual" \
    "$unpacked/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"; do
    [ -f "$file" ] || fail "the package has no ${file#"$unpacked"}"
done
for png in "$root"/resources/icons/quelmar-*.png; do
    size="${png##*-}"
    size="${size%.png}"
    cmp -s "$png" "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" ||
        fail "the package lacks the ${size} px icon"
done
note "files: program, desktop entry, metainfo, manual page, scalable and $(ls "$root"/resources/icons | wc -l) rendered icons"

# The build's log lies beside a package that scripts/package made.
build_log="$(dirname "$deb")/build.log"
if [ -f "$build_log" ]; then
    ! grep 'dpkg-shlibdeps: warning' "$build_log" || fail "dpkg-shlibdeps warned about the package's programs"
    note "dpkg-shlibdeps: no warning (no library linked in vain)"
fi

lintian_log="$TEST_HOME/lintian.log"
changes="$(ls "$(dirname "$deb")"/quelmar_*.changes 2>/dev/null | head -n 1)"
lintian --fail-on error,warning "${changes:-$deb}" >"$lintian_log" 2>&1 ||
    { cat "$lintian_log" >&2; fail "lintian found errors or warnings"; }
desktop-file-validate "$desktop_file" || fail "desktop-file-validate rejected the desktop entry"
appstreamcli validate --no-net "$metainfo" >"$TEST_HOME/appstream.log" 2>&1 ||
    { cat "$TEST_HOME/appstream.log" >&2; fail "appstreamcli rejected the metainfo"; }
appstreamcli validate-tree --no-net "$unpacked" >"$TEST_HOME/appstream-tree.log" 2>&1 ||
    { cat "$TEST_HOME/appstream-tree.log" >&2; fail "appstreamcli rejected the installed tree"; }
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)"
[ -z "$man_warnings" ] || fail "the manual page has warnings: $man_warnings"
note "lintian, desktop-file-validate, appstreamcli and man: no complaint"

version="$(dpkg-deb -f "$deb" Version)"
[ "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)" = "$version" ] ||
    fail "the newest release in the metainfo is not the package's version $version"
grep -q "^\.TH QUELMAR 1 [^ ]* \"quelmar $version\"" <(gzip -dc "$manual") ||
    fail "the manual page does not name version $version"
grep -qx "Icon=$APP_ID" "$desktop_file" || fail "the desktop entry's icon is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $APP_ID.desktop"
note "version $version and id $APP_ID throughout"

# Started as a launcher starts the desktop entry: its Exec line, found on the PATH; --show brings a running
# copy back instead of starting a second one.
exec_line="$(sed -n 's/^Exec=//p' "$desktop_file")"
[ "$exec_line" = "quelmar --show" ] || fail "the desktop entry starts '$exec_line'"
[ "$(PATH="$unpacked/usr/bin:$PATH" command -v "${exec_line%% *}")" = "$QUELMAR" ] || fail "Exec does not find the program"
# The launcher links no toolkit; the calculator it execs lies under libexec and links only what it uses.
calculator="$unpacked/usr/libexec/quelmar/quelmar"
[ -x "$calculator" ] || fail "the package has no /usr/libexec/quelmar/quelmar"
! ldd "$QUELMAR" | grep -E 'libwx|libgtk|libX11' || fail "the launcher links the toolkit"
unused="$(ldd -u -r "$calculator" 2>/dev/null | grep -E 'libwx' || true)"
[ -z "$unused" ] || fail "the calculator links toolkit libraries it does not use: $unused"
[ "$("$QUELMAR" --version)" = "quelmar (Korbeq Simple Calculator) $version" ] || fail "--version does not print $version"

start_display
write_settings "savehistory=1"
start_quelmar --show
calculate_and_quit "$QUELMAR_PID" "6*7"
[ "$(history_entry 0)" = $'6*7\t42.00' ] || fail "the calculation was not stored: $(cat "$HISTORY_FILE")"
grep -q '^dtitems=' "$SETTINGS_FILE" || fail "the settings were not written: $(cat "$SETTINGS_FILE")"
note "the unpacked program showed its window, calculated 6*7 = 42.00 and stored it at Alt+F4"
