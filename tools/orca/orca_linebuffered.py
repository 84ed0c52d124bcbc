# Orca, with its debug file written line by line so that nothing is lost
# when it is stopped.
import builtins
import sys

_open = builtins.open


def _lined(file, mode="r", *args, **kw):
    if "w" in mode and not args and "buffering" not in kw:
        kw["buffering"] = 1
    return _open(file, mode, *args, **kw)


builtins.open = _lined
sys.argv[0] = "/usr/bin/orca"
exec(compile(_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"))
