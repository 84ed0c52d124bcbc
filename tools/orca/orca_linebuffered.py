# Orca, with its debug file written line by line so that nothing is lost
# when it is stopped, and apart from the other Orcas of the machine: each run
# has a D-Bus session and an X server of its own, so another run's Orca (a
# second test suite at the same time) is no rival. Orca finds its rivals by
# process name, to kill them or to yield to them; this one neither looks for
# them nor takes the name they look for.
import builtins
import sys

_open = builtins.open


def _lined(file, mode="r", *args, **kw):
    if "w" in mode and not args and "buffering" not in kw:
        kw["buffering"] = 1
    return _open(file, mode, *args, **kw)


builtins.open = _lined
sys.argv[0] = "/usr/bin/orca"
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
exec(compile(_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"), launcher)
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: None
sys.exit(launcher["main"]())
