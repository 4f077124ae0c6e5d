#!/usr/bin/env bash
# Builds the benchmarks and runs them; every figure is printed with its ratio to a peer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build-bench -DAMPLORA_BENCH=ON -DAMPLORA_TESTS=OFF
./build-bench/bench/amplora_bench "$@"
