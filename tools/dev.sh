#!/usr/bin/env bash
# Builds Quarnelle on Debian 12 and either starts the standalone app or runs every test.
#   bash tools/dev.sh run    build and start the standalone app
#   bash tools/dev.sh test   build with ASan + UBSan and run every test; the worker classes under TSan
#   bash tools/dev.sh tsan   build the tests with ThreadSanitizer and run those that start threads
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkgconf juce-modules-source libcurl4-gnutls-dev libgtest-dev ccache xvfb xauth x11-utils openbox libxtst6 fonts-inter fonts-dejavu-core)

install_packages() {
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
}

# juce_core stamps __DATE__/__TIME__; without this ccache never hits on JUCE's own sources.
export CCACHE_SLOPPINESS=time_macros
# Paths relative to the checkout, so that a fresh clone in another folder still hits the cache.
export CCACHE_BASEDIR="$PWD"
# The sanitizer build's -g1 would otherwise put the build folder's absolute path into every hash.
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

# Each stage's time, printed as it ends and again at the end, so that a slow stage shows in every log.
timings=()
stage() {
    local name=$1; shift
    local t0
    t0=$(date +%s)
    "$@"
    local took=$(( $(date +%s) - t0 ))
    timings+=("$(printf '%6d s  %s' "$took" "$name")")
    echo "tools/dev.sh: $name took $took s"
}

configure_and_build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$jobs"
}

run_tests() {
    local dir=$1
    (cd "$dir" && xvfb-run -a ctest --output-on-failure --parallel "$jobs")
}

case "${1:-}" in
    run)
        install_packages
        configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DQUARNELLE_TESTS=OFF
        app=build/release/Quarnelle_artefacts/Release/Standalone/Quarnelle
        if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a "$app"; else exec "$app"; fi
        ;;
    test)
        start=$(date +%s)
        stage "packages" install_packages
        # Every test runs once, in one build: our code with AddressSanitizer and UndefinedBehaviorSanitizer,
        # JUCE's assertions and leak checks live (Debug), JUCE's own code optimised and unchecked. A second
        # build of everything (a plain Release one) does not fit the time a test run has on a small machine.
        # -Og runs the tests as fast as -O1 does under the sanitizers, and compiles in half its time.
        stage "sanitizer build" configure_and_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUARNELLE_SANITIZE=ON \
            "-DCMAKE_CXX_FLAGS_DEBUG=-Og -g1" "-DCMAKE_C_FLAGS_DEBUG=-Og -g1"
        # Every allocation and free records its stack: eight frames still name the caller behind a
        # container or a JUCE class, at a fraction of the default thirty's unwinding. Freed memory is held
        # back from reuse to catch a late access: 16 MB of it still outlasts many frames, and the blocks the
        # paints allocate then come back from pages already touched rather than fresh ones that fault in
        # (a paint-heavy shard faulted 14 % less and ran about a tenth faster), all the more as pages the
        # allocator has are kept rather than handed back to the system every few seconds.
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=8:quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1:suppressions=$PWD/tools/asan.supp \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            stage "sanitizer tests" run_tests build/sanitize
        # AddressSanitizer cannot see two threads touching the same bytes with nothing ordering them. The
        # worker classes every editor thread runs on, and the update check's threads, are tested under
        # ThreadSanitizer in a small program of their own (bash tools/dev.sh tsan runs every threaded
        # test, on the whole editor).
        worker_build() {
            cmake -S . -B build/tsan-workers -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNELLE_TSAN=ON \
                "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" \
                "-DQUARNELLE_PREBUILT_RESOURCES=$PWD/build/sanitize/generated-resources"
            cmake --build build/tsan-workers --parallel "$jobs" --target quarnelle_worker_tests
        }
        worker_tests() {
            (cd build/tsan-workers && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -R '^WorkerThreads$')
        }
        stage "worker thread build" worker_build
        stage "worker thread tests" worker_tests
        printf '%s\n' "${timings[@]}"
        echo "tools/dev.sh test: all builds and tests passed in $(( $(date +%s) - start )) s"
        ;;
    tsan)
        # ASan sees one thread misusing memory; it cannot see two threads touching the same bytes with
        # nothing ordering them: a picture read while its worker still draws it, a flag set without the
        # lock. Those tear a frame or a state only now and then. Here the tests that start threads (the
        # workers, the pictures drawn ahead by the flight and the pages, the scene and landing, the state
        # lock, the update check) run under ThreadSanitizer, in a build of the test program alone, at -O1
        # so the races are not optimised into registers. It takes the Release build's generated resources.
        start=$(date +%s)
        stage "Release build" configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
        tsan_build() {
            cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNELLE_TSAN=ON \
                "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" \
                "-DQUARNELLE_PREBUILT_RESOURCES=$PWD/build/release/generated-resources"
            cmake --build build/tsan --parallel "$jobs" --target quarnelle_tests
        }
        tsan_tests() {
            (cd build/tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 xvfb-run -a ctest --output-on-failure \
                --parallel "$jobs" -R "$threaded_tests")
        }
        threaded_tests='^(AheadPictures|PixelsAhead|FlightStorageAhead|ImageDecodeAhead|CardSlabsAhead|FlightFrame|FlightLanding|LatestJobWorker|ListedPicturesWorker|KeyedPicturesWorker|FieldSceneRenderer|FieldArtwork|DiffusionFieldDisplay|TerminalPictureAhead|TextureFrameAhead|HarmonicBackdropAhead|HarmonicFrameAhead|HologramScene|MoodPictureAhead|EditorThreadSafety|StateLockTest|UpdateCheckJob|HttpUpdateFetcher)\.'
        stage "ThreadSanitizer build" tsan_build
        stage "ThreadSanitizer tests" tsan_tests
        printf '%s\n' "${timings[@]}"
        echo "tools/dev.sh tsan: built and passed in $(( $(date +%s) - start )) s"
        ;;
    *)
        echo "usage: bash tools/dev.sh run|test|tsan" >&2
        exit 2
        ;;
esac
