#!/usr/bin/env python3
"""The soak's reading of a program's standard error: every kind of sanitizer failure is a
report, the program's ordinary output is not."""
import os
import sys
import unittest

# No bytecode cache written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import soak  # noqa: E402

FAULTS = [
    "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010",
    "==4242==ERROR: LeakSanitizer: detected memory leaks",
    "game/world/FB_World.cpp:120:9: runtime error: signed integer overflow",
    "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior game/world/FB_World.cpp:120:9",
    "Tracer caught signal 11: addr=0xe28 pc=0x7f3a1c2b4d5e sp=0x7f3a0effec40",
    "==4242==LeakSanitizer has encountered a fatal error.",
]

CLEAN = [
    "17:02:03: Sound: no OpenAL device, WARNING",
    "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default",
    "Corrupt JPEG data: premature end of data segment",
]


class SanitizerMarks(unittest.TestCase):
    def test_each_fault_is_a_report_among_ordinary_lines(self):
        for fault in FAULTS:
            with self.subTest(fault=fault):
                text = "\n".join(CLEAN + [fault] + CLEAN) + "\n"
                self.assertIn(fault, soak.sanitizer_report(text))

    def test_ordinary_output_is_no_report(self):
        self.assertEqual("", soak.sanitizer_report("\n".join(CLEAN) + "\n"))
        self.assertEqual("", soak.sanitizer_report(""))


if __name__ == "__main__":
    unittest.main()
