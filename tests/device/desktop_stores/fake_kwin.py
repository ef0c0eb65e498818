#!/usr/bin/python3
"""A stand-in for KWin's input-device interface on the session bus, for the
KDE store test: the gaming mouse (the receiver's IDs, 4617:1), another mouse
and a touchpad with the properties Plasma's mouse
settings use. Every property set and every KDE global-settings notice is
written to the log, one line each, as is each key of KConfig's own change
notice. With --stall it takes the name but answers
nothing for a minute, as a hung compositor would.

Usage: fake_kwin.py LOG [--stall]"""

import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

MANAGER = "org.kde.KWin.InputDeviceManager"
DEVICE = "org.kde.KWin.InputDevice"
PROPERTIES = "org.freedesktop.DBus.Properties"
ROOT = "/org/kde/KWin/InputDevice"


def device(name, vendor, product, touchpad):
    return {
        "name": dbus.String(name),
        "sysName": dbus.String(""),
        "vendor": dbus.UInt32(vendor),
        "product": dbus.UInt32(product),
        "pointer": dbus.Boolean(True),
        "touchpad": dbus.Boolean(touchpad),
        "pointerAcceleration": dbus.Double(0.0),
        "pointerAccelerationProfileFlat": dbus.Boolean(False),
        "pointerAccelerationProfileAdaptive": dbus.Boolean(True),
    }


class PropertyObject(dbus.service.Object):
    def __init__(self, bus, path, interface, properties, log):
        super().__init__(bus, path)
        self.interface = interface
        self.properties = properties
        self.name = path.rsplit("/", 1)[-1]
        self.log = log

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        self.stall()
        return self.properties[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        self.stall()
        return dbus.Dictionary(self.properties, signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        kind = type(self.properties[name])
        self.properties[name] = kind(value)
        shown = str(bool(value)).lower() if kind is dbus.Boolean else f"{float(value):g}"
        self.log(f"{self.name} {name} {shown}")

    def stall(self):
        if "--stall" in sys.argv:
            time.sleep(60)


def main():
    log_path = sys.argv[1]

    def log(line):
        with open(log_path, "a", encoding="utf-8") as output:
            output.write(line + "\n")

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    objects = [
        PropertyObject(bus, ROOT, MANAGER,
                       {"devicesSysNames": dbus.Array(["event3", "event4", "event5"], signature="s")},
                       log),
        PropertyObject(bus, ROOT + "/event3", DEVICE, device("Test Mouse", 1133, 16495, False), log),
        PropertyObject(bus, ROOT + "/event4", DEVICE, device("Test Touchpad", 1739, 52619, True), log),
        PropertyObject(bus, ROOT + "/event5", DEVICE, device("Gaming Receiver", 4617, 1, False), log),
    ]
    bus.add_signal_receiver(
        lambda kind, category: log(f"notifyChange {int(kind)} {int(category)}"),
        signal_name="notifyChange", dbus_interface="org.kde.KGlobalSettings", path="/KGlobalSettings")
    bus.add_signal_receiver(
        lambda changes: [log(f"ConfigChanged {group} {bytes(key).decode()}")
                         for group, keys in changes.items() for key in keys],
        signal_name="ConfigChanged", dbus_interface="org.kde.kconfig.notify", path="/kdeglobals")
    name = dbus.service.BusName("org.kde.KWin", bus)
    log("ready")
    GLib.MainLoop().run()
    del objects, name


if __name__ == "__main__":
    main()
