#!/usr/bin/env python3
"""The start and an hour's ride as whole processes, each next to its yardstick.

  bench/whole-process/whole-process.py [--build build] [--runs 9] [--cpu N]

start:  `trainride sim` of `boot MainScene` + `quit`, next to `cat` of every
        file of the assets folder (reading what the start reads)
hour:   `trainride sim` of `boot MainScene` + `wait 3600` (216,000 frames of
        1/60 s), next to bare_hour, the same per-frame work on plain structs

Each pair runs back to back on one core (bench/whole-process/pinned_run, which
also reads the peak resident memory off the finished process), run by run; the
script prints the medians of the wall and CPU times, of their ratios and of the
peak memory, and the machine's load while it ran.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def run(pinned_run, cpu, command):
    """Wall and CPU seconds and peak resident kilobytes of one process pinned to `cpu`."""
    done = subprocess.run([pinned_run, str(cpu)] + command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed:\n{done.stderr}")
    wall, cpu_seconds, peak = done.stdout.split()[-3:]
    return float(wall), float(cpu_seconds), int(peak)


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def pair(name, runs, pinned_run, cpu, subject, yardstick, yardstick_name, unit, scale):
    """Runs yardstick and subject back to back `runs` times; prints the medians."""
    figures = {key: [] for key in ("wall", "cpu", "stick_wall", "stick_cpu", "ratio", "cpu_ratio", "peak", "load")}
    for _ in range(runs):
        figures["load"].append(load())
        s_wall, s_cpu, _ = run(pinned_run, cpu, yardstick)
        t_wall, t_cpu, t_peak = run(pinned_run, cpu, subject)
        figures["wall"].append(t_wall)
        figures["cpu"].append(t_cpu)
        figures["stick_wall"].append(s_wall)
        figures["stick_cpu"].append(s_cpu)
        figures["ratio"].append(t_wall / s_wall)
        figures["cpu_ratio"].append(t_cpu / max(s_cpu, 1e-6))
        figures["peak"].append(t_peak / 1024)
    m = {key: statistics.median(values) for key, values in figures.items()}
    print(f"{name}: trainride {m['wall'] * scale:.1f} {unit} (CPU {m['cpu'] * scale:.1f}), peak {m['peak']:.1f} MB; "
          f"{yardstick_name} {m['stick_wall'] * scale:.2f} {unit} (CPU {m['stick_cpu'] * scale:.2f}); "
          f"ratio {m['ratio']:.1f}x wall, {m['cpu_ratio']:.1f}x CPU (median of {runs}, machine load {m['load']:.0f})")
    return m["ratio"], m["peak"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"))
    parser.add_argument("--assets", default=os.path.join(SOURCE, "assets"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    parser.add_argument("--only", choices=["start", "hour"])
    args = parser.parse_args()

    game = os.path.join(args.build, "trainride")
    bare = os.path.join(args.build, "bench", "bare_hour")
    pinned_run = os.path.join(args.build, "bench", "pinned_run")
    files = sorted(os.path.join(folder, f) for folder, _, names in os.walk(args.assets) for f in names)
    with tempfile.TemporaryDirectory() as work:
        scripts = {}
        for name, body in {"start": "boot MainScene\nquit\n", "hour": "boot MainScene\nwait 3600\nquit\n"}.items():
            scripts[name] = os.path.join(work, name + ".sim")
            with open(scripts[name], "w") as f:
                f.write(body)
        sim = lambda name: [game, "--assets", args.assets, "sim", scripts[name]]
        if args.only in (None, "start"):
            ratio, peak = pair("start", args.runs, pinned_run, args.cpu, sim("start"), ["cat"] + files,
                               "cat of the assets", "ms", 1000)
            print(f"  goals: <= 5x reading the assets ({'met' if ratio <= 5 else 'NOT met'}), "
                  f"<= 20 MB peak ({'met' if peak <= 20 else 'NOT met'})")
        if args.only in (None, "hour"):
            ratio, _ = pair("hour", args.runs, pinned_run, args.cpu, sim("hour"), [bare], "the bare loop's hour", "s", 1)
            print(f"  goal: <= 20x the bare loop ({'met' if ratio <= 20 else 'NOT met'})")


if __name__ == "__main__":
    main()
