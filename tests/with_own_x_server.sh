#!/bin/sh
# Runs one test program on an X server of its own (Xvfb, 1280 x 1024), started for the run and
# stopped after it, so that no other test's window can lie over the ones it reads back. The
# server takes a free display itself and tells its number on a pipe (-displayfd): runs started
# together never race for one, as `xvfb-run -a` does.
dir=$(mktemp -d "${TMPDIR:-/tmp}/finbolt-x-XXXXXX") || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
# The read ends with the number, or empty when the server could not start (the pipe closes).
read -r display <"$dir/display"
if [ -z "$display" ]; then
  echo "with_own_x_server: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
