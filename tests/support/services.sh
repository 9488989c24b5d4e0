# Sourced by ./test: services_start prepares what the tests use, services_stop ends it by PID.
# Exports for the tests: CLUBDECO_TEST_LOCALE (a generated comma locale).

services_start() {
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/clubdeco-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"

    # A locale whose decimal separator is a comma, for the tests of the separator.
    if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 ||
            echo "services: could not generate de_DE.UTF-8" >&2
    fi
    export CLUBDECO_TEST_LOCALE=de_DE.UTF-8
}

services_stop() {
    [[ -n "${XDG_RUNTIME_DIR:-}" && -d "$XDG_RUNTIME_DIR" ]] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}
