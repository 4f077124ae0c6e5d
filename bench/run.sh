#!/usr/bin/env bash
# Builds the benchmarks and runs them; every figure is printed with its ratio to a peer or limit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Peers: primer3 (ntthal, primer3_core), EMBOSS (primersearch, etandem), trf.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for tool in ntthal:primer3 primer3_core:primer3 primersearch:emboss etandem:emboss trf:trf; do
  command -v "${tool%%:*}" >/dev/null ||
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${tool#*:}" || echo "${tool#*:} not installed"
done
bash scripts/build.sh build-bench -DAMPLORA_BENCH=ON -DAMPLORA_TESTS=OFF
# Kernels (Google Benchmark), then the whole-command comparisons with the peers.
for kernel in build-bench/bench/amplora_*_bench; do "$kernel"; done
for script in bench/*_bench.sh; do bash "$script" build-bench/src/cli/amplora; done
