"""The built site in headless Chromium, driven by Selenium, and the native
program's screens to hold it against.

- serve(site): the site on a local HTTP server (127.0.0.1, a free port).
- Browser: Chromium with a new empty profile, the page's state
  (document.body's data-state, data-runs, data-key-waits), its 2,000 cells
  as they show, real key presses, a file chosen in the settings control;
  Browser.phone(): the same as a phone, its screen's size and touch
  emulated, with taps.
- native_run(): what the native program shows at every key wait of a run
  with the same keys, from kvdemo_screenshot --cells.

Chromium and its driver are found on PATH (chromium, chromedriver) or
named by KVDEMO_CHROMIUM and KVDEMO_CHROMEDRIVER.
"""

import base64
import contextlib
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import WebDriverException

ROWS, COLUMNS = 25, 80

# Key names as kvdemo_screenshot takes them, and the key pressed in the page.
PAGE_KEYS = {
    "ESC": Keys.ESCAPE,
    "ENTER": Keys.ENTER,
    "UP": Keys.ARROW_UP,
    "DOWN": Keys.ARROW_DOWN,
    "LEFT": Keys.ARROW_LEFT,
    "RIGHT": Keys.ARROW_RIGHT,
    "PGUP": Keys.PAGE_UP,
    "END": Keys.END,
}


def find_program(setting, *names):
    named = os.environ.get(setting)
    if named:
        return named
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError(f"none of {', '.join(names)} on PATH (or set {setting})")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Seconds each file whose name ends so waits before it is sent.
    delays = {}

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        for ending, seconds in self.delays.items():
            if self.path.split("?")[0].endswith(ending):
                time.sleep(seconds)
        super().do_GET()


@contextlib.contextmanager
def serve(site, delays=None):
    """The site's folder on a local server; yields its address. `delays`:
    {name ending: seconds} for files that come late."""
    handler = type("Handler", (QuietHandler,), {"delays": dict(delays or {})})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=site))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_port}/"
    finally:
        server.shutdown()
        server.server_close()


def chromium_options(profile, downloads, width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("KVDEMO_CHROMIUM", "chromium", "chromium-browser", "google-chrome")
    flags = [
        "--headless",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        f"--user-data-dir={profile}",
        f"--window-size={width},{height}",
    ]
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
    })
    return options


# Each of the page's cells as it shows, row by row: its character, its
# colour and background as #RRGGBB (the colour "transparent" while a
# blinking cell is in its hidden phase), and whether it is a blinking cell.
# A row is runs of cells that look alike, a span of text each.
READ_CELLS = """
const hex = (colour) => {
  const parts = colour.match(/[0-9.]+/g).map(Number);
  if (parts.length === 4 && parts[3] === 0) return 'transparent';
  return '#' + parts.slice(0, 3).map((n) => n.toString(16).toUpperCase().padStart(2, '0')).join('');
};
const cells = [];
for (const row of document.querySelectorAll('#screen > div')) {
  for (const run of row.children) {
    const style = getComputedStyle(run);
    for (const character of run.textContent) {
      cells.push([character, hex(style.color), hex(style.backgroundColor), run.classList.contains('b')]);
    }
  }
  if (cells.length % 80 !== 0) throw new Error('a row of ' + row.textContent.length + ' cells');
}
return cells;
"""


# A phone held upright, in CSS pixels, and its pixel ratio.
PHONE = (390, 844, 3)


class Browser:
    @classmethod
    def phone(cls):
        """A browser as a phone: its screen's size, a mobile viewport and a
        touch screen with no mouse."""
        browser = cls()
        browser.is_phone = True
        browser.reset()
        return browser

    def reset(self):
        """The browser as new for the next test: no page, no downloads, no
        console messages, no emulated media or scripts, its own window (a
        desktop's, or a phone's held upright with touch)."""
        self.driver.get("about:blank")
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.driver.get_log("browser")
        for identifier in self.injected:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})
        self.injected = []
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": self.is_phone, "maxTouchPoints": 5 if self.is_phone else 1})
        self.driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse",
                                    {"enabled": self.is_phone, "configuration": "mobile"})
        if self.is_phone:
            self.turn(*PHONE[:2])
        else:
            self.driver.set_window_size(*self.window)

    def inject(self, source):
        """A script that runs first in every page opened from now on, until
        reset()."""
        self.injected.append(self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"])

    def turn(self, width, height):
        """The phone's screen at this size (upright or on its side)."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": PHONE[2], "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if height > width else "landscapePrimary",
                                  "angle": 0 if height > width else 90}})

    def tap(self, x, y):
        """A short touch at this point of the viewport."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_element(self, css):
        """A tap in the middle of the element that `css` selects."""
        x, y = self.driver.execute_script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", css)
        self.tap(x, y)

    def __init__(self, width=1000, height=700):
        self.is_phone = False
        self.injected = []
        self.window = (width, height)
        self.scratch = tempfile.mkdtemp(prefix="kvdemo-web-")
        self.downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(self.downloads)
        options = chromium_options(os.path.join(self.scratch, "profile"), self.downloads, width, height)
        service = Service(executable_path=find_program("KVDEMO_CHROMEDRIVER", "chromedriver"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})
        # A headless window never has the system's focus; without this some
        # Chromium versions give the page no focus or blur events at all.
        self.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.scratch, ignore_errors=True)

    def open(self, address):
        self.driver.get(address)

    def state(self):
        return self.driver.execute_script(
            "const d = document.body.dataset; return [d.state, Number(d.runs), Number(d.keyWaits)];")

    def wait_until(self, what, test, timeout=20):
        end = time.monotonic() + timeout
        while True:
            value = test()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"the page never came to {what}; it stands at {self.state()}")
            time.sleep(0.02)

    def wait_for_key_wait(self, number, run=1):
        """Until the page's run `run` waits at its key wait `number` (from 1)."""
        self.wait_until(f"run {run}, key wait {number}", lambda: self.state() == ["waiting", run, number])

    def wait_for_end(self, run=1):
        self.wait_until(f"the end of run {run}", lambda: self.state()[:2] == ["ended", run])

    def cells(self):
        """The 2,000 cells as they show, read in the blink's visible phase."""
        for _ in range(20):
            cells = self.driver.execute_script(READ_CELLS)
            if not any(cell[1] == "transparent" for cell in cells):
                return [tuple(cell) for cell in cells]
            time.sleep(0.1)
        raise AssertionError("blinking cells never showed")

    def press(self, key):
        """A real key press, to whatever has the keyboard's focus."""
        ActionChains(self.driver).send_keys(PAGE_KEYS.get(key, key)).perform()

    def console_errors(self):
        """The errors on the browser's console since last asked."""
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def element(self, identifier):
        return self.driver.find_element(By.ID, identifier)

    def choose_settings_file(self, path):
        self.element("settings-file").send_keys(path)

    def printed_sheets(self):
        """The sheets that printing the page now gives: Chromium's PDF of
        it (A4), its pages counted."""
        def pdf():
            # Not while the page's own print is still going.
            try:
                return self.driver.execute_cdp_cmd("Page.printToPDF", {
                    "paperWidth": 8.27, "paperHeight": 11.69, "preferCSSPageSize": True})["data"]
            except WebDriverException as error:
                if "already being printed" not in str(error):
                    raise
                return None
        data = base64.b64decode(self.wait_until("the page printed as PDF", pdf))
        return len(re.findall(rb"/Type\s*/Page\b(?!s)", data))

    def print_copy(self):
        """The text the page prints."""
        return self.driver.execute_script("return document.getElementById('print-copy').textContent;")

    def downloaded(self, name, timeout=10):
        """The bytes of a download, once it is whole: the browser may make the
        file before it has written it, so its size is waited for to hold and
        no partial download to remain."""
        path = os.path.join(self.downloads, name)
        sizes = []

        def whole():
            if not os.path.exists(path) or any(n.endswith(".crdownload") for n in os.listdir(self.downloads)):
                sizes.clear()
                return False
            sizes.append(os.path.getsize(path))
            return len(sizes) >= 3 and sizes[-1] > 0 and sizes[-1] == sizes[-2] == sizes[-3]

        self.wait_until(f"the download {name}", whole, timeout)
        with open(path, "rb") as file:
            return file.read()


def native_run(screenshot_tool, settings, keys, loan_program=False):
    """What the native program shows with this settings file (bytes, or None
    for none) and these keys: {"waits": [cells...], "ended", "end",
    "printed"}, each screen as 2,000 (character, colour, background, blinks)."""
    with tempfile.TemporaryDirectory(prefix="kvdemo-native-") as directory:
        if settings is not None:
            with open(os.path.join(directory, "CLRVALUE"), "wb") as file:
                file.write(settings)
        output = os.path.join(directory, "cells.json")
        subprocess.run([screenshot_tool, *(["--loan-program"] if loan_program else []), "--cells", output, *keys],
                       cwd=directory, check=True)
        with open(output) as file:
            run = json.load(file)
    run["waits"] = [[tuple(cell) for cell in screen] for screen in run["waits"]]
    if run["end"] is not None:
        run["end"] = [tuple(cell) for cell in run["end"]]
    run["printed"] = bytes(run["printed"])
    return run


def plan(screenshot_tool, answer):
    """The labels of the key waits of a whole run (kvdemo_screenshot --waits)."""
    result = subprocess.run([screenshot_tool, "--waits", answer], check=True, capture_output=True, text=True)
    return result.stdout.splitlines()


def differences(page, native, most=8):
    """Where two screens differ, as readable lines (at most `most`)."""
    lines = []
    for index, (shown, wanted) in enumerate(zip(page, native)):
        if shown != wanted:
            row, column = divmod(index, COLUMNS)
            lines.append(f"row {row + 1}, column {column + 1}: page {shown}, program {wanted}")
    return lines[:most]


def screen_text(screen):
    return ["".join(cell[0] for cell in screen[row * COLUMNS:(row + 1) * COLUMNS]) for row in range(ROWS)]
