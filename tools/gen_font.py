#!/usr/bin/env python3
"""Writes screen/font_data.cpp: the 256 text-screen glyphs in 8x8, 8x14 and
8x16 cells, taken from the console fonts of Debian's console-data package.

  8x16: default8x16.psf.gz; each code's glyph is found through the font's
        Unicode table, using the character table kCodeToUnicode of
        screen/cp437.cpp.
  8x8, 8x14: cp865-8x8/8x14.psf.gz, which are in code order and differ from
        the wanted set only at 0x9B, 0x9D and 0xAF; those three glyphs are
        taken from cp850-8x8/8x14.psf.gz at 0xBD, 0xBE and 0xAF.

Every assumption about the source files is checked; any mismatch stops the
script with a message and writes nothing.

Usage: tools/gen_font.py [--fonts DIR] [--out FILE]
"""

import argparse
import codecs
import gzip
import pathlib
import re
import struct
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
CHAR_TABLE_SOURCE = REPO / "screen" / "cp437.cpp"
DEFAULT_OUT = REPO / "screen" / "font_data.cpp"
DEFAULT_FONTS = pathlib.Path("/usr/share/consolefonts")

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_SEPARATOR = 0xFFFF
PSF1_STARTSEQ = 0xFFFE

# Codes whose glyphs the cp865 fonts hold for other characters, and where the
# cp850 fonts of the same design keep the wanted ones.
REPLACED = {0x9B: 0xBD, 0x9D: 0xBE, 0xAF: 0xAF}


class SourceError(Exception):
    pass


def require(condition, message):
    if not condition:
        raise SourceError(message)


class Psf1:
    def __init__(self, name, height, glyphs, unicode_of_glyph):
        self.name = name
        self.height = height
        self.glyphs = glyphs
        self.unicode_of_glyph = unicode_of_glyph


def read_psf1(path, height, with_table):
    data = gzip.open(path).read()
    require(len(data) >= 4 and data[:2] == PSF1_MAGIC, f"{path}: not a PSF1 font")
    mode, size = data[2], data[3]
    require(not mode & PSF1_MODE512, f"{path}: 512 glyphs, expected 256")
    require(size == height, f"{path}: glyphs are {size} rows high, expected {height}")
    require(bool(mode & PSF1_MODEHASTAB) == with_table,
            f"{path}: Unicode table {'missing' if with_table else 'unexpected'}")
    end = 4 + 256 * height
    require(len(data) >= end, f"{path}: truncated glyph data")
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(256)]
    if not with_table:
        require(len(data) == end, f"{path}: {len(data) - end} bytes after the glyphs")
        return Psf1(path.name, height, glyphs, None)
    return Psf1(path.name, height, glyphs, read_unicode_table(path, data[end:]))


def read_unicode_table(path, table):
    """Single characters listed for each glyph; sequences are skipped."""
    require(len(table) % 2 == 0, f"{path}: odd-length Unicode table")
    entries = struct.unpack(f"<{len(table) // 2}H", table)
    result = [[] for _ in range(256)]
    glyph, in_sequence = 0, False
    for value in entries:
        if value == PSF1_SEPARATOR:
            glyph, in_sequence = glyph + 1, False
        elif value == PSF1_STARTSEQ:
            in_sequence = True
        elif not in_sequence:
            require(glyph < 256, f"{path}: Unicode table runs past glyph 255")
            result[glyph].append(value)
    require(glyph == 256, f"{path}: Unicode table describes {glyph} glyphs, expected 256")
    return result


def read_char_table():
    text = CHAR_TABLE_SOURCE.read_text()
    match = re.search(r"kCodeToUnicode\[256\]\s*=\s*\{(.*?)\};", text, re.S)
    require(match is not None, f"{CHAR_TABLE_SOURCE}: kCodeToUnicode not found")
    body = re.sub(r"//[^\n]*", "", match.group(1))
    table = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    require(len(table) == 256, f"{CHAR_TABLE_SOURCE}: {len(table)} entries, expected 256")
    return table


def decode(codepage, code):
    return ord(codecs.decode(bytes([code]), codepage))


def check_char_table(table):
    """The upper half must agree with an independent reference table."""
    for code in range(0x20, 0x7F):
        require(table[code] == code, f"character table: 0x{code:02X} is not ASCII")
    for code in range(0x80, 0x100):
        require(table[code] == decode("cp437", code),
                f"character table: 0x{code:02X} is U+{table[code]:04X}, "
                f"reference says U+{decode('cp437', code):04X}")
    wanted = [table[c] for c in range(1, 256)]
    require(len(set(wanted)) == 255, "character table: a character is listed twice")


def glyphs_by_unicode(font, table):
    owners = {}
    for glyph, chars in enumerate(font.unicode_of_glyph):
        for ch in chars:
            require(ch not in owners,
                    f"{font.name}: U+{ch:04X} listed for glyphs {owners.get(ch)} and {glyph}")
            owners[ch] = glyph
    picked = []
    for code, ch in enumerate(table):
        require(ch in owners, f"{font.name}: no glyph for U+{ch:04X} (code 0x{code:02X})")
        picked.append(font.glyphs[owners[ch]])
    return picked


def check_code_page_layouts():
    """The character sets behind the cp865/cp850 fonts, from the reference."""
    differ = {c for c in range(256) if decode("cp865", c) != decode("cp437", c)}
    require(differ == set(REPLACED), f"cp865 differs at {sorted(differ)}, not only at the three")
    for code, source in REPLACED.items():
        require(decode("cp850", source) == decode("cp437", code),
                f"cp850 0x{source:02X} is not the character of 0x{code:02X}")


def replaced_glyphs(fonts_dir, size):
    height = int(size.split("x")[1])
    nordic = read_psf1(fonts_dir / f"cp865-{size}.psf.gz", height, False)
    latin = read_psf1(fonts_dir / f"cp850-{size}.psf.gz", height, False)
    # Both fonts share one design: they must differ exactly where their
    # character sets do, which also shows both are in code order.
    glyph_diff = {c for c in range(256) if nordic.glyphs[c] != latin.glyphs[c]}
    charset_diff = {c for c in range(256) if decode("cp865", c) != decode("cp850", c)}
    require(glyph_diff == charset_diff,
            f"{size}: cp865/cp850 glyphs differ at {sorted(map(hex, glyph_diff ^ charset_diff))} "
            "beyond their character sets")
    glyphs = list(nordic.glyphs)
    for code, source in REPLACED.items():
        glyphs[code] = latin.glyphs[source]
    return glyphs


def check_glyphs(name, glyphs, height):
    require(len(glyphs) == 256 and all(len(g) == height for g in glyphs), f"{name}: bad shape")
    require(not any(glyphs[0x00]) and not any(glyphs[0x20]), f"{name}: code 0 or 32 not blank")
    require(all(row == 0xFF for row in glyphs[0xDB]), f"{name}: 0xDB is not a full block")
    for code in range(0x21, 0x7F):
        require(any(glyphs[code]), f"{name}: printable 0x{code:02X} is empty")


def emit_array(name, glyphs, height):
    lines = [f"const std::uint8_t {name}[256][{height}] = {{"]
    for code, glyph in enumerate(glyphs):
        rows = ", ".join(f"0x{b:02X}" for b in glyph)
        lines.append(f"    {{{rows}}},  // 0x{code:02X}")
    lines.append("};")
    return "\n".join(lines)


def render(fonts):
    parts = [
        "// Generated by tools/gen_font.py from the console-data fonts (see docs/FONTS.md).",
        "// Do not edit by hand; run the generator instead.",
        '#include "screen/font_data.h"',
        "",
        "namespace molven {",
        "",
    ]
    for name, glyphs, height in fonts:
        parts += [emit_array(name, glyphs, height), ""]
    parts.append("}  // namespace molven")
    return "\n".join(parts) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", type=pathlib.Path, default=DEFAULT_FONTS)
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    args = parser.parse_args()
    try:
        table = read_char_table()
        check_char_table(table)
        check_code_page_layouts()
        unicode_font = read_psf1(args.fonts / "default8x16.psf.gz", 16, True)
        fonts = [
            ("kFont8x8", replaced_glyphs(args.fonts, "8x8"), 8),
            ("kFont8x14", replaced_glyphs(args.fonts, "8x14"), 14),
            ("kFont8x16", glyphs_by_unicode(unicode_font, table), 16),
        ]
        for name, glyphs, height in fonts:
            check_glyphs(name, glyphs, height)
    except (SourceError, OSError) as error:
        sys.exit(f"gen_font: {error}")
    args.out.write_text(render(fonts))
    print(f"gen_font: wrote {args.out}")


if __name__ == "__main__":
    main()
