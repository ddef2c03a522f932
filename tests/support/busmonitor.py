# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What passes on a private D-Bus bus, as a monitor of it sees it (org.freedesktop.DBus.Monitoring),
each message kept as an object: the calls a program makes of a service and the service's
answers, without standing in for either."""

import threading
from dataclasses import dataclass

from gi.repository import Gio, GLib

from harness import Setup, poll

KINDS = {Gio.DBusMessageType.METHOD_CALL: "call", Gio.DBusMessageType.METHOD_RETURN: "return",
         Gio.DBusMessageType.ERROR: "error", Gio.DBusMessageType.SIGNAL: "signal"}


@dataclass(frozen=True)
class Message:
    """One message: kind (call, return, error, signal), sender and destination (unique or
    well-known names), interface and member (of calls and signals), serial, reply_serial (of
    returns and errors, the serial of the call answered), error_name and body (a tuple)."""

    kind: str
    sender: str
    destination: str
    interface: str
    member: str
    serial: int
    reply_serial: int
    error_name: str
    body: tuple

    def answers(self, call):
        return self.kind in ("return", "error") and self.reply_serial == call.serial \
            and self.destination == call.sender


class BusMonitor(Setup):
    """A monitor of the bus at the address given, from the moment it is set up; gives itself."""

    def __init__(self, address):
        self.address, self.seen, self.lock = address, [], threading.Lock()

    def setup(self, stack):
        self.connection = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        stack.callback(self.connection.close_sync, None)
        # GDBus calls its filters on its own thread, as each message comes: no main loop wanted.
        self.connection.add_filter(self.heard)
        self.connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                                  GLib.Variant("(asu)", ([], 0)), None, Gio.DBusCallFlags.NONE,
                                  5000, None)
        return self

    def heard(self, _connection, message, incoming):
        if not incoming:
            # Its own call to become a monitor, on its way out.
            return message
        kind = KINDS.get(message.get_message_type())
        if kind:
            body = message.get_body()
            with self.lock:
                self.seen.append(Message(
                    kind, message.get_sender() or "", message.get_destination() or "",
                    message.get_interface() or "", message.get_member() or "",
                    message.get_serial(), message.get_reply_serial(),
                    message.get_error_name() or "", body.unpack() if body else ()))
        # A monitor only listens: nothing it hears is for this process to handle, but the
        # answer to its own call to become one.
        mine = message.get_destination() == self.connection.get_unique_name()
        return message if mine and kind in ("return", "error") else None

    def messages(self):
        with self.lock:
            return list(self.seen)

    def calls(self, interface, member):
        return [message for message in self.messages() if message.kind == "call"
                and message.interface == interface and message.member == member]

    def answer(self, call):
        """The answer to a call, None while there is none."""
        return next((message for message in self.messages() if message.answers(call)), None)

    def await_answered_calls(self, interface, member, count, seconds, message):
        """Waits until count calls of a method in all have been answered; gives them, each with
        its answer, in the order they were made."""

        def answered():
            calls = self.calls(interface, member)[:count]
            answers = [self.answer(call) for call in calls]
            return len(calls) == count and all(answers) and list(zip(calls, answers))

        return poll(answered, seconds, message)
