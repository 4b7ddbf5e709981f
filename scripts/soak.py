#!/usr/bin/env python3
"""Soak: drives the real program on an X server with random mouse and keys for a while.

Clicks (quick and held), drags, wheel turns, right clicks, keys (quick taps, held keys, typed
names) go anywhere, and, as often, onto the places where the screens keep their buttons, so
the run gets through the menus, the options (full screen on and off), the levels and the
editor, whose Special panel saves the level under random names. The program is started again
whenever it ends by itself (its Exit button). At the end it is asked to quit with SIGTERM.

The run fails (exit status 1) when the program ends with any status but 0, does not end when
asked, or writes a sanitizer report; it is meant for the AddressSanitizer + UBSan build, whose
options it sets as the test suite does unless they are set already.

Usage: scripts/soak.py --program build-asan/finbolt [--seconds 60] [--seed N] [--work DIR]
The seed (default FINBOLT_SOAK_SEED, else 30) picks every action; timing still varies from
run to run. The length defaults to FINBOLT_SOAK_SECONDS, else 60.
Needs DISPLAY (run it under xvfb-run) and xdotool.
"""

import argparse
import os
import random
import shutil
import signal
import string
import subprocess
import sys
import tempfile
import time

GAME_W, GAME_H = 800, 600

# Places of the screens' controls in game pixels, so random play reaches every screen.
MAIN_MENU = [(180, 282), (180, 362), (180, 442)]           # Play, Level Editor, Options
MAIN_MENU_EXIT = (180, 522)
GAME_SELECT = [(400, 162), (400, 252), (400, 342), (400, 432), (722, 571)]
LEVEL_SELECT = [(62, 132), (122, 232), (182, 132), (242, 232), (302, 132), (62, 332), (722, 571)]
OPTIONS = [(254, 114), (254, 144), (484, 116), (484, 146), (484, 176), (484, 206), (484, 236),
           (400, 303), (300, 373), (722, 569)]
OVERLAYS = [(400, 279), (400, 309), (400, 339), (400, 369), (400, 399)]
EDITOR = ([(720, 360 + 17 * row + 7) for row in range(12)] +
          [(70, 45 + 22 * i) for i in range(12)] + [(190, 107), (50, 578), (150, 578), (250, 578)])
TARGETS = MAIN_MENU + GAME_SELECT + LEVEL_SELECT + OPTIONS + OVERLAYS + EDITOR

KEYS_TAPPED = (list(string.ascii_lowercase) + list(string.digits) +
               ["Return", "Escape", "space", "BackSpace", "Tab", "Left", "Right", "Up", "Down",
                "Delete", "Home", "End", "Prior", "Next", "shift+a", "shift+Tab", "F1", "F2"])
KEYS_HELD = ["Left", "Right", "Up", "Down", "w", "a", "s", "d", "space", "Right_Shift", "Return"]

# The leak checker's own failures ("Tracer caught signal", "has encountered a fatal error")
# print no ERROR line: without their marks only the exit status would show them.
SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer",
                   "Tracer caught signal", "LeakSanitizer has encountered a fatal error"]


def sanitizer_report(text):
    """The part of a program's standard error around a sanitizer report in it; "" when none."""
    for mark in SANITIZER_MARKS:
        at = text.find(mark)
        if at >= 0:
            start = text.rfind("\n", 0, max(0, at - 2000)) + 1
            return text[start:at + 4000]
    return ""


def xdotool(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True, timeout=30).stdout.strip()


class Program:
    """One run of the program with its standard error in a file."""

    def __init__(self, path, env, errors_path):
        self.errors_path = errors_path
        self.errors = open(errors_path, "wb")
        self.process = subprocess.Popen([path], env=env, stderr=self.errors, stdout=subprocess.DEVNULL)
        self.window = ""
        self.width, self.height = GAME_W, GAME_H
        deadline = time.monotonic() + 120
        while not self.window and time.monotonic() < deadline and self.process.poll() is None:
            found = xdotool("search", "--all", "--pid", self.process.pid, "--name", "^Finbolt$").split()
            self.window = found[0] if found else ""
            if not self.window:
                time.sleep(0.2)
        self.geometry()

    def alive(self):
        return self.process.poll() is None

    def geometry(self):
        if not self.window:
            return
        out = xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        try:
            self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])
        except (KeyError, ValueError):
            pass

    def window_point(self, x, y):
        """A game pixel in window pixels: full screen scales the game between bars."""
        scale = min(self.width / GAME_W, self.height / GAME_H)
        ox = (self.width - int(GAME_W * scale)) // 2
        oy = (self.height - int(GAME_H * scale)) // 2
        return ox + int(x * scale), oy + int(y * scale)

    def window_open(self):
        found = xdotool("search", "--all", "--pid", self.process.pid, "--name", "^Finbolt$").split()
        return self.window in found

    def end(self, seconds):
        """Asks the program to quit; its exit status, or None when it did not end in time."""
        # A program whose window has gone is already leaving (its Exit button): once its window
        # system has shut, SIGTERM would take the default action and end it mid-cleanup.
        if self.alive() and (not self.window or self.window_open()):
            self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            status = None
        self.errors.close()
        return status


class Soak:
    def __init__(self, args):
        self.args = args
        self.random = random.Random(args.seed)
        self.counts = {}
        self.failures = []
        self.runs = 0
        self.names = []

    def count(self, what):
        self.counts[what] = self.counts.get(what, 0) + 1

    # -- actions --------------------------------------------------------------------------------
    def move(self, game, x, y):
        xdotool("mousemove", "--window", game.window, x, y)

    def anywhere(self, game):
        return self.random.randrange(game.width), self.random.randrange(game.height)

    def target(self, game):
        x, y = self.random.choice(TARGETS)
        x += self.random.randint(-6, 6)
        y += self.random.randint(-4, 4)
        return game.window_point(x, y)

    def click(self, game, point, held):
        self.move(game, *point)
        if held:
            xdotool("mousedown", "1", "sleep", "%.2f" % self.random.uniform(0.05, 0.6), "mouseup", "1")
        else:
            xdotool("click", "1")

    def act(self, game):
        r = self.random.random()
        if r < 0.22:
            self.count("quick click anywhere")
            self.click(game, self.anywhere(game), False)
        elif r < 0.30:
            self.count("held click anywhere")
            self.click(game, self.anywhere(game), True)
        elif r < 0.50:
            self.count("quick click on a control")
            self.click(game, self.target(game), False)
        elif r < 0.62:
            self.count("held click on a control")
            self.click(game, self.target(game), True)
        elif r < 0.66:
            self.count("drag")
            self.move(game, *self.anywhere(game))
            xdotool("mousedown", "1")
            for _ in range(self.random.randint(2, 6)):
                self.move(game, *self.anywhere(game))
                time.sleep(0.03)
            xdotool("mouseup", "1")
        elif r < 0.69:
            self.count("right click")
            self.move(game, *self.anywhere(game))
            xdotool("click", "3" if self.random.random() < 0.7 else "2")
        elif r < 0.71:
            self.count("wheel")
            xdotool("click", "--repeat", self.random.randint(1, 4), self.random.choice(["4", "5"]))
        elif r < 0.84:
            self.count("quick key")
            xdotool("windowfocus", game.window)
            xdotool("key", self.random.choice(KEYS_TAPPED))
        elif r < 0.94:
            self.count("held key")
            xdotool("windowfocus", game.window)
            key = self.random.choice(KEYS_HELD)
            xdotool("keydown", key, "sleep", "%.2f" % self.random.uniform(0.05, 1.5), "keyup", key)
        elif r < 0.97:
            self.save_level(game)
        elif r < 0.985:
            self.count("mouse moves")
            for _ in range(self.random.randint(3, 10)):
                self.move(game, *self.anywhere(game))
        else:
            # Leaves through the main menu's Exit: a clean end every run must manage too.
            self.count("exit button")
            self.click(game, game.window_point(*MAIN_MENU_EXIT), False)

    def save_level(self, game):
        """The editor's Special panel: Save, a random name, Save (elsewhere: more clicks)."""
        self.count("editor save")
        # Mostly names the editor takes; some with characters it must refuse.
        alphabet = string.ascii_letters + string.digits + " ."
        if self.random.random() < 0.3:
            alphabet += "_-/\\~*"
        name = "".join(self.random.choice(alphabet) for _ in range(self.random.randint(1, 12)))
        self.names.append(name)
        for point in [(720, 360 + 17 * 11 + 7), (50, 578), (300, 278)]:
            self.click(game, game.window_point(*point), False)
            time.sleep(0.1)
        xdotool("windowfocus", game.window)
        xdotool("key", "--delay", "30", "ctrl+a", "BackSpace", "BackSpace", "BackSpace")
        xdotool("type", "--delay", "30", name)
        self.click(game, game.window_point(530, 328), False)

    # -- runs -----------------------------------------------------------------------------------
    def check_errors(self, path):
        with open(path, "rb") as f:
            report = sanitizer_report(f.read().decode("utf-8", "replace"))
        if report:
            self.failures.append("%s: sanitizer report:\n%s" % (path, report))

    def finish(self, game, asked):
        status = game.end(self.args.end_seconds)
        if status is None:
            self.failures.append("run %d: did not end within %d s of SIGTERM" % (self.runs, self.args.end_seconds))
        elif status != 0:
            how = "when asked" if asked else "by itself"
            self.failures.append("run %d: ended %s with status %d" % (self.runs, how, status))
        self.check_errors(game.errors_path)

    def run(self):
        work = self.args.work
        config = os.path.join(work, "config")
        os.makedirs(config, exist_ok=True)
        env = dict(os.environ)
        env.update({"XDG_CONFIG_HOME": config, "FINBOLT_NONINTERACTIVE": "1", "ALSOFT_DRIVERS": "null"})
        env.pop("FINBOLT_BASE", None)
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        # As scripts/test.sh sets them, and for the same reason (intercept_tls_get_addr=0).
        env.setdefault("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=1:strict_string_checks=1:"
                       "intercept_tls_get_addr=0")
        env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
        env.setdefault("LSAN_OPTIONS", "suppressions=%s/tests/lsan.supp:print_suppressions=0" % root)

        end = time.monotonic() + self.args.seconds
        actions = 0
        while time.monotonic() < end and len(self.failures) == 0:
            self.runs += 1
            game = Program(self.args.program, env, os.path.join(work, "run%d.stderr" % self.runs))
            if not game.window:
                self.failures.append("run %d: the program's window did not appear" % self.runs)
                self.finish(game, True)
                break
            while time.monotonic() < end and game.alive():
                self.act(game)
                actions += 1
                if actions % 8 == 0:
                    game.geometry()
                time.sleep(self.random.uniform(0.0, 0.08))
            self.finish(game, game.alive())

        saved = os.listdir(os.path.join(config, "finbolt", "customlevels")) \
            if os.path.isdir(os.path.join(config, "finbolt", "customlevels")) else []
        print("soak: seed %d, %.0f s, %d runs, %d actions, %d levels saved" %
              (self.args.seed, self.args.seconds, self.runs, actions, len(saved)))
        for what in sorted(self.counts):
            print("  %-26s %d" % (what, self.counts[what]))
        for failure in self.failures:
            print("soak: FAILED: " + failure)
        return 1 if self.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seconds", type=float, default=float(os.environ.get("FINBOLT_SOAK_SECONDS", "60")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("FINBOLT_SOAK_SEED", "30")))
    parser.add_argument("--work", help="folder for the user folder and logs (default: a temporary one)")
    parser.add_argument("--end-seconds", type=int, default=120,
                        help="how long a run may take to end once asked (leak checking is slow)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("soak: no DISPLAY; run it under xvfb-run", file=sys.stderr)
        return 1
    keep = args.work is not None
    if not keep:
        args.work = tempfile.mkdtemp(prefix="finbolt-soak-")
    status = Soak(args).run()
    if not keep and status == 0:
        shutil.rmtree(args.work, ignore_errors=True)
    elif not keep:
        print("soak: logs kept in " + args.work)
    return status


if __name__ == "__main__":
    sys.exit(main())
