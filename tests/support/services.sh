# Sourced by ./test: services_start prepares what the tests use, services_stop ends it by PID.
# Each tests/support/service-NAME.sh adds NAME to CLUBDECO_SERVICES and defines NAME_start
# and NAME_stop; they are started in file order and stopped in reverse.
# Exports for the tests: CLUBDECO_TEST_LOCALE (a generated comma locale); ar_EG.UTF-8 and
# fa_IR.UTF-8 are generated as well.

CLUBDECO_SERVICES=()
_services_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for _service in "$_services_dir"/service-*.sh; do
    [[ -e "$_service" ]] && source "$_service"
done
unset _service

services_start() {
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/clubdeco-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"

    # For the tests of the separator: a locale whose separator is a comma, and two where Qt's
    # locale data and the C library's disagree.
    local locale
    for locale in de_DE ar_EG fa_IR; do
        if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$"; then
            localedef -i "$locale" -f UTF-8 "$locale.UTF-8" >/dev/null 2>&1 ||
                echo "services: could not generate $locale.UTF-8" >&2
        fi
    done
    export CLUBDECO_TEST_LOCALE=de_DE.UTF-8

    local name
    for name in "${CLUBDECO_SERVICES[@]}"; do
        "${name}_start"
    done
}

services_stop() {
    local i
    for ((i = ${#CLUBDECO_SERVICES[@]} - 1; i >= 0; i--)); do
        "${CLUBDECO_SERVICES[i]}_stop" || true
    done
    [[ -n "${XDG_RUNTIME_DIR:-}" && -d "$XDG_RUNTIME_DIR" ]] && rm -rf "$XDG_RUNTIME_DIR"
    return 0
}
