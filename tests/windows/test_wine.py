"""kvdemo.exe and kelvarin.exe, built for Windows, run under Wine in a tmux
pane and held against the native programs: the screen at every key wait of
a whole run cell for cell, the printed order form byte for byte, the
endings and their statuses, and the loan program's tables digit for digit.

    KVDEMO_WINDOWS_BUILD=build-windows KVDEMO_NATIVE_BUILD=build \\
    WINEPREFIX=... python3 tests/windows/test_wine.py

(tools/test-platform windows builds both and runs this, in a Wine prefix of
its own.) Under Wine a process's Windows exit status reaches Linux as its
low byte: STATUS_CONTROL_C_EXIT (0xC000013A) after Ctrl+C is 58 (0x3A).
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_console import Pane, differences, wine_launcher  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WINDOWS = os.path.abspath(os.environ.get("KVDEMO_WINDOWS_BUILD", os.path.join(ROOT, "build-windows")))
NATIVE = os.path.abspath(os.environ.get("KVDEMO_NATIVE_BUILD", os.path.join(ROOT, "build")))
SCREENSHOT = os.path.join(NATIVE, "tools", "kvdemo_screenshot")
WINE = wine_launcher()
CONTROL_C_EXIT_LOW_BYTE = 0xC000013A & 0xFF
# The four tables of the demonstration, and other loans of the loan program.
DEMONSTRATION_TABLES = [
    "--balance 845 --rate .2184 --payment 24 --start 8 --year 1994",
    "--balance 845 --rate .2184 --payment 48 --start 8 --year 1994",
    "--balance 845 --rate .18 --falling --start 8 --year 1994",
    "--balance 845 --rate .18 --payment 30 --start 8 --year 1994",
]
OTHER_LOANS = [
    "--balance 1000 --rate .12 --payment 10 --start 8 --year 1994",  # not paid off in 50 years
    "--balance 250000 --rate .0725 --payment 1705.44 --start 1 --year 2024",
    "--balance 18500.75 --rate .069 --payment 365.5 --start 12 --year 2099",
    "--balance 3000 --rate .2499 --falling --start 3 --year 1900",
    "--balance .01 --rate .01 --payment .01 --start 6 --year 2000",
]


def environment():
    return {"WINEPREFIX": os.environ["WINEPREFIX"], "WINEDEBUG": "-all", "TERM": "xterm-256color"}


def native_run(keys, settings):
    with tempfile.TemporaryDirectory(prefix="kvdemo-native-") as folder:
        if settings is not None:
            with open(os.path.join(folder, "CLRVALUE"), "wb") as file:
                file.write(settings)
        output = os.path.join(folder, "cells.json")
        subprocess.run([SCREENSHOT, "--cells", output, *keys], cwd=folder, check=True)
        with open(output) as file:
            run = json.load(file)
    run["waits"] = [[tuple(cell) for cell in screen] for screen in run["waits"]]
    if run["end"] is not None:
        run["end"] = [tuple(cell) for cell in run["end"]]
    run["printed"] = bytes(run["printed"])
    return run


def screen_lines(screen):
    return ["".join(cell[0] for cell in screen[row * 80:(row + 1) * 80]).rstrip() for row in range(25)]


def labels(answer):
    result = subprocess.run([SCREENSHOT, "--waits", answer], check=True, capture_output=True, text=True)
    return result.stdout.splitlines()


class WineConsoleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(ROOT, "CLRVALUE"), "rb") as file:
            cls.sample = file.read()

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kvdemo-wine-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def start(self, program, arguments="", settings=True):
        if settings:
            with open(os.path.join(self.folder, "CLRVALUE"), "wb") as file:
                file.write(self.sample)
        command = f"{WINE} {os.path.join(WINDOWS, program)} {arguments} 2>stderr"
        pane = Pane(self._testMethodName, self.folder, command, environment())
        self.addCleanup(pane.close)
        return pane

    def assertShows(self, pane, native_screen, what):
        diff = pane.wait_for(native_screen)
        if diff:
            self.fail(f"{what}: Wine's console differs from the native program:\n" + "\n".join(diff) +
                      "\n" + pane.text())

    def assertShowsAtTheEnd(self, pane, native_screen, what):
        """The last screen after the program's end: the line end below the
        picture has moved it up by one row in a window of 25 rows."""
        self.assertShows(pane, native_screen[80:] + [(" ", "#AAAAAA", "#000000", False)] * 80, what)

    def standard_error(self):
        with open(os.path.join(self.folder, "stderr"), encoding="utf-8", errors="replace") as file:
            return file.read().replace("\r\n", "\n")

    def test_whole_run_screen_for_screen_with_the_order_form_printed(self):
        waits = labels("Y")
        keys = ["Y" if label == "order question" else "x" for label in waits]
        native = native_run(keys, self.sample)
        self.assertTrue(native["ended"])
        self.assertEqual(len(native["waits"]), len(keys))
        pane = self.start("kvdemo.exe", "--printer ./form.txt")
        for number, (label, key) in enumerate(zip(waits, keys), start=1):
            self.assertShows(pane, native["waits"][number - 1], f"key wait {number} ({label})")
            pane.press_literal(key)
        self.assertEqual(pane.wait_for_status(), 0)
        self.assertShowsAtTheEnd(pane, native["end"], "the end")
        with open(os.path.join(self.folder, "form.txt"), "rb") as file:
            self.assertEqual(file.read(), native["printed"])
        self.assertEqual(self.standard_error(), "")

    def test_escape_at_page_one_ends_with_status_0(self):
        native = native_run(["x", "\x1b"], self.sample)
        pane = self.start("kvdemo.exe")
        self.assertShows(pane, native["waits"][0], "the title screen")
        pane.press("x")
        self.assertShows(pane, native["waits"][1], "page 1")
        pane.press("Escape")
        self.assertEqual(pane.wait_for_status(), 0)
        self.assertShowsAtTheEnd(pane, native["end"], "the end after ESC")

    def test_ctrl_c_at_a_page_restores_the_console(self):
        native = native_run(["x", "x"], self.sample)
        pane = self.start("kvdemo.exe")
        self.assertShows(pane, native["waits"][0], "the title screen")
        pane.press("x")
        self.assertShows(pane, native["waits"][1], "page 1")
        pane.press("C-c")
        self.assertEqual(pane.wait_for_status(), CONTROL_C_EXIT_LOW_BYTE)
        # The last screen stays (moved up by the line end below it), the
        # cursor shown at the start of the line below the picture.
        column, row, shown = pane.cursor()
        self.assertEqual((column, shown), (0, True))
        self.assertEqual(row, 24)
        self.assertShowsAtTheEnd(pane, native["waits"][1], "the last screen after Ctrl+C")

    def test_missing_settings_file_reports_the_error_status_1(self):
        native = native_run(["x"], None)
        report = [line for line in screen_lines(native["waits"][0]) if line]
        self.assertEqual(len(report), 2)
        pane = self.start("kvdemo.exe", settings=False)
        self.assertTrue(pane.wait_until(lambda: [line for line in pane.lines() if line] == report),
                        f"the error report: {pane.text()}")
        time.sleep(1)  # keys typed while the report appears are dropped with it
        pane.press("x")
        self.assertEqual(pane.wait_for_status(), 1)
        cause = self.standard_error().strip()
        # Every place looked in: the current folder, %APPDATA%\kvdemo, the program's folder.
        self.assertRegex(cause, r"^kvdemo: CLRVALUE: no such file in the current directory \([A-Z]:\\.+\), "
                                r"[A-Z]:\\.+\\kvdemo or [A-Z]:\\.+; try --settings FILE$")

    def test_settings_found_in_appdata(self):
        # No CLRVALUE in the current folder: %APPDATA%\kvdemo\CLRVALUE is read.
        appdata = subprocess.run([WINE, "cmd", "/c", "echo %APPDATA%"], capture_output=True, text=True,
                                 env={**os.environ, **environment()}).stdout.strip()
        unix = subprocess.run([WINE, "winepath", "-u", appdata], capture_output=True, text=True,
                              env={**os.environ, **environment()}).stdout.strip()
        self.assertTrue(unix, f"no Unix path for {appdata!r}")
        os.makedirs(os.path.join(unix, "kvdemo"), exist_ok=True)
        settings = os.path.join(unix, "kvdemo", "CLRVALUE")
        with open(settings, "wb") as file:
            file.write(self.sample)
        self.addCleanup(os.remove, settings)
        native = native_run(["x"], self.sample)
        pane = self.start("kvdemo.exe", settings=False)
        self.assertShows(pane, native["waits"][0], "the title screen")

    def test_the_zip_holds_the_programs_and_finds_its_sample_beside_them(self):
        zips = glob.glob(os.path.join(WINDOWS, "kvdemo-*-windows-x86_64.zip"))
        self.assertEqual(len(zips), 1, "no zip (cpack -G ZIP)")
        unpacked = os.path.join(self.folder, "unpacked")
        with zipfile.ZipFile(zips[0]) as archive:
            names = sorted(os.path.basename(name) for name in archive.namelist())
            self.assertEqual(names, ["CLRVALUE", "README.txt", "kelvarin.exe", "kvdemo.exe"])
            archive.extractall(unpacked)
        top = os.path.join(unpacked, os.path.splitext(os.path.basename(zips[0]))[0])
        with open(os.path.join(top, "CLRVALUE"), "rb") as file:
            self.assertEqual(file.read(), self.sample)
        # Run from a folder without CLRVALUE: the one beside the program is read.
        native = native_run(["x"], self.sample)
        command = f"{WINE} {os.path.join(top, 'kvdemo.exe')} 2>stderr"
        pane = Pane(self._testMethodName, self.folder, command, environment())
        self.addCleanup(pane.close)
        self.assertShows(pane, native["waits"][0], "the title screen")

    def schedule(self, runner, arguments):
        result = subprocess.run(runner + ["schedule", *arguments.split()], capture_output=True,
                                env={**os.environ, **environment()})
        return result.returncode, result.stdout, result.stderr.replace(b"\r\n", b"\n")

    def test_schedules_equal_the_native_ones_digit_for_digit(self):
        for arguments in DEMONSTRATION_TABLES + OTHER_LOANS:
            for output_format in ("", " --format csv"):
                with self.subTest(arguments=arguments + output_format):
                    native = self.schedule([os.path.join(NATIVE, "kelvarin")], arguments + output_format)
                    wine = self.schedule([WINE, os.path.join(WINDOWS, "kelvarin.exe")], arguments + output_format)
                    self.assertEqual(native[0], 0)
                    self.assertGreater(len(native[1]), 100)
                    self.assertEqual(wine, native)


if __name__ == "__main__":
    unittest.main(verbosity=2)
