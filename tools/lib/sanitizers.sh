# Sourced by tools/test after the main test run: builds the whole project again in
# build-asan/ with the address and undefined behaviour sanitizers and runs every test there.
# Any sanitizer report fails the test that caused it (no recovery, halt on error).
#
# Leak checking stays on for our own code. Qt, fontconfig, D-Bus and the X libraries keep
# process-lifetime allocations that LeakSanitizer would report at exit; those libraries are
# suppressed by name, so a leak whose allocation goes through our code alone still fails.

ASAN_BUILD_DIR="$ROOT/build-asan"

run_sanitized_tests() {
    configure_and_build "$ASAN_BUILD_DIR" "$@" \
        -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    local suppressions="$ASAN_BUILD_DIR/lsan-suppressions.txt"
    printf 'leak:%s\n' libQt6 libfontconfig libdbus-1 libglib-2.0 libX11 libxcb libEGL libGLX \
        libfreetype libharfbuzz libgobject-2.0 >"$suppressions"
    (
        cd "$ASAN_BUILD_DIR"
        # strict_string_checks stays off: libxkbcommon-x11 (Debian 12) hands strndup a buffer
        # without a terminating zero while Qt connects to an X server, which that check reports
        # in every test that opens a real window, before any of our code runs.
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
        export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
        export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
        ctest --output-on-failure -j "$(nproc)"
    )
}
