#!/bin/sh
# The fuzz targets' scratch folders (fuzz/fuzz_temp_file.h) go however a run ends. For each
# target named: a run over its seeds leaves no folder; a run killed with SIGKILL while it reads
# a seed (a named pipe that never delivers) leaves none once its watcher has seen it go; and a
# folder left by a process that no longer exists is swept by the next run.
# Usage: scratch_folder_test.sh <seed folder root> <target program>...
seeds=$1
shift
base=/tmp
[ -d /dev/shm ] && base=/dev/shm
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/blocked" && mkfifo "$work/blocked/never" || exit 1
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

folders_of() {
  ls -d "$base/finbolt-fuzz-$1-"* 2>/dev/null
}

# Waits up to 20 s for the folders of a process to go.
gone_in_time() {
  n=0
  while [ -n "$(folders_of "$1")" ]; do
    n=$((n + 1))
    [ $n -gt 200 ] && return 1
    sleep 0.1
  done
  return 0
}

# A process id that is certainly gone: a child that has been waited for.
sh -c 'exit 0' &
dead=$!
wait $dead

for program in "$@"; do
  name=$(basename "$program")
  # Left behind by a process that is gone.
  stale="$base/finbolt-fuzz-$dead-stale$name"
  mkdir -p "$stale/sub" && touch "$stale/sub/file"

  "$program" "$seeds/$name" >/dev/null 2>&1 &
  pid=$!
  wait $pid || fail "$name: the seed run failed"
  [ -z "$(folders_of $pid)" ] || fail "$name: a normal run left $(folders_of $pid)"
  [ ! -e "$stale" ] || fail "$name: the folder of a gone process was not swept"
  rm -rf "$stale"

  # The seeds first, so the folder exists, then the pipe, which holds the run until it is killed.
  "$program" "$seeds/$name" "$work/blocked" >/dev/null 2>&1 &
  pid=$!
  n=0
  while [ -z "$(folders_of $pid)" ] && [ $n -lt 200 ]; do
    n=$((n + 1))
    sleep 0.1
  done
  [ -n "$(folders_of $pid)" ] || fail "$name: no folder was made"
  kill -KILL $pid
  wait $pid 2>/dev/null
  gone_in_time $pid || fail "$name: a killed run left $(folders_of $pid)"
done
[ $failed -eq 0 ] && echo "all scratch folders went"
exit $failed
