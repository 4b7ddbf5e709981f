#!/usr/bin/env python3
"""Checks that tests and benchmarks start the game's modules through FB_Modules.

FB_Modules (game/app/modules) holds the one order the program starts its modules in and stops
them in. A test or benchmark that calls a module's own start or stop function runs them in an
order of its own, one the program never runs, and a fault of that order stays hidden. So every
call under tests/ and bench/ to a function the start-up table runs as a step is a fault, unless
the file is listed below for that function with its reason (a module's own unit test, mostly).

The list of step functions is checked against the table: a step the table gains and this list
lacks is a fault too.

Usage: scripts/check_module_starts.py     (exit status 1 and the faults on failure)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "game", "app", "modules", "FB_Modules.cpp")

# The functions the table's steps call to start or stop a module. The stand-ins a step installs
# (the window, the primitive picture, the picture and batch makers) are not here: a test hands
# its own to the part it tests.
STEPS = [
    "FB_Paths::init", "FB_Paths::shutdown",
    "FB_Options::init", "FB_Options::shutdown", "FB_Options::applyVolumes",
    "initWindow", "shutdownWindow",
    "FB_FrameTimer::start", "FB_FrameTimer::shutdown",
    "FB_SpriteBank::load", "FB_SpriteBank::unload", "FB_SpriteBank::setTileSetHooks",
    "FB_World::init", "FB_World::shutdown",
    "FB_EntityGrid::init", "FB_EntityGrid::shutdown",
    "FB_ParticleSystem::init", "FB_ParticleSystem::shutdown",
    "FB_SoundFX::init", "FB_SoundFX::shutdown",
    "FB_MusicPlayer::init", "FB_MusicPlayer::shutdown",
    "FB_Fonts::init", "FB_Fonts::shutdown",
    "FB_Mouse::init", "FB_Mouse::shutdown",
    "FB_EscapeKey::init", "FB_EscapeKey::shutdown",
    "FB_LevelManager::init", "FB_LevelManager::shutdown",
    "FB_LevelStats::init", "FB_LevelStats::shutdown",
    "FB_Cheats::init", "FB_Cheats::shutdown",
    "FB_GameMode::init", "FB_GameMode::shutdown",
    "FB_Tooltip::init", "FB_Tooltip::shutdown",
]

OWN_TEST = "the module's own unit test"
CLOCK = "restarts the frame timer on the test's own clock"
MAP_RESET = "brings back the default empty map in a world started through FB_Modules"
NO_DATA = ("points the folders at the test's user folder; the folders step needs the game's data, "
           "which this unit test has none of")
STAGE = "the widget stage starts the fonts and then the tooltip, in the table's order, under widget tests of its own"

# path under the root -> ({function: reason})
ALLOWED = {
    "tests/game/app/ProgramFakes.cpp": {name: "defines the fakes FB_Modules' own test runs on" for name in STEPS},
    "tests/game/framework/base/FB_Paths_test.cpp": {"FB_Paths::init": OWN_TEST},
    "tests/game/framework/base/FB_Options_test.cpp": {
        "FB_Options::init": OWN_TEST, "FB_Options::shutdown": OWN_TEST, "FB_Options::applyVolumes": OWN_TEST,
        "FB_Paths::init": NO_DATA},
    "tests/game/framework/base/FB_FrameTimer_test.cpp": {"FB_FrameTimer::start": OWN_TEST},
    "tests/game/framework/media/FB_MusicPlayer_test.cpp": {
        "FB_MusicPlayer::init": OWN_TEST, "FB_MusicPlayer::shutdown": OWN_TEST},
    "tests/game/framework/media/FB_SoundFX_test.cpp": {"FB_SoundFX::init": OWN_TEST, "FB_SoundFX::shutdown": OWN_TEST},
    "tests/game/framework/media/FB_SpriteBank_test.cpp": {
        "FB_SpriteBank::load": OWN_TEST, "FB_SpriteBank::unload": OWN_TEST, "FB_SpriteBank::setTileSetHooks": OWN_TEST},
    "tests/game/framework/shell/FB_KeyState_test.cpp": {
        "FB_EscapeKey::init": OWN_TEST, "FB_EscapeKey::shutdown": OWN_TEST},
    "tests/game/world/map/FB_World_test.cpp": {"FB_World::init": OWN_TEST, "FB_World::shutdown": OWN_TEST},
    "tests/game/world/entities/FB_EntityGrid_test.cpp": {
        "FB_EntityGrid::init": OWN_TEST, "FB_EntityGrid::shutdown": OWN_TEST},
    "tests/game/world/FB_Cheats_test.cpp": {
        "FB_Cheats::init": OWN_TEST, "FB_Cheats::shutdown": OWN_TEST, "FB_Paths::init": NO_DATA},
    "tests/game/world/level/FB_LevelStats_test.cpp": {"FB_LevelStats::init": OWN_TEST, "FB_Paths::init": NO_DATA},
    "tests/game/framework/media/FB_MediaFixture.h": {"FB_FrameTimer::start": CLOCK},
    "tests/game/framework/shell/ShellClock.h": {"FB_FrameTimer::start": CLOCK},
    "tests/game/world/WorldClock.h": {"FB_FrameTimer::start": CLOCK},
    "tests/game/world/level/FB_LevelFile_test.cpp": {"FB_World::init": MAP_RESET},
    "tests/game/world/map/FB_TileTable_test.cpp": {"FB_World::init": MAP_RESET},
    "tests/game/world/bot/BotTestLevel.cpp": {"FB_World::init": MAP_RESET},
    "bench/level_bench.cpp": {"FB_World::init": MAP_RESET},
    "tests/game/framework/widgets/WidgetFixture.h": {
        "FB_Fonts::init": STAGE, "FB_Fonts::shutdown": STAGE, "FB_Tooltip::init": STAGE},
}

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


# A call or a definition; "X::init" inside "Y::X::init" or "myinit" is another name.
CALL = re.compile(r"(?<![\w:])(" + "|".join(re.escape(name) for name in STEPS) + r")\s*\(")


def table_faults():
    """Step functions of the table that STEPS lacks, and names in STEPS the table never calls."""
    with open(TABLE, encoding="utf-8") as f:
        source = COMMENT.sub("", f.read())
    faults = []
    table = source[source.index("const Step STEPS[]"):]
    table = table[:table.index("};")]
    named = set(re.findall(r"always<(\w+::\w+)>", table))
    named |= set(re.findall(r"\{\s*\w+\s*,\s*[^,]+,\s*(\w+::\w+)\s*\}", table))
    for name in sorted(named - set(STEPS)):
        faults.append("%s: step %s is not in the list this check looks for" % (os.path.relpath(TABLE, ROOT), name))
    for name in STEPS:
        if not re.search(r"(?<![\w:])" + re.escape(name) + r"\b", source):
            faults.append("%s never names %s: the list is out of date" % (os.path.relpath(TABLE, ROOT), name))
    return faults


def call_faults():
    faults = []
    for top in ("tests", "bench"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, ROOT)
                with open(path, encoding="utf-8", errors="replace") as f:
                    source = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), f.read())
                allowed = ALLOWED.get(rel, {})
                for match in CALL.finditer(source):
                    step = match.group(1)
                    if step in allowed:
                        continue
                    line = source.count("\n", 0, match.start()) + 1
                    faults.append("%s:%d: calls %s itself; start and stop it through FB_Modules" % (rel, line, step))
    return faults


def main():
    faults = table_faults() + call_faults()
    for fault in faults:
        print("check_module_starts:", fault)
    if not faults:
        print("check_module_starts: tests and benchmarks start the game's modules only through FB_Modules")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
