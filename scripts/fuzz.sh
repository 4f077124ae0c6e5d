#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds (default 300), seeded
# from the test fixtures and the examples. Findings are saved as fuzz-findings/<target>/crash-*.
# Usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
bash scripts/setup.sh
command -v clang++ >/dev/null || {
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev
}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMPLORA_FUZZ=ON \
  -DAMPLORA_TESTS=OFF -DAMPLORA_GUI=OFF >/dev/null
targets=("$@")
((${#targets[@]})) || targets=(reader header_options options_file oligo design)
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'amplora_%s_fuzz ' "${targets[@]}")
corpus_seed=build-fuzz/seeds
mkdir -p "$corpus_seed"
cp examples/* tests/seqio/data/* "$corpus_seed"/ 2>/dev/null || true
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "fuzz-findings/$t"
  echo "== $t ($seconds s)"
  ./build-fuzz/fuzz/amplora_${t}_fuzz "build-fuzz/corpus/$t" "$corpus_seed" -dict=fuzz/options.dict \
    -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz-findings/$t/" -print_final_stats=1 2>&1 | grep -E "^(stat::number_of_executed_units|==|INFO: Done|SUMMARY)" || true
  if ls "fuzz-findings/$t"/crash-* "fuzz-findings/$t"/timeout-* "fuzz-findings/$t"/oom-* >/dev/null 2>&1; then
    echo "fuzz: findings for $t in fuzz-findings/$t"; exit 1
  fi
done
