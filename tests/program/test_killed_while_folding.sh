#!/usr/bin/env bash
# Killed at the worst moments of storing the history, made certain with strace: at the
# flush of a journal record, at the rename that puts the folded history file in place, and
# between that rename and the removal of the journal. Each following start shows every
# calculation once, and the files stay whole.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    skip "strace is missing or may not trace"
fi

setup_home
start_display
write_all_settings
mkdir -p "$(dirname "$HISTORY_FILE")"
printf '0*0\t0.00\n' >"$HISTORY_FILE"
JOURNAL="$HISTORY_FILE.journal"

# Runs the program under strace, which kills it at the call given by the options. The history is stored on
# the main thread, the one traced; the toolkit's threads and the processes it starts run untraced.
start_traced_until_killed() {
    strace -qq -o /dev/null "$@" "$QUELMAR" >>"$TEST_HOME/quelmar.log" 2>&1 &
    TRACER="$!"
    STARTED_PIDS+=("$TRACER")
}

# The program that the tracer started, in TRACED_PID.
traced_program_found() {
    TRACED_PID="$(pgrep -P "$TRACER" | head -n 1)"
    [ -n "$TRACED_PID" ]
}

wait_traced_end() {
    wait_until "$WAIT_SECONDS" process_gone "$TRACER" || fail "$1: the program was not killed"
}

# At the flush of the record: the record was written, so the next start has it.
start_traced_until_killed -P "$JOURNAL" -e trace=fdatasync -e inject=fdatasync:signal=KILL:when=1
wait_until "$WAIT_SECONDS" traced_program_found || fail "the program did not start under strace"
focus_expression_field "$TRACED_PID"
calculate_anew "1+1"
wait_traced_end "killed at the journal's flush"
[ "$(cat "$HISTORY_FILE")" = $'0*0\t0.00' ] || fail "the history file changed: $(cat "$HISTORY_FILE")"
grep -q '+1+1' "$JOURNAL" || fail "the record is not in the journal: $(cat "$JOURNAL")"

# At the rename of the start's fold, its first: the old history file stays, and so does the journal.
start_traced_until_killed -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=KILL:when=1
wait_traced_end "killed at the history's rename"
[ "$(cat "$HISTORY_FILE")" = $'0*0\t0.00' ] || fail "the history file changed: $(cat "$HISTORY_FILE")"
[ -e "$JOURNAL" ] || fail "the journal went before the history file was in place"
find "$(dirname "$HISTORY_FILE")" -name '.history.*' -delete

# Between the rename and the removal of the journal: the journal stays but is never taken in again.
start_traced_until_killed -P "$JOURNAL" -e trace=unlink,unlinkat -e inject=unlink,unlinkat:signal=KILL:when=1
wait_traced_end "killed before the journal's removal"
[ "$(cat "$HISTORY_FILE")" = $'1+1\t2.00\n0*0\t0.00' ] || fail "the fold did not write: $(cat "$HISTORY_FILE")"
[ -e "$JOURNAL" ] || fail "the journal was removed"

start_and_end_quelmar
[ "$(cat "$HISTORY_FILE")" = $'1+1\t2.00\n0*0\t0.00' ] ||
    fail "a calculation was lost or doubled: $(cat "$HISTORY_FILE")"
[ -e "$JOURNAL" ] && fail "the journal stayed: $(cat "$JOURNAL")"
pass
