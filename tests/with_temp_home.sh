#!/bin/sh
# Runs one test program with a home and a configuration folder of its own, fresh for the run and
# removed after it: no test reads or writes the real home of whoever runs the suite.
top=$(mktemp -d "${TMPDIR:-/tmp}/finbolt-home-XXXXXX") || exit 1
mkdir "$top/home" "$top/config" || exit 1
HOME="$top/home" XDG_CONFIG_HOME="$top/config" "$@"
status=$?
rm -rf "$top"
exit $status
