#!/usr/bin/python3
"""Starts Orca for a test session the way /usr/bin/orca does, with two
differences: it does not look for (or end) screen readers of other sessions,
which /usr/bin/orca finds with pgrep among all processes of the user, and it
writes its debug log line by line.
Usage: orca_start.py PREFS_DIR DEBUG_LOG"""

import sys

from orca import debug

prefs, log = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca  # noqa: E402  (after the debug file, as /usr/bin/orca does)

manager = orca.getSettingsManager()
# No braille display to look for; speech goes to the session's speech-dispatcher.
manager.activate(prefs, {"enableBraille": False, "enableBrailleMonitor": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
