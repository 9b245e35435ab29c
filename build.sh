#!/usr/bin/env bash
# Set-up and build for a Debian 12 machine.
#   ./build.sh run  [DIR]   install what is missing, build the program, start it on the user's
#                           program folder (~/.local/share/vantrel, made on the first run) or DIR
#   ./build.sh test         install what is missing, build everything, run every test: the
#                           windows' tests built with the sanitizers (in build-asan), the others
#                           in build
#   ./build.sh packages     print the Debian packages the build and the tests need, one a line
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

# Every package the build links or includes from is here (or essential, or an unavoidable
# dependency of one here): the test "packages" (.ci/check-packages.sh) checks it on the build tree.
packages=(cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-wayland libqt6sql6-sqlite libqt6sql6-psql qt6-charts-dev libqt6opengl6-dev
          libssl-dev libcurl4-openssl-dev libpq-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev liborcus-dev libfreexl-dev
          libgtest-dev googletest libbenchmark-dev postgresql-15 postgresql-contrib sqlite3
          postgresql-client-15 libzint-dev poppler-utils zbar-tools fonts-liberation fonts-crosextra-carlito cups cups-client cups-core-drivers
          python3-xlwt python3-openpyxl)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

use_ccache() {
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
    # Paths below the checkout are hashed relative to it, so a second checkout reuses the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR=1
    # Sources built on a precompiled header are cached only when ccache may leave its
    # definitions and time macros out of the comparison.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
}

# build [TARGET...]: the given targets of the program's build, or all of them.
build() {
    use_ccache
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build build -j"$(nproc)" "${targets[@]}"
}

# The programs of the main build that the test command needs: every program (the program, the
# test programs, the counter helpers, the benchmarks) but the windows' test programs, which are
# built and run once, with the sanitizers, in build-asan. Read from the configured tree.
build_unsanitized() {
    use_ccache
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local windows programs
    windows="$(IFS='|'; echo "${sanitized[*]}")"
    mapfile -t programs < <(ninja -C build -t targets all | sed -n 's/^\([^:]*\): CXX_EXECUTABLE_LINKER.*/\1/p' |
                            grep -vE "^tests/test_(${windows})\$")
    ninja -C build -j"$(nproc)" "${programs[@]}"
}

# Test programs mostly wait (for the servers, the disk, printed files), so at least four run at
# once even on a machine of fewer cores.
test_jobs() {
    local n
    n="$(nproc)"
    echo $((n < 4 ? 4 : n))
}

# The test programs of the windows' folders, built and run only here, with AddressSanitizer and
# UndefinedBehaviorSanitizer (unoptimised, line tables only: they build in about two thirds of the
# processor time of a light optimisation and run the tests as fast), and with every warning an
# error.
sanitized=(sales purchases accounts stock branch picker printing admin reports)
build_sanitized() {
    use_ccache
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1" \
          -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON -DVANTREL_BENCH=OFF >/dev/null
    cmake --build build-asan -j"$(nproc)" --target "${sanitized[@]/#/test_}"
}
# Whether the memory holds the compilers of both builds at once (up to a gigabyte and a half a
# job: a batch of sixteen sanitized test sources).
both_builds_fit() {
    local available
    available=$(awk '$1 == "MemAvailable:" { print $2 }' /proc/meminfo)
    [ "${available:-0}" -ge $((3 * $(nproc) * 1024 * 1024)) ]
}

# build_sanitized in the background, in a process group of its own (so that the whole build can
# be stopped), its output into build-asan/build.log; wait_sanitized_build waits for it, shows
# that output and fails the command when the build failed.
sanitized_build=""
sanitized_log=build-asan/build.log
start_sanitized_build() {
    mkdir -p build-asan
    set -m
    (
        renice -n 10 "$BASHPID" >/dev/null || true
        if [ -n "$build_tmpdir" ]; then export TMPDIR="$build_tmpdir"; else unset TMPDIR; fi
        build_sanitized
    ) </dev/null >"$sanitized_log" 2>&1 &
    sanitized_build=$!
    set +m
}
wait_sanitized_build() {
    local rc=0
    wait "$sanitized_build" || rc=$?
    sanitized_build=""
    echo "build.sh: the sanitized build (run beside the tests; $sanitized_log):"
    cat "$sanitized_log"
    if [ "$rc" -ne 0 ]; then
        echo "build.sh: the sanitized build failed." >&2
        exit "$rc"
    fi
}

# The folder the tests work in (their program folders, the test server's cluster, the test
# scheduler's spool), made by use_tests_folder as TMPDIR. An embedded database writes its journal
# through to the disk at each commit, and each server test makes and drops two databases of a
# few hundred files: on a disk kept busy by other work (a build beside the tests) the tests spent
# most of their time waiting for it. So the folder is on a memory file system where one has room
# (the tests hold a few hundred megabytes in it at once); VANTREL_TEST_TMPDIR names another
# place. The builds keep the TMPDIR they were started with.
tests_folder=""
build_tmpdir="${TMPDIR:-}"
memory_has_room() {  # FOLDER
    [ "$(stat -f -c %T "$1" 2>/dev/null)" = tmpfs ] || return 1
    local free available need=$((3 * 1024 * 1024))  # KiB
    free=$(df -Pk "$1" | awk 'NR == 2 { print $4 }')
    available=$(awk '$1 == "MemAvailable:" { print $2 }' /proc/meminfo)
    [ "${free:-0}" -ge "$need" ] && [ "${available:-0}" -ge "$need" ]
}
use_tests_folder() {
    local parent=""
    if [ -n "${VANTREL_TEST_TMPDIR:-}" ]; then
        parent="$VANTREL_TEST_TMPDIR"
        mkdir -p "$parent"
    elif memory_has_room /dev/shm; then
        parent=/dev/shm
    else
        return 0
    fi
    tests_folder="$(mktemp -d "$parent/vantrel-tests.XXXXXX")"
    # As root the test server runs as the postgres user, who must reach its cluster in there.
    chmod 755 "$tests_folder"
    export TMPDIR="$tests_folder"
}

# The end of the test command, however it ends: a sanitized build still running is stopped, the
# servers that were started are stopped and the tests' folder is removed.
pg_started=0
cups_started=0
finish_test() {
    if [ -n "$sanitized_build" ]; then
        kill -- "-$sanitized_build" 2>/dev/null || true
        wait "$sanitized_build" 2>/dev/null || true
    fi
    if [ "$cups_started" = 1 ]; then tests/cupsd.sh stop || true; fi
    if [ "$pg_started" = 1 ]; then tests/pgcluster.sh stop || true; fi
    if [ -n "$tests_folder" ]; then rm -rf "$tests_folder"; fi
}

# Runs the sanitized test programs: the first finding ends the program with a failure. Qt and its
# plugins keep some allocations to the end of the process, so leaks are not looked for.
run_sanitized() {
    local names
    names="$(IFS='|'; echo "${sanitized[*]}")"
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:strict_string_checks=1:check_initialization_order=1" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        ctest --test-dir build-asan --output-on-failure -j"$(test_jobs)" --timeout 1800 -R "^(${names})\$"
}

case "${1:-}" in
packages)
    printf '%s\n' "${packages[@]}"
    ;;
run)
    install_missing
    build vantrel
    if [ -n "${2:-}" ]; then
        # A relative DIR is taken from where the command was started ($OLDPWD: before the cd above).
        case "$2" in /*) folder="$2" ;; *) folder="$OLDPWD/$2" ;; esac
        echo "Program folder: $folder"
        exec ./build/vantrel --folder "$folder"
    fi
    echo "Program folder: ${VANTREL_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/vantrel}"
    exec ./build/vantrel
    ;;
test)
    install_missing
    trap finish_test EXIT
    # The sanitized build runs beside the main build and the tests, at a lower priority: it takes
    # the processors they leave idle (while the main build's precompiled headers and links hold up
    # what follows, while the tests wait on the servers) rather than running alone after the
    # tests. It starts with the main build where the memory holds both, else with the tests. Its
    # output is kept in its log and shown when it ends.
    if both_builds_fit; then start_sanitized_build; fi
    build_unsanitized
    export QT_QPA_PLATFORM=offscreen
    use_tests_folder
    # A throwaway PostgreSQL cluster on loopback for the server-mode tests; without it they
    # cannot run, so the test command fails.
    if ! cluster="$(tests/pgcluster.sh start)"; then
        echo "build.sh: the PostgreSQL test server did not start; no test was run." >&2
        exit 1
    fi
    eval "$cluster"
    pg_started=1
    # A throwaway CUPS scheduler on loopback with a queue printing into a file, for the printing
    # tests; under CI a scheduler that does not start fails the run, elsewhere those tests skip.
    if printers="$(tests/cupsd.sh start)"; then
        eval "$printers"
        cups_started=1
    elif [ "${CI:-}" = "true" ]; then
        echo "build.sh: the CUPS test scheduler did not start; no test was run." >&2
        exit 1
    else
        echo "build.sh: the CUPS test scheduler did not start; the printing tests that need it are skipped." >&2
    fi
    if [ -z "$sanitized_build" ]; then start_sanitized_build; fi
    tests_rc=0
    ctest --test-dir build --output-on-failure -j"$(test_jobs)" --timeout 900 \
          -E "^($(IFS='|'; echo "${sanitized[*]}"))\$" || tests_rc=$?
    if [ "$tests_rc" -ne 0 ]; then
        echo "build.sh: some tests failed; the sanitized build is stopped." >&2
        exit "$tests_rc"
    fi
    wait_sanitized_build
    run_sanitized
    ;;
*)
    echo "usage: $0 run [DIR] | test | packages" >&2
    exit 2
    ;;
esac
