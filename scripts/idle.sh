#!/usr/bin/env bash
# How much processor the game takes while a player leaves it alone on one screen.
#   scripts/idle.sh BUILD_FOLDER SCREEN [RUNS]
# SCREEN is menu, options, paused or editor (a new level, the mouse resting over the map).
# Each run starts the game in an 800 x 600 window on its own X server (Xvfb), reaches the
# screen with xdotool as a player would with the mouse, waits 2 s, then reads the game's user
# and system time over 10 s. Prints each run's cores, then min/median/max.
set -euo pipefail
build="$(cd "$1" && pwd)"
screen="$2"
runs="${3:-3}"
case "$screen" in menu | options | paused | editor) ;; *) echo "unknown screen: $screen" >&2; exit 2 ;; esac
[ -x "$build/finbolt" ] || { echo "no game in $build" >&2; exit 2; }

work="$(mktemp -d)"
xpid=""
gpid=""
finish() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

one_run() {
  local display=":$((200 + RANDOM % 700))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  rm -rf "$work/config"
  mkdir -p "$work/config"
  DISPLAY="$display" XDG_CONFIG_HOME="$work/config" FINBOLT_NONINTERACTIVE=1 ALSOFT_DRIVERS=null \
    "$build/finbolt" >"$work/game.log" 2>&1 &
  gpid=$!
  export DISPLAY="$display"
  local window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Finbolt$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the game's window did not show" >&2; return 1; }
  click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-2}"; }
  sleep 3
  click 400 300 3 # past the logos
  case "$screen" in
    options) click 180 440 ;;
    paused)
      # Play, Action, the first level, Play; past its briefing, then Escape.
      click 180 280; click 400 160; click 104 251 3; click 635 567 4
      xdotool windowfocus "$window"; xdotool key --window "$window" Return; sleep 1
      xdotool key --window "$window" Escape; sleep 1 ;;
    editor) click 180 360 3; click 730 554 1; click 200 27 1 ;;
  esac
  if [ "$screen" = editor ]; then
    xdotool mousemove --window "$window" 400 400
  else
    xdotool mousemove --window "$window" 790 590
  fi
  sleep 2
  local tick before after
  tick="$(getconf CLK_TCK)"
  before="$(awk '{print $14 + $15}' "/proc/$gpid/stat")"
  sleep 10
  after="$(awk '{print $14 + $15}' "/proc/$gpid/stat")"
  awk -v a="$before" -v b="$after" -v t="$tick" 'BEGIN { printf "%.3f\n", (b - a) / t / 10 }' >"$work/figure"
  kill "$gpid"; wait "$gpid" 2>/dev/null || true; gpid=""
  kill "$xpid"; wait "$xpid" 2>/dev/null || true; xpid=""
}

results=()
for _ in $(seq 1 "$runs"); do
  one_run
  figure="$(cat "$work/figure")"
  echo "$screen $figure"
  results+=("$figure")
done
printf '%s\n' "${results[@]}" | sort -n | awk -v s="$screen" '
  { v[NR] = $1 } END { printf "%s cores min/median/max: %s/%s/%s\n", s, v[1], v[int((NR + 1) / 2)], v[NR] }'
