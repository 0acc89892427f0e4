# The end-to-end scripts' failure and their bound on every wait; sourced by the session
# helpers of each program (x_session.sh, windows/wine_session.sh).
#   fail WHY...                  says why on standard error and ends the script
#   bounded SECONDS WHAT CMD...  runs CMD; fails with WHAT if it is still running after SECONDS

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bounded() {
    local seconds=$1 what=$2 status=0
    shift 2
    timeout --kill-after=2 "$seconds" "$@" || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "$what: still waiting after $seconds s ($1)"
    fi
    return "$status"
}
