"""Tests of check_layers.py: which includes it lets through, and that a tree
with one upward include fails the check."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_layers  # noqa: E402


class IncludeRules(unittest.TestCase):
    CASES = [
        # source file, included header, allowed
        ("core/scanner.cpp", "runtime/reporting.h", True),
        ("core/scanner.cpp", "core/value.h", True),
        ("core/scanner.cpp", "platform/kernel/dos_path.h", True),
        ("core/scanner.cpp", "library/formats.h", False),
        ("runtime/reporting.cpp", "shell/frame_window.h", False),
        ("runtime/reporting.cpp", "core/value.h", False),
        ("platform/user/window.h", "resources/message_table.h", False),
        ("library/tests/x_test.cpp", "runtime/tests/report_fixture.h", True),
        ("core/tests/x_test.cpp", "library/formats.h", False),
        ("tools/log/log_window.cpp", "tools/framework/tool_record.h", True),
        ("tools/form/form.cpp", "tools/log/log_window.h", True),
        ("tools/framework/tool.cpp", "tools/log/log_window.h", False),
        ("tools/framework/tests/t.cpp", "tools/framework/tests/fixture.h", True),
        ("views/chart/chart.cpp", "tools/form/form_items.h", True),
        ("views/chart/chart.cpp", "files/file_io.h", False),
        ("files/file_io.cpp", "views/chart/chart.h", False),
        ("shell/main.cpp", "views/chart/chart.h", True),
        ("cli/mvnpack.cpp", "runtime/application_file.h", True),
        ("cli/mvnpack.cpp", "shell/command_line.h", False),
        ("ctlset/clock.c", "platform/user/window.h", False),
        ("install/main.cpp", "platform/user/dialog.h", True),
        ("install/main.cpp", "core/value.h", False),
        ("newfolder/a.cpp", "core/value.h", False),
    ]

    def test_cases(self):
        for source, target, allowed in self.CASES:
            with self.subTest(source=source, target=target):
                fault = check_layers.include_fault(source, target)
                self.assertEqual(fault is None, allowed, fault)

    def test_qt_headers_stay_in_platform(self):
        for source, allowed in [("platform/gdi/dc.cpp", True),
                                ("platform/gdi/dc_qt.h", True),
                                ("platform/tests/gdi_draw_test.cpp", True),
                                ("platform/gdi/dc.h", False),
                                ("core/value.cpp", False),
                                ("shell/main.cpp", False)]:
            with self.subTest(source=source):
                self.assertEqual(check_layers.qt_fault(source) is None, allowed)


class TreeCheck(unittest.TestCase):
    """A small tree laid out like the project's."""

    def make_tree(self, files):
        root = Path(tempfile.mkdtemp())
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", str(root)]))
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, str(HERE / "check_layers.py"), str(root)],
                              capture_output=True, text=True)

    BASE = {
        "platform/user/window.h": "#pragma once\n",
        "runtime/reporting.h": '#pragma once\n#include "platform/user/window.h"\n',
        "core/value.cpp": '#include <vector>\n#include "runtime/reporting.h"\n#include "gtest/gtest.h"\n',
        "tests/run_program_test.py": "",
    }

    def test_layered_tree_passes(self):
        result = self.run_check(self.make_tree(self.BASE))
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_upward_include_fails_and_names_the_line(self):
        files = dict(self.BASE)
        files["runtime/reporting.cpp"] = '#include "runtime/reporting.h"\n\n#include "core/value.h"\n'
        result = self.run_check(self.make_tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("runtime/reporting.cpp:3: core/value.h: runtime/ may not include core/",
                      result.stdout)

    def test_qt_include_outside_platform_fails(self):
        files = dict(self.BASE)
        files["core/draw.cpp"] = "#include <QPainter>\n"
        result = self.run_check(self.make_tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("core/draw.cpp:1: QPainter: only platform/ includes Qt headers", result.stdout)

    def test_the_project_itself_passes(self):
        result = self.run_check(HERE.parent)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
