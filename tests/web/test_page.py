"""The demonstration in the browser: the built site in headless Chromium,
held cell for cell against the native program at every key wait.

    KVDEMO_SITE=build-web/site KVDEMO_SCREENSHOT=build/tools/kvdemo_screenshot \\
        python3 tests/web/test_page.py

(tools/test-web builds both and runs this.)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import page_browser  # noqa: E402
from page_browser import Browser, differences, native_run, screen_text  # noqa: E402

SITE = os.path.abspath(os.environ.get("KVDEMO_SITE", ""))
SCREENSHOT = os.path.abspath(os.environ.get("KVDEMO_SCREENSHOT", ""))
KELVARIN = os.path.abspath(os.environ.get("KVDEMO_KELVARIN", ""))


# A fault of the program in the page, for the test: the page's present,
# which the program calls, fails at its second call as a trap would, once.
FAULT_AT_PAGE_1 = """
Object.defineProperty(window, 'createKvdemo', {
  configurable: true,
  get() { return this.kvdemoFactory; },
  set(factory) {
    this.kvdemoFactory = (options) => factory(options).then((module) => {
      let presents = 0;
      let page = null;
      Object.defineProperty(module, 'page', {
        get() { return page; },
        set(value) {
          page = value;
          const present = value.present;
          value.present = function (cells) {
            if (++presents === 2 && !window.kvdemoFaulted) {
              window.kvdemoFaulted = true;
              throw new WebAssembly.RuntimeError('unreachable executed');
            }
            return present.call(this, cells);
          };
        },
      });
      return module;
    });
  },
});
"""


def setUpModule():
    if not (os.path.isfile(os.path.join(SITE, "index.html")) and os.access(SCREENSHOT, os.X_OK)
            and os.access(KELVARIN, os.X_OK)):
        raise RuntimeError("set KVDEMO_SITE to the built site, KVDEMO_SCREENSHOT to kvdemo_screenshot and"
                           " KVDEMO_KELVARIN to kelvarin")


class SiteTest(unittest.TestCase):
    """The site served, its sample settings, the labels of a whole run's
    key waits, and the screen held against the native program's."""

    # One browser for the tests of a class (reset before each): a desktop's
    # or a phone's.
    phone = False

    @classmethod
    def setUpClass(cls):
        cls.serving = page_browser.serve(SITE)
        cls.address = cls.serving.__enter__()
        with open(os.path.join(SITE, "CLRVALUE"), "rb") as file:
            cls.sample = file.read()
        cls.labels = page_browser.plan(SCREENSHOT, "Y")
        cls.browser = Browser.phone() if cls.phone else Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.serving.__exit__(None, None, None)

    def setUp(self):
        self.browser.reset()

    def assertShows(self, native_screen, what):
        shown = self.browser.cells()
        self.assertEqual(len(shown), 2000)
        diff = differences(shown, native_screen)
        if diff:
            self.fail(f"{what}: the page differs from the program:\n" + "\n".join(diff))


class PageTest(SiteTest):
    def setUp(self):
        super().setUp()
        self.browser.open(self.address)

    def keys_to(self, label, key="x"):
        """Keys that turn every wait before `label` with x, and `label` with `key`."""
        return ["x"] * self.labels.index(label) + [key]

    def run_keys(self, keys, native, run=1):
        """Presses these keys, one at each key wait of run `run`, and holds
        every wait's screen against the native program's."""
        for number, key in enumerate(keys, start=1):
            self.browser.wait_for_key_wait(number, run)
            label = self.labels[number - 1] if number <= len(self.labels) else f"wait {number}"
            self.assertShows(native["waits"][number - 1], f"key wait {number} ({label})")
            self.browser.press(key)

    def test_whole_run_cell_for_cell_with_the_order_form_printed(self):
        keys = ["Y" if label == "order question" else "x" for label in self.labels]
        native = native_run(SCREENSHOT, self.sample, keys)
        self.assertTrue(native["ended"])
        self.assertEqual(len(native["waits"]), len(keys))
        # The print dialog: what it would print when the page opens it (a
        # headless browser's own print never ends, and the PDF of the page is
        # taken below).
        self.browser.driver.execute_script(
            "window.print = () => { window.printedText = document.getElementById('print-copy').textContent; };")
        self.run_keys(keys, native)
        self.browser.wait_for_end()
        self.assertShows(native["end"], "the end")
        self.assertTrue(self.browser.element("run-again").is_displayed())

        # The form's exact bytes as the download, and the same text to print.
        form = self.browser.downloaded("order-form.txt")
        self.assertEqual(form, native["printed"])
        lines = form.split(b"\r\n")
        self.assertEqual((len(lines), lines[-2], lines[-1]), (21, b"\x0c", b""))
        printed = self.browser.wait_until("the print dialog", lambda: self.browser.driver.execute_script(
            "return window.printedText;"))
        # The print: the form's 20 lines on one sheet, the form feed that
        # ends the sheet as its end.
        self.assertEqual(printed, form.decode("latin-1").replace("\r\n", "\n").replace("\n\x0c\n", "\n"))
        self.assertEqual(len(printed.splitlines()), 19)
        self.assertEqual(self.browser.printed_sheets(), 1)
        self.assertEqual(self.browser.console_errors(), [])

    def test_escape_at_the_end_of_page_1_ends_the_run(self):
        keys = self.keys_to("page 1", "ESC")
        native = native_run(SCREENSHOT, self.sample, keys)
        self.assertTrue(native["ended"])
        self.run_keys(keys, native)
        self.browser.wait_for_end()
        self.assertShows(native["end"], "the end after ESC")
        self.assertEqual(self.browser.state(), ["ended", 1, len(keys)])
        self.assertTrue(self.browser.element("run-again").is_displayed())

    def test_an_arrow_key_at_a_pause_goes_on(self):
        keys = self.keys_to("page 1", "DOWN")
        native = native_run(SCREENSHOT, self.sample, keys)
        # The program goes on to the next wait, where its keys run out.
        self.assertFalse(native["ended"])
        self.run_keys(keys, native)
        self.browser.wait_for_key_wait(len(keys) + 1)
        self.assertShows(native["waits"][len(keys)], f"the wait after the arrow key ({self.labels[len(keys)]})")

    def test_run_again_starts_over(self):
        keys = self.keys_to("page 1", "ESC")
        native = native_run(SCREENSHOT, self.sample, keys)
        self.run_keys(keys, native)
        self.browser.wait_for_end()
        self.browser.element("run-again").click()
        # A fresh run: the title screen and the first page again, the same as
        # the program's, with the keyboard back on the screen.
        self.run_keys(keys, native, run=2)
        self.browser.wait_for_end(run=2)
        self.assertShows(native["end"], "the end of the second run")

    def test_a_bad_settings_file_shows_the_programs_report(self):
        cases = [
            ("too few values", b"7, 7, 7\r\n", "Input past end of file"),
            ("a colour out of range", self.sample.replace(b"15, 14, 15, 11", b"15, 99, 15, 11"),
             "Illegal function call"),
            ("a value beyond 16 bits", b"40000" + self.sample[1:], "Overflow"),
        ]
        for number, (name, settings, message) in enumerate(cases):
            # The page's first run, then two for each file: chosen, and run again.
            run = 2 + 2 * number
            with self.subTest(name):
                native = native_run(SCREENSHOT, settings, ["x"])
                self.assertTrue(native["ended"])
                report = screen_text(native["waits"][0])
                self.assertTrue(any(line.startswith(message + " in module KVDEMO   at address ") for line in report),
                                report)
                path = os.path.join(self.browser.scratch, f"settings-{number}.txt")
                with open(path, "wb") as file:
                    file.write(settings)
                # Chosen while the page waits: at the title screen, then at
                # the report of the file before.
                self.browser.wait_until("a key wait", lambda: self.browser.state()[0] == "waiting")
                self.browser.choose_settings_file(path)
                self.browser.wait_for_key_wait(1, run)
                self.assertShows(native["waits"][0], f"the report of {name}")
                # The report's key ends the run; the screen stays, and the
                # browser's console names the cause.
                self.browser.press("x")
                self.browser.wait_for_end(run)
                self.assertShows(native["end"], f"the end after the report of {name}")
                errors = self.browser.console_errors()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn('"kvdemo: ', errors[0])
                self.assertTrue(self.browser.element("run-again").is_displayed())
                # Run again reads the same file again.
                self.browser.element("run-again").click()
                self.browser.wait_for_key_wait(1, run + 1)
                self.assertShows(native["waits"][0], f"the report of {name} once more")

    def test_a_settings_file_of_any_size_reads_as_it_comes(self):
        # 24 good values and then megabytes more; one field of megabytes.
        cases = [
            ("24 good values, then 8 MB more", self.sample + b"7, " * ((8 << 20) // 3)),
            ("one field of 7 MB", b"1" * (7 << 20)),
        ]
        for number, (name, settings) in enumerate(cases):
            run = 2 + number
            with self.subTest(name):
                native = native_run(SCREENSHOT, settings, ["ESC"])
                path = os.path.join(self.browser.scratch, f"large-{number}.txt")
                with open(path, "wb") as file:
                    file.write(settings)
                self.browser.wait_until("a key wait", lambda: self.browser.state()[0] == "waiting")
                self.browser.choose_settings_file(path)
                self.browser.wait_for_key_wait(1, run)
                self.assertShows(native["waits"][0], f"the first screen with {name}")
        self.assertEqual(self.browser.console_errors(), [])

    def test_a_site_whose_settings_file_is_large_starts(self):
        settings = self.sample + b"7, " * ((6 << 20) // 3)
        native = native_run(SCREENSHOT, settings, ["x"])
        with tempfile.TemporaryDirectory(prefix="kvdemo-site-") as site:
            for name in os.listdir(SITE):
                if name != "CLRVALUE":
                    shutil.copy(os.path.join(SITE, name), site)
            with open(os.path.join(site, "CLRVALUE"), "wb") as file:
                file.write(settings)
            with page_browser.serve(site) as address:
                self.browser.open(address)
                self.browser.wait_for_key_wait(1)
                self.assertShows(native["waits"][0], "the title screen")

    def test_a_program_that_fails_says_so_and_offers_run_again(self):
        # The program fails at its second screen (page 1): the page's
        # present, called from inside the program, fails as a trap would.
        self.browser.inject(FAULT_AT_PAGE_1)
        self.browser.open(self.address)
        native = native_run(SCREENSHOT, self.sample, ["x", "x"])
        self.browser.wait_for_key_wait(1)
        self.browser.press("x")
        self.browser.wait_until("the failed state", lambda: self.browser.state()[0] == "failed")
        cause = self.browser.element("cause-line")
        self.assertTrue(cause.is_displayed())
        self.assertIn("The program stopped", cause.text)
        again = self.browser.element("run-again")
        self.assertTrue(again.is_displayed())
        self.assertEqual(self.browser.driver.execute_script("return document.activeElement.id"), "run-again")
        # Run again loads the program afresh; it runs as ever.
        again.click()
        self.browser.wait_for_key_wait(1, run=2)
        self.browser.press("x")
        self.browser.wait_for_key_wait(2, run=2)
        self.assertShows(native["waits"][1], "page 1 in the new run")
        self.assertFalse(cause.is_displayed())

    def test_a_site_without_its_settings_file_shows_file_not_found(self):
        native = native_run(SCREENSHOT, None, ["x"])
        self.assertTrue(any(line.startswith("File not found in module KVDEMO")
                            for line in screen_text(native["waits"][0])))
        with tempfile.TemporaryDirectory(prefix="kvdemo-site-") as site:
            for name in os.listdir(SITE):
                if name != "CLRVALUE":
                    shutil.copy(os.path.join(SITE, name), site)
            with page_browser.serve(site) as address:
                self.browser.open(address)
                self.browser.wait_for_key_wait(1)
                self.assertShows(native["waits"][0], "the report of the missing file")
                self.browser.press("x")
                self.browser.wait_for_end()
                self.assertShows(native["end"], "the end after the report")

    def test_a_site_whose_program_does_not_load_says_so(self):
        with tempfile.TemporaryDirectory(prefix="kvdemo-site-") as site:
            for name in os.listdir(SITE):
                if not name.endswith(".wasm"):
                    shutil.copy(os.path.join(SITE, name), site)
            with page_browser.serve(site) as address:
                self.browser.open(address)
                self.browser.wait_until("the failed state", lambda: self.browser.state()[0] == "failed")
                failure = self.browser.element("load-failure")
                self.assertTrue(failure.is_displayed())
                self.assertIn("The demonstration could not start", failure.text)
                self.assertEqual(self.browser.state()[1], 0, "a run started without its program")

    def test_the_screen_takes_the_keyboard_and_shows_when_it_lost_it(self):
        browser = self.browser
        browser.wait_for_key_wait(1)
        self.assertEqual(browser.driver.execute_script("return document.activeElement.id"), "screen")
        hint = browser.element("focus-hint")
        # The browser's window may take the keyboard a moment after the page.
        browser.wait_until("no hint while the screen has the keyboard", lambda: not hint.is_displayed(), timeout=5)
        browser.driver.execute_script("document.getElementById('screen').blur();")
        browser.wait_until("the hint", hint.is_displayed)
        # A key meanwhile goes nowhere; a click on the screen gives it back.
        browser.press("x")
        time.sleep(0.2)
        self.assertEqual(browser.state(), ["waiting", 1, 1])
        browser.element("screen").click()
        browser.wait_until("the hint gone", lambda: not hint.is_displayed())
        browser.press("x")
        browser.wait_for_key_wait(2)

    def test_a_tap_is_enter_and_the_escape_button_is_escape(self):
        self.assertEqual(self.labels.index("page 1"), 1)
        native = native_run(SCREENSHOT, self.sample, ["ENTER", "ESC"])
        driver = self.browser.driver
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.browser.wait_for_key_wait(1)
        centre = driver.execute_script("const r = document.getElementById('screen').getBoundingClientRect();"
                                       "return [r.left + r.width / 2, r.top + r.height / 2];")
        driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                               {"type": "touchStart", "touchPoints": [{"x": centre[0], "y": centre[1]}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.browser.wait_for_key_wait(2)
        self.assertShows(native["waits"][1], "page 1 after a tap")
        escape = self.browser.driver.find_element(page_browser.By.CSS_SELECTOR, '#key-bar [data-key="Escape"]')
        self.assertTrue(escape.is_displayed())
        escape.click()
        self.browser.wait_for_end()
        self.assertShows(native["end"], "the end after the ESC button")

    def test_blinking_cells_blink(self):
        keys = self.keys_to("page 3")
        native = native_run(SCREENSHOT, self.sample, keys)
        wanted = native["waits"][len(keys) - 1]
        blinking = [i for i, cell in enumerate(wanted) if cell[3] and cell[0] != " "]
        self.assertTrue(blinking, "page 3 has a blinking star line")
        steady = [i for i, cell in enumerate(wanted) if not cell[3]]
        self.run_keys(keys[:-1], native)
        self.browser.wait_for_key_wait(len(keys))
        self.assertShows(wanted, "page 3")
        # Both phases show within a second and a half: the blinking cells
        # hidden (their colour transparent), then shown; the others stay.
        seen = set()
        end = time.monotonic() + 1.5
        while time.monotonic() < end and len(seen) < 2:
            cells = self.browser.driver.execute_script(page_browser.READ_CELLS)
            seen.add(tuple(cells[i][1] for i in blinking))
            self.assertTrue(all(cells[i][1] == wanted[i][1] for i in steady))
            time.sleep(0.05)
        self.assertEqual(seen, {tuple("transparent" for _ in blinking), tuple(wanted[i][1] for i in blinking)})

    def test_the_text_is_real_text(self):
        native = native_run(SCREENSHOT, self.sample, ["x"])
        self.browser.wait_for_key_wait(1)
        rows = screen_text(native["waits"][0])
        selected = self.browser.driver.execute_script(
            "const range = document.createRange();"
            "range.selectNodeContents(document.getElementById('screen'));"
            "getSelection().removeAllRanges(); getSelection().addRange(range);"
            "return getSelection().toString();")
        self.assertEqual(selected.rstrip("\n").split("\n"), rows)
        # What a screen reader reads: the accessibility tree holds the
        # screen's text.
        tree = self.browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        names = [node.get("name", {}).get("value", "") for node in tree["nodes"]]
        title = next(row.strip() for row in rows if "Kelvarinomics" in row)
        self.assertTrue(any(title in name for name in names), title)

    def test_fullscreen_and_back_with_the_screen_keeping_the_keyboard(self):
        browser = self.browser
        browser.wait_for_key_wait(1)
        button = browser.element("full-screen")
        button.click()
        browser.wait_until("fullscreen", lambda: browser.driver.execute_script(
            "return document.fullscreenElement === document.documentElement;"))
        self.assertEqual(button.text, "Leave fullscreen")
        # The screen has the keyboard still.
        browser.press("x")
        browser.wait_for_key_wait(2)
        button.click()
        browser.wait_until("fullscreen left", lambda: browser.driver.execute_script(
            "return document.fullscreenElement === null;"))
        self.assertEqual(button.text, "Fullscreen")

    def test_the_screen_fits_the_window_in_proportion(self):
        for width, height in [(1000, 700), (700, 1000), (1600, 500), (800, 600), (600, 1000)]:
            with self.subTest(f"{width} x {height}"):
                self.browser.driver.set_window_size(width, height)
                box = self.browser.wait_until("the screen fitted", lambda: self.browser.driver.execute_script(
                    "const r = document.getElementById('screen').getBoundingClientRect();"
                    "const m = document.getElementById('main').getBoundingClientRect();"
                    "return r.width > 0 && r.right <= innerWidth && r.bottom <= innerHeight"
                    " && (r.right >= innerWidth - 20 || r.bottom >= innerHeight - 80)"
                    " ? [r.width, r.height, r.left, innerWidth - r.right, m.top, innerHeight - m.bottom] : null;"))
                self.assertAlmostEqual(box[0] / box[1], 80 / (25 * 2), delta=0.01)
                # Centred both ways: the screen across, the page's block of
                # screen, lines and buttons up and down.
                self.assertAlmostEqual(box[2], box[3], delta=1)
                self.assertAlmostEqual(box[4], box[5], delta=1)


    def test_the_reading_copy_reads_page_1_panel_by_panel(self):
        keys = self.keys_to("page 1")
        native = native_run(SCREENSHOT, self.sample, keys)
        page_1 = screen_text(native["waits"][1])
        # The panels' text: rows 6 to 17, from column 11 and column 42.
        left = [row[10:37].strip() for row in page_1[5:17] if row[10:37].strip()]
        right = [row[41:68].strip() for row in page_1[5:17] if row[41:68].strip()]
        self.assertTrue(left and right)
        self.browser.wait_for_key_wait(1)
        self.browser.press("x")
        self.browser.wait_for_key_wait(2)
        reading = self.browser.wait_until("the reading copy of page 1", lambda: (lambda text: text if right[-1] in text
                                          else None)(self.browser.driver.execute_script(
                                              "return document.getElementById('reading').innerText;")))
        places = [reading.index(line) for line in left + right]
        self.assertEqual(places, sorted(places), reading)
        self.assertLess(reading.index("Instructions"), places[0])
        self.assertTrue(reading.rstrip().endswith("Press any key to go on."), reading)
        self.assertEqual(self.browser.element("reading").get_attribute("aria-live"), "polite")

    def test_with_reduced_motion_blinking_cells_stay_shown(self):
        self.browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        keys = self.keys_to("page 3")
        native = native_run(SCREENSHOT, self.sample, keys)
        for number in range(1, len(keys)):
            self.browser.wait_for_key_wait(number)
            self.browser.press("x")
        self.browser.wait_for_key_wait(len(keys))
        wanted = native["waits"][len(keys) - 1]
        self.assertTrue(any(cell[3] and cell[0] != " " for cell in wanted))
        end = time.monotonic() + 1.5
        while time.monotonic() < end:
            shown = self.browser.driver.execute_script(page_browser.READ_CELLS)
            diff = differences([tuple(cell) for cell in shown], wanted)
            self.assertEqual(diff, [], "a blinking cell hid")
            time.sleep(0.05)

    def test_a_table_page_prints_its_25_rows_on_one_sheet(self):
        keys = self.keys_to("table 1 page 1")
        native = native_run(SCREENSHOT, self.sample, keys)
        for number in range(1, len(keys)):
            self.browser.wait_for_key_wait(number)
            self.browser.press("x")
        self.browser.wait_for_key_wait(len(keys))
        rows = [row.rstrip() for row in screen_text(native["waits"][len(keys) - 1])]
        self.assertEqual(self.browser.print_copy().split("\n")[:25], rows)
        self.assertEqual(self.browser.printed_sheets(), 1)

    def test_save_as_text_gives_the_whole_table_while_it_is_shown_then_the_screen(self):
        # The native table's lines, from its pages on the screen: page 1 from
        # its heading block, every later page after its column headings, each
        # without its prompt.
        first = self.labels.index("table 1 page 1")
        after = self.labels.index("table 1 close") + 1
        native = native_run(SCREENSHOT, self.sample, ["x"] * (after + 1))
        table = []
        for number in range(first, after):
            rows = [row.rstrip() for row in screen_text(native["waits"][number])]
            table += [row for row in rows[0 if number == first else 2:]
                      if row and not row.startswith("To continue")]
        self.assertGreater(after - first, 2)
        self.assertTrue(table[-1].startswith("Total  Interest ="))
        # At a middle page of the table: every line of it, in order.
        middle = first + 1
        for number in range(1, middle + 1):
            self.browser.wait_for_key_wait(number)
            self.browser.press("x")
        self.browser.wait_for_key_wait(middle + 1)
        self.assertShows(native["waits"][middle], "table 1 page 2")
        self.browser.element("save-text").click()
        saved = self.browser.downloaded("table.txt").decode("utf-8").split("\n")
        self.assertEqual(saved[-1], "")
        self.assertEqual([line.rstrip() for line in saved[:-1] if line.strip()], table)
        self.assertEqual(saved[0], " " * 27 + "Loan Amortization Table")
        # Copy as text: the same text on the clipboard.
        driver = self.browser.driver
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.address.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.element("copy-text").click()
        copied = driver.execute_async_script(
            "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('failed: ' + e));")
        self.assertEqual(copied, "\n".join(saved))
        # The keyboard back on the screen, as a click or Tab gives it.
        self.browser.driver.execute_script("document.getElementById('screen').focus();")
        # The table closed: the screen again.
        for number in range(middle + 1, after + 1):
            self.browser.wait_for_key_wait(number)
            self.browser.press("x")
        self.browser.wait_for_key_wait(after + 1)
        self.browser.element("save-text").click()
        rows = [row.rstrip() for row in screen_text(native["waits"][after])]
        self.assertEqual(self.browser.downloaded("screen.txt").decode("latin-1").split("\n")[:25], rows)

    def test_at_the_end_the_focus_is_on_run_again_and_enter_runs_again(self):
        keys = self.keys_to("page 1", "ESC")
        for number, key in enumerate(keys, start=1):
            self.browser.wait_for_key_wait(number)
            self.browser.press(key)
        self.browser.wait_for_end()
        self.assertIn("The demonstration has ended", self.browser.element("end-line").text)
        self.assertEqual(self.browser.driver.execute_script("return document.activeElement.id"), "run-again")
        self.browser.press("ENTER")
        self.browser.wait_for_key_wait(1, run=2)
        self.assertFalse(self.browser.element("end-line").is_displayed())

    def test_the_settings_in_use_and_the_way_back_to_the_default(self):
        bad = self.sample.replace(b"15, 14, 15, 11", b"15, 99, 15, 11")
        native = native_run(SCREENSHOT, bad, ["x"])
        path = os.path.join(self.browser.scratch, "my-colours.txt")
        with open(path, "wb") as file:
            file.write(bad)
        self.browser.wait_for_key_wait(1)
        self.assertFalse(self.browser.element("default-colours").is_displayed())
        self.browser.choose_settings_file(path)
        self.browser.wait_for_key_wait(1, run=2)
        self.assertIn("my-colours.txt", self.browser.element("settings-name").text)
        self.browser.press("x")
        self.browser.wait_for_end(run=2)
        # The cause line under the screen, as on standard error.
        cause = self.browser.element("cause-line")
        self.assertTrue(cause.is_displayed())
        self.assertRegex(cause.text, r"^kvdemo: .*value .* is 99, not a colour")
        errors = self.browser.console_errors()
        self.assertEqual(len(errors), 1, errors)
        self.assertIn(cause.text.split(": ", 1)[1], errors[0])
        self.browser.element("default-colours").click()
        self.browser.wait_for_key_wait(1, run=3)
        self.assertShows(native_run(SCREENSHOT, self.sample, ["x"])["waits"][0], "the title in the site's colours")
        self.assertFalse(self.browser.element("default-colours").is_displayed())
        self.assertFalse(cause.is_displayed())

    def test_a_file_chosen_while_the_program_loads_waits_for_it(self):
        bad = b"7, 7, 7\r\n"
        native = native_run(SCREENSHOT, bad, ["x"])
        path = os.path.join(self.browser.scratch, "early.txt")
        with open(path, "wb") as file:
            file.write(bad)
        with page_browser.serve(SITE, delays={".wasm": 1.5}) as address:
            self.browser.open(address)
            self.assertEqual(self.browser.state()[0], "loading")
            self.assertIn("Loading", self.browser.element("loading").text)
            self.browser.choose_settings_file(path)
            self.browser.wait_for_key_wait(1)
            self.assertShows(native["waits"][0], "the report of the file chosen while loading")
            self.assertEqual(self.browser.console_errors(), [])

    def test_the_site_opens_offline_after_one_visit(self):
        with tempfile.TemporaryDirectory(prefix="kvdemo-site-") as site:
            for name in os.listdir(SITE):
                shutil.copy(os.path.join(SITE, name), site)
            with page_browser.serve(site) as address:
                self.browser.open(address)
                self.browser.wait_for_key_wait(1)
                self.browser.wait_until("the service worker", lambda: self.browser.driver.execute_script(
                    "return navigator.serviceWorker.controller !== null;"))
                # Nothing but the site's own files was fetched.
                fetched = self.browser.driver.execute_script(
                    "return performance.getEntriesByType('resource').map((e) => e.name);")
                self.assertTrue(all(name.startswith(address) for name in fetched), fetched)
            # The server is gone.
            self.browser.open(address + "?program=loan")
            self.browser.wait_for_key_wait(1)
            self.browser.open(address)
            self.browser.wait_for_key_wait(1)
            self.assertShows(native_run(SCREENSHOT, self.sample, ["x"])["waits"][0], "the title screen offline")


    def test_the_loan_program_cell_for_cell_with_its_print_out(self):
        # Both the screen and the print-out, for a fixed loan; every key
        # wait of the menu, the questions, the table's pages, and the menu
        # again, then ESC.
        answers = ["5000", ".12", "250", "3", "2027"]
        keys = ["4", "F"] + [key for answer in answers for key in [*answer, "ENTER"]]

        def last_screen():
            run = native_run(SCREENSHOT, self.sample, keys, loan_program=True)
            return run, screen_text(run["waits"][-1])

        # Any further question is left empty; the table's pages are turned
        # (End and Page Up among the keys) until the menu is back.
        run, last = last_screen()
        menu_prompt = screen_text(run["waits"][0])[22]
        while any("_" in row for row in last[10:22]) and len(keys) < 60:
            keys.append("ENTER")
            run, last = last_screen()
        # Past the summary to the table, to its last page and back a page.
        keys += ["x", "END", "PGUP"]
        run, last = last_screen()
        while last[22] != menu_prompt and len(keys) < 90:
            keys.append("x")
            run, last = last_screen()
        keys.append("ESC")
        native = native_run(SCREENSHOT, self.sample, keys, loan_program=True)
        self.assertTrue(native["ended"])
        self.assertTrue(native["printed"])
        self.browser.open(self.address + "?program=loan")
        self.browser.driver.execute_script("window.print = () => { window.printed = true; };")
        self.run_keys(keys, native)
        self.browser.wait_for_end()
        self.assertShows(native["end"], "the end of the loan program")
        self.assertEqual(self.browser.downloaded("kelvarin-print-out.txt"), native["printed"])
        self.assertTrue(self.browser.driver.execute_script("return window.printed === true;"))
        self.assertIn("The loan program has ended", self.browser.element("end-line").text)

class PhoneTest(SiteTest):
    """The page on a phone: its screen's size, a mobile viewport, touch."""

    phone = True

    def touch_prompt(self):
        return self.browser.element("touch-prompt").text

    def test_a_whole_run_by_touch_alone_with_the_order_form(self):
        # Taps on the screen (Enter) everywhere, Y from the key bar.
        keys = ["Y" if label == "order question" else "ENTER" for label in self.labels]
        native = native_run(SCREENSHOT, self.sample, keys)
        self.browser.open(self.address)
        for number, key in enumerate(keys, start=1):
            self.browser.wait_for_key_wait(number)
            self.assertShows(native["waits"][number - 1], f"key wait {number} ({self.labels[number - 1]})")
            if key == "Y":
                self.assertEqual(self.touch_prompt(), "Tap Y, N below.")
                self.browser.tap_element('#key-bar [data-key="Y"]')
            else:
                if number == 1:
                    self.assertEqual(self.touch_prompt(), "Tap the screen to go on.")
                self.browser.tap_element("#screen")
        self.browser.wait_for_end()
        self.assertShows(native["end"], "the end")
        self.assertEqual(self.browser.downloaded("order-form.txt"), native["printed"])

    def screen_box(self):
        return self.browser.driver.execute_script("""
            const r = document.getElementById('screen').getBoundingClientRect();
            const rows = [...document.querySelectorAll('#screen > div')];
            const last = Math.max(...rows.map((row) => row.lastElementChild.getBoundingClientRect().right));
            const root = document.documentElement;
            return {left: r.left, right: r.right, top: r.top, bottom: r.bottom, lastColumn: last,
                    width: root.clientWidth, height: innerHeight, scrollWidth: root.scrollWidth,
                    scale: visualViewport.scale, scrollX: scrollX};""")

    def test_after_turning_the_screen_stays_inside_the_view_with_all_80_columns(self):
        self.browser.open(self.address)
        self.browser.wait_for_key_wait(1)
        width, height = page_browser.PHONE[:2]
        for turned in [(width, height), (height, width), (width, height)]:
            self.browser.turn(*turned)
            time.sleep(0.3)
        box = self.browser.wait_until("the screen refitted", lambda: (lambda b: b if b["right"] <= b["width"] else None)(
            self.screen_box()))
        self.assertGreaterEqual(box["left"], 0)
        self.assertLessEqual(box["right"], box["width"])
        self.assertLessEqual(box["lastColumn"], box["width"])
        self.assertLessEqual(box["scrollWidth"], box["width"], "the page scrolls sideways")
        self.assertEqual((box["scale"], box["scrollX"]), (1, 0))
        # Upright it uses the full width (but the page's margins), centred.
        self.assertGreater(box["right"] - box["left"], box["width"] - 20)
        self.assertAlmostEqual(box["left"], box["width"] - box["right"], delta=1)

    def test_the_loan_programs_answers_through_the_answer_field_give_the_schedules_table(self):
        loan = {"balance": "5000", "rate": ".12", "payment": "250", "start": "3", "year": "2027"}
        schedule = subprocess.run(
            [KELVARIN, "schedule", "--balance", loan["balance"], "--rate", loan["rate"], "--payment",
             loan["payment"], "--start", loan["start"], "--year", loan["year"]],
            check=True, capture_output=True, text=True).stdout.splitlines()
        # The table, from its heading on (a summary may come before it).
        schedule = schedule[next(i for i, line in enumerate(schedule) if "Loan Amortization Table" in line):]
        browser = self.browser
        browser.open(self.address + "?program=loan")
        browser.wait_for_key_wait(1)
        # The menu: 2, the screen only; then F, fixed payments.
        browser.tap_element('#key-bar [data-key="2"]')
        browser.wait_for_key_wait(2)
        browser.tap_element('#key-bar [data-key="F"]')
        field = browser.element("answer")
        for number, answer in enumerate([loan["balance"], loan["rate"], loan["payment"], loan["start"],
                                         loan["year"]]):
            browser.wait_until(f"answer field {number + 1}", lambda: field.is_displayed() and field.get_attribute(
                "inputmode") == "decimal" and browser.state()[0] == "waiting")
            waits = browser.state()[2]
            field.send_keys(answer)
            browser.wait_until(f"the answer {answer} on the screen", lambda: answer in "".join(
                screen_text(browser.cells())))
            field.send_keys("\n")
            browser.wait_until("the next wait", lambda: browser.state()[2] > waits + len(answer))
        # Any further question is left empty.
        for _ in range(10):
            browser.wait_until("a key wait", lambda: browser.state()[0] == "waiting")
            if not field.is_displayed():
                break
            waits = browser.state()[2]
            field.send_keys("\n")
            browser.wait_until("the next wait", lambda: browser.state()[2] > waits)
        # The table's pages, each to its prompt, a tap to go on.
        # (A summary may come first.)
        shown = []
        for _ in range(40):
            browser.wait_until("a key wait", lambda: browser.state()[0] == "waiting")
            rows = [row.rstrip() for row in screen_text(browser.cells())]
            if any(row.startswith("Month ") for row in rows):
                if not shown:
                    # Save as text: the whole table, what "kelvarin schedule"
                    # writes of it.
                    browser.tap_element("#save-text")
                    self.assertEqual(browser.downloaded("table.txt").decode("utf-8"),
                                     "".join(line + "\n" for line in schedule))
                    # The keys the table's prompt names are on the key bar.
                    bar = browser.driver.execute_script(
                        "return [...document.querySelectorAll('#key-bar button')].map((b) => b.dataset.key);")
                    prompt = next(row for row in rows if "To continue" in row)
                    for name, key in [("PgUp", "PageUp"), ("End", "End")]:
                        if name in prompt:
                            self.assertIn(key, bar)
                    self.assertIn("Escape", bar)
                shown.append(rows)
            elif shown:
                break
            waits = browser.state()[2]
            browser.tap_element("#screen")
            browser.wait_until("the next wait", lambda: browser.state()[2] > waits)
        self.assertTrue(shown, "no table was shown")
        lines = []
        for number, rows in enumerate(shown):
            # A later page begins with the column headings again; every
            # page ends with its prompt.
            body = [row for row in rows if row and not row.strip().startswith("To continue")]
            if number > 0 and body[:2] == [line.rstrip() for line in schedule[7:9]]:
                body = body[2:]
            lines += body
        self.assertEqual([line for line in lines if line], [line.rstrip() for line in schedule if line.strip()])

    def test_the_line_under_the_screen_and_the_key_bar_follow_what_is_asked(self):
        self.browser.open(self.address + "?program=loan")
        self.browser.wait_for_key_wait(1)
        keys = self.browser.driver.execute_script(
            "return [...document.querySelectorAll('#key-bar button')].map((b) => b.dataset.key);")
        self.assertEqual(keys, ["1", "2", "3", "4", "Enter", "Escape"])
        self.assertEqual(self.touch_prompt(), "Tap 1, 2, 3, 4 below.")
        self.browser.tap_element('#key-bar [data-key="Escape"]')
        self.browser.wait_for_end()
        self.assertIn("has ended", self.browser.element("end-line").text)


class Counting(unittest.TextTestResult):
    """Counts each test, or each of its subtests where it has them, as
    passed or failed."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed = 0
        self.failed = 0
        self.with_subtests = set()

    def addSuccess(self, test):
        super().addSuccess(test)
        if test.id() not in self.with_subtests:
            self.passed += 1

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.failed += 1

    def addError(self, test, err):
        super().addError(test, err)
        self.failed += 1

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        self.with_subtests.add(test.id())
        if err is None:
            self.passed += 1
        else:
            self.failed += 1


if __name__ == "__main__":
    runner = unittest.TextTestRunner(resultclass=Counting, verbosity=2)
    result = unittest.main(testRunner=runner, exit=False).result
    print(f"{result.passed} passed, {result.failed} failed")
    sys.exit(0 if result.wasSuccessful() and result.failed == 0 else 1)
