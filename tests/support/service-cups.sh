# The print system for the printing tests: a CUPS scheduler and a CUPS-PDF queue that writes
# every job as a PDF into a known folder. Sourced by services.sh.
# Exports: CLUBDECO_TEST_PRINTER (the queue's name), CLUBDECO_TEST_PRINTER_OUT (its folder).
# Another developer may run tests on this machine at the same time: the scheduler is started
# only when none answers, and stopped only by the PID of the one started here.

CLUBDECO_SERVICES+=(cups)

_cups_pid=
# One queue per checkout, so that runs in two worktrees do not remove each other's queue.
_cups_queue=$(basename "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)")
_cups_queue=clubdeco-test-${_cups_queue//[^A-Za-z0-9_-]/_}
_cups_out=/var/spool/cups-pdf/clubdeco-test
_cups_conf=/etc/cups/cups-pdf.conf

# lpstat -r exits 0 either way; its text (in the C locale) tells.
_cups_answers() {
    [[ "$(LC_ALL=C lpstat -r 2>/dev/null)" == "scheduler is running" ]]
}

cups_start() {
    if [[ ! -x /usr/sbin/cupsd || ! -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]]; then
        echo "services: cups or printer-driver-cups-pdf is missing; printing tests will fail" >&2
        return 0
    fi
    if ! _cups_answers; then
        /usr/sbin/cupsd -f >/dev/null 2>&1 &
        _cups_pid=$!
        local i
        for ((i = 0; i < 100; i++)); do
            _cups_answers && break
            sleep 0.1
        done
        if ! _cups_answers; then
            echo "services: the CUPS scheduler did not start" >&2
            return 0
        fi
    fi

    # CUPS-PDF writes as an unprivileged user: the folder must be theirs to write into.
    mkdir -p "$_cups_out"
    chmod 1777 "$_cups_out"
    if grep -q '^Out ' "$_cups_conf"; then
        sed -i "s|^Out .*|Out $_cups_out|" "$_cups_conf"
    else
        echo "Out $_cups_out" >>"$_cups_conf"
    fi

    # Added anew every run: the scheduler writes its list of queues lazily, and a queue left
    # by an earlier run may point at another driver.
    lpadmin -x "$_cups_queue" >/dev/null 2>&1 || true
    if ! lpadmin -p "$_cups_queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        2>/dev/null; then
        echo "services: could not add the CUPS-PDF queue $_cups_queue" >&2
        return 0
    fi
    export CLUBDECO_TEST_PRINTER=$_cups_queue
    export CLUBDECO_TEST_PRINTER_OUT=$_cups_out
}

cups_stop() {
    if [[ -n "$_cups_pid" ]]; then
        kill "$_cups_pid" 2>/dev/null || true
        wait "$_cups_pid" 2>/dev/null || true
        _cups_pid=
    fi
}
