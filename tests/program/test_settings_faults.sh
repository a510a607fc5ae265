#!/usr/bin/env bash
# The settings and history files under faults at close: folders that cannot be written
# and a full disk leave the old files whole and the program still ends normally, and the
# next start reads the old content; a program killed while it closes never leaves a
# half-written file, and killed between the history file and the settings it loses and
# duplicates nothing of a history that moves out of the settings; two copies that close
# one after the other leave whole files with the calculations of both; a file that marks a key
# unchangeable costs only that key.
# The folder and disk cases need mount (root) and the kills at a rename need strace;
# each is skipped, and the test reported as skipped, when its tool is refused or missing.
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
HISTORY_DIR="$(dirname "$HISTORY_FILE")"
mkdir -p "$HISTORY_DIR"
OLD_SETTINGS="$TEST_HOME/old-settings"
OLD_HISTORY="$TEST_HOME/old-history"

# A history of the given number of entries, newest first, as the history file holds it.
history_lines() {
    local count="$1" i
    for ((i = 0; i < count; i++)); do
        printf '%d+%d\t%d.00\n' "$i" "$i" $((2 * i))
    done
}

# The same history as an older version kept it among the settings.
history_keys() {
    local count="$1" i
    for ((i = 0; i < count; i++)); do
        printf 'he%d=%d+%d\nhr%d=%d.00\n' "$i" "$i" "$i" "$i" $((2 * i))
    done
    printf 'he%d=\n' "$count"
}

# Files in the two folders besides the settings and the history (temporary files of a write).
stray_files() {
    find "$SETTINGS_DIR" "$HISTORY_DIR" -mindepth 1 -maxdepth 1 ! -name quelmar.conf ! -name history \
        ! -name filler -printf '%f\n' 2>/dev/null
}

remove_stray_files() {
    find "$SETTINGS_DIR" "$HISTORY_DIR" -mindepth 1 -maxdepth 1 ! -name quelmar.conf ! -name history -delete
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

# Saves both files as they are now, for expect_old_files.
keep_old_files() {
    cp "$SETTINGS_FILE" "$OLD_SETTINGS"
    cp "$HISTORY_FILE" "$OLD_HISTORY"
}

# Fails unless both files are byte for byte the ones saved before the close.
expect_old_files() {
    cmp -s "$SETTINGS_FILE" "$OLD_SETTINGS" || fail "$1: the old settings changed: $(head -c 300 "$SETTINGS_FILE")"
    cmp -s "$HISTORY_FILE" "$OLD_HISTORY" || fail "$1: the old history changed: $(head -c 300 "$HISTORY_FILE")"
    [ -z "$(stray_files)" ] || fail "$1: files were left in the folders: $(stray_files)"
}

# Mounts the folder on itself, read-only; false when that is refused.
mount_read_only() {
    mount --bind "$1" "$1" 2>/dev/null || return 1
    MOUNTED+=("$1")
    mount -o remount,bind,ro "$1" 2>/dev/null
}

# --- Read-only folders: the writes are lost, nothing else.
printf 'savehistory=1\n' >"$SETTINGS_FILE"
history_lines 3 >"$HISTORY_FILE"
keep_old_files
if mount_read_only "$SETTINGS_DIR" && mount_read_only "$HISTORY_DIR"; then
    start_and_calculate "7*6"
    end_quelmar "$QUELMAR_PID"
    expect_old_files "read-only folders"
    note "read-only folders: the program ended normally and the old settings and history are whole"
else
    skip_part "read-only folders: mounting them read-only was refused"
fi
release_mounts

# --- A full disk: small file systems with no room left for the new files.
if mount -t tmpfs -o size=64k,mode=0755 tmpfs "$SETTINGS_DIR" 2>/dev/null; then
    MOUNTED+=("$SETTINGS_DIR")
    mount -t tmpfs -o size=64k,mode=0755 tmpfs "$HISTORY_DIR" || fail "full disk: the second tmpfs was refused"
    MOUNTED+=("$HISTORY_DIR")
    printf 'savehistory=1\n' >"$SETTINGS_FILE"
    history_lines 100 >"$HISTORY_FILE"
    keep_old_files
    # Fills what is left; dd ends with "No space left on device".
    dd if=/dev/zero of="$SETTINGS_DIR/filler" bs=1k 2>/dev/null
    dd if=/dev/zero of="$HISTORY_DIR/filler" bs=1k 2>/dev/null
    start_and_calculate "7*6"
    end_quelmar "$QUELMAR_PID"
    expect_old_files "full disk"
    # With room again the same close writes, over the old content that the start read: the
    # case above did try to write.
    rm -f "$SETTINGS_DIR/filler" "$HISTORY_DIR/filler"
    start_and_calculate "6*7"
    end_quelmar "$QUELMAR_PID"
    [ "$(history_entry 0)" = $'6*7\t42.00' ] ||
        fail "full disk: after freeing space the close did not write: $(history_entry 0)"
    [ "$(history_entry 1)" = $'0+0\t0.00' ] || fail "full disk: the history lost its old entries: $(history_entry 1)"
    grep -q '^dtitems=' "$SETTINGS_FILE" || fail "full disk: after freeing space the settings were not written"
    note "full disk: the program ended normally and the old settings and history are whole"
    release_mounts
else
    skip_part "full disk: mounting a small tmpfs was refused"
fi
rm -f "$SETTINGS_FILE" "$HISTORY_FILE"

# --- SIGKILL while closing: each file is always either the old one or the new one.
# A long history makes the close take a moment. The old files lack what the close adds,
# so that the close really rewrites both. The kills are spread over the time that a
# normal close takes here, most of them near its end, where the files are written.
printf 'savehistory=1\n' >"$SETTINGS_FILE"
history_lines 20000 >"$HISTORY_FILE"
keep_old_files
start_quelmar
wait_visible "$QUELMAR_PID"
close_started="$EPOCHREALTIME"
end_quelmar "$QUELMAR_PID"
close_seconds="$(awk -v a="$close_started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')"
NEW_SETTINGS="$TEST_HOME/new-settings"
NEW_HISTORY="$TEST_HOME/new-history"
cp "$SETTINGS_FILE" "$NEW_SETTINGS"
cp "$HISTORY_FILE" "$NEW_HISTORY"
cmp -s "$NEW_SETTINGS" "$OLD_SETTINGS" && fail "killed close: a normal close did not rewrite the settings"
cmp -s "$NEW_HISTORY" "$OLD_HISTORY" || fail "killed close: the normal close changed the history"
old_seen=0
new_seen=0
for share in 0 0.5 0.8 0.9 0.95 1 1.2; do
    delay="$(awk -v s="$share" -v d="$close_seconds" 'BEGIN { printf "%.3f", s * d }')"
    cp "$OLD_SETTINGS" "$SETTINGS_FILE"
    cp "$OLD_HISTORY" "$HISTORY_FILE"
    start_quelmar
    pid="$QUELMAR_PID"
    wait_visible "$pid"
    kill -TERM "$pid"
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "killed close: process $pid did not end after SIGKILL"
    wait "$pid" 2>/dev/null
    cmp -s "$HISTORY_FILE" "$OLD_HISTORY" ||
        fail "killed close after ${delay}s: the history file changed ($(wc -c <"$HISTORY_FILE") bytes)"
    if cmp -s "$SETTINGS_FILE" "$OLD_SETTINGS"; then
        old_seen=$((old_seen + 1))
    elif cmp -s "$SETTINGS_FILE" "$NEW_SETTINGS"; then
        new_seen=$((new_seen + 1))
    else
        fail "killed close after ${delay}s: the settings file is neither the old nor the new one"
    fi
    # A temporary file of the interrupted write may stay; it must not disturb later starts.
    remove_stray_files
done
note "killed close: the files were whole every time (a normal close took ${close_seconds}s; old $old_seen times, new $new_seen times)"

# Starts the program under strace with the given options, calculates 5*5 in it and asks it
# to end; returns once the program and strace are gone.
close_traced() {
    local label="$1" tracer pid
    shift
    strace -f -qq "$@" "$QUELMAR" >>"$TEST_HOME/quelmar.log" 2>&1 &
    tracer="$!"
    STARTED_PIDS+=("$tracer")
    wait_until "$WAIT_SECONDS" pgrep -P "$tracer" >/dev/null || fail "$label: the program did not start under strace"
    pid="$(pgrep -P "$tracer" | head -n 1)"
    wait_visible "$pid" "$label: the program under strace did not show its window"
    focus_expression_field "$pid"
    calculate "5*5"
    kill -TERM "$pid"
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "$label: the program did not end"
    wait "$tracer" 2>/dev/null
}

# The worst moments, made certain. Starts the program with the given files under strace,
# which kills it at the given rename of its close, and checks that the file being
# replaced stayed whole and its new content was complete under a temporary name.
# The close writes the history file first, then the settings.
kill_at_rename() {
    local label="$1" which="$2" old_settings="$3" old_history="$4" written
    cp "$old_settings" "$SETTINGS_FILE"
    if [ -n "$old_history" ]; then cp "$old_history" "$HISTORY_FILE"; else rm -f "$HISTORY_FILE"; fi
    close_traced "$label" -o /dev/null -e trace=rename,renameat,renameat2 \
        -e inject=rename,renameat,renameat2:signal=KILL:when="$which"
    cmp -s "$SETTINGS_FILE" "$old_settings" || fail "$label: the old settings changed"
    written="$(stray_files | head -n 1)"
    [ -n "$written" ] || fail "$label: the program was not killed with a new file written"
    if [ "$which" = 1 ]; then
        if [ -n "$old_history" ]; then
            cmp -s "$HISTORY_FILE" "$old_history" || fail "$label: the old history changed"
        else
            [ ! -e "$HISTORY_FILE" ] || fail "$label: a history file is in place"
        fi
        head -n 1 "$HISTORY_DIR/$written" | grep -qx $'5\\*5\t25.00' ||
            fail "$label: the new history under its temporary name is not complete"
    else
        head -n 1 "$HISTORY_FILE" | grep -qx $'5\\*5\t25.00' || fail "$label: the new history is not in place"
        grep -q '^dtitems=' "$SETTINGS_DIR/$written" ||
            fail "$label: the new settings under their temporary name are not complete"
    fi
    remove_stray_files
}

# Fails unless a normal start and close after a kill leave the history of the killed run's
# files once, with the keys gone from the settings.
expect_whole_history_after_restart() {
    local label="$1" expected="$2"
    start_quelmar
    wait_visible "$QUELMAR_PID"
    end_quelmar "$QUELMAR_PID"
    cmp -s "$HISTORY_FILE" "$expected" || fail "$label: the history after a restart is not the expected one: $(head -n 3 "$HISTORY_FILE")"
    ! grep -q '^h[er][0-9]' "$SETTINGS_FILE" || fail "$label: the old history keys are still in the settings"
}

if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    # A short history, which the close rewrites; a long one keeps its file and the journal.
    SHORT_HISTORY="$TEST_HOME/short-history"
    history_lines 100 >"$SHORT_HISTORY"
    kill_at_rename "killed at the history's rename" 1 "$OLD_SETTINGS" "$SHORT_HISTORY"
    kill_at_rename "killed at the settings' rename" 2 "$OLD_SETTINGS" "$SHORT_HISTORY"
    note "killed at either rename: the file being replaced stayed whole and its new content was complete"

    # A history that an older version kept among the settings, killed before and between the two writes.
    MIGRATED="$TEST_HOME/migrated-history"
    { printf 'savehistory=1\n'; history_keys 1000; } >"$TEST_HOME/keys-settings"
    { printf '5*5\t25.00\n'; history_lines 1000; } >"$MIGRATED"
    kill_at_rename "moving the history, killed before the history file" 1 "$TEST_HOME/keys-settings" ""
    grep -qx 'he999=999+999' "$SETTINGS_FILE" || fail "moving the history: the keys were lost"
    kill_at_rename "moving the history, killed before the settings" 2 "$TEST_HOME/keys-settings" ""
    grep -qx 'he999=999+999' "$SETTINGS_FILE" || fail "moving the history: the keys were lost"
    expect_whole_history_after_restart "moving the history" "$MIGRATED"
    note "moving the history out of the settings: killed before or between the writes, nothing lost or duplicated"

    # Every rename of the close follows the flush of its file and is followed by the flush of
    # its folder: the order that keeps a power cut from leaving an empty file.
    printf 'savehistory=1\n' >"$SETTINGS_FILE"
    rm -f "$HISTORY_FILE"
    close_traced "flushes" -o "$TEST_HOME/strace.log" -e trace=fsync,rename,renameat,renameat2
    order="$(grep -oE '(fsync|rename[a-z0-9]*)\(' "$TEST_HOME/strace.log" | tr -d '(' | sed 's/rename.*/rename/' | tr '\n' ' ')"
    [ "$order" = "fsync rename fsync fsync rename fsync " ] ||
        fail "flushes: the close did not flush each file before its rename and the folder after it: $order"
    note "flushes: each file was flushed before its rename and its folder after it"

    # A settings file in another encoding, with a group: written back as UTF-8 with its group.
    printf 'savehistory=1\n# caf\xe9\n[elsewhere]\nkept=1\n' >"$SETTINGS_FILE"
    start_quelmar
    wait_visible "$QUELMAR_PID"
    end_quelmar "$QUELMAR_PID"
    grep -qx "# caf$(printf '\xc3\xa9')" "$SETTINGS_FILE" && grep -qx 'kept=1' "$SETTINGS_FILE" ||
        fail "other file: the close did not write it back as UTF-8 with its group: $(head -c 300 "$SETTINGS_FILE")"
else
    skip_part "killed close at the renames: strace is missing or may not trace"
fi

# --- Two copies closing one after the other: the calculations of both, newest first, whole.
printf 'savehistory=1\nresultfmt=%%.1f\n' >"$SETTINGS_FILE"
history_lines 2 >"$HISTORY_FILE"
start_and_calculate "1+1"
first="$QUELMAR_PID"
start_and_calculate "2+2"
second="$QUELMAR_PID"
end_quelmar "$first"
grep -qx $'1+1\t2.0' "$HISTORY_FILE" || fail "two copies: the first close did not write: $(cat "$HISTORY_FILE")"
end_quelmar "$second"
[ "$(cat "$HISTORY_FILE")" = $'2+2\t4.0\n1+1\t2.0\n0+0\t0.00\n1+1\t2.00' ] ||
    fail "two copies: the history does not hold both copies' calculations: $(cat "$HISTORY_FILE")"
[ "$(setting resultfmt)" = "%.1f" ] || fail "two copies: resultfmt changed: $(setting resultfmt)"
note "two copies: the files hold both copies' calculations and the settings, whole"

# --- A key that the file marks unchangeable: that key's write is lost, the others are made.
printf 'savehistory=1\n!resultsel=1\n' >"$SETTINGS_FILE"
rm -f "$HISTORY_FILE"
start_and_calculate "5+5"
end_quelmar "$QUELMAR_PID"
[ "$(history_entry 0 | cut -f1)" = "5+5" ] || fail "unchangeable key: the history was not written: $(history_entry 0)"
[ "$(setting '!resultsel')" = "1" ] || fail "unchangeable key: the unchangeable key changed"
[ "$(setting dtitems)" = "AQAAAAAAAA==" ] || fail "unchangeable key: the other settings were not written"
note "unchangeable key: the program ended normally and wrote the other settings"

pass
