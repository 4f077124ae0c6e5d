#!/usr/bin/env bash
# Builds the benchmarks and runs them; every figure is printed with its ratio to a peer or limit.
# Peers come from Debian's archive: primer3 (ntthal).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! command -v ntthal >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq primer3 || echo "primer3 not installed: no ntthal ratio"
fi
bash scripts/build.sh build-bench -DAMPLORA_BENCH=ON -DAMPLORA_TESTS=OFF
./build-bench/bench/amplora_bench "$@"
./build-bench/bench/amplora_oligo_bench
