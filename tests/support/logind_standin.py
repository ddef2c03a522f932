#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for logind's inhibitor locks, on the private system bus whose address it is
given: logind itself runs only as a system's own service, never in a test's session. It serves
what idle daemons and the clock use of org.freedesktop.login1.Manager: Inhibit, which hands
out one end of a pipe as the lock, released when every copy of it is closed (as logind does,
also when the holder ends), and the BlockInhibited property, announced on each change. Each
change is printed as a line, for the test to wait on.

Usage: logind_standin.py BUS_ADDRESS"""

import os
import sys

from gi.repository import Gio, GLib

MANAGER = "org.freedesktop.login1.Manager"
PATH = "/org/freedesktop/login1"
INTERFACE = f"""<node><interface name="{MANAGER}">
  <method name="Inhibit">
    <arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="h" direction="out"/>
  </method>
  <property name="BlockInhibited" type="s" access="read"/>
</interface></node>"""


class Locks:
    """The inhibitor locks held, each by the pipe end the stand-in keeps."""

    def __init__(self, connection):
        self.connection, self.held = connection, {}

    def block_inhibited(self):
        kinds = [what for what, mode in self.held.values() if mode == "block"]
        return ":".join(sorted(set(":".join(kinds).split(":")) - {""}))

    def inhibit(self, what, who, mode, invocation):
        kept, given = os.pipe()
        fds = Gio.UnixFDList.new()
        fds.append(given)
        os.close(given)
        self.held[kept] = (what, mode)
        GLib.io_add_watch(kept, GLib.PRIORITY_DEFAULT, GLib.IO_HUP | GLib.IO_ERR, self.closed)
        invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)), fds)
        self.announce(f"taken: {what} ({mode}) by {who}")

    def closed(self, kept, _condition):
        what, mode = self.held.pop(kept)
        os.close(kept)
        self.announce(f"released: {what} ({mode})")
        return False

    def announce(self, line):
        print(f"{line}; BlockInhibited={self.block_inhibited()}", flush=True)
        changed = GLib.Variant("(sa{sv}as)", (MANAGER, {
            "BlockInhibited": GLib.Variant("s", self.block_inhibited())}, []))
        self.connection.emit_signal(None, PATH, "org.freedesktop.DBus.Properties",
                                    "PropertiesChanged", changed)


def serve(address):
    connection = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    locks = Locks(connection)

    def called(_connection, _sender, _path, _interface, method, arguments, invocation):
        what, who, _why, mode = arguments.unpack()
        locks.inhibit(what, who, mode, invocation)

    def property_read(_connection, _sender, _path, _interface, _name):
        return GLib.Variant("s", locks.block_inhibited())

    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    connection.register_object(PATH, node.interfaces[0], called, property_read, None)
    Gio.bus_own_name_on_connection(connection, "org.freedesktop.login1",
                                   Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: print("serving org.freedesktop.login1", flush=True),
                                   None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    serve(sys.argv[1])
