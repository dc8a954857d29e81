"""The Windows programs under Wine, in a tmux pane of 80 x 25: starting
them, pressing keys, and reading the pane's cells in the form of
kvdemo_screenshot --cells (character, colour, background, blinks)."""

import os
import re
import shutil
import subprocess
import time

COLUMNS, ROWS = 80, 25
PALETTE = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
           "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"]
# The terminal's colour numbers (red 1, blue 4) as the PC's (blue 1, red 4).
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def wine_launcher():
    """Wine's launcher: on the PATH, or where Debian's wine64 puts it."""
    for name in ("wine64", "wine"):
        found = shutil.which(name)
        if found:
            return found
    return "/usr/lib/wine/wine64"


def parse_cells(captured):
    """The pane's cells from `tmux capture-pane -e -N -p`."""
    cells = []
    # The colours in force carry over from one line to the next.
    foreground, background = 7, 0
    for line in captured.split("\n")[:ROWS]:
        row = []
        at = 0
        while at < len(line):
            match = SGR.match(line, at)
            if match:
                parameters = [int(p) if p else 0 for p in match.group(1).split(";")]
                i = 0
                while i < len(parameters):
                    p = parameters[i]
                    if p == 0:
                        foreground, background = 7, 0
                    elif 30 <= p <= 37:
                        foreground = ANSI_TO_PC[p - 30]
                    elif 90 <= p <= 97:
                        foreground = ANSI_TO_PC[p - 90] + 8
                    elif p == 39:
                        foreground = 7
                    elif 40 <= p <= 47:
                        background = ANSI_TO_PC[p - 40]
                    elif 100 <= p <= 107:
                        background = ANSI_TO_PC[p - 100] + 8
                    elif p == 49:
                        background = 0
                    elif p in (38, 48) and i + 2 < len(parameters) and parameters[i + 1] == 5:
                        n = parameters[i + 2]
                        colour = ANSI_TO_PC[n % 8] + (8 if n >= 8 else 0) if n < 16 else 7
                        if p == 38:
                            foreground = colour
                        else:
                            background = colour
                        i += 2
                    i += 1
                at = match.end()
                continue
            row.append((line[at], PALETTE[foreground], PALETTE[background]))
            at += 1
        row = row[:COLUMNS]
        while len(row) < COLUMNS:
            row.append((" ", PALETTE[7], PALETTE[background]))
        cells.extend(row)
    while len(cells) < COLUMNS * ROWS:
        cells.append((" ", PALETTE[7], PALETTE[0]))
    return cells


def differences(shown, native, most=8):
    """Where the pane differs from the native screen, as readable lines. A
    blank's colour is not compared (it shows none), and a blinking cell may
    be in either phase: as it is, or blank in its background."""
    lines = []
    for index, (cell, wanted) in enumerate(zip(shown, native)):
        character, colour, background, blinks = wanted
        hidden = (" ", background, background)
        same = cell[0] == character and cell[2] == background and (character == " " or cell[1] == colour)
        if not same and blinks and cell[0] == " " and cell[2] == background:
            same = True
        if not same:
            row, column = divmod(index, COLUMNS)
            lines.append(f"row {row + 1}, column {column + 1}: Wine {cell}, native {wanted[:3]}"
                         f"{' (blinks)' if blinks else ''}")
            if len(lines) >= most:
                break
        del hidden
    return lines


class Pane:
    """A tmux server of its own with one 80 x 25 window running a command."""

    def __init__(self, name, folder, command, environment):
        self.socket = f"kvdemo-wine-{name}-{os.getpid()}"
        self.folder = folder
        self.status_file = os.path.join(folder, "status")
        # The command's exit status goes to a file; the pane stays open.
        shell = f"{command}; echo $? > {self.status_file}; sleep 600"
        env = ["env"] + [f"{k}={v}" for k, v in environment.items()]
        self.tmux("new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS), "-c", folder,
                  " ".join(env) + " bash -c " + shell_quote(shell))

    def tmux(self, *arguments, capture=False):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *arguments],
                                check=True, capture_output=True, text=True)
        return result.stdout if capture else None

    def cells(self):
        return parse_cells(self.tmux("capture-pane", "-e", "-N", "-p", capture=True))

    def text(self):
        return self.tmux("capture-pane", "-p", capture=True)

    def lines(self):
        return [line.rstrip() for line in self.text().split("\n")[:ROWS]]

    def wait_until(self, condition, timeout=20.0):
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > end:
                return False
            time.sleep(0.1)
        return True

    def cursor(self):
        """(column, row, shown), from 0."""
        x, y, flag = self.tmux("display-message", "-p", "#{cursor_x} #{cursor_y} #{cursor_flag}",
                               capture=True).split()
        return int(x), int(y), flag == "1"

    def press(self, *keys):
        self.tmux("send-keys", *keys)

    def press_literal(self, text):
        self.tmux("send-keys", "-l", text)

    def wait_for(self, native, timeout=20.0):
        """Waits until the pane shows the native screen; the differences
        left when it does not within the time."""
        end = time.monotonic() + timeout
        while True:
            diff = differences(self.cells(), native)
            if not diff or time.monotonic() > end:
                return diff
            time.sleep(0.1)

    def wait_for_status(self, timeout=20.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if os.path.exists(self.status_file):
                with open(self.status_file) as file:
                    text = file.read().strip()
                if text:
                    return int(text)
            time.sleep(0.1)
        return None

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def shell_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"
