# Sourced from the repository folder by scripts/test-sanitize and
# scripts/fuzz: how the sanitizers report.  Any error ends the process with a
# failure; LeakSanitizer checks at exit, with the system libraries' own leaks
# suppressed.
SANITIZER_DIR="$PWD/scripts/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$SANITIZER_DIR/lsan.supp:print_suppressions=0"
