"""Reads and operates the program through the accessibility bus (AT-SPI), as
a screen reader does. Runs under the system's Python, which has the GObject
bindings (gi); the harness calls it as a separate program:

  atspi_probe.py tree APPLICATION            every node as one JSON line
  atspi_probe.py act APPLICATION ROLE NAME ACTION
                                             does the named action of the
                                             first showing node of that role
                                             and name; prints its value after
  atspi_probe.py set APPLICATION ROLE NAME VALUE
                                             sets the node's value
  atspi_probe.py focused APPLICATION         the focused control as JSON, or
                                             nothing

Exit status 0 when done, 2 when the application or node is not there."""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Larger trees are not the program's.
MAX_NODES = 2000


def application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(index)
        if child is not None and child.get_name() == name:
            return child
    return None


def walk(node, path=()):
    yield path, node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, path + (index,))


def states(node):
    state_set = node.get_state_set()
    return sorted(
        state.value_nick
        for state in Atspi.StateType.__enum_values__.values()
        if state_set.contains(state)
    )


def actions(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(index) for index in range(action.get_n_actions())]


def value(node):
    value_iface = node.get_value_iface()
    if value_iface is None:
        return None
    return {
        "current": value_iface.get_current_value(),
        "minimum": value_iface.get_minimum_value(),
        "maximum": value_iface.get_maximum_value(),
    }


def describe(path, node):
    return {
        "path": list(path),
        "role": node.get_role_name(),
        "name": node.get_name(),
        "description": node.get_description(),
        "states": states(node),
        "actions": actions(node),
        "value": value(node),
    }


def focused_control(app):
    """The focused control: the focus path runs through the active window
    and the focused panel, so no other part is read."""
    for window in children(app):
        if window.get_state_set().contains(Atspi.StateType.ACTIVE):
            node = window
            while True:
                focused = next(
                    (
                        child
                        for child in children(node)
                        if child.get_state_set().contains(Atspi.StateType.FOCUSED)
                    ),
                    None,
                )
                if focused is None:
                    return node if node is not window else None
                node = focused
    return None


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def find(app, role, name):
    for count, (_, node) in enumerate(walk(app)):
        if count > MAX_NODES:
            break
        if node.get_role_name() == role and node.get_name() == name:
            if node.get_state_set().contains(Atspi.StateType.SHOWING):
                return node
    return None


def main(arguments):
    command, app_name = arguments[0], arguments[1]
    app = application(app_name)
    if app is None:
        print(f"no application {app_name!r} on the bus", file=sys.stderr)
        return 2
    if command == "tree":
        for count, (path, node) in enumerate(walk(app)):
            if count > MAX_NODES:
                break
            print(json.dumps(describe(path, node), ensure_ascii=False))
        return 0
    if command == "focused":
        node = focused_control(app)
        if node is not None:
            print(json.dumps(describe((), node), ensure_ascii=False))
        return 0
    role, name, argument = arguments[2], arguments[3], arguments[4]
    node = find(app, role, name)
    if node is None:
        print(f"no showing {role} named {name!r}", file=sys.stderr)
        return 2
    if command == "act":
        names = [each.lower() for each in actions(node)]
        if argument.lower() not in names:
            print(f"{role} {name!r} offers only {actions(node)}", file=sys.stderr)
            return 2
        node.get_action_iface().do_action(names.index(argument.lower()))
    elif command == "set":
        node.get_value_iface().set_current_value(float(argument))
    print(json.dumps(describe((), node), ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
