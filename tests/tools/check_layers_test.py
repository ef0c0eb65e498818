#!/usr/bin/env python3
"""tools/check_layers.py on small made-up source trees: each breach it is
there for makes it fail and names the place."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for name, text in files.items():
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            result = subprocess.run(
                [sys.executable, str(CHECKER), "--root", str(root), "--no-format"],
                capture_output=True,
                text=True,
                check=False,
            )
            return result.returncode, result.stdout

    def test_breaches_fail_and_name_their_place(self):
        cases = [
            # (what is wrong, files, text expected in the report)
            (
                "a lower folder includes a higher one",
                {"src/macros/record.h": '#include "config_window/menus.h"\n'},
                "src/macros/record.h:1: src/macros/ includes src/config_window/",
            ),
            (
                "two folders include each other",
                {
                    "src/device/link.h": '#include "profiles/table.h"\n',
                    "src/profiles/table.h": '#include "device/link.h"\n',
                },
                "folder cycle: device -> profiles -> device",
            ),
            (
                "a logic folder includes a widget header",
                {"src/skin/drawing.cpp": "#include <QWidget>\n"},
                "src/skin/drawing.cpp:1: widget header <QWidget> outside src/platform/",
            ),
            (
                "a widget header spelled with its module",
                {"src/device/window.cpp": "#include <QtWidgets/QMenu>\n"},
                "widget header <QMenu>",
            ),
            (
                "a folder the stack does not know",
                {"src/extras/thing.h": "#pragma once\n"},
                "src/extras/: not in the folder stack",
            ),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                status, report = self.run_on(files)
                self.assertEqual(status, 1, report)
                self.assertIn(expected, report)

    def test_a_sound_tree_passes(self):
        status, report = self.run_on(
            {
                "src/platform/forms/form.cpp": "#include <QWidget>\n",
                "src/shell/main.cpp": '#include "config_window/main_window.h"\n#include <QString>\n',
                "src/config_window/main_window.h": '#include "device/link.h"\n#include "config_window/pages.h"\n',
                "src/device/link.h": '#include "platform/hid/device.h"\n',
            }
        )
        self.assertEqual((status, report), (0, ""))


if __name__ == "__main__":
    unittest.main()
