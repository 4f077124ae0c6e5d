#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DAMPLORA_TESTS=ON
mkdir -p out
./build/src/cli/amplora run PCR examples/simple_example.fa --out out
echo "Primer candidates of the two example sequences: out/result.txt"
echo "Compatible primer pairs with product sizes and annealing temperatures: out/result2.txt"
