"""A terminal made of a pseudo-terminal, for the colour questions' tests.

  pty_terminal.py PROGRAM ARGS... (the scenario from the environment)

Runs the program from an interactive bash (a shell with job control, so
that Ctrl+Z stops it) on a pseudo-terminal of 80 x 25 with
TERM=xterm-256color, and reads everything written there. SCENARIO=silent
answers nothing; SCENARIO=palette answers as a terminal with a palette and
no direct colour (each OSC 4 query with its entry of PALETTE below, the
device attributes request), then suspends the program (Ctrl+Z), continues
it (fg), and ends it (Ctrl+C). SCENARIO=table runs with TERM=$PTY_TERM,
answers the request for mode 1049 (DECRQM) with MODE_1049 as its Ps and the device
attributes request where MODE_1049 is set (nothing where it is not), types
$KEYS at the title screen, waits until the screen stops changing, and ends
the program (Ctrl+C). SCENARIO=crash answers as SCENARIO=table, types
$KEYS at the title screen and waits until the screen stops changing; then
fills the terminal's output until it takes no more (the terminal stops
reading, as a slow one does), types $KEY, so that the program is still
sending the next frame, and ends the program by SIGUSR1 (the bytes prepared
beforehand); then reads everything. Writes a report, one fact a line, on
standard output:

  started <milliseconds from the start to the title screen's prompt>
  asked <how many times the device attributes were requested>
  sgr <each SGR parameter that selects a colour, sorted, unique>
  set <the OSC 4 strings that set the palette, in order>
  status <the program's exit status as the shell saw it>
  probed <how many times mode 1049 was requested, between the switches>
  alternate <how many times the alternate screen was switched to>
  main <how many times the main screen was switched back to>
  after <crash: the switches after $KEY, in order, h to the alternate screen, l back>
"""
import os
import re
import select
import signal
import struct
import sys
import termios
import fcntl
import subprocess
import time

PALETTE = ["rgb:0000/0000/0000", "rgb:cdcd/0000/0000", "rgb:0000/cdcd/0000", "rgb:cdcd/cdcd/0000",
           "rgb:0000/0000/eeee", "rgb:cdcd/0000/cdcd", "rgb:0000/cdcd/cdcd", "rgb:e5e5/e5e5/e5e5",
           "rgb:7f7f/7f7f/7f7f", "rgb:ffff/0000/0000", "rgb:0000/ffff/0000", "rgb:ffff/ffff/0000",
           "rgb:5c5c/5c5c/ffff", "rgb:ffff/0000/ffff", "rgb:0000/ffff/ffff", "rgb:ffff/ffff/ffff"]
PROMPT = b"To continue, press any key."


def main():
    scenario = os.environ["SCENARIO"]
    env = dict(os.environ, TERM=os.environ["PTY_TERM"] if scenario in ("table", "crash") else "xterm-256color")
    env.pop("STY", None)
    env.pop("TMUX", None)
    env.pop("COLORTERM", None)
    env.pop("KVDEMO_COLOURS", None)
    started = time.monotonic()
    env["PS1"] = "$ "
    pid, fd = os.forkpty()
    if pid == 0:
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    out = b""
    answered = 0

    def read_for(seconds, until=None):
        nonlocal out, answered
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.02)
            if ready:
                try:
                    out += os.read(fd, 65536)
                except OSError:
                    return False
            if scenario == "palette":
                # Answer each question asked since the last answer.
                for index in re.findall(rb"\x1b\]4;(\d+);\?\x1b\\", out)[answered:]:
                    os.write(fd, b"\x1b]4;%s;%s\x1b\\" % (index, PALETTE[int(index)].encode()))
                    answered += 1
            if reports_mode:
                if out.count(b"\x1b[?1049$p") > mode_reports[0]:
                    os.write(fd, b"\x1b[?1049;%s$y" % os.environ["MODE_1049"].encode())
                    mode_reports[0] += 1
            if scenario == "palette" or reports_mode:
                if out.count(b"\x1b[c") > answers_sent[0]:
                    os.write(fd, b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c")
                    answers_sent[0] += 1
            if until is not None and until in out:
                return True
        return False

    answers_sent = [0]
    reports_mode = scenario in ("table", "crash") and "MODE_1049" in os.environ
    mode_reports = [0]
    read_for(10, b"$ ")
    out = b""
    started = time.monotonic()
    os.write(fd, " ".join("'%s'" % a for a in sys.argv[1:]).encode() + b"\r")
    if not read_for(10, PROMPT):
        print("no title screen", out[-300:])
        sys.exit(1)
    print("started %d" % ((time.monotonic() - started) * 1000))
    if scenario == "palette":
        os.write(fd, b"\x1a")  # Ctrl+Z
        print("stopped %d" % read_for(5, b"Stopped"))
        out += b"<suspended>"
        os.write(fd, b"fg\r")
        read_for(5, PROMPT)
        read_for(0.3)
    if scenario in ("table", "crash"):
        os.write(fd, os.environ["KEYS"].encode())
        # Until nothing new comes for half a second.
        for _ in range(40):
            before = len(out)
            read_for(0.5)
            if len(out) == before:
                break
    if scenario == "crash":
        program = int(subprocess.run(["ps", "-o", "pid=", "--ppid", str(pid)], capture_output=True,
                                     text=True).stdout.split()[0])
        # Written to the terminal from outside until it takes no more.
        terminal = os.open(os.readlink("/proc/%d/fd/1" % program), os.O_WRONLY | os.O_NONBLOCK | os.O_NOCTTY)
        try:
            while True:
                os.write(terminal, b".")
        except BlockingIOError:
            pass
        os.close(terminal)
        mark = len(out)
        os.write(fd, os.environ["KEY"].encode())
        time.sleep(0.5)
        os.kill(program, signal.SIGUSR1)
        read_for(2)
    else:
        os.write(fd, b"\x03")  # Ctrl+C
        read_for(1)
    os.write(fd, b"echo status=$?\r")
    read_for(5, b"status=1")
    os.write(fd, b"exit\r")
    read_for(1)
    os.waitpid(pid, 0)
    print("asked %d" % out.count(b"\x1b[c"))
    colours = set()
    for params in re.findall(rb"\x1b\[([0-9;]*)m", out):
        fields = params.split(b";")
        i = 0
        while i < len(fields):
            if fields[i] in (b"38", b"48"):
                colours.add(b";".join(fields[i:i + (5 if fields[i + 1:i + 2] == [b"2"] else 3)]).decode())
                i += 5 if fields[i + 1:i + 2] == [b"2"] else 3
                continue
            if fields[i] and 30 <= int(fields[i]) <= 107:
                colours.add(fields[i].decode())
            i += 1
    # The probe's own colour, 38;2;1;2;3, is a question, not a drawing.
    colours.discard("38;2;1;2;3")
    print("sgr " + " ".join(sorted(colours)))
    for osc in re.findall(rb"\x1b\](4;[^?\x1b\x07]*?)\x1b\\|(<suspended>)", out):
        print("set " + (osc[0] or osc[1]).decode())
    found = re.search(rb"status=(\d+)", out)
    print("status %s" % (found.group(1).decode() if found else "none"))
    # The question switches to the alternate screen and back around the
    # request; those two switches are not a drawing's.
    probe = b"\x1b[?1049h\x1b[?1049$p\x1b[3;3H\x1b[?1049l"
    print("probed %d" % out.count(probe))
    print("alternate %d" % out.replace(probe, b"").count(b"\x1b[?1049h"))
    print("main %d" % out.replace(probe, b"").count(b"\x1b[?1049l"))
    if scenario == "crash":
        print("after " + b"".join(re.findall(rb"\x1b\[\?1049([hl])", out[mark:])).decode())


main()
