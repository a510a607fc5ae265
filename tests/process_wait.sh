# Waiting helpers shared by the whole-program tests and the Wine tests; sourced by their lib.sh.

# Runs the command until it succeeds or the given number of seconds passes.
wait_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

process_gone() {
    ! kill -0 "$1" 2>/dev/null
}

process_running() {
    kill -0 "$1" 2>/dev/null
}
