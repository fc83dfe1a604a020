#!/usr/bin/python3
"""Times whole commands, interleaved, and prints the median and fastest wall time of each, and
the ratio of each median to the first command's (the reference).

  time_commands.py RUNS REFERENCE=COMMAND LABEL=COMMAND [LABEL=COMMAND ...]

Each COMMAND is run through the shell with its output sent to /dev/null.
"""
import statistics
import subprocess
import sys
import time


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    runs = int(argv[0])
    commands = [a.split("=", 1) for a in argv[1:]]
    times = {label: [] for label, _ in commands}
    for _ in range(runs):
        for label, command in commands:
            start = time.perf_counter()
            subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            times[label].append(time.perf_counter() - start)
    reference = commands[0][0]
    first = statistics.median(times[reference])
    for label, _ in commands:
        median = statistics.median(times[label])
        ratio = "" if label == reference else f"  {median / first:5.2f} of {reference}"
        print(f"{label:<28} median {median:7.3f} s  fastest {min(times[label]):7.3f} s{ratio}")


if __name__ == "__main__":
    main(sys.argv[1:])
