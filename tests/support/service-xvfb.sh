# An X server for the end-to-end window test. Sourced by services.sh.
# Exports: DISPLAY (Xvfb picks a free display number itself, so servers of other developers on
# this machine are left alone). Stopped by the PID of the server started here.

CLUBDECO_SERVICES+=(xvfb)

_xvfb_pid=

xvfb_start() {
    if ! command -v Xvfb >/dev/null; then
        echo "services: Xvfb is missing; the window test will be skipped" >&2
        return 0
    fi
    local number_file number i
    number_file=$(mktemp /tmp/clubdeco-xvfb.XXXXXX)
    # Xvfb writes the display number to descriptor 3 once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    _xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
        [[ -s "$number_file" ]] && break
        kill -0 "$_xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    number=$(tr -dc '0-9' <"$number_file")
    rm -f "$number_file"
    if [[ -z "$number" ]]; then
        echo "services: Xvfb did not start; the window test will be skipped" >&2
        xvfb_stop
        return 0
    fi
    export DISPLAY=":$number"
}

xvfb_stop() {
    if [[ -n "$_xvfb_pid" ]]; then
        kill "$_xvfb_pid" 2>/dev/null || true
        wait "$_xvfb_pid" 2>/dev/null || true
        _xvfb_pid=
    fi
}
