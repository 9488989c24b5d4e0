# Sourced by ./test for the sanitizer build: any finding ends the program with a failure, and
# leaks inside the system's libraries (fonts, X, Qt's plugins) are left to their owners.
_support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# intercept_tls_get_addr=0: Clang 14's runtime takes a thread's dynamic TLS block for glibc
# 2.19's when its address falls 16 bytes past a page (glibc 2.25 on has no such header), reads
# a bogus range from before it, and the leak checker's tracer dies on it at exit ("Tracer
# caught signal 11", exit 1): a PDF export with artwork met it, every time.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$_support_dir/lsan.supp:print_suppressions=0
unset _support_dir
