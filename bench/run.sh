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
./build-bench/bench/amplora_bench "$@"
./build-bench/bench/amplora_oligo_bench
bash bench/insilico_bench.sh build-bench/src/cli/amplora
./build-bench/bench/amplora_repeats_bench
bash bench/ssr_bench.sh build-bench/src/cli/amplora
bash bench/design_bench.sh build-bench/src/cli/amplora
