#!/usr/bin/env bash
# Fails when a source file outside the platform files uses a call or header that exists on
# only one kind of system (POSIX or Windows): every such call has one small function in
# src/platform/ (or the command line's hand-over file) with a version for each system.
# Usage: tools/check-platform-calls.sh [SOURCE ROOT]   (default: src/ of this tree)
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}

# Files allowed to make such calls, as paths below the source root (shell patterns).
allowed=(
    'platform/*'
    'cli/hand_over_*.cpp'
)

# POSIX calls and headers the code makes or might make, and their Windows counterparts. Names
# that our own classes use too (write, open, close, read, stat, ...) count only when called
# from the global namespace (::write); unqualified, the header they need gives them away.
posix_calls='fsync|fdatasync|unlink|unlinkat|openat|lseek|getpid|newlocale|freelocale|'\
'uselocale|duplocale|nl_langinfo|nl_langinfo_l|execv|execvp|execve|fork|waitpid|sigaction|'\
'sigemptyset|sigaddset|sigprocmask|pthread_sigmask|isatty|fchmod|fchown|lstat|readlink|'\
'realpath|mkstemp|mkdtemp|umask|getuid|geteuid|setenv|unsetenv'
generic_calls='rename|open|close|read|write|stat|fstat|chmod|chown|dup|dup2|pipe|kill|fileno'
posix_words='O_EXCL|O_CREAT|O_CLOEXEC|STDOUT_FILENO|STDERR_FILENO|/proc/self|RADIXCHAR|S_ISREG|'\
'LC_NUMERIC_MASK'
posix_headers='unistd\.h|fcntl\.h|langinfo\.h|sys/stat\.h|sys/wait\.h|spawn\.h|dirent\.h|'\
'pthread\.h'
windows_calls='CreateFileW|MoveFileExW|FlushFileBuffers|GetLocaleInfoEx|CreateProcessW|'\
'GetModuleFileNameW|MultiByteToWideChar|WideCharToMultiByte|_setmode|_wfopen'
windows_headers='windows\.h|io\.h|shellapi\.h'

# A call: the name, not part of a longer name, a member access or another namespace's name
# (QFile::open, std::rename), followed by "(". Comments and string literals are removed first,
# so prose and messages may name any call.
pattern="(^|[^A-Za-z0-9_.>:])(::)?($posix_calls|$windows_calls)[[:space:]]*\(|"\
"(^|[^A-Za-z0-9_:])::($generic_calls)[[:space:]]*\(|"\
"(^|[^A-Za-z0-9_])($posix_words)([^A-Za-z0-9_]|$)|"\
"#[[:space:]]*include[[:space:]]*<($posix_headers|$windows_headers)>"

status=0
while IFS= read -r -d '' file; do
    relative=${file#"$root"/}
    for glob in "${allowed[@]}"; do
        # shellcheck disable=SC2053 # the pattern is meant to match
        [[ "$relative" == $glob ]] && continue 2
    done
    # Line comments and string literals out (includes keep their <...>), then the search.
    if found=$(sed -E -e 's://.*$::' -e 's/"([^"\\]|\\.)*"/""/g' "$file" |
        grep -nE "$pattern"); then
        while IFS= read -r line; do
            echo "$relative:$line" >&2
        done <<<"$found"
        status=1
    fi
done < <(find "$root" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if ((status)); then
    echo "These files make calls of one operating system. Put each behind a function in" \
        "src/platform/, with a version for POSIX and one for Windows." >&2
fi
exit "$status"
