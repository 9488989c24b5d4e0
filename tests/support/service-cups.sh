# The print system for the printing tests: a CUPS scheduler and a CUPS-PDF queue that writes
# every job as a PDF into a known folder, and a queue whose printer drifts: it scales every page
# by 1.006 across and 0.994 down (the backend clubdeco-scaled-backend beside this file).
# Sourced by services.sh.
# Exports: CLUBDECO_TEST_PRINTER (the queue's name), CLUBDECO_TEST_PRINTER_OUT (its folder),
# CLUBDECO_TEST_SCALED_PRINTER, CLUBDECO_TEST_SCALED_PRINTER_OUT (job_ID.pdf for each job),
# CLUBDECO_TEST_SCALED_PRINTER_SCALE ("X,Y", the factors it prints at),
# CLUBDECO_TEST_PRINTER_REJECTING (a queue that refuses every job, as after cupsreject) and
# CLUBDECO_TEST_PRINTER_PAUSED (a queue that keeps its jobs waiting, as after cupsdisable) and
# CLUBDECO_TEST_PRINTER_QUOTA (paused too, with a quota of 1 kB a day: its scheduler refuses
# every job after the first until the jobs are purged) and CLUBDECO_TEST_PRINTER_BROKEN (a
# queue whose backend cannot open its device: the scheduler stops the queue at the first job).
# A printing test without its queue skips, saying why; under ./test, which exports
# CLUBDECO_REQUIRE_SERVICES=1, it fails instead.
#
# The system's own /etc/cups/cups-pdf.conf is left as it is: the queues print through a
# CUPS-PDF instance of their own (device cups-pdf:/clubdeco-test), which reads
# /etc/cups/cups-pdf-clubdeco-test.conf.
#
# Test runs in other checkouts may use the scheduler at the same time. Each run registers in
# $_cups_state/users; a scheduler is started only when none answers, and stopped (by the PID
# recorded when a test run started it) only by the last run to leave. A scheduler that was
# running before is never stopped.

CLUBDECO_SERVICES+=(cups)

# One queue per checkout, so that runs in two checkouts do not remove each other's queue.
_cups_queue=$(basename "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)")
_cups_queue=clubdeco-test-${_cups_queue//[^A-Za-z0-9_-]/_}
_cups_out=/var/spool/cups-pdf/clubdeco-test
_cups_scaled_queue=$_cups_queue-scaled
_cups_scaled_out=/var/spool/clubdeco-test-scaled
_cups_scaled_x=1.006
_cups_scaled_y=0.994
_cups_backend=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/clubdeco-scaled-backend
_cups_instance=clubdeco-test
_cups_conf=/etc/cups/cups-pdf-$_cups_instance.conf
_cups_state=/run/clubdeco-test-cups
_cups_me=

# lpstat -r exits 0 either way; its text (in the C locale) tells.
_cups_answers() {
    [[ "$(LC_ALL=C lpstat -r 2>/dev/null)" == "scheduler is running" ]]
}

# Runs "$@" holding the state folder's lock, so that start and stop of two runs never mix.
_cups_locked() {
    mkdir -p "$_cups_state/users"
    (
        flock -w 60 9 || echo "services: waited a minute for $_cups_state/lock" >&2
        "$@"
    ) 9>"$_cups_state/lock"
}

_cups_join() {
    touch "$_cups_state/users/$_cups_me"
    _cups_answers && return 0
    # Without the lock's descriptor: the scheduler outlives this run and must not hold it.
    /usr/sbin/cupsd -f >/dev/null 2>&1 9>&- &
    echo $! >"$_cups_state/pid"
    local i
    for ((i = 0; i < 100; i++)); do
        _cups_answers && return 0
        sleep 0.1
    done
    return 1
}

_cups_leave() {
    rm -f "$_cups_state/users/$_cups_me"
    local user
    for user in "$_cups_state"/users/*; do
        [[ -e "$user" ]] || continue
        # A run that ended without leaving no longer counts.
        kill -0 "${user##*/}" 2>/dev/null && return 0
        rm -f "$user"
    done
    [[ -f "$_cups_state/pid" ]] || return 0
    local pid
    pid=$(<"$_cups_state/pid")
    rm -f "$_cups_state/pid"
    # Only the scheduler a test run started, should its PID have been reused meanwhile.
    if [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == cupsd ]]; then
        kill "$pid" 2>/dev/null || true
    fi
}

cups_start() {
    if [[ ! -x /usr/sbin/cupsd || ! -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]]; then
        echo "services: cups or printer-driver-cups-pdf is missing; printing tests will fail" >&2
        return 0
    fi
    _cups_me=$$
    if ! _cups_locked _cups_join; then
        echo "services: the CUPS scheduler did not start" >&2
        return 0
    fi

    # CUPS-PDF writes as an unprivileged user: the folder must be theirs to write into.
    mkdir -p "$_cups_out"
    chmod 1777 "$_cups_out"
    printf '# Written by clubdeco'"'"'s test service: the output of its test queues.\nOut %s\n' \
        "$_cups_out" >"$_cups_conf"

    # Added anew every run: the scheduler writes its list of queues lazily, and a queue left
    # by an earlier run may point at another driver.
    lpadmin -x "$_cups_queue" >/dev/null 2>&1 || true
    if ! lpadmin -p "$_cups_queue" -E -v cups-pdf:/$_cups_instance -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        2>/dev/null; then
        echo "services: could not add the CUPS-PDF queue $_cups_queue" >&2
        return 0
    fi
    export CLUBDECO_TEST_PRINTER=$_cups_queue
    export CLUBDECO_TEST_PRINTER_OUT=$_cups_out

    # Queues in other states print nothing: removed at the end with their jobs.
    local state
    for state in rejecting paused quota; do
        lpadmin -x "$_cups_queue-$state" >/dev/null 2>&1 || true
        if ! lpadmin -p "$_cups_queue-$state" -E -v "cups-pdf:/$_cups_instance" \
            -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null; then
            echo "services: could not add the CUPS-PDF queue $_cups_queue-$state" >&2
            return 0
        fi
    done
    cupsreject "$_cups_queue-rejecting"
    cupsdisable "$_cups_queue-paused" "$_cups_queue-quota"
    lpadmin -p "$_cups_queue-quota" -o job-quota-period=86400 -o job-k-limit=1
    export CLUBDECO_TEST_PRINTER_REJECTING=$_cups_queue-rejecting
    export CLUBDECO_TEST_PRINTER_PAUSED=$_cups_queue-paused
    export CLUBDECO_TEST_PRINTER_QUOTA=$_cups_queue-quota

    # The drifting printer: the CUPS-PDF driver's PostScript, scaled and written as PDF by a
    # backend of our own (unprivileged, as CUPS runs a backend that others may read).
    mkdir -p "$_cups_scaled_out"
    chmod 1777 "$_cups_scaled_out"
    if ! install -m 0755 "$_cups_backend" /usr/lib/cups/backend/clubdeco-scaled; then
        echo "services: could not install the clubdeco-scaled backend" >&2
        return 0
    fi
    lpadmin -x "$_cups_scaled_queue" >/dev/null 2>&1 || true
    if ! lpadmin -p "$_cups_scaled_queue" -E \
        -v "clubdeco-scaled:$_cups_scaled_out?x=$_cups_scaled_x&y=$_cups_scaled_y" \
        -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null; then
        echo "services: could not add the scaled queue $_cups_scaled_queue" >&2
        return 0
    fi
    export CLUBDECO_TEST_SCALED_PRINTER=$_cups_scaled_queue
    export CLUBDECO_TEST_SCALED_PRINTER_OUT=$_cups_scaled_out
    export CLUBDECO_TEST_SCALED_PRINTER_SCALE=$_cups_scaled_x,$_cups_scaled_y

    # A printer whose device cannot be opened: the backend fails and the scheduler stops the
    # queue (its error policy), as with a printer unplugged. The tests enable it anew.
    lpadmin -x "$_cups_queue-broken" >/dev/null 2>&1 || true
    if ! lpadmin -p "$_cups_queue-broken" -E -v "clubdeco-scaled:/nonexistent/clubdeco-test?x=1&y=1" \
        -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o printer-error-policy=stop-printer 2>/dev/null; then
        echo "services: could not add the queue $_cups_queue-broken" >&2
        return 0
    fi
    export CLUBDECO_TEST_PRINTER_BROKEN=$_cups_queue-broken
}

cups_stop() {
    [[ -n "$_cups_me" ]] || return 0
    local state
    for state in rejecting paused quota broken; do
        lpadmin -x "$_cups_queue-$state" >/dev/null 2>&1 || true
    done
    _cups_locked _cups_leave
    _cups_me=
}
