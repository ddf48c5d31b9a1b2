#!/usr/bin/env python3
"""Measures the game's start-up, memory, threads and idle CPU under Xvfb beside a bare SDL2 program.

Usage: bench/measure.py [options] BUILD_DIR

BUILD_DIR is a build of the project with the SDL frontend; the baseline (bench/bare_sdl) and the
first-frame probe (bench/first_frame_probe.so) come from it, and so does the game
(src/frontends/sdl/pegleap) unless --game names another program.

Three programs are run in turn, N rounds each, in a rotating order so that none always goes
first: the bare baseline with SDL's software renderer, the same with SDL's default renderer
(OpenGL through Mesa's llvmpipe under Xvfb), and the game. Each run gets a fresh HOME and
XDG_DATA_HOME (so the game starts with no game.ini and nothing cached), SDL_AUDIODRIVER=dummy
(these machines have no sound device; SDL's dummy driver still pulls the mixed sound at the
real rate, so the music costs what it costs on a sound card; --audio disk writes it to
/dev/null instead) and the probe, which writes the monotonic time of the first presented frame.
From each run it takes:
  - first frame: from just before exec to the first presented frame, both CLOCK_MONOTONIC;
  - threads, whether an SDL audio thread runs and whether an OpenGL driver is mapped, at the
    start of the idle window;
  - peak memory: VmHWM at the start and at the end of the idle window;
  - idle CPU (the game and the software baseline): utime + stime over the idle window, as a
    percentage of one core. The window starts SETTLE seconds after the first frame, since the
    game starts its sound and makes its music only once its first frame is shown; the game
    sits on its main menu, with the music playing, all through the window.

Goals for the game: first frame within 1.5 times the software baseline's (medians); idle CPU under
1 % of a core (median; the worst run is shown too); peak memory under 30 MiB in every run. The script exits
0 whatever the figures, unless --check is given: then 1 when a goal is missed. Errors in running
anything (no Xvfb, no binary, a program that dies or never shows a frame) exit 2.
"""

import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
GOAL_FIRST_FRAME_RATIO = 1.5
GOAL_IDLE_CPU_PERCENT = 1.0
GOAL_PEAK_MIB = 30.0


class MeasureError(Exception):
    """A failure to run the measurement itself, as opposed to a missed goal."""


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description="Start-up and idle figures of the game beside a bare SDL2 program, on Xvfb.")
    parser.add_argument("build_dir", help="build directory holding bench/ and the game")
    parser.add_argument("--game", help="program to measure in the game's slot "
                        "(default: BUILD_DIR/src/frontends/sdl/pegleap)")
    parser.add_argument("--game-arg", action="append", default=[],
                        help="argument for the program in the game's slot (repeatable)")
    parser.add_argument("--runs", type=int, default=10, help="measured runs per program (10)")
    parser.add_argument("--warmup", type=int, default=1,
                        help="unmeasured runs per program first, to warm the file cache (1)")
    parser.add_argument("--idle", type=float, default=10.0, help="idle window in seconds (10)")
    parser.add_argument("--settle", type=float, default=3.0,
                        help="seconds from the first frame to the idle window (3)")
    parser.add_argument("--audio", choices=("dummy", "disk"), default="dummy",
                        help="SDL audio driver: dummy (default) or disk, into /dev/null")
    parser.add_argument("--timeout", type=float, default=20.0,
                        help="seconds to wait for a first frame before giving up (20)")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    args = parser.parse_args(argv)
    if (args.runs < 1 or args.warmup < 0 or args.idle <= 0 or args.timeout <= 0
            or args.settle < 0):
        parser.error("--runs must be 1 or more, --warmup and --settle 0 or more, "
                     "--idle and --timeout positive")
    return args


def executable(path, what):
    if not os.path.isfile(path) or not os.access(path, os.X_OK):
        raise MeasureError(f"{what} not found or not executable: {path}")
    return os.path.abspath(path)


def find_game(build_dir):
    expected = os.path.join(build_dir, "src", "frontends", "sdl", "pegleap")
    if os.path.isfile(expected):
        return expected
    for root, _, files in os.walk(build_dir):
        if "pegleap" in files and "CMakeFiles" not in root:
            return os.path.join(root, "pegleap")
    raise MeasureError(f"the game binary is not in {build_dir} (expected {expected}); "
                       "build the target pegleap or name a program with --game")


class Xvfb:
    """An X server of our own on a display that it picks itself; always stopped at exit."""

    def __init__(self, screen="1280x1200"):
        self.process = None
        self.display = None
        self.screen = screen

    def start(self, timeout=15.0):
        if shutil.which("Xvfb") is None:
            raise MeasureError("Xvfb not found: apt-get install -y xvfb")
        # Displays from a random point above 100, so that neither a desktop's :0 nor another
        # Xvfb someone started by hand is taken; one that turns out to be in use is skipped.
        first = 100 + random.randrange(800)
        for number in range(first, first + 50):
            lock, socket = f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}"
            if os.path.exists(lock) or os.path.exists(socket):
                continue
            if self._try_display(number, timeout):
                return
        raise MeasureError("Xvfb could not start on any of 50 free-looking displays")

    def _try_display(self, number, timeout):
        read_end, write_end = os.pipe()
        # -displayfd: the server writes the display number once it accepts clients.
        self.process = subprocess.Popen(
            ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, start_new_session=True)
        os.close(write_end)
        answer = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(read_end, False)
        try:
            while not answer.endswith(b"\n"):
                if self.process.poll() is not None:
                    message = self.process.stderr.read().decode(errors="replace")
                    # Another server took the number between the look and the start.
                    if any(taken in message for taken in
                           ("already active", "server is already", "already running")):
                        return False
                    raise MeasureError(f"Xvfb exited at start: {message.strip()[-500:]}")
                if time.monotonic() > deadline:
                    self.stop()
                    raise MeasureError("Xvfb did not become ready in time")
                try:
                    chunk = os.read(read_end, 64)
                except BlockingIOError:
                    chunk = b""
                if not chunk:
                    time.sleep(0.01)
                answer += chunk
        finally:
            os.close(read_end)
        self.display = ":" + answer.decode().strip()
        return True

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None


def proc_status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        text = stat.read()
    # The command name is in parentheses and may hold spaces; the fields after it are plain.
    rest = text[text.rindex(")") + 2:].split()
    utime, stime = int(rest[11]), int(rest[12])
    return (utime + stime) / CLOCK_TICKS


def has_audio_thread(pid):
    """True when one of the process's threads is SDL's audio thread (named SDLAudioP<n>)."""
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return False
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                if comm.read().startswith("SDLAudio"):
                    return True
        except OSError:
            continue
    return False


def uses_gl(pid):
    """True when the process has an OpenGL driver mapped, i.e. it did not stay in software."""
    try:
        with open(f"/proc/{pid}/maps") as maps:
            text = maps.read()
    except OSError:
        return False
    return any(name in text for name in ("libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium"))


def kib(value):
    number, unit = value.split()
    assert unit == "kB", f"unexpected unit in /proc status: {value}"
    return int(number)


def stop_process(pid, timeout=5.0):
    """SIGTERM (SDL turns it into a quit event), then SIGKILL; returns the exit status."""
    for sig, wait in ((signal.SIGTERM, timeout), (signal.SIGKILL, timeout)):
        try:
            os.killpg(pid, sig)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done == pid:
                return status
            time.sleep(0.01)
    raise MeasureError(f"process {pid} survived SIGKILL")


def launch(command, env, log_path):
    """Forks and execs command; gives (pid, CLOCK_MONOTONIC ns taken in the child right before exec)."""
    read_end, write_end = os.pipe2(os.O_CLOEXEC)
    pid = os.fork()
    if pid == 0:
        try:
            os.close(read_end)
            os.setsid()
            log = os.open(log_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            null = os.open(os.devnull, os.O_RDONLY)
            os.dup2(null, 0)
            os.dup2(log, 1)
            os.dup2(log, 2)
            started = time.monotonic_ns()
            os.write(write_end, f"{started}\n".encode())
            os.execve(command[0], command, env)
        except OSError as error:
            os.write(write_end, f"error {error}\n".encode())
        os._exit(127)
    os.close(write_end)
    data = b""
    while True:
        chunk = os.read(read_end, 256)  # ends when exec closes the pipe
        if not chunk:
            break
        data += chunk
    os.close(read_end)
    lines = data.decode().split("\n")
    if len(lines) < 2 or lines[1].startswith("error") or not lines[0].isdigit():
        os.waitpid(pid, 0)
        raise MeasureError(f"cannot run {command[0]}: {data.decode().strip()}")
    return pid, int(lines[0])


def log_tail(path, limit=800):
    try:
        with open(path, errors="replace") as log:
            return log.read()[-limit:].strip()
    except OSError:
        return ""


class Program:
    def __init__(self, name, command, measure_idle):
        self.name = name
        self.command = command
        self.measure_idle = measure_idle
        self.first_frame_ms = []
        self.peak_mib = []
        self.threads = []
        self.idle_cpu_percent = []
        self.audio_thread = []
        self.gl = []
        self.renderer = None


def base_environment(display, probe, audio):
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("SDL_", "XDG_", "LD_", "WAYLAND_", "PEGLEAP_", "FONTCONFIG_"))
           and key not in ("DISPLAY", "XAUTHORITY", "HOME")}
    env.update({"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": audio,
                "LD_PRELOAD": probe})
    if audio == "disk":
        env["SDL_DISKAUDIOFILE"] = os.devnull
    return env


def run_once(program, env_base, args, record):
    with tempfile.TemporaryDirectory(prefix="pegleap-measure-") as scratch:
        home = os.path.join(scratch, "home")
        os.makedirs(os.path.join(home, ".local", "share"))
        probe_out = os.path.join(scratch, "first-frame")
        log_path = os.path.join(scratch, "log")
        env = dict(env_base, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   PEGLEAP_PROBE_OUT=probe_out)
        pid, started_ns = launch(program.command, env, log_path)
        try:
            deadline = time.monotonic() + args.timeout
            while not os.path.exists(probe_out):
                done, status = os.waitpid(pid, os.WNOHANG)
                if done == pid:
                    pid = None
                    code = os.waitstatus_to_exitcode(status)
                    raise MeasureError(f"{program.name} exited (code {code}) before its first "
                                       f"frame; its output:\n{log_tail(log_path)}")
                if time.monotonic() > deadline:
                    raise MeasureError(f"{program.name} showed no frame within {args.timeout} s; "
                                       f"its output:\n{log_tail(log_path)}")
                time.sleep(0.002)
            with open(probe_out) as probe_file:
                presented_ns = int(probe_file.read())
            time.sleep(args.settle)
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done == pid:
                pid = None
                raise MeasureError(f"{program.name} ended {args.settle} s after its first frame; "
                                   f"its output:\n{log_tail(log_path)}")
            status = proc_status(pid)
            threads = int(status["Threads"])
            audio_thread = has_audio_thread(pid)
            gl = uses_gl(pid)
            peak = kib(status["VmHWM"])
            idle = None
            if program.measure_idle:
                cpu_before, wall_before = cpu_seconds(pid), time.monotonic()
                time.sleep(args.idle)
                cpu_after, wall_after = cpu_seconds(pid), time.monotonic()
                idle = 100.0 * (cpu_after - cpu_before) / (wall_after - wall_before)
                peak = max(peak, kib(proc_status(pid)["VmHWM"]))
        finally:
            if pid is not None:
                stop_process(pid)
        for line in log_tail(log_path, 4000).splitlines():
            if line.startswith("bare_sdl: renderer "):
                program.renderer = line.split()[-1]
    if record:
        program.first_frame_ms.append((presented_ns - started_ns) / 1e6)
        program.threads.append(threads)
        program.audio_thread.append(audio_thread)
        program.gl.append(gl)
        program.peak_mib.append(peak / 1024.0)
        if idle is not None:
            program.idle_cpu_percent.append(idle)


def summary(values, digits, worst=max):
    if not values:
        return "-"
    return f"{statistics.median(values):.{digits}f} / {worst(values):.{digits}f}"


def print_report(programs, args, display):
    print()
    print(f"Xvfb {display}, {args.runs} runs each (+{args.warmup} warm-up), idle window "
          f"{args.idle:g} s from {args.settle:g} s after the first frame, fresh HOME per run, "
          f"SDL_AUDIODRIVER={args.audio}, {os.cpu_count()} CPUs, load average "
          f"{os.getloadavg()[0]:.2f}")
    print()
    header = (f"{'program':<16} {'first frame ms':>16} {'peak MiB':>15} {'threads':>9} "
              f"{'audio':>7} {'GL':>6} {'idle CPU %':>13}")
    print(header)
    print(f"{'':<16} {'median / min':>16} {'median / max':>15} {'median':>9} {'thread':>7} "
          f"{'mapped':>6} {'median / max':>13}")
    print("-" * len(header))
    resolution = 100.0 / CLOCK_TICKS / args.idle
    footnote = (f"idle CPU from /proc/PID/stat utime + stime, in ticks of {1000 / CLOCK_TICKS:g} ms: "
                f"one tick over the window reads {resolution:.2f} %")
    for program in programs:
        audio = f"{sum(program.audio_thread)}/{len(program.audio_thread)}"
        gl = f"{sum(program.gl)}/{len(program.gl)}"
        print(f"{program.name:<16} {summary(program.first_frame_ms, 1, min):>16} "
              f"{summary(program.peak_mib, 1):>15} "
              f"{statistics.median(program.threads):>9g} {audio:>7} {gl:>6} "
              f"{summary(program.idle_cpu_percent, 2):>13}")
    print(footnote)
    print()
    for program in programs:
        renderer = f" (renderer {program.renderer})" if program.renderer else ""
        print(f"{program.name}: {' '.join(program.command)}{renderer}")
        print(f"  first frame ms: {' '.join(f'{v:.1f}' for v in program.first_frame_ms)}")


def judge(game, software):
    ratio = statistics.median(game.first_frame_ms) / statistics.median(software.first_frame_ms)
    idle = statistics.median(game.idle_cpu_percent)
    peak = max(game.peak_mib)
    goals = [
        (f"first frame within {GOAL_FIRST_FRAME_RATIO}x bare software",
         ratio <= GOAL_FIRST_FRAME_RATIO,
         f"ratio {ratio:.2f} (median {statistics.median(game.first_frame_ms):.1f} ms / "
         f"{statistics.median(software.first_frame_ms):.1f} ms)"),
        (f"idle CPU under {GOAL_IDLE_CPU_PERCENT:g} % of a core", idle < GOAL_IDLE_CPU_PERCENT,
         f"median {idle:.2f} %, worst {max(game.idle_cpu_percent):.2f} %"),
        (f"peak memory under {GOAL_PEAK_MIB:g} MiB in every run", peak < GOAL_PEAK_MIB,
         f"worst {peak:.1f} MiB, median {statistics.median(game.peak_mib):.1f} MiB"),
    ]
    print()
    print(f"first frame ratio game / bare software: {ratio:.2f}")
    for name, passed, detail in goals:
        print(f"{'PASS' if passed else 'FAIL'}  {name}: {detail}")
    return all(passed for _, passed, _ in goals)


def main(argv):
    args = parse_args(argv)
    build_dir = os.path.abspath(args.build_dir)
    if not os.path.isdir(build_dir):
        raise MeasureError(f"no build directory {build_dir}")
    bare = executable(os.path.join(build_dir, "bench", "bare_sdl"), "the baseline bench/bare_sdl")
    probe = os.path.join(build_dir, "bench", "first_frame_probe.so")
    if not os.path.isfile(probe):
        raise MeasureError(f"the probe is not built: {probe}")
    if args.game:
        game = executable(args.game, "the program named by --game")
    else:
        game = find_game(build_dir)
    programs = [
        Program("bare software", [bare, "software"], measure_idle=True),
        Program("bare default", [bare, "default"], measure_idle=False),
        Program("game", [game] + args.game_arg, measure_idle=True),
    ]
    xvfb = Xvfb()
    # SIGTERM and SIGHUP end the script through the same cleanup as an error does.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, _: sys.exit(128 + number))
    try:
        xvfb.start()
        env = base_environment(xvfb.display, probe, args.audio)
        total = args.warmup + args.runs
        for round_number in range(total):
            record = round_number >= args.warmup
            shift = round_number % len(programs)
            for program in programs[shift:] + programs[:shift]:
                run_once(program, env, args, record)
            label = "warm-up" if not record else f"run {round_number - args.warmup + 1}/{args.runs}"
            print(f"{label} done", file=sys.stderr, flush=True)
    finally:
        xvfb.stop()
    print_report(programs, args, xvfb.display)
    passed = judge(programs[2], programs[0])
    if not all(programs[2].audio_thread):
        print("note: the game had no SDL audio thread in some runs, so its music was not playing "
              "there and its idle CPU may read low")
    return 1 if args.check and not passed else 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except MeasureError as error:
        print(f"measure.py: {error}", file=sys.stderr)
        sys.exit(2)
    except KeyboardInterrupt:
        sys.exit(130)
