#!/usr/bin/env bash
# Runs every tests/windows/test_*.sh against quelmar.exe under Wine on a private virtual X display, in a
# fresh Wine prefix inside a temporary folder that is removed afterwards. Prints "N passed, N failed".
#   tests/windows/run.sh /path/to/quelmar.exe [test_name ...]   (names without .sh: only those)
set -uo pipefail

exe="$(realpath "${1:?usage: $0 /path/to/quelmar.exe [test_name ...]}")"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
test_timeout=300

work="$(mktemp -d "${TMPDIR:-/tmp}/quelmar-wine.XXXXXX")"
xvfb_pid=""

cleanup() {
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Nothing of the real user's: home, XDG folders and the prefix live in the temporary folder.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No offer to download Mono or Gecko: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
if locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
    export LANG=en_US.UTF-8
else
    export LANG=C.UTF-8
fi
export LC_ALL=
unset LANGUAGE DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

# Room for the window of a screen at 200 %.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid="$!"
for _ in $(seq 1 150); do
    [ -s "$work/display" ] && break
    sleep 0.2
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start" >&2
    echo "0 passed, 1 failed"
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

if ! timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 || ! timeout 120 wineserver -w; then
    echo "the Wine prefix could not be made" >&2
    tail -n 20 "$work/wineboot.log" >&2
    echo "0 passed, 1 failed"
    exit 1
fi

# Where the program keeps its history: %APPDATA%\quelmar of the prefix.
roaming="$(timeout 60 wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')"
roaming="$(winepath -u "$roaming" 2>/dev/null)"
if [ -z "$roaming" ]; then
    echo "Wine named no %APPDATA% folder" >&2
    echo "0 passed, 1 failed"
    exit 1
fi
export QUELMAR_HISTORY_FOLDER="${roaming%/}/quelmar"

# Installed where a user would put it: the path has a blank, as the Run value must allow.
install_dir="$WINEPREFIX/drive_c/Program Files/Korbeq Calculator"
mkdir -p "$install_dir"
cp "$exe" "$install_dir/quelmar.exe"
export QUELMAR_EXE='C:\Program Files\Korbeq Calculator\quelmar.exe' QUELMAR_EXE_FILE="$install_dir/quelmar.exe"
# Built beside the program: the real window checked page by page, and the tests of the history's files.
export QUELMAR_LAYOUT_PROBE="$(dirname "$exe")/quelmar_layout_probe.exe"
export QUELMAR_HISTORY_TESTS="$(dirname "$exe")/tests/history_tests.exe"

# The helper that finds controls for the tests to click.
if ! x86_64-w64-mingw32-gcc -O2 -municode -static -o "$work/control.exe" "$here/control.c" 2>"$work/control.log"; then
    cat "$work/control.log" >&2
    echo "0 passed, 1 failed"
    exit 1
fi
export QUELMAR_CONTROL_EXE="$work/control.exe"

passed=0
failed=0
test_scripts=("$here"/test_*.sh)
if [ "$#" -gt 0 ]; then
    test_scripts=()
    for name in "$@"; do test_scripts+=("$here/$name.sh"); done
fi
for test_script in "${test_scripts[@]}"; do
    name="$(basename "$test_script" .sh)"
    echo "=== $name"
    started="$SECONDS"
    if timeout -k 10 "$test_timeout" bash "$test_script"; then
        echo "--- PASS $name ($((SECONDS - started)) s)"
        passed=$((passed + 1))
    else
        echo "--- FAIL $name ($((SECONDS - started)) s)"
        failed=$((failed + 1))
    fi
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
