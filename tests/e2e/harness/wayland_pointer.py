"""A pointer for a Wayland compositor that has no input device: a client of
the wlr virtual pointer protocol, spoken over the compositor's socket without
any library. The compositor takes it as one more pointer of its seat, so its
clients get motion and button events as from a mouse.

The Wayland wire format: each message is the object id, then one 32-bit word
with the message size in bytes (high half) and the opcode (low half), then
the arguments as 32-bit words; a string is its length with the closing NUL,
then its bytes padded to four."""

import os
import select
import socket
import struct
import time

from .waiting import ScenarioFailure

_DISPLAY_ID = 1
# wl_display requests and events.
_DISPLAY_SYNC = 0
_DISPLAY_GET_REGISTRY = 1
_DISPLAY_ERROR = 0
# wl_registry: the bind request, the global event.
_REGISTRY_BIND = 0
_REGISTRY_GLOBAL = 0
# wl_callback: the done event.
_CALLBACK_DONE = 0
_MANAGER_INTERFACE = "zwlr_virtual_pointer_manager_v1"
_MANAGER_CREATE_POINTER = 0
# zwlr_virtual_pointer_v1 requests.
_POINTER_MOTION_ABSOLUTE = 1
_POINTER_BUTTON = 2
_POINTER_FRAME = 4
_POINTER_DESTROY = 8
# Linux input event codes of the buttons.
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}
_PRESSED = 1
_RELEASED = 0
_ANSWER_TIMEOUT = 5.0


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualPointer:
    """A pointer on a compositor's layout of `width` x `height` pixels."""

    def __init__(self, socket_path, width, height):
        self.width = width
        self.height = height
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.connect(socket_path)
        self.buffer = b""
        self.next_id = _DISPLAY_ID + 1
        registry = self._new_id()
        self._send(_DISPLAY_ID, _DISPLAY_GET_REGISTRY, struct.pack("<I", registry))
        globals_ = {}
        for object_id, opcode, body in self._events_until_sync():
            if object_id == registry and opcode == _REGISTRY_GLOBAL:
                name, interface, version = self._parse_global(body)
                globals_[interface] = (name, version)
        if _MANAGER_INTERFACE not in globals_:
            raise ScenarioFailure(f"the compositor offers no {_MANAGER_INTERFACE}")
        name, _ = globals_[_MANAGER_INTERFACE]
        manager = self._new_id()
        self._send(
            registry,
            _REGISTRY_BIND,
            struct.pack("<I", name) + _string(_MANAGER_INTERFACE) + struct.pack("<II", 1, manager),
        )
        self.pointer = self._new_id()
        # No seat named: the compositor's default seat.
        self._send(manager, _MANAGER_CREATE_POINTER, struct.pack("<II", 0, self.pointer))
        list(self._events_until_sync())
        self.started = time.monotonic()

    def _new_id(self):
        new = self.next_id
        self.next_id += 1
        return new

    def _send(self, object_id, opcode, body=b""):
        size = 8 + len(body)
        self.connection.sendall(struct.pack("<II", object_id, size << 16 | opcode) + body)

    def _events_until_sync(self):
        """Every event until the compositor answers a sync, which it does
        after all the requests sent before it."""
        callback = self._new_id()
        self._send(_DISPLAY_ID, _DISPLAY_SYNC, struct.pack("<I", callback))
        deadline = time.monotonic() + _ANSWER_TIMEOUT
        while True:
            while len(self.buffer) >= 8:
                object_id, word = struct.unpack_from("<II", self.buffer)
                size, opcode = word >> 16, word & 0xFFFF
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                if object_id == _DISPLAY_ID and opcode == _DISPLAY_ERROR:
                    raise ScenarioFailure(f"the compositor refused a pointer request: {body!r}")
                if object_id == callback and opcode == _CALLBACK_DONE:
                    return
                yield object_id, opcode, body
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.connection], [], [], remaining)[0]:
                raise ScenarioFailure("the compositor did not answer the virtual pointer")
            chunk = self.connection.recv(65536)
            if not chunk:
                raise ScenarioFailure("the compositor closed the virtual pointer's connection")
            self.buffer += chunk

    @staticmethod
    def _parse_global(body):
        name, length = struct.unpack_from("<II", body)
        interface = body[8 : 8 + length - 1].decode()
        offset = 8 + length + (-length % 4)
        (version,) = struct.unpack_from("<I", body, offset)
        return name, interface, version

    def _time(self):
        return int((time.monotonic() - self.started) * 1000) & 0xFFFFFFFF

    def _frame(self):
        self._send(self.pointer, _POINTER_FRAME)
        # Drained so that the compositor's answers never fill the socket.
        list(self._events_until_sync())

    def move(self, x, y):
        self._send(
            self.pointer,
            _POINTER_MOTION_ABSOLUTE,
            struct.pack("<IIIII", self._time(), x, y, self.width, self.height),
        )
        self._frame()

    def _button(self, button, state):
        self._send(
            self.pointer, _POINTER_BUTTON, struct.pack("<III", self._time(), BUTTONS[button], state)
        )
        self._frame()

    def press(self, button=1):
        self._button(button, _PRESSED)

    def release(self, button=1):
        self._button(button, _RELEASED)

    def close(self):
        try:
            self._send(self.pointer, _POINTER_DESTROY)
        except OSError:
            pass
        self.connection.close()


def socket_path(environment):
    return os.path.join(environment["XDG_RUNTIME_DIR"], environment["WAYLAND_DISPLAY"])
