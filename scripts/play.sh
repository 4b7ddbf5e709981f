#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINBOLT_TESTS=OFF -DFINBOLT_BENCH=OFF
cmake --build "$root/build" --target finbolt
exec "$root/build/finbolt" "$@"
