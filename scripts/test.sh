#!/usr/bin/env bash
# Installs what is missing, builds the three programs and runs every test.
# With everything installed, a program or a test that cannot be built fails
# the configuration (ORLIX_REQUIRE_ALL), and a run that finds no test fails.
# Then the host programs and tests once more with the address and
# undefined-behaviour sanitizers (build-asan/, no cross builds), and every
# fuzz target for a fixed time (fuzz/run.sh, build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DORLIX_REQUIRE_ALL=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"

cmake -S . -B build-asan -DORLIX_SANITIZE=ON
cmake --build build-asan -j "$(nproc)"
ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$(nproc)"

bash fuzz/run.sh "${ORLIX_FUZZ_SECONDS:-30}"
