// Made from dist/usage.txt by tools/usage-docs.sh; do not edit.
#pragma once

static const char usage_text[] =
    "Usage: shortway [TEXT | CITYFILE[.CTY]]\n"
    "       shortway --help | --version\n"
    "Without an argument the 150 built-in cities are used.\n"
    "  TEXT                 create SHORTWAY.TXT (plain-text reports) and stop\n"
    "  CITYFILE[.CTY]       use the cities of a city file instead of the built-in set\n"
    "  --help               print this text\n"
    "  --version            print the version\n"
    "Settings (environment):\n"
    "  SHORTWAY_SCALE       window scale 1-8 (default: the largest that fits the desktop)\n"
    "  SHORTWAY_FULLSCREEN  1, true or yes: start in full screen\n"
    "  SHORTWAY_PRINTER     file:PATH, or a command that receives each print job\n"
    "  SHORTWAY_NO_MOUSE    1: start as if no mouse driver answered\n"
    "  SHORTWAY_SCRIPT      run headless, driven by a script file\n"
    "  SHORTWAY_TIME        start of the headless clock, YYYY-MM-DD HH:MM:SS\n"
    "  SHORTWAY_CLOCK       the headless clock: regular, jitter or jitter:SEED\n"
    "  SHORTWAY_RECORD      write the window's session to a script file that replays it\n"
    "  SHORTWAY_SLOW_PRESENT\n"
    "                       for testing: each showing of the window takes MS ms more\n"
    "Exit status:\n"
    "  0                    left with Q, STOP or Ctrl-C (or by closing the window)\n"
    "  1                    quit at the title screen, or stopped before the working screen\n"
    "  2                    TEXT could not create SHORTWAY.TXT, or the script cannot be used\n"
    "  3                    a script's expectation failed\n"
    "See shortway(6) and README.md.\n"
    ;
