#!/usr/bin/env python3
"""End-to-end checks that long sessions keep their memory: the resident size grows by less
than 10 MB over 100 Ctrl+Page Up switches, 100 full-screen toggles from the options screen
and 50 round trips between two screens (a tenth of each under the sanitizers, whose leak
check at exit stands in)."""

import os
import sys

from game_test import close_and_expect_exit, over_sdl2, started, switch_with_ctrl_page_up, to_main_menu
from harness import SKIP, Failure, check, main, until

GROWTH_LIMIT_KB = 10 * 1024
# Under the sanitizers the resident size proves nothing (see grows), and their checks find a
# fault of one round as well as of a hundred: a few rounds serve there.
SANITIZED = bool(os.environ.get("LUNERRA_E2E_SANITIZED"))
ROUNDS = 10 if SANITIZED else 100


def started_steady(exe):
    """The game with a fixed mmap threshold. glibc raises the threshold after a large block is
    freed and then keeps freed images in its heap, so the resident size moved by whole images
    (about 3 MB) from run to run; with the threshold fixed each large block goes back at once
    and what stays resident is what the game holds."""
    tunables = os.environ.get("GLIBC_TUNABLES", "")
    tunables = (tunables + ":" if tunables else "") + "glibc.malloc.mmap_threshold=131072"
    return started(exe, env_extra={"GLIBC_TUNABLES": tunables})


def rss_kb(g):
    with open("/proc/%d/status" % g.proc.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS for the game")


def picture_outgrows_window(g):
    """Whether the full screen is drawn for a larger window than the one on the display: the
    SDL 1.2 over SDL 2 (sdl12-compat) takes a full screen to be desktop-sized and scales the
    picture to it, which only a window manager makes true."""
    root = g.x("xwininfo", "-root")
    rw = int(root.split("Width:")[1].split()[0])
    rh = int(root.split("Height:")[1].split()[0])
    return over_sdl2(g) and g.size() != (rw, rh)


def settled_rss_kb(g):
    """The resident size once the screen holds still: a switch reloads the images after it
    returns, so a size taken at once catches some part of that."""
    g.wait_quiet()
    return rss_kb(g)


def grows(g, what, before, settle=False):
    after = settled_rss_kb(g) if settle else rss_kb(g)
    print("%s: resident %d -> %d kB (%+d kB)" % (what, before, after, after - before))
    # The address sanitizer holds freed blocks back from reuse, so there the size proves
    # nothing; its leak check at exit stands in.
    if not SANITIZED:
        check(after - before < GROWTH_LIMIT_KB, "%s grew the resident size by %d kB" % (what, after - before))
    return after


def case_page_up(exe):
    with started_steady(exe) as g:
        to_main_menu(g)
        sizes = ((800, 600), (1024, 768))
        # The first switches fill the caches; over SDL 2 (sdl12-compat) the library's own
        # fill goes on for some tens of switches before it is flat.
        warm = 4 if SANITIZED else 100 if over_sdl2(g) else 20
        measured = ROUNDS
        for i in range(warm + measured):
            if i == warm:
                before = settled_rss_kb(g)
            switch_with_ctrl_page_up(g, sizes[i % 2], "memory_page_up_%d" % i)
        grows(g, "%d Ctrl+Page Up switches" % measured, before, settle=True)
        check(g.frames()["screen"] == "MainMenuScreen", "the switches left the main menu")
        close_and_expect_exit(g)


def case_screen_changes(exe):
    """The main menu and the options screen in turn: the options button, then Escape."""
    with started_steady(exe) as g:
        to_main_menu(g)
        before = None
        for i in range(ROUNDS + 4):
            if i == 4:
                before = rss_kb(g)
            if i % 2 == 0:
                g.click(313 + 199, 265 + 48)
                g.wait_screen("OptionsScreen")
            else:
                g.press("Escape", "OptionsScreen")
                g.wait_screen("MainMenuScreen")
        grows(g, "%d round trips between the main menu and the options screen" % (ROUNDS // 2), before)
        close_and_expect_exit(g)


def case_fullscreen_toggles(exe):
    """The full-screen and window boxes of the options screen in turn."""
    with started_steady(exe) as g:
        to_main_menu(g)
        g.click(313 + 199, 265 + 48)
        g.wait_screen("OptionsScreen")
        before = None
        for i in range(ROUNDS + 4):
            if i == 4:
                before = rss_kb(g)
            full = i % 2 == 0
            g.click(281 + 16, (520 if full else 579) + 16)
            until(lambda: g.report()["fullscreen"] == (1 if full else 0),
                  "toggle %d did not reach %s" % (i, "full screen" if full else "a window"))
            if i == 0 and picture_outgrows_window(g):
                print("skipped: sdl12-compat draws a full screen for a window of the desktop's "
                      "size, but with no window manager the window stays %dx%d, so the window "
                      "box lies outside it and cannot be clicked" % g.size())
                sys.exit(SKIP)
        grows(g, "%d full-screen toggles" % ROUNDS, before)
        close_and_expect_exit(g)


CASES = {
    "page_up": case_page_up,
    "screen_changes": case_screen_changes,
    "fullscreen_toggles": case_fullscreen_toggles,
}

if __name__ == "__main__":
    sys.exit(main(CASES))
