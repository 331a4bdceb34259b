#!/usr/bin/env python3
"""Start-up time and peak memory of the program against a bare Qt window, side by side in one run.

Each round starts the programs once, in alternating order, under the offscreen platform; the program
quits at the end of its first activation, the baseline right after its window is shown. A third row
starts the program again and lets it run until the two pages of its first activation are on disk.
"""
import os
import statistics
import subprocess
import sys
import time

bin_dir = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
base_env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
relubra = os.path.join(bin_dir, "relubra")
programs = {"relubra": ([relubra], dict(base_env, RELUBRA_QUIT_AFTER_ACTIVATION="1")),
            "bare Qt window": ([os.path.join(bin_dir, "startup_bare_window")], base_env),
            "relubra, both pages on disk": ([relubra], dict(base_env, RELUBRA_QUIT_AFTER_PAGES="1"))}
times = {name: [] for name in programs}
memory = {name: [] for name in programs}

for i in range(rounds):
    order = list(programs) if i % 2 == 0 else list(reversed(programs))
    for name in order:
        start = time.perf_counter()
        command, env = programs[name]
        proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        times[name].append(time.perf_counter() - start)
        memory[name].append(usage.ru_maxrss)
        if status != 0:
            sys.exit(f"{name} exited with status {status}")

base = statistics.median(times["bare Qt window"])
print(f"{'start-up to first activation':34} {'median ms':>10} {'ratio':>7} {'peak RSS MiB':>13}")
for name in programs:
    med = statistics.median(times[name])
    print(f"{name:34} {med * 1000:10.1f} {med / base:7.2f} {max(memory[name]) / 1024:13.1f}")
