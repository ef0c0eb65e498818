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
            (
                "a constant with a k prefix",
                {"src/device/link.cpp": "constexpr int kRetries = 3;\n"},
                "src/device/link.cpp:1: constant kRetries is not in PascalCase",
            ),
            (
                "a constexpr local in lower case",
                {"src/skin/draw.cpp": "void Draw() {\n    static constexpr std::int32_t limit{4};\n}\n"},
                "src/skin/draw.cpp:2: constant limit is not in PascalCase",
            ),
            (
                "a constant shouted",
                {"tools/x/main.cpp": "const char* const DEFAULT_NAME = \"a\";\n"},
                "constant DEFAULT_NAME is not in PascalCase",
            ),
            (
                "a fixed-width integer without std::",
                {"src/device/link.h": "void Send(const uint8_t* bytes, std::size_t count);\n"},
                "src/device/link.h:1: spell it std::uint8_t",
            ),
            (
                "a toolkit integer alias",
                {"bench/b.cpp": "qint64 elapsed = 0;\n"},
                "bench/b.cpp:1: qint64: use the std:: fixed-width type",
            ),
            (
                "an integer type spelled out",
                {"src/skin/s.cpp": "unsigned int count = 0;\n"},
                "src/skin/s.cpp:1: integer type spelled out",
            ),
            (
                "a test name in PascalCase",
                {"tests/device/link_test.cpp": "TEST(Link, SendsEveryCommand) {}\n"},
                "tests/device/link_test.cpp:1: test name SendsEveryCommand is not lowerCamelCase",
            ),
            (
                "a private member without its underscore",
                {
                    "src/device/link.h": "class Link {\npublic:\n    int Count() const;\n\nprivate:\n"
                    "    std::function<void(int)> handler;\n    int count_ = 0;\n};\n"
                },
                "src/device/link.h:6: private data member handler has no trailing '_'",
            ),
            (
                "the device layer runs a nested event loop",
                {"src/device/channel.cpp": "void Send() {\n    clock_.RunEventsWhile([] { return true; });\n}\n"},
                "src/device/channel.cpp:2: RunEventsWhile waits inside the event loop",
            ),
            (
                "the device layer serves events itself",
                {"src/device/link.cpp": "QCoreApplication::processEvents(QEventLoop::AllEvents);\n"},
                "src/device/link.cpp:1: processEvents waits inside the event loop",
            ),
            (
                "the device layer sleeps",
                {"src/device/arrival.cpp": "std::this_thread::sleep_for(std::chrono::milliseconds(5));\n"},
                "src/device/arrival.cpp:1: sleep_for waits inside the event loop",
            ),
            (
                "the device layer pauses on its clock",
                {"src/device/arrival.cpp": "void Arrive() { clock_.Pause(100); }\n"},
                "src/device/arrival.cpp:1: Pause waits inside the event loop",
            ),
            (
                "a window runs a nested event loop",
                {
                    "src/config_window/tray.cpp": "void DblClick() {\n"
                    "    application_.ProcessMessagesWhile(clock_, [] { return Held(); }, 10);\n}\n"
                },
                "src/config_window/tray.cpp:2: ProcessMessagesWhile waits inside the event loop",
            ),
            (
                "a tool sleeps",
                {"tools/wgmousectl/apply.cpp": "usleep(1000);\n"},
                "tools/wgmousectl/apply.cpp:1: usleep waits inside the event loop",
            ),
            (
                "the platform layer runs a dialog the allow-list does not name",
                {"src/platform/dialogs/font_dialog.cpp": "void Pick() { dialog.exec(); }\n"},
                "src/platform/dialogs/font_dialog.cpp:1: exec waits inside the event loop",
            ),
            (
                "an allowed place waits in a way it is not allowed",
                {"src/platform/forms/message_box.cpp": "box.exec();\nstd::this_thread::sleep_for(Pause);\n"},
                "src/platform/forms/message_box.cpp:2: sleep_for waits inside the event loop",
            ),
            (
                "a blocking wait of the toolkit in the shell",
                {"src/shell/main.cpp": "socket.waitForReadyRead(100);\n"},
                "src/shell/main.cpp:1: waitForReadyRead waits inside the event loop",
            ),
            (
                "a folder includes one below it that it may not",
                {"src/macro_manager/recorder.cpp": '#include "device/device_link.h"\n'},
                "src/macro_manager/recorder.cpp:1: src/macro_manager/ includes src/device/, which it may not "
                "(it may include: window_parts, macros, skin, platform)",
            ),
            (
                "the shared window parts reach for the profile sync",
                {"src/window_parts/menus.cpp": '#include "profile_sync/profile_sync.h"\n'},
                "src/window_parts/ includes src/profile_sync/, which it may not",
            ),
            (
                "the profile sync reaches up to a window",
                {"src/profile_sync/profile_sync.cpp": '#include "config_window/main_window.h"\n'},
                "src/profile_sync/ includes src/config_window/, which it may not",
            ),
            (
                "the bottom folder includes anything",
                {"src/platform/hid/device.cpp": '#include "skin/skin.h"\n'},
                "src/platform/ includes src/skin/, which it may not (it may include: nothing)",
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
                "src/platform/forms/form.cpp": "#include <QWidget>\n#include <QEventLoop>\n"
                "void ShowModal() {\n    QEventLoop loop;\n    loop.exec(QEventLoop::DialogExec);\n}\n",
                "src/platform/forms/message_box.cpp": "void Show() { box.exec(); }\n",
                "tools/wgmouse-sim/main.cpp": "int main() { return QCoreApplication::exec(); }\n",
                "src/profile_sync/profile_sync.h": '#include "device/link.h"\n#include "profiles/table.h"\n',
                "src/shell/main.cpp": '#include "config_window/main_window.h"\n#include <QString>\n',
                "src/config_window/main_window.h": '#include "device/link.h"\n#include "config_window/pages.h"\n'
                '#include "profile_sync/profile_sync.h"\n',
                "src/device/link.h": '#include "platform/hid/device.h"\n'
                "// a uint8_t in a comment, \"size_t\" in a text\n"
                "// it never calls processEvents(); \"sleep(1)\" is only a text\n"
                "bool Sleeping() const { return sleeping_; }\n"
                "constexpr std::uint8_t ReportId = 4;\n"
                "struct Counts {\n    int sent = 0;\n};\n"
                "class Link {\n    QString name_;\n    static constexpr int Retries = 3;\n"
                "    void Send(std::size_t count);\n};\n",
                "tests/device/link_test.cpp": "class LinkTest : public ::testing::Test {\nprotected:\n"
                "    Link link_;\n};\nTEST_F(LinkTest, sendsEveryCommand) {}\n",
            }
        )
        self.assertEqual((status, report), (0, ""))


if __name__ == "__main__":
    unittest.main()
