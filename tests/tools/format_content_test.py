#!/usr/bin/env python3
"""Tests of tools/format_content.py: the layout, that meaning and digits survive, and the
command's check mode, in-place mode and refusals. Run: python3 tests/tools/format_content_test.py"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "format_content.py")
sys.path.insert(0, os.path.dirname(TOOL))
import format_content  # noqa: E402


class Layout(unittest.TestCase):
    def test_cases(self):
        long_name = "x" * 90
        cases = [
            ("short number lists stay on one line",
             '{"position": [\n 0.0,\n 1.50,\n -2\n]}',
             '{"position": [0.0, 1.50, -2]}\n'),
            ("numbers keep the digits they were written with",
             '{"a": 1e-3, "b": 0.50, "c": 10, "d": -0.0}',
             '{"a": 1e-3, "b": 0.50, "c": 10, "d": -0.0}\n'),
            ("the tree of objects gets a line a part, small components one each",
             '{"objects": [{"name": "A", "components": [{"class": "Probe", "speed": 2}], "children": []}]}',
             '{\n  "objects": [\n    {\n      "name": "A",\n      "components": [{"class": "Probe", "speed": 2}],\n'
             '      "children": []\n    }\n  ]\n}\n'),
            ("what does not fit in 100 columns is spread over lines",
             '{"names": ["%s", "b"]}' % long_name,
             '{\n  "names": [\n    "%s",\n    "b"\n  ]\n}\n' % long_name),
            ("key order as written, strings with JSON's escapes only where needed",
             '{"z": "caf\\u00e9 \\"ok\\"", "a": [true, null]}',
             '{"z": "café \\"ok\\"", "a": [true, null]}\n'),
            ("empty containers", '{"a": [], "b": {}}', '{"a": [], "b": {}}\n'),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                formatted = format_content.format_file_text(text)
                self.assertEqual(formatted, expected)
                self.assertEqual(format_content.format_file_text(formatted), formatted, "formatting twice changes it")
                self.assertEqual(json.loads(formatted), json.loads(text))

    def test_refusals(self):
        cases = [
            ("a key twice", '{"name": "A", "name": "B"}', 'the key "name" is there twice'),
            ("not JSON", '{"name": ', "Expecting value"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                with self.assertRaises(ValueError) as raised:
                    format_content.format_file_text(text)
                self.assertIn(message, str(raised.exception))


class Command(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        os.makedirs(os.path.join(root, "scenes"))
        os.makedirs(os.path.join(root, "broken"))
        self.files = {
            "scenes/Tidy.json": '{\n  "objects": []\n}\n',
            "scenes/Messy.json": '{"objects": [], "scale": [\n1,\n2,\n3]}',
            "broken/Torn.json": '{"name": "Torn", "children": [',
        }
        for name, text in self.files.items():
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, *args):
        return subprocess.run([sys.executable, TOOL, *args, self.folder.name], capture_output=True, text=True)

    def read(self, name):
        with open(os.path.join(self.folder.name, name), encoding="utf-8") as f:
            return f.read()

    def test_check_lists_and_changes_nothing_then_in_place_formats(self):
        with open(os.path.join(self.folder.name, "broken", ".formatignore"), "w") as f:
            f.write("# broken on purpose\nTorn.json\n")
        checked = self.run_tool("--check")
        self.assertEqual(checked.returncode, 1)
        self.assertIn("scenes/Messy.json: not formatted", checked.stdout)
        self.assertNotIn("Tidy", checked.stdout)
        self.assertNotIn("Torn", checked.stdout + checked.stderr, "an ignored file is left out")
        self.assertEqual(self.read("scenes/Messy.json"), self.files["scenes/Messy.json"])

        formatted = self.run_tool()
        self.assertEqual(formatted.returncode, 0, formatted.stderr)
        self.assertEqual(self.read("scenes/Messy.json"), '{\n  "objects": [],\n  "scale": [1, 2, 3]\n}\n')
        self.assertEqual(self.read("broken/Torn.json"), self.files["broken/Torn.json"])
        self.assertEqual(self.run_tool("--check").returncode, 0)

    def test_a_broken_file_is_named_and_fails_the_check(self):
        checked = self.run_tool("--check")
        self.assertEqual(checked.returncode, 1)
        self.assertIn("broken/Torn.json: ", checked.stderr)
        formatted = self.run_tool()
        self.assertEqual(formatted.returncode, 1, "a file that cannot be formatted is a failure")
        self.assertEqual(self.read("broken/Torn.json"), self.files["broken/Torn.json"])


if __name__ == "__main__":
    unittest.main()
