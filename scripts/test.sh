#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once as released with the desktop window (its
# widget tests run without a display), then the Debian package check, then the engine and the
# command line alone under AddressSanitizer and UndefinedBehaviorSanitizer, without the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DAMPLORA_TESTS=ON -DAMPLORA_GUI=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
bash scripts/package.sh build
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DAMPLORA_SANITIZE=ON -DAMPLORA_TESTS=ON -DAMPLORA_GUI=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")
