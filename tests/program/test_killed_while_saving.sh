#!/usr/bin/env bash
# Copies killed with SIGKILL at random moments while they store their calculations: no
# stored entry is lost or doubled, the files stay whole, and a calculation a second old
# is always kept.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

setup_home
start_display
write_all_settings
mkdir -p "$(dirname "$HISTORY_FILE")"
printf '0*0\t0.00\n' >"$HISTORY_FILE"

rounds=8
per_round=4
kept_rounds=()
for ((round = 1; round <= rounds; round++)); do
    start_quelmar
    pid="$QUELMAR_PID"
    focus_expression_field "$pid"
    for ((k = 1; k <= per_round; k++)); do
        calculate_anew "$round*100+$k"
    done
    # From at once up to 1.5 seconds after the last calculation.
    pause_tenths=$((RANDOM % 16))
    sleep "$((pause_tenths / 10)).$((pause_tenths % 10))"
    kill -KILL "$pid"
    wait_until "$WAIT_SECONDS" process_gone "$pid" || fail "SIGKILL did not end the program"
    [ "$pause_tenths" -ge 10 ] && kept_rounds+=("$round")
done
start_and_end_quelmar

expressions="$(stored_expressions)"
[ "$(tail -n 1 "$HISTORY_FILE")" = $'0*0\t0.00' ] || fail "the oldest entry was lost: $(cat "$HISTORY_FILE")"
grep -qv $'^[0-9]*\\*[0-9]*+\\?[0-9]*\t[0-9.]*$' "$HISTORY_FILE" && fail "a damaged entry: $(cat "$HISTORY_FILE")"
[ -z "$(sort <<<"$expressions" | uniq -d)" ] || fail "doubled entries: $(sort <<<"$expressions" | uniq -d)"
# Newest first: the rounds and the calculations of each in falling order.
[ "$(sed 's/\*100+/ /; s/\*/ /' <<<"$expressions" | sort -k1,1nr -k2,2nr -s)" = "$(sed 's/\*100+/ /; s/\*/ /' <<<"$expressions")" ] ||
    fail "entries out of order: $expressions"
for round in "${kept_rounds[@]}"; do
    for ((k = 1; k <= per_round; k++)); do
        grep -qx "$round\\*100+$k" <<<"$expressions" || fail "$round*100+$k, killed a second later, was lost: $expressions"
    done
done
[ "$(setting savehistory)" = "1" ] || fail "the settings were damaged: $(cat "$SETTINGS_FILE")"
note "ok: kept $(wc -l <<<"$expressions") entries; rounds killed a second or more after calculating: ${kept_rounds[*]:-none}"
