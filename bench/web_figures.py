"""Figures of the demonstration in the browser, from headless Chromium on a
local server:

- the site's size: each file, the total, and the total gzipped (gzip -9,
  file by file, as a server would send them);
- the time from opening the page to the title screen (and, with
  ?program=loan, to the loan program's menu): from the start of the
  navigation to the program's first key wait (the page's performance
  mark "kvdemo-first-key-wait", set when the title screen has been drawn),
  with the browser's cache off, over a number of loads;
- the processor time the page uses while it waits 5 s at the title screen,
  and at a page with a blinking line: Chromium's performance metrics
  (Performance.getMetrics) TaskDuration and ScriptDuration, before and after.

    bash tools/build-web && "$(bash tools/python-with-selenium)" bench/web_figures.py build-web/site [LOADS]
"""

import gzip
import os
import statistics
import sys
import time

# The browser tests' helpers are imported from their folder: no __pycache__
# is left there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from page_browser import READ_CELLS, Browser, serve  # noqa: E402

WAIT_SECONDS = 5


def site_size(site):
    print("site size (bytes, and gzip -9):")
    total = packed = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        size, gz = len(data), len(gzip.compress(data, 9))
        total += size
        packed += gz
        print(f"  {name:14} {size:8} {gz:8}")
    print(f"  {'total':14} {total:8} {packed:8}")


def time_to_title(address, loads, what="the title screen"):
    browser = Browser()
    try:
        driver = browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        times = []
        for _ in range(loads):
            browser.open(address)
            browser.wait_for_key_wait(1)
            times.append(driver.execute_script(
                "return performance.getEntriesByName('kvdemo-first-key-wait')[0].startTime;"))
        print(f"opening the page to {what}, {loads} loads, cache off (ms): median {statistics.median(times):.1f},"
              f" min {min(times):.1f}, max {max(times):.1f}")
    finally:
        browser.close()


def cpu_while_waiting(browser, where):
    driver = browser.driver

    def metrics():
        values = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return {m["name"]: m["value"] for m in values}

    before = metrics()
    time.sleep(WAIT_SECONDS)
    after = metrics()
    task = (after["TaskDuration"] - before["TaskDuration"]) * 1000
    script = (after["ScriptDuration"] - before["ScriptDuration"]) * 1000
    print(f"waiting {WAIT_SECONDS} s at {where}: TaskDuration {task:.1f} ms, ScriptDuration {script:.1f} ms")


def cpu_figures(address):
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})
        browser.open(address)
        browser.wait_for_key_wait(1)
        time.sleep(0.5)
        cpu_while_waiting(browser, "the title screen")
        # On to the first page whose screen has a blinking character.
        for number in range(2, 40):
            browser.press("x")
            browser.wait_for_key_wait(number)
            cells = browser.driver.execute_script(READ_CELLS)
            if any(cell[3] and cell[0] != " " for cell in cells):
                break
        cpu_while_waiting(browser, f"key wait {number}, with a blinking line")
    finally:
        browser.close()


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    site_size(site)
    with serve(site) as address:
        time_to_title(address, loads)
        time_to_title(address + "?program=loan", loads, "the loan program's menu")
        cpu_figures(address)


if __name__ == "__main__":
    main()
