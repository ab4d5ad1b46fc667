"""Line plots as PNG files with nothing but the standard library: panels stacked top to bottom,
each with a frame, level ticks, a shaded band, dashed guide lines and lines; a 5 x 7 pixel font
for titles and tick labels (capitals, digits and a few signs)."""
import math
import struct
import zlib

# Rows of 5 pixels, top to bottom; bit 4 is the left column.
FONT = {
    "0": (14, 17, 19, 21, 25, 17, 14), "1": (4, 12, 4, 4, 4, 4, 14),
    "2": (14, 17, 1, 2, 4, 8, 31), "3": (31, 2, 4, 2, 1, 17, 14),
    "4": (2, 6, 10, 18, 31, 2, 2), "5": (31, 16, 30, 1, 1, 17, 14),
    "6": (6, 8, 16, 30, 17, 17, 14), "7": (31, 1, 2, 4, 8, 8, 8),
    "8": (14, 17, 17, 14, 17, 17, 14), "9": (14, 17, 17, 15, 1, 2, 12),
    "A": (14, 17, 17, 31, 17, 17, 17), "B": (30, 17, 17, 30, 17, 17, 30),
    "C": (14, 17, 16, 16, 16, 17, 14), "D": (28, 18, 17, 17, 17, 18, 28),
    "E": (31, 16, 16, 30, 16, 16, 31), "F": (31, 16, 16, 30, 16, 16, 16),
    "G": (14, 17, 16, 23, 17, 17, 15), "H": (17, 17, 17, 31, 17, 17, 17),
    "I": (14, 4, 4, 4, 4, 4, 14), "J": (7, 2, 2, 2, 2, 18, 12),
    "K": (17, 18, 20, 24, 20, 18, 17), "L": (16, 16, 16, 16, 16, 16, 31),
    "M": (17, 27, 21, 21, 17, 17, 17), "N": (17, 17, 25, 21, 19, 17, 17),
    "O": (14, 17, 17, 17, 17, 17, 14), "P": (30, 17, 17, 30, 16, 16, 16),
    "Q": (14, 17, 17, 17, 21, 18, 13), "R": (30, 17, 17, 30, 20, 18, 17),
    "S": (15, 16, 16, 14, 1, 1, 30), "T": (31, 4, 4, 4, 4, 4, 4),
    "U": (17, 17, 17, 17, 17, 17, 14), "V": (17, 17, 17, 17, 17, 10, 4),
    "W": (17, 17, 17, 21, 21, 21, 10), "X": (17, 17, 10, 4, 10, 17, 17),
    "Y": (17, 17, 17, 10, 4, 4, 4), "Z": (31, 1, 2, 4, 8, 16, 31),
    " ": (0,) * 7, ".": (0, 0, 0, 0, 0, 12, 12), "-": (0, 0, 0, 31, 0, 0, 0),
    "%": (24, 25, 2, 4, 8, 19, 3), "(": (2, 4, 8, 8, 8, 4, 2), ")": (8, 4, 2, 2, 2, 4, 8),
    ",": (0, 0, 0, 0, 12, 4, 8), "/": (0, 1, 2, 4, 8, 16, 0),
}

WHITE, INK, GRID = (255, 255, 255), (40, 40, 48), (215, 215, 222)
LINE, FAINT, BAND, GUIDE = (30, 90, 200), (150, 170, 215), (200, 215, 245), (200, 80, 60)
# A second series beside the first: its line, faint line and band.
LINE2, FAINT2, BAND2 = (225, 120, 20), (240, 185, 130), (250, 225, 195)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray(WHITE * (width * height))

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(min(y0, y1)), int(max(y0, y1)) + 1):
            for x in range(int(min(x0, x1)), int(max(x0, x1)) + 1):
                self.dot(x, y, colour)

    def segment(self, x0, y0, x1, y1, colour, width=1, dash=0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for s in range(steps + 1):
            if dash and (s // dash) % 2:
                continue
            x, y = x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps
            for o in range(width):
                self.dot(x, y + o - width // 2, colour)

    def text(self, x, y, words, colour=INK, scale=1):
        for ch in words.upper():
            rows = FONT.get(ch, FONT[" "])
            for r, bits in enumerate(rows):
                for c in range(5):
                    if bits & (16 >> c):
                        self.rect(x + c * scale, y + r * scale, x + c * scale + scale - 1,
                                  y + r * scale + scale - 1, colour)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\0" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w])
                       for y in range(self.h))

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


class Panel:
    def __init__(self, canvas, box, title, xs, yrange):
        self.c, self.xs = canvas, xs
        self.x0, self.y0, self.x1, self.y1 = box
        self.lo, self.hi = yrange
        if self.hi <= self.lo:
            self.hi = self.lo + 1
        canvas.text(self.x0, self.y0 - 14, title)
        for frac in (0, 0.25, 0.5, 0.75, 1):
            v = self.lo + (self.hi - self.lo) * frac
            y = self.y(v)
            canvas.segment(self.x0, y, self.x1, y, GRID)
            canvas.text(self.x0 - 40, y - 3, f"{v:.0f}")
        every = max(1, round(len(xs) / 12))
        for i, x in enumerate(xs):
            if i % every == 0 or i == len(xs) - 1:
                canvas.segment(self.x(i), self.y1, self.x(i), self.y1 + 4, INK)
                canvas.text(self.x(i) - 6, self.y1 + 8, str(x))
        canvas.segment(self.x0, self.y1, self.x1, self.y1, INK)
        canvas.segment(self.x0, self.y0, self.x0, self.y1, INK)

    def x(self, i):
        n = max(len(self.xs) - 1, 1)
        return self.x0 + (self.x1 - self.x0) * i / n

    def y(self, v):
        v = min(max(v, self.lo), self.hi)
        return self.y1 - (self.y1 - self.y0) * (v - self.lo) / (self.hi - self.lo)

    def band(self, lows, highs, second=False):
        colour = BAND2 if second else BAND
        for i in range(len(self.xs) - 1):
            for xp in range(int(self.x(i)), int(self.x(i + 1)) + 1):
                f = (xp - self.x(i)) / max(self.x(i + 1) - self.x(i), 1)
                lo = lows[i] + (lows[i + 1] - lows[i]) * f
                hi = highs[i] + (highs[i + 1] - highs[i]) * f
                self.c.segment(xp, self.y(lo), xp, self.y(hi), colour)

    def guide(self, v):
        self.c.segment(self.x0, self.y(v), self.x1, self.y(v), GUIDE, dash=6)

    def line(self, values, faint=False, second=False):
        colour, width = ((FAINT2 if second else FAINT), 1) if faint else ((LINE2 if second else LINE), 3)
        points = [(self.x(i), self.y(v)) for i, v in enumerate(values)
                  if not (isinstance(v, float) and math.isnan(v))]
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.c.segment(ax, ay, bx, by, colour, width)
        for px, py in points:
            self.c.rect(px - 1, py - 1, px + 1, py + 1, colour)


class Figure:
    """Four panels of one width under a title."""

    def __init__(self, width, height, title, panels=4):
        self.c = Canvas(width, height)
        self.c.text(20, 12, title, scale=2)
        self.panels, self.top = panels, 60
        self.slot = (height - self.top) / panels

    def panel(self, index, title, xs, yrange):
        y0 = self.top + index * self.slot + 20
        box = (60, y0, self.c.w - 30, y0 + self.slot - 70)
        return Panel(self.c, box, title, xs, yrange)

    def save(self, path):
        self.c.save(path)
