"""The xterm test's helpers.

  xterm_colours.py palette FILE
      Run inside the terminal: reads what is waiting on the terminal's input
      (it should be nothing), then asks for the 16 palette entries (OSC 4,
      a device attributes request last) and writes FILE: the bytes that
      were waiting (as Python's repr) on the first line, then one entry a
      line ("4;rgb:0000/0000/eeee").
  xterm_colours.py cells PPM ROW FIRST LAST BACKGROUND FOREGROUND
      Checks a screenshot of an 80 x 25 window (a binary PPM): every pixel
      of those cells of the row is the background or the foreground colour
      (six hex digits), and the foreground shows somewhere among them
      unless it is the background too. Says what differs, status 1.
"""
import os
import select
import sys
import termios
import time
import tty

COLUMNS, ROWS = 80, 25


def read_waiting(fd, seconds):
    data = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            data += os.read(fd, 4096)
    return data


def palette(path):
    fd = sys.stdin.fileno()
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    try:
        waiting = read_waiting(fd, 0.3)
        os.write(1, b"".join(b"\x1b]4;%d;?\x1b\\" % i for i in range(16)) + b"\x1b[c")
        answer = b""
        deadline = time.monotonic() + 5
        while not answer.endswith(b"c") and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                answer += os.read(fd, 4096)
    finally:
        termios.tcsetattr(fd, termios.TCSANOW, saved)
    entries = [part.split(b"\x1b")[0].split(b"\x07")[0].decode() for part in answer.split(b"\x1b]4;")[1:]]
    with open(path, "w") as out:
        out.write(repr(waiting) + "\n" + "\n".join(entries) + "\n")


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("not an 8-bit binary PPM: %r" % fields)
    return int(fields[1]), int(fields[2]), data[at + 1:]


def cells(path, row, first, last, background, foreground):
    width, height, pixels = read_ppm(path)
    cell_w, cell_h = width // COLUMNS, height // ROWS
    background, foreground = background.lower(), foreground.lower()
    problems, seen_all = [], set()
    for column in range(first, last + 1):
        seen = set()
        for y in range((row - 1) * cell_h, row * cell_h):
            at = 3 * (y * width + (column - 1) * cell_w)
            line = pixels[at:at + 3 * cell_w]
            seen.update(line[i:i + 3].hex() for i in range(0, len(line), 3))
        seen_all |= seen
        if not seen <= {background, foreground}:
            problems.append("column %d shows %s" % (column, ", ".join(sorted(seen - {background, foreground}))))
    if foreground not in seen_all:
        problems.append("no pixel in %s" % foreground)
    if problems:
        print("row %d: %s" % (row, "; ".join(problems[:4])))
        sys.exit(1)


if __name__ == "__main__":
    if sys.argv[1] == "palette":
        palette(sys.argv[2])
    else:
        a = sys.argv[2:]
        cells(a[0], int(a[1]), int(a[2]), int(a[3]), a[4], a[5])
