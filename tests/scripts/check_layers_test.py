#!/usr/bin/env python3
"""The layers check's GL guard over a small build folder of fixture objects: the clean folder
passes, and each way round the frame recorder fails with one line naming object, library and
entry point."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import check_layers  # noqa: E402

FETCHED = "".join('"%s",' % name for name in sorted(check_layers.LOADED_AT_RUN_TIME))

GRAPHICS = "engine/libzerva_graphics.a"

CALL = "void %s(void); void f(void) { %s(); }"
FETCH = "void *(*get)(const char *); void *f(void) { return get(\"%s\"); }"
PROGRAM = "void %s(void); int main(void) { %s(); return 0; }"

# (archive or program object folder, object name, C source) of a build folder that passes.
CLEAN = [
    (GRAPHICS, "ZGLRecord.cpp.o", "void glClear(unsigned); void rec_clear(void) { glClear(0); }"),
    (GRAPHICS, "ZGLRecordCalls.cpp.o",
     "void *(*get)(const char *); const char *const names[] = {%s}; void glEnable(unsigned);"
     "void rec_load(void) { get(names[0]); glEnable(1); }" % FETCHED),
    (GRAPHICS, "ZGLRedraw.cpp.o", "void glReadPixels(int, int, int, int, unsigned, unsigned, void *);"
     "void redraw(void) { glReadPixels(0, 0, 1, 1, 0, 0, 0); }"),
    (GRAPHICS, "ZGraphicGL.cpp.o", "void rec_clear(void); void draw(void) { rec_clear(); }"),
    # The window system's binding, and a GL name inside a longer text.
    ("engine/libzerva_window.a", "ZWindowGLDisplay.cpp.o",
     "void *glXGetProcAddressARB(const unsigned char *); void say(const char *); void *query(void) {"
     " say(\"cannot glClear\"); return glXGetProcAddressARB((const unsigned char *)\"glXQueryRendererMESA\"); }"),
    ("game/menu/libfb_menu.a", "FB_Menu.cpp.o", "void draw(void); void menu(void) { draw(); }"),
    ("game/app/CMakeFiles/finbolt.dir", "FB_GameEntry.cpp.o", PROGRAM % ("menu", "menu")),
    # Test programs and benchmarks read GL back to check what reached it, or wait for it.
    ("tests/engine/CMakeFiles/zerva_gl_test.dir", "ZGL_test.cpp.o", PROGRAM % ("glFinish", "glFinish")),
    ("bench/CMakeFiles/frame_bench.dir", "frame_bench.cpp.o", PROGRAM % ("glFinish", "glFinish")),
]

# The recorder's calls object with no fetched name in its data.
UNREADABLE = (GRAPHICS, "ZGLRecordCalls.cpp.o", CALL % ("glEnable", "glEnable"))
MENU = "game/menu/libfb_menu.a"
FINBOLT = "game/app/CMakeFiles/finbolt.dir"

# (what goes round the recorder, object added to the clean folder, the fault line's words)
FAULTS = [
    ("a direct call in a game library", (MENU, "FB_MenuBackdrop.cpp.o", CALL % ("glClear", "glClear")),
     "FB_MenuBackdrop.cpp.o (fb_menu) calls glClear around the frame recorder"),
    ("a call the recorder does not take, in the program's own objects",
     (FINBOLT, "FB_Program.cpp.o", CALL % ("glFlush", "glFlush")),
     "FB_Program.cpp.o (finbolt) calls glFlush, which the frame recorder does not take"),
    ("a weak reference",
     (MENU, "FB_Weak.cpp.o", "void glClear(unsigned) __attribute__((weak)); void f(void) { if (glClear) glClear(0); }"),
     "FB_Weak.cpp.o (fb_menu) calls glClear"),
    ("a direct call in a test helper library",
     ("tests/engine/libzerva_sound_fixtures.a", "SoundFixtures.cpp.o", CALL % ("glFinish", "glFinish")),
     "SoundFixtures.cpp.o (zerva_sound_fixtures) calls glFinish"),
    ("an object named like the redraw", (GRAPHICS, "ZGLRedrawScissor.cpp.o", CALL % ("glFlush", "glFlush")),
     "ZGLRedrawScissor.cpp.o (zerva_graphics) calls glFlush"),
    ("an object named like the recorder",
     ("engine/libzerva_text.a", "ZGLRecordText.cpp.o", CALL % ("glClear", "glClear")),
     "ZGLRecordText.cpp.o (zerva_text) calls glClear"),
    ("the recorder's name in another library", (MENU, "ZGLRecord.cpp.o", CALL % ("glClear", "glClear")),
     "ZGLRecord.cpp.o (fb_menu) calls glClear"),
    ("a second object by the recorder's name", (GRAPHICS, "ZGLRecord.cpp.o", CALL % ("glPointSize", "glPointSize")),
     "ZGLRecord.cpp.o (zerva_graphics) is the name of two objects"),
    ("a name fetched in a game library", (MENU, "FB_MenuArt.cpp.o", FETCH % "glFoo"),
     "FB_MenuArt.cpp.o (fb_menu) names glFoo as a string, to call it past the frame recorder"),
    ("a recorder's fetched name outside it",
     ("engine/libzerva_window.a", "ZWindowGLModules.cpp.o", FETCH % "glBindProgramARB"),
     "ZWindowGLModules.cpp.o (zerva_window) names glBindProgramARB"),
    ("a name in writable data", (MENU, "FB_Names.cpp.o", "char name[] = \"glBar\";"),
     "FB_Names.cpp.o (fb_menu) names glBar"),
    ("a table of names",
     (FINBOLT, "FB_Table.cpp.o",
      "const char *const names[] = {\"x\", \"glBaz\"}; const char *f(int i) { return names[i]; }"),
     "FB_Table.cpp.o (finbolt) names glBaz"),
]


def compile_all(folder, sources):
    """{source: object path}, compiled by one compiler run."""
    os.makedirs(folder)
    files = []
    for i, source in enumerate(sources):
        files.append("o%d.c" % i)
        with open(os.path.join(folder, files[-1]), "w") as f:
            f.write(source)
    subprocess.run(["cc", "-c", "-O1"] + files, cwd=folder, check=True)
    return {source: os.path.join(folder, name[:-2] + ".o") for source, name in zip(sources, files)}


class GLGuard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="check_layers_test.")
        sources = {source for _, _, source in CLEAN + [entry for _, entry, _ in FAULTS] + [UNREADABLE]}
        cls.objects = compile_all(os.path.join(cls.scratch, "objects"), sorted(sources))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def build(self, entries):
        """A build folder holding the objects: one archive per library, programs' objects loose."""
        build = tempfile.mkdtemp(dir=self.scratch)
        members = {}
        for where, name, source in entries:
            if where.endswith(".a"):
                # Each in a folder of its own: an archive may hold two members by one name.
                renamed = os.path.join(tempfile.mkdtemp(dir=self.scratch), name)
                shutil.copy(self.objects[source], renamed)
                members.setdefault(where, []).append(renamed)
            else:
                os.makedirs(os.path.join(build, where), exist_ok=True)
                shutil.copy(self.objects[source], os.path.join(build, where, name))
        for where, paths in members.items():
            os.makedirs(os.path.dirname(os.path.join(build, where)), exist_ok=True)
            subprocess.run(["ar", "qc", os.path.join(build, where)] + paths, check=True)
        return build

    def test_clean_folder_passes(self):
        self.assertEqual(check_layers.gl_faults(self.build(CLEAN)), [])

    def test_each_way_round_the_recorder_fails_with_one_line(self):
        faults = check_layers.gl_faults(self.build(CLEAN + [entry for _, entry, _ in FAULTS]))
        for what, _, words in FAULTS:
            with self.subTest(what):
                self.assertEqual(len([line for line in faults if words in line]), 1, faults)
        self.assertEqual(len(faults), len(FAULTS), faults)

    def test_script_fails_and_prints_each_fault(self):
        build = self.build(CLEAN + [entry for _, entry, _ in FAULTS[:2]])
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts/check_layers.py"), build],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout)
        for _, _, words in FAULTS[:2]:
            self.assertIn("check_layers: " + words, run.stdout)

    def test_recorder_without_its_fetched_names_fails(self):
        # A build whose data the scan cannot read must not pass for one that fetches nothing.
        recorder = [entry for entry in CLEAN if entry[0] == GRAPHICS and entry[1] != "ZGLRecordCalls.cpp.o"]
        faults = check_layers.gl_faults(self.build(recorder + [UNREADABLE]))
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("do not show the names it fetches (glBindProgramARB, ", faults[0])

    def test_folder_without_recorder_fails(self):
        faults = check_layers.gl_faults(self.build([entry for entry in CLEAN if entry[1] == "ZGraphicGL.cpp.o"]))
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("no recorder object", faults[0])


if __name__ == "__main__":
    unittest.main()
