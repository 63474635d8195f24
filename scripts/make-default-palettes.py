#!/usr/bin/env python3
"""Writes the default palettes of data/Palettes: "Standard.PAL" with the
program's 26 standard colours, and "Vinyl Sample.CLR", a short vinyl list
with made-up codes. Run from the repository root."""
import os

STANDARD = [
    ("Black", 0, 0, 0), ("White", 255, 255, 255), ("Gray 80%", 51, 51, 51),
    ("Gray 50%", 128, 128, 128), ("Gray 25%", 192, 192, 192), ("Red", 255, 0, 0),
    ("Green", 0, 255, 0), ("Blue", 0, 0, 255), ("Yellow", 255, 255, 0),
    ("Cyan", 0, 255, 255), ("Magenta", 255, 0, 255), ("Dark Red", 128, 0, 0),
    ("Dark Green", 0, 128, 0), ("Dark Blue", 0, 0, 128), ("Olive", 128, 128, 0),
    ("Teal", 0, 128, 128), ("Purple", 128, 0, 128), ("Orange", 255, 128, 0),
    ("Amber", 255, 191, 0), ("Warm White", 255, 228, 198), ("Cool White", 232, 244, 255),
    ("Pink", 255, 192, 203), ("Brown", 165, 42, 42), ("Sky Blue", 135, 206, 235),
    ("Lime", 154, 205, 50), ("Violet", 238, 130, 238),
]

VINYL = [
    ("LV-100 Jet Black", 16, 16, 16), ("LV-101 Polar White", 250, 250, 248),
    ("---", 0, 0, 0),
    ("LV-210 Signal Red", 200, 16, 30), ("LV-215 Cardinal Red", 150, 20, 40),
    ("LV-320 Sun Yellow", 255, 204, 0), ("LV-330 Tangerine", 245, 120, 20),
    ("---", 0, 0, 0),
    ("LV-410 Ocean Blue", 0, 80, 160), ("LV-420 Sky Blue", 90, 170, 230),
    ("LV-510 Leaf Green", 30, 140, 60), ("LV-610 Silver Grey", 170, 172, 176),
]


def main():
    folder = os.path.join("data", "Palettes")
    os.makedirs(folder, exist_ok=True)
    lines = ["KV6 PAL 6.110000 %d\r\n0\r\n" % len(STANDARD)]
    for name, r, g, b in STANDARD:
        lines.append("1|%3d %3d %3d|%s|Standard|\r\n" % (r, g, b, name))
    with open(os.path.join(folder, "Standard.PAL"), "wb") as f:
        f.write("".join(lines).encode("cp1252"))
    records = []
    for name, r, g, b in VINYL:
        if name == "---":
            records.append("-" * 27 + " " * 15 + "\r\n")
        else:
            records.append(name.ljust(27) + ("%3d %3d %3d" % (r, g, b)).ljust(15) + "\r\n")
    with open(os.path.join(folder, "Vinyl Sample.CLR"), "wb") as f:
        f.write("".join(records).encode("cp1252"))


if __name__ == "__main__":
    main()
