#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DAMPLORA_TESTS=ON
mkdir -p out
./build/src/cli/amplora run CGplot examples/simple_example.fa --set ListPrimerRefer=50 --out out
echo "The CG% profile of the example is in out/result.txt"
