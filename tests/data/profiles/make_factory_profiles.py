#!/usr/bin/env python3
"""Writes the factory profiles Default1.pro … Default5.pro byte by byte from the
published record layout, independently of the C++ code that the tests check."""
import pathlib
import struct

SETTINGS_BLOCK = bytes([
    0x01, 0x01, 0x00, 0x02, 0x01, 0x02, 0x02, 0x00, 0x00, 0x09,
    0x01, 0x09, 0x00, 0x00, 0x00,
    0x01, 0x09, 0x04, 0x00, 0x01,
    0x01, 0x09, 0x09, 0x00, 0x02,
    0x01, 0x00, 0x09, 0x00, 0x03,
    0x01, 0x00, 0x00, 0x09, 0x04,
    0x01, 0x00, 0x09, 0x09, 0x05])
WINDOWS_BLOCK = bytes([0x0A, 0, 0, 0, 0, 0x26, 0x02, 0, 0, 0x03, 0, 0, 0, 0])
COLOURS = [(9, 9, 0), (0, 9, 0), (0, 9, 9), (9, 0, 9), (9, 0, 0)]
# kind, functionIndex, singleCode, slotIndex, stepCount, stepCheck, then steps
BUTTONS = [
    (0x00, 0x0D, 0x87, 0, 0x5A, []),
    (0x00, 0x0E, 0x88, 0, 0x5A, []),
    (0x00, 0x0F, 0x89, 0, 0x5A, []),
    (0x08, 0x20, 0x00, 0, 0x5A, []),
    (0x08, 0x1F, 0x00, 0, 0x5A, []),
] + [(0x08, 0x38, 0x00, 1, 0x5B, [])] * 5 + [
    (0x00, 0x14, 0x8A, 0, 0x5A, []),
    (0x00, 0x15, 0x8B, 0, 0x5A, []),
]


def checksum(data: bytes) -> int:
    total = 0x3851
    for byte in data:
        total = (total + byte) & 0xFFFF
    return total


def factory_profile(index: int) -> bytes:
    record = bytearray(2196)
    record[2140:2180] = SETTINGS_BLOCK
    record[2147:2150] = bytes(COLOURS[index])
    for button, (kind, function, code, steps, check, _) in enumerate(BUTTONS):
        base = 1084 + 88 * button
        record[base + 37:base + 43] = bytes([kind, function, code, button, steps, check])
    name = f"Default{index + 1}".encode("utf-16-le")
    record[0:len(name)] = name
    record[2180:2194] = WINDOWS_BLOCK
    record[2194:2196] = struct.pack("<H", checksum(record[:2194]))
    return bytes(record)


if __name__ == "__main__":
    here = pathlib.Path(__file__).parent
    for index in range(5):
        (here / f"Default{index + 1}.pro").write_bytes(factory_profile(index))
