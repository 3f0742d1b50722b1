#!/usr/bin/env python3
"""The title screen's CPU share, as a player's machine gives it: the game in an X server of
its own (the end-to-end harness's Xvfb; a 1024x768 window), the title ready (its button
pulses every frame), then the game's CPU time over SECONDS of the wall clock (10), three
times. Usage: bench/title_cpu.py build/lunerra [SECONDS]; for sdl12-compat put its folder
first on LD_LIBRARY_PATH."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import Game  # noqa: E402


def main():
    exe, seconds = os.path.abspath(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    g = Game(exe)
    try:
        g.find_window()
        g.wait_screen("TitleScreen", "ready")
        shares = []
        for _ in range(3):
            t0, c0 = time.monotonic(), g.cpu_seconds()
            time.sleep(seconds)
            shares.append(100 * (g.cpu_seconds() - c0) / (time.monotonic() - t0))
        print("title.cpu_percent: %s (load %s)" % (" ".join("%.1f" % s for s in shares),
                                                   " ".join(open("/proc/loadavg").read().split()[:3])))
    finally:
        g.stop()


if __name__ == "__main__":
    main()
