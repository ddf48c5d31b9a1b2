#!/usr/bin/env python3
"""Times every change of screen of a tour of the game at a phone's size, beside a bare SDL2 program.

Usage: bench/tour.py [options] BUILD_DIR

BUILD_DIR is a build with the SDL frontend; the baseline (bench/bare_sdl, software renderer, which
repaints its whole window on every click, key press and window event) and the probe
(bench/first_frame_probe.so) come from it, and so does the game unless --game names another.

The bare program also runs in its texture mode, which copies a whole-window texture on every
repaint instead of clearing: the floor for a screen whose backdrop is as large as the window, and
the game's changes are set against it too. --also NAME=PROGRAM tours another build of the game
(main's, say) in the same rounds, so that two builds are compared under the same load.

All programs run in turn under one private Xvfb, N rounds each in a rotating order, each with a
fresh HOME and the probe, which logs the CLOCK_MONOTONIC time of every presented frame. Each run:
  1. first frame: from just before exec to the first presented frame, at the canvas's own size
     (592 x 1052, the size the window opens at);
  2. the window is resized to 1080 x 1920 (a phone's size) and the tour is made, with clicks and
     keys sent through XTest: the info screen and back, then each of the 24 boards once (Play,
     the second page's arrow for the last twelve, the board's card, Escape, which asks whether to
     leave the board, and Return, which answers yes and leads to the main menu): 110 changes.
     Each change is timed from the moment its press is sent to the first frame presented after
     it, which is when the window's pixels change; the next step waits until the program has
     been quiet for a moment, as a player would pause between taps. The bare program gets the
     same presses at the same points. The game's screens are checked by a few pixels' colours
     after each change (outside the timing), so a tour that went astray fails instead of
     timing the wrong thing;
  3. peak memory: VmHWM after the tour;
  4. resizes: forty resizes between 1080 x 1920 and 1000 x 1780, 15 ms apart, like a dragged
     window edge; their CPU (utime + stime from before the first until the window has been quiet
     for half a second) divided by forty.

It prints the figures of each program and the ratios of the game to the bare program, with the
goals: worst change within 1.5 times the bare program's repaint (its median change), peak memory
within 2 times the bare window's of the same size, first frame within 1.25 times the bare
program's (medians over the runs). It exits 0 whatever the figures unless --check is given
(then 1 when a goal is missed); errors in running anything exit 2. --smoke makes one short run
(the info screen, one board of each page, five resizes) that shows the bench still works.
"""

import argparse
import ctypes
import os
import signal
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402  (the Xvfb, launching and /proc helpers are shared)
from measure import MeasureError  # noqa: E402

CANVAS_W, CANVAS_H = 592, 1052
PHONE_W, PHONE_H = 1080, 1920
GOAL_CHANGE_RATIO = 1.5
GOAL_MEMORY_RATIO = 2.0
GOAL_FIRST_FRAME_RATIO = 1.25
QUIET_S = 0.25  # a step ends when no frame has come for this long after its change
RESIZE_COUNT = 40

# Logical points of the game's layout (platform/layout.hpp).
PLAY, INFO = (296, 520), (296, 660)
RIGHT_ARROW = (396, 980)
PAGE_COLUMNS, PAGE_ROWS = (106, 296, 486), (250, 440, 630, 820)


def card_point(index):
    slot = index % 12
    return PAGE_COLUMNS[slot % 3], PAGE_ROWS[slot // 3]


def make_tour(boards):
    """The steps: (what, press, expected screen); a press is ("click", point) or ("key", name)."""
    steps = [("info screen", ("click", INFO), "info"), ("back to the menu", ("key", "Escape"), "menu")]
    for index in boards:
        steps.append(("page 1", ("click", PLAY), "page"))
        if index >= 12:
            steps.append(("page 2", ("click", RIGHT_ARROW), "page"))
        steps.append((f"board {index + 1}", ("click", card_point(index)), "board"))
        steps.append(("leave? dialog", ("key", "Escape"), "dialog"))
        steps.append(("yes: the menu", ("key", "Return"), "menu"))
    return steps


# --- X11 through ctypes: XTest input, window geometry and a few pixels --------------------------

class X11:
    def __init__(self, display):
        try:
            self.xlib = ctypes.CDLL("libX11.so.6")
            self.xtst = ctypes.CDLL("libXtst.so.6")
        except OSError as error:
            raise MeasureError(f"libX11 or libXtst missing: {error}")
        x, t = self.xlib, self.xtst
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_uint, ctypes.c_uint]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetPixel.restype = ctypes.c_ulong
        x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise MeasureError(f"cannot open X display {display}")
        self.root = x.XDefaultRootWindow(self.dpy)

    def close(self):
        self.xlib.XCloseDisplay(self.dpy)

    def find_window(self, name):
        """The top-level window of that name, or None (no window manager: they are the root's)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.xlib.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                    ctypes.byref(children), ctypes.byref(count)):
            return None
        found = None
        for i in range(count.value):
            title = ctypes.c_char_p()
            if self.xlib.XFetchName(self.dpy, children[i], ctypes.byref(title)) and title.value:
                if title.value.decode(errors="replace") == name:
                    found = children[i]
                self.xlib.XFree(title)
        if count.value:
            self.xlib.XFree(children)
        return found

    def geometry(self, window):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.xlib.XGetGeometry(self.dpy, window, ctypes.byref(root), ctypes.byref(x),
                               ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                               ctypes.byref(border), ctypes.byref(depth))
        return w.value, h.value

    def to_root(self, window, x, y):
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.xlib.XTranslateCoordinates(self.dpy, window, self.root, x, y, ctypes.byref(rx),
                                        ctypes.byref(ry), ctypes.byref(child))
        return rx.value, ry.value

    def resize(self, window, width, height):
        # At the screen's top left corner, so that the whole window lies on the screen.
        self.xlib.XMoveResizeWindow(self.dpy, window, 0, 0, width, height)
        self.xlib.XFlush(self.dpy)

    def focus(self, window):
        self.xlib.XSetInputFocus(self.dpy, window, 2, 0)  # RevertToParent, CurrentTime
        self.xlib.XSync(self.dpy, 0)

    def move_pointer(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.xlib.XSync(self.dpy, 0)

    def button(self, press):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if press else 0, 0)
        self.xlib.XFlush(self.dpy)

    def key(self, name, press):
        code = self.xlib.XKeysymToKeycode(self.dpy, self.xlib.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if press else 0, 0)
        self.xlib.XFlush(self.dpy)

    def pixel(self, window, x, y):
        """(r, g, b) of one pixel of the window, for a 24-bit TrueColor screen."""
        image = self.xlib.XGetImage(self.dpy, window, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            raise MeasureError(f"cannot read the window's pixel at ({x}, {y})")
        value = self.xlib.XGetPixel(image, 0, 0)
        self.xlib.XDestroyImage(image)
        return (value >> 16) & 255, (value >> 8) & 255, value & 255


def to_window(size, point):
    """Window pixel of a logical point: the canvas is scaled uniformly and centred."""
    width, height = size
    scale = min(width / CANVAS_W, height / CANVAS_H)
    return (int((width - CANVAS_W * scale) / 2 + point[0] * scale + 0.5),
            int((height - CANVAS_H * scale) / 2 + point[1] * scale + 0.5))


def classify(rgb):
    """Broad classes of colour, as tests/e2e/harness.sh names them: light, orange, and so on."""
    r, g, b = (c / 255 for c in rgb)
    high, low = max(r, g, b), min(r, g, b)
    saturation = (high - low) / high if high > 0 else 0
    hue = 0.0
    if high > low:
        if high == r:
            hue = 60 * (g - b) / (high - low)
        elif high == g:
            hue = 60 * (2 + (b - r) / (high - low))
        else:
            hue = 60 * (4 + (r - g) / (high - low))
        hue %= 360
    if high < 0.55:
        return "dim"
    if saturation < 0.25:
        return "light" if high > 0.8 else "grey"
    if hue < 15 or hue >= 345:
        return "red"
    if hue < 40:
        return "orange"
    if 150 <= hue < 260:
        return "blue"  # cyan or blue
    return "other"


# What each kind of screen shows at a few points (the cream tops of a page's cards, its orange
# arrow; the main menu's orange, blue and red buttons), and what a board or the info screen never
# shows there all together.
PAGE_LOOK = [((40, 190), "light"), ((40, 380), "light"), ((40, 760), "light"), ((150, 960), "orange")]
MENU_LOOK = [((160, 500), "orange"), ((160, 640), "blue"), ((160, 780), "red")]


def screen_reads(x11, window, size, expected):
    def reads(look):
        return all(classify(x11.pixel(window, *to_window(size, p))) == c for p, c in look)
    if expected == "page":
        return reads(PAGE_LOOK)
    if expected == "menu":
        return reads(MENU_LOOK)
    # A board, the info screen and a dialog over a board: neither a page nor the menu.
    return not reads(PAGE_LOOK) and not reads(MENU_LOOK)


# --- one program's run ---------------------------------------------------------------------------

class FrameLog:
    """The probe's log of presented frames, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.frames = []

    def poll(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        data = self.partial + data
        lines = data.split(b"\n")
        self.partial = lines.pop()
        self.frames.extend(int(line) for line in lines if line)

    def first_after(self, t_ns, timeout, alive):
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            for frame in reversed(self.frames):
                if frame <= t_ns:
                    break
            later = [f for f in self.frames if f > t_ns]
            if later:
                return later[0]
            if time.monotonic() > deadline or not alive():
                return None
            time.sleep(0.0005)

    def wait_quiet(self, quiet, timeout):
        """Waits until no frame has come for `quiet` seconds; gives the time of the last frame."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.poll()
            last = self.frames[-1] if self.frames else 0
            if time.monotonic_ns() - last >= quiet * 1e9:
                return last
            time.sleep(0.01)
        return self.frames[-1] if self.frames else 0


class Program:
    def __init__(self, name, command, title, is_game):
        self.name, self.command, self.title, self.is_game = name, command, title, is_game
        self.first_frame_ms = []
        self.changes = []   # per run: list of (step name, ms)
        self.peak_mib = []
        self.resize_cpu_ms = []


class RssSampler:
    """For --profile: VmRSS every 2 ms, each sample named by the step under way, and the mappings
    at the end of the tour, to tell where the peak is reached and what it is made of."""

    def __init__(self, pid):
        self.pid, self.step, self.peaks, self.stopping = pid, "start", {}, False
        self.thread = threading.Thread(target=self.sample, daemon=True)
        self.thread.start()

    def sample(self):
        while not self.stopping:
            try:
                rss = measure.kib(measure.proc_status(self.pid)["VmRSS"])
            except (OSError, KeyError):
                return
            if rss > self.peaks.get(self.step, 0):
                self.peaks[self.step] = rss
            time.sleep(0.002)

    def save(self, folder, name):
        self.stopping = True
        self.thread.join()
        os.makedirs(folder, exist_ok=True)
        with open(f"/proc/{self.pid}/smaps") as smaps:
            mappings = smaps.read()
        with open(os.path.join(folder, f"{name}-smaps.txt"), "w") as out:
            out.write(mappings)
        with open(os.path.join(folder, f"{name}-steps.txt"), "w") as out:
            for step, rss in self.peaks.items():
                out.write(f"{rss / 1024:8.1f} MiB  {step}\n")


def run_once(program, args, display, env_base, steps, record):
    with tempfile.TemporaryDirectory(prefix="pegleap-tour-") as scratch:
        home = os.path.join(scratch, "home")
        os.makedirs(os.path.join(home, ".local", "share"))
        probe_out = os.path.join(scratch, "first-frame")
        frame_log = os.path.join(scratch, "frames")
        log_path = os.path.join(scratch, "log")
        env = dict(env_base, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   PEGLEAP_PROBE_OUT=probe_out, PEGLEAP_PROBE_LOG=frame_log)
        x11 = X11(display)
        pid, started_ns = measure.launch(program.command, env, log_path)
        frames = FrameLog(frame_log)

        def alive():
            done, _ = os.waitpid(pid, os.WNOHANG)
            return done != pid

        def fail(message):
            raise MeasureError(f"{program.name}: {message}; its output:\n"
                               f"{measure.log_tail(log_path)}")
        try:
            first = frames.first_after(0, args.timeout, alive)
            if first is None:
                fail("no first frame")
            window = None
            deadline = time.monotonic() + args.timeout
            while window is None:
                window = x11.find_window(program.title)
                if time.monotonic() > deadline:
                    fail(f"no window named {program.title}")
                time.sleep(0.01)
            frames.wait_quiet(QUIET_S, args.timeout)
            # The phone's size: the resize is drawn before the tour starts, so the first step
            # times the change of screen, not the resize.
            # A window that has the size already (the canvas's own) is not resized: nothing
            # would be drawn for it.
            if x11.geometry(window) != (PHONE_W, PHONE_H):
                resized = time.monotonic_ns()
                x11.resize(window, PHONE_W, PHONE_H)
                deadline = time.monotonic() + args.timeout
                while x11.geometry(window) != (PHONE_W, PHONE_H):
                    if time.monotonic() > deadline:
                        fail("the window did not take the phone's size")
                    time.sleep(0.01)
                if frames.first_after(resized, args.timeout, alive) is None:
                    fail("no frame after the resize to the phone's size")
                frames.wait_quiet(QUIET_S, args.timeout)
            x11.focus(window)
            size = (PHONE_W, PHONE_H)
            changes = []
            sampler = RssSampler(pid) if args.profile and program.is_game else None
            for what, (kind, target), expected in steps:
                if sampler:
                    sampler.step = what
                if kind == "click":
                    x11.move_pointer(*x11.to_root(window, *to_window(size, target)))
                frames.wait_quiet(0.03, args.timeout)
                sent = time.monotonic_ns()
                if kind == "click":
                    x11.button(True)
                else:
                    x11.key(target, True)
                shown = frames.first_after(sent, args.timeout, alive)
                if shown is None:
                    fail(f"no frame after the press for '{what}'")
                changes.append((what, (shown - sent) / 1e6))
                if kind == "click":
                    x11.button(False)
                else:
                    x11.key(target, False)
                frames.wait_quiet(QUIET_S, args.timeout)
                if program.is_game and not screen_reads(x11, window, size, expected):
                    fail(f"after '{what}' the window does not show the {expected}")
            peak_kib = measure.kib(measure.proc_status(pid)["VmHWM"])
            if sampler:
                sampler.save(args.profile, f"{program.name}-{len(program.peak_mib) + 1}")
            # Rapid resizes, as a dragged window edge makes them.
            cpu_before = measure.cpu_seconds(pid)
            for i in range(args.resizes):
                small = i % 2 == 0
                x11.resize(window, round(PHONE_W * 0.926) if small else PHONE_W,
                           round(PHONE_H * 0.927) if small else PHONE_H)
                time.sleep(0.015)
            if args.resizes % 2:
                x11.resize(window, PHONE_W, PHONE_H)
            frames.wait_quiet(0.5, args.timeout)
            resize_cpu = measure.cpu_seconds(pid) - cpu_before
            if not alive():
                pid = None
                fail("it ended during the tour")
        finally:
            x11.close()
            if pid is not None:
                measure.stop_process(pid)
    if record:
        program.first_frame_ms.append((first - started_ns) / 1e6)
        program.changes.append(changes)
        program.peak_mib.append(peak_kib / 1024)
        program.resize_cpu_ms.append(1000 * resize_cpu / max(1, args.resizes))


# --- the report ----------------------------------------------------------------------------------

def report(games, bare, floor, args):
    def fmt(values, digits=1):
        return " ".join(f"{v:.{digits}f}" for v in values)

    print()
    print(f"{len(bare.changes)} runs each, window {PHONE_W} x {PHONE_H}, "
          f"{len(bare.changes[0])} changes a tour, {os.cpu_count()} CPUs, load average "
          f"{os.getloadavg()[0]:.2f}")
    bare_ms = [[ms for _, ms in run] for run in bare.changes]
    floor_ms = [[ms for _, ms in run] for run in floor.changes]
    for run in range(len(bare.changes)):
        print(f"run {run + 1}: bare repaint median {statistics.median(bare_ms[run]):.1f} ms, worst "
              f"{max(bare_ms[run]):.1f} ms; whole-window texture copy median "
              f"{statistics.median(floor_ms[run]):.1f} ms, worst {max(floor_ms[run]):.1f} ms; "
              f"bare peak {bare.peak_mib[run]:.1f} MiB")
    print(f"first frame ms, bare: {fmt(bare.first_frame_ms)}")
    print(f"CPU ms per resize, bare: {fmt(bare.resize_cpu_ms, 2)}")
    passed = True
    for game in games:
        print()
        print(f"{game.name} ({game.command[0]}):")
        rows = []
        for run, game_changes in enumerate(game.changes):
            game_ms = [ms for _, ms in game_changes]
            worst_what, worst = max(game_changes, key=lambda c: c[1])
            bare_repaint = statistics.median(bare_ms[run])
            floor_repaint = statistics.median(floor_ms[run])
            rows.append((worst / bare_repaint, game.peak_mib[run] / bare.peak_mib[run],
                         worst / floor_repaint, statistics.median(game_ms)))
            print(f"run {run + 1}: game change median {statistics.median(game_ms):.1f} ms, worst "
                  f"{worst:.1f} ms ({worst_what}); peak {game.peak_mib[run]:.1f} MiB")
            slowest = sorted(game_changes, key=lambda c: -c[1])[:5]
            print("  slowest changes: " + ", ".join(f"{what} {ms:.1f}" for what, ms in slowest))
            kinds = {}
            for what, ms in game_changes:
                kinds.setdefault("board" if what.startswith("board ") else what, []).append(ms)
            print("  median by change: " + ", ".join(
                f"{kind} {statistics.median(values):.1f} (worst {max(values):.1f})"
                for kind, values in kinds.items()))
        print(f"first frame ms: {fmt(game.first_frame_ms)}")
        print(f"CPU ms per resize: {fmt(game.resize_cpu_ms, 2)}")
        change_ratio = statistics.median(r[0] for r in rows)
        memory_ratio = statistics.median(r[1] for r in rows)
        floor_ratio = statistics.median(r[2] for r in rows)
        first_ratio = statistics.median(game.first_frame_ms) / statistics.median(
            bare.first_frame_ms)
        resize_ratio = statistics.median(game.resize_cpu_ms) / max(
            1e-9, statistics.median(bare.resize_cpu_ms))
        print(f"median change: {statistics.median(r[3] for r in rows):.1f} ms "
              f"(runs: {fmt([r[3] for r in rows])})")
        print(f"worst change / bare repaint: {change_ratio:.2f} (runs: {fmt([r[0] for r in rows], 2)})")
        print(f"worst change / whole-window texture copy: {floor_ratio:.2f} "
              f"(runs: {fmt([r[2] for r in rows], 2)})")
        print(f"peak memory / bare window: {memory_ratio:.2f} (runs: {fmt([r[1] for r in rows], 2)})")
        print(f"first frame / bare first frame at the canvas size: {first_ratio:.2f}")
        print(f"CPU per resize: game {statistics.median(game.resize_cpu_ms):.2f} ms, bare "
              f"{statistics.median(bare.resize_cpu_ms):.2f} ms ({resize_ratio:.2f}x)")
        goals = [
            (f"worst change within {GOAL_CHANGE_RATIO}x the bare repaint",
             change_ratio <= GOAL_CHANGE_RATIO),
            (f"peak memory within {GOAL_MEMORY_RATIO}x the bare window",
             memory_ratio <= GOAL_MEMORY_RATIO),
            (f"first frame within {GOAL_FIRST_FRAME_RATIO}x the bare program's",
             first_ratio <= GOAL_FIRST_FRAME_RATIO),
        ]
        for name, ok in goals:
            print(f"{'PASS' if ok else 'FAIL'}  {name}")
        passed = passed and all(ok for _, ok in goals)
    return passed


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description="The game's tour at 1080 x 1920 (or --size) beside bare SDL2.")
    parser.add_argument("build_dir", help="build directory holding bench/ and the game")
    parser.add_argument("--game", help="the game's program (default: found in BUILD_DIR)")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of the game to tour in the same rounds (say, main's)")
    parser.add_argument("--runs", type=int, default=3, help="measured runs per program (3)")
    parser.add_argument("--warmup", type=int, default=1, help="unmeasured runs first (1)")
    parser.add_argument("--resizes", type=int, default=RESIZE_COUNT, help="rapid resizes (40)")
    parser.add_argument("--timeout", type=float, default=20.0, help="seconds to wait for a frame")
    parser.add_argument("--smoke", action="store_true",
                        help="one short run: the info screen, a board of each page, 5 resizes")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    parser.add_argument("--size", default="1080x1920", metavar="WxH",
                        help="the window's size for the tour (1080x1920, a phone's; 592x1052 is "
                             "the canvas's own)")
    parser.add_argument("--profile", metavar="DIR",
                        help="write each game run's highest VmRSS per kind of step and its "
                             "mappings after the tour (smaps) into DIR")
    args = parser.parse_args(argv)
    if args.smoke:
        args.runs, args.warmup, args.resizes = 1, 0, 5
    if args.runs < 1 or args.warmup < 0 or args.resizes < 0:
        parser.error("--runs must be 1 or more, --warmup and --resizes 0 or more")
    return args


def main(argv):
    global PHONE_W, PHONE_H
    args = parse_args(argv)
    try:
        PHONE_W, PHONE_H = (int(n) for n in args.size.lower().split("x"))
    except ValueError:
        raise MeasureError(f"--size takes WIDTHxHEIGHT, not {args.size}")
    build_dir = os.path.abspath(args.build_dir)
    bare_path = measure.executable(os.path.join(build_dir, "bench", "bare_sdl"), "bench/bare_sdl")
    probe = os.path.join(build_dir, "bench", "first_frame_probe.so")
    if not os.path.isfile(probe):
        raise MeasureError(f"the probe is not built: {probe}")
    game_path = (measure.executable(args.game, "--game") if args.game
                 else measure.find_game(build_dir))
    steps = make_tour([0, 12] if args.smoke else range(24))
    bare = Program("bare", [bare_path, "software"], "bare_sdl", False)
    floor = Program("bare texture", [bare_path, "texture"], "bare_sdl", False)
    games = [Program("game", [game_path], "Pegleap", True)]
    for also in args.also:
        name, _, path = also.partition("=")
        if not path:
            raise MeasureError(f"--also wants NAME=PROGRAM, not {also}")
        games.append(Program(name, [measure.executable(path, "--also")], "Pegleap", True))
    programs = [bare, floor] + games
    xvfb = measure.Xvfb(screen="1280x2000")
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, _: sys.exit(128 + number))
    try:
        xvfb.start()
        env = measure.base_environment(xvfb.display, probe, "dummy")
        for round_number in range(args.warmup + args.runs):
            record = round_number >= args.warmup
            shift = round_number % len(programs)
            order = programs[shift:] + programs[:shift]
            for program in order:
                run_once(program, args, xvfb.display, env, steps, record)
            print(f"{'run' if record else 'warm-up'} {round_number + 1} done", file=sys.stderr,
                  flush=True)
    finally:
        xvfb.stop()
    passed = report(games, bare, floor, args)
    return 1 if args.check and not passed else 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except MeasureError as error:
        print(f"tour.py: {error}", file=sys.stderr)
        sys.exit(2)
    except KeyboardInterrupt:
        sys.exit(130)
