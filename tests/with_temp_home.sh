#!/bin/sh
# Runs one test program with a home and configuration, cache and data folders of its own, fresh
# for the run and removed after it: no test reads or writes the real home of whoever runs the
# suite (the GL driver keeps its shader cache in the cache folder).
top=$(mktemp -d "${TMPDIR:-/tmp}/finbolt-home-XXXXXX") || exit 1
mkdir "$top/home" "$top/config" "$top/cache" "$top/data" || exit 1
HOME="$top/home" XDG_CONFIG_HOME="$top/config" XDG_CACHE_HOME="$top/cache" XDG_DATA_HOME="$top/data" "$@"
status=$?
rm -rf "$top"
exit $status
