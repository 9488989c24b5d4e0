# Sourced by ./test for the sanitizer build: any finding ends the program with a failure, and
# leaks inside the system's libraries (fonts, X, Qt's plugins) are left to their owners.
_support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$_support_dir/lsan.supp:print_suppressions=0
unset _support_dir
