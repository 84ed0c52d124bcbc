"""What the end-to-end scripts ask of the program through the accessibility
bus (AT-SPI): its application, its objects, a push button pressed.

    python3 atspi.py press NAME   presses the push button named NAME
    python3 atspi.py find NAME    only checks that it is there
"""
import sys
import time

import pyatspi


def walk(node):
    """Every object under node, node first; objects that vanish are passed."""
    if node is None:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child)


def applications(part="lavoisette"):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and part in app.name.lower():
            yield app


def find(role, name=None, tries=100, delay=0.2):
    """The first object of the program with this role (and name), waiting for
    it to appear; None when it never does."""
    for _ in range(tries):
        for app in applications():
            for node in walk(app):
                try:
                    if node.getRoleName() == role and (name is None or node.name == name):
                        return node
                except Exception:
                    continue
        time.sleep(delay)
    return None


def heard_during(act, seconds, events="object:children-changed:add"):
    """The events of the bus heard while act() runs and for some seconds
    after, as (event type, role of the object it carries)."""
    from gi.repository import GLib

    heard = []

    def hear(event):
        try:
            role = event.any_data.getRoleName() if event.any_data else ""
        except Exception:
            role = "(gone)"
        heard.append((event.type, role))

    pyatspi.Registry.registerEventListener(hear, events)
    GLib.timeout_add(100, lambda: act() and False)
    GLib.timeout_add(int(100 + seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(hear, events)
    return heard


if __name__ == "__main__":
    what, name = sys.argv[1], sys.argv[2]
    button = find("push button", name)
    if button is None:
        sys.exit("no push button named %r" % name)
    if what == "press":
        button.queryAction().doAction(0)
