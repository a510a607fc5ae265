#!/usr/bin/env bash
# The settings file under faults at close: a folder that cannot be written and a
# full disk leave the old settings whole and the program still ends normally; a
# program killed while it closes never leaves a half-written file; two copies that
# close one after the other leave the whole settings of the last one; a file that
# marks a key unchangeable costs only that key.
# The folder and disk cases need mount (root) and the kill at the rename needs
# strace; each is skipped with a message when its tool is refused or missing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

MOUNTED=()

# Unmounts what the test mounted before the temporary home is removed.
release_mounts() {
    local i
    for ((i = ${#MOUNTED[@]} - 1; i >= 0; i--)); do
        umount -l "${MOUNTED[i]}" 2>/dev/null
    done
    MOUNTED=()
}
trap 'release_mounts; cleanup' EXIT

setup_home
start_display
SETTINGS_DIR="$(dirname "$SETTINGS_FILE")"
OLD_COPY="$TEST_HOME/old-settings"

# A history of the given number of entries, newest first, as the program stores it.
history_lines() {
    local count="$1" i
    for ((i = 0; i < count; i++)); do
        printf 'he%d=%d+%d\nhr%d=%d.00\n' "$i" "$i" "$i" "$i" $((2 * i))
    done
    printf 'he%d=\n' "$count"
}

# Files in the settings folder besides the settings file (temporary files of a write).
stray_files() {
    find "$SETTINGS_DIR" -mindepth 1 -maxdepth 1 ! -name quelmar.conf ! -name filler -printf '%f\n' 2>/dev/null
}

# Starts the program, waits for its window and calculates the expression in it.
start_and_calculate() {
    start_quelmar
    wait_visible "$QUELMAR_PID"
    local window
    window="$(visible_windows "$QUELMAR_PID")"
    xdotool windowfocus --sync "$window"
    click_expression_field "$window"
    calculate "$1"
}

# Fails unless the settings file is byte for byte the one saved before the close.
expect_old_settings() {
    cmp -s "$SETTINGS_FILE" "$OLD_COPY" || fail "$1: the old settings changed: $(head -c 300 "$SETTINGS_FILE")"
    [ -z "$(stray_files)" ] || fail "$1: files were left in the settings folder: $(stray_files)"
}

# --- A read-only settings folder: the write is lost, nothing else.
{ printf 'savehistory=1\n'; history_lines 3; } >"$SETTINGS_FILE"
cp "$SETTINGS_FILE" "$OLD_COPY"
if mount --bind "$SETTINGS_DIR" "$SETTINGS_DIR" 2>/dev/null; then
    MOUNTED+=("$SETTINGS_DIR")
    if mount -o remount,bind,ro "$SETTINGS_DIR" 2>/dev/null; then
        start_and_calculate "7*6"
        end_quelmar "$QUELMAR_PID"
        expect_old_settings "read-only folder"
        note "read-only folder: the program ended normally and the old settings are whole"
    else
        note "SKIP read-only folder: remounting read-only was refused"
    fi
    release_mounts
else
    note "SKIP read-only folder: mount --bind was refused"
fi

# --- A full disk: a small file system with no room left for the new settings.
if mount -t tmpfs -o size=64k,mode=0755 tmpfs "$SETTINGS_DIR" 2>/dev/null; then
    MOUNTED+=("$SETTINGS_DIR")
    { printf 'savehistory=1\n'; history_lines 100; } >"$SETTINGS_FILE"
    cp "$SETTINGS_FILE" "$OLD_COPY"
    # Fills what is left; dd ends with "No space left on device".
    dd if=/dev/zero of="$SETTINGS_DIR/filler" bs=1k 2>/dev/null
    start_and_calculate "7*6"
    end_quelmar "$QUELMAR_PID"
    expect_old_settings "full disk"
    # With room again the same close writes: the case above did try to write.
    rm -f "$SETTINGS_DIR/filler"
    start_and_calculate "6*7"
    end_quelmar "$QUELMAR_PID"
    [ "$(setting he0)" = "6*7" ] || fail "full disk: after freeing space the close did not write: he0=$(setting he0)"
    [ "$(setting he1)" = "0+0" ] || fail "full disk: the history lost its old entries: he1=$(setting he1)"
    note "full disk: the program ended normally and the old settings are whole"
    release_mounts
else
    note "SKIP full disk: mounting a small tmpfs was refused"
fi
rm -f "$SETTINGS_FILE"

# --- SIGKILL while closing: the file is always either the old one or the new one.
# A long history makes the close take a moment. The old file lacks the keys that the
# close adds, so that the close really rewrites it. The kills are spread over the time
# that a normal close takes here, most of them near its end, where the file is written.
{ printf 'savehistory=1\n'; history_lines 20000; } >"$OLD_COPY"
cp "$OLD_COPY" "$SETTINGS_FILE"
start_quelmar
wait_visible "$QUELMAR_PID"
close_started="$EPOCHREALTIME"
end_quelmar "$QUELMAR_PID"
close_seconds="$(awk -v a="$close_started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')"
NEW_COPY="$TEST_HOME/new-settings"
cp "$SETTINGS_FILE" "$NEW_COPY"
cmp -s "$NEW_COPY" "$OLD_COPY" && fail "killed close: a normal close did not rewrite the settings"
grep -qx 'he20000=' "$NEW_COPY" || fail "killed close: the normal close lost the history"
old_seen=0
new_seen=0
for share in 0 0.5 0.8 0.9 0.95 1 1.2; do
    delay="$(awk -v s="$share" -v d="$close_seconds" 'BEGIN { printf "%.3f", s * d }')"
    cp "$OLD_COPY" "$SETTINGS_FILE"
    start_quelmar
    pid="$QUELMAR_PID"
    wait_visible "$pid"
    kill -TERM "$pid"
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "killed close: process $pid did not end after SIGKILL"
    wait "$pid" 2>/dev/null
    if cmp -s "$SETTINGS_FILE" "$OLD_COPY"; then
        old_seen=$((old_seen + 1))
    elif cmp -s "$SETTINGS_FILE" "$NEW_COPY"; then
        new_seen=$((new_seen + 1))
    else
        fail "killed close after ${delay}s: the settings file is neither the old nor the new one ($(wc -c <"$SETTINGS_FILE") bytes)"
    fi
    # A temporary file of the interrupted write may stay; it must not disturb later starts.
    find "$SETTINGS_DIR" -mindepth 1 -maxdepth 1 ! -name quelmar.conf -delete
done
note "killed close: the file was whole every time (a normal close took ${close_seconds}s; old $old_seen times, new $new_seen times)"

# The worst moment, made certain: the new file is complete but not yet in place. The
# settings file is the only file that the program renames.
# Starts the program with the old settings file under strace, which kills it at its
# first rename, closes it, and checks that the old file stayed whole and the new one
# was complete under its temporary name.
kill_at_rename() {
    local label="$1" old="$2" new="$3" tracer pid written
    cp "$old" "$SETTINGS_FILE"
    strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
        -e inject=rename,renameat,renameat2:signal=KILL "$QUELMAR" >>"$TEST_HOME/quelmar.log" 2>&1 &
    tracer="$!"
    STARTED_PIDS+=("$tracer")
    wait_until "$WAIT_SECONDS" pgrep -P "$tracer" >/dev/null || fail "$label: the program did not start under strace"
    pid="$(pgrep -P "$tracer" | head -n 1)"
    wait_visible "$pid" "$label: the program under strace did not show its window"
    kill -TERM "$pid"
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "$label: the program did not end at its rename"
    cmp -s "$SETTINGS_FILE" "$old" || fail "$label, killed before the rename: the old settings changed"
    written="$(stray_files | head -n 1)"
    [ -n "$written" ] && cmp -s "$SETTINGS_DIR/$written" "$new" ||
        fail "$label, killed before the rename: the program was not killed with the new file complete"
    find "$SETTINGS_DIR" -mindepth 1 -maxdepth 1 ! -name quelmar.conf -delete
    note "$label: killed with the new file complete but not in place, the old file stayed whole"
}

if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    kill_at_rename "killed close" "$OLD_COPY" "$NEW_COPY"
    # A file in another encoding, with a group: the toolkit's own file config serves it.
    OTHER_OLD="$TEST_HOME/other-old-settings"
    OTHER_NEW="$TEST_HOME/other-new-settings"
    printf 'savehistory=1\n# caf\xe9\n[elsewhere]\nkept=1\n' >"$OTHER_OLD"
    cp "$OTHER_OLD" "$SETTINGS_FILE"
    start_quelmar
    wait_visible "$QUELMAR_PID"
    end_quelmar "$QUELMAR_PID"
    cp "$SETTINGS_FILE" "$OTHER_NEW"
    grep -qx "# caf$(printf '\xc3\xa9')" "$OTHER_NEW" && grep -qx 'kept=1' "$OTHER_NEW" ||
        fail "other file: the close did not write it back as UTF-8 with its group: $(head -c 300 "$OTHER_NEW")"
    kill_at_rename "killed close, other file" "$OTHER_OLD" "$OTHER_NEW"
else
    note "SKIP killed close at the rename: strace is missing or may not trace"
fi

# --- Two copies closing one after the other: the last one's settings, whole.
{ printf 'savehistory=1\nresultfmt=%%.1f\n'; history_lines 2; } >"$SETTINGS_FILE"
start_and_calculate "1+1"
first="$QUELMAR_PID"
start_and_calculate "2+2"
second="$QUELMAR_PID"
end_quelmar "$first"
[ "$(setting he0)" = "1+1" ] || fail "two copies: the first close did not write: he0=$(setting he0)"
end_quelmar "$second"
[ "$(setting he0)" = "2+2" ] || fail "two copies: the second close did not write: he0=$(setting he0)"
[ "$(setting hr0)" = "4.0" ] || fail "two copies: the second copy's result is not there: hr0=$(setting hr0)"
[ "$(setting he1)" = "0+0" ] && [ "$(setting he2)" = "1+1" ] && [ "$(setting he3)" = "" ] ||
    fail "two copies: the history is not the second copy's: $(grep '^h[er][0-9]' "$SETTINGS_FILE" | tr '\n' ' ')"
[ "$(grep -c '^he0=' "$SETTINGS_FILE")" -eq 1 ] || fail "two copies: he0 is in the file more than once"
[ "$(setting resultfmt)" = "%.1f" ] || fail "two copies: resultfmt changed: $(setting resultfmt)"
note "two copies: the file holds the second copy's settings, whole"

# --- A key that the file marks unchangeable: that key's write is lost, the others are made.
printf 'savehistory=1\n!hr0=fixed\nhe0=3+3\nhe1=\n' >"$SETTINGS_FILE"
start_and_calculate "5+5"
end_quelmar "$QUELMAR_PID"
[ "$(setting he0)" = "5+5" ] || fail "unchangeable key: the history was not written: he0=$(setting he0)"
[ "$(setting dtitems)" = "AQAAAAA=" ] || fail "unchangeable key: the other settings were not written"
note "unchangeable key: the program ended normally and wrote the other settings"

note "PASS"
