"""Reading 8-bit RGB and RGBA PNG pictures (as Qt writes them) and comparing
two of them pixel by pixel, with the standard library only."""

import struct
import zlib
from pathlib import Path


class PictureError(Exception):
    """The file is not a picture this reader takes."""


def read_png(path: Path) -> tuple[int, int, list[bytes]]:
    """Width, height and the rows as RGB bytes."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PictureError(f"{path} is not a PNG file")
    at, idat, header = 8, b"", None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PictureError(f"{path} has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise PictureError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rgb = bytes(line) if step == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(rgb)
    return width, height, rows


def compare_pictures(actual: Path, expected: Path, tolerance: int) -> str | None:
    """None when every channel of every pixel is within the tolerance, else
    what differs."""
    aw, ah, arows = read_png(actual)
    ew, eh, erows = read_png(expected)
    if (aw, ah) != (ew, eh):
        return f"{actual.name} is {aw} x {ah} pixels, the reference {ew} x {eh}"
    worst, count, first = 0, 0, None
    for y, (arow, erow) in enumerate(zip(arows, erows)):
        for i, (a, e) in enumerate(zip(arow, erow)):
            difference = abs(a - e)
            if difference > tolerance:
                count += 1
                if first is None:
                    first = (i // 3, y)
            worst = max(worst, difference)
    if count == 0:
        return None
    return (f"{actual.name}: {count} channel values differ by more than {tolerance} "
            f"(at most {worst}; the first at pixel {first[0]}, {first[1]})")
