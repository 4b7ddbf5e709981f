#!/usr/bin/env bash
# Runs a command the way a loaded machine would: the command and everything it started are
# stopped at given moments for given lengths, then let go on, as when the machine gives them no
# processor for a while.
#   scripts/stall.sh "AT:SECONDS ..." COMMAND [ARGS...]
# AT is seconds after the start; stops are taken in order. Exits with the command's status.
# Example, the sound run held up five times, twice at a change of music track:
#   scripts/stall.sh "13:1.3 14.5:1.0 15.5:0.8 28:1.5 29.5:1" \
#     ctest --test-dir build-test -R fb_sound_run_test --output-on-failure
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 \"AT:SECONDS ...\" COMMAND [ARGS...]" >&2; exit 2; }
plan="$1"
shift
for stop in $plan; do
  [[ "$stop" =~ ^[0-9]+(\.[0-9]+)?:[0-9]+(\.[0-9]+)?$ ]] || { echo "not AT:SECONDS: $stop" >&2; exit 2; }
done

# A session of its own, so that one signal reaches the command and all it started.
setsid "$@" &
pid=$!
now() { date +%s.%N; }
start=$(now)
for stop in $plan; do
  at="${stop%:*}"
  length="${stop#*:}"
  wait_for=$(awk -v at="$at" -v start="$start" -v now="$(now)" 'BEGIN { printf "%.3f", at - (now - start) }')
  [[ "$wait_for" == -* ]] || sleep "$wait_for"
  kill -0 "$pid" 2>/dev/null || break
  kill -STOP -- "-$pid" 2>/dev/null || true
  sleep "$length"
  kill -CONT -- "-$pid" 2>/dev/null || true
done
status=0
wait "$pid" || status=$?
exit "$status"
