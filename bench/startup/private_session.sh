# Sourced by the start-up benchmarks: the session bus the programs run on, and an X server
# of their own.

# STARTUP_SESSION_BUS=private (the default) runs the calling script again on a session bus
# of its own, as on a desktop, where the bridge for screen readers connects at once;
# STARTUP_SESSION_BUS=none runs it with none, as in a session without a bus: there the
# first connection starts one (dbus-launch), which takes tens of milliseconds that a
# program may spend waiting or working. Called with the script's arguments.
on_session_bus() {
  case ${STARTUP_SESSION_BUS:-private} in
  private)
    if [ -z "${STARTUP_ON_PRIVATE_BUS:-}" ]; then
      exec dbus-run-session -- env STARTUP_ON_PRIVATE_BUS=1 "$0" "$@"
    fi
    ;;
  none) unset DBUS_SESSION_BUS_ADDRESS ;;
  *) echo "STARTUP_SESSION_BUS is private or none" >&2; exit 2 ;;
  esac
}

# A private Xvfb, and a new folder `work` for the script; both go when the script ends.
# The programs draw on it through Qt's xcb platform.
start_private_display() {
  work=$(mktemp -d)
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display")
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
}
