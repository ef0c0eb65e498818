"""The screen as Xvfb keeps it: Xvfb started with -fbdir mirrors its screen
into an XWD file, which is read here without any screenshot program. Images
are rows of (red, green, blue) bytes."""

import struct
import zlib

_XWD_HEADER = struct.Struct(">25I")
_XWD_COLOUR_SIZE = 12


class Image:
    """A picture: width, height and 3 bytes per pixel, rows top to bottom."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def crop(self, x, y, width, height):
        """The part inside the rectangle, clipped to the picture."""
        left, top = max(0, x), max(0, y)
        right, bottom = min(self.width, x + width), min(self.height, y + height)
        if right <= left or bottom <= top:
            return Image(0, 0, b"")
        rows = []
        for row in range(top, bottom):
            start = (row * self.width + left) * 3
            rows.append(self.pixels[start : start + (right - left) * 3])
        return Image(right - left, bottom - top, b"".join(rows))

    def pixel(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.pixels[start : start + 3])

    def differs_from(self, other):
        return (self.width, self.height, self.pixels) != (other.width, other.height, other.pixels)

    def is_blank(self):
        """True when every pixel has one colour: nothing is drawn there."""
        colours = {self.pixels[index : index + 3] for index in range(0, len(self.pixels), 3)}
        return len(colours) <= 1

    def write_png(self, path):
        raw = b"".join(
            b"\x00" + self.pixels[row * self.width * 3 : (row + 1) * self.width * 3]
            for row in range(self.height)
        )

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n")
            png.write(chunk(b"IHDR", header))
            png.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            png.write(chunk(b"IEND", b""))


def read_xwd(path, region=None):
    """Reads a true-colour XWD file of 24 or 32 bits per pixel; `region`
    (x, y, width, height) reads only that part, clipped to the picture."""
    with open(path, "rb") as xwd:
        fields = _XWD_HEADER.unpack(xwd.read(_XWD_HEADER.size))
        header_size, version = fields[0], fields[1]
        width, height = fields[4], fields[5]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        masks = fields[14:17]
        colour_count = fields[19]
        if version != 7 or bits_per_pixel not in (24, 32):
            raise ValueError(f"{path}: unsupported XWD picture ({version}, {bits_per_pixel} bpp)")
        x, y, region_width, region_height = region or (0, 0, width, height)
        left, top = max(0, x), max(0, y)
        right, bottom = min(width, x + region_width), min(height, y + region_height)
        if right <= left or bottom <= top:
            return Image(0, 0, b"")
        xwd.seek(header_size + colour_count * _XWD_COLOUR_SIZE + top * bytes_per_line)
        block = xwd.read((bottom - top) * bytes_per_line)
    pixel_bytes = bits_per_pixel // 8
    rows = [
        block[start + left * pixel_bytes : start + right * pixel_bytes]
        for start in range(0, (bottom - top) * bytes_per_line, bytes_per_line)
    ]
    packed = b"".join(rows)
    endian = "little" if byte_order == 0 else "big"
    rgb = bytearray((right - left) * (bottom - top) * 3)
    if pixel_bytes == 4 and endian == "little" and masks == (0xFF0000, 0xFF00, 0xFF):
        # The common case (Xvfb's 24-bit screen): blue, green, red, unused.
        rgb[0::3] = packed[2::4]
        rgb[1::3] = packed[1::4]
        rgb[2::3] = packed[0::4]
    else:
        shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
        for index in range(len(packed) // pixel_bytes):
            value = int.from_bytes(packed[index * pixel_bytes : (index + 1) * pixel_bytes], endian)
            for channel in range(3):
                rgb[index * 3 + channel] = (value & masks[channel]) >> shifts[channel]
    return Image(right - left, bottom - top, bytes(rgb))


def read_ppm(path):
    """Reads a binary PPM picture (P6, 8 bits a channel), as skinview writes
    it for a name ending in .ppm."""
    with open(path, "rb") as ppm:
        data = ppm.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maximum != 255:
        raise ValueError(f"{path}: not an 8-bit P6 picture")
    pixels = data[position + 1 : position + 1 + width * height * 3]
    return Image(width, height, pixels)
