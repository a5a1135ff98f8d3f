#!/usr/bin/env python3
"""Convert Terminus Font's 8x16 code page 437 face into src/core/font_glyphs.cpp.

The screen font is taken once from Debian's xfonts-terminus-dos package and committed
as C++ source, so building the program needs neither the package nor this script.
Re-run it from the repository root after changing it or the font:

    python3 tools/font/convert_terminus.py
    python3 tools/font/convert_terminus.py --font OTHER.pcf.gz --output OTHER.cpp

Standard library only. The PCF reader follows the format as the X server and
FreeType read it: every table starts with its own format word, which fixes the
byte order of the numbers that follow and, for bitmaps, the bit order, the row
padding and the scan unit.
"""

import argparse
import gzip
import struct
import sys
import unicodedata
from pathlib import Path

DEFAULT_FONT = Path("/usr/share/fonts/X11/misc/ter-u16n_ibm437.pcf.gz")
DEFAULT_DOCS = Path("/usr/share/doc/xfonts-terminus-dos")
DEFAULT_OUTPUT = Path(__file__).resolve().parents[2] / "src" / "core" / "font_glyphs.cpp"
LICENCE_FILE_NAME = "font_glyphs.LICENSE"

CELL_WIDTH = 8
CELL_HEIGHT = 16
CODE_COUNT = 256

# Table types in the table of contents.
PCF_PROPERTIES = 1 << 0
PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_GLYPH_NAMES = 1 << 7
PCF_BDF_ACCELERATORS = 1 << 8

# Format word: the high bits name the layout, the low bits describe the data.
PCF_FORMAT_MASK = 0xFFFFFF00
PCF_DEFAULT_FORMAT = 0x00000000
PCF_COMPRESSED_METRICS = 0x00000100
PCF_GLYPH_PAD_MASK = 0x3
PCF_BYTE_MSB_FIRST = 1 << 2
PCF_BIT_MSB_FIRST = 1 << 3
PCF_SCAN_UNIT_SHIFT = 4
PCF_SCAN_UNIT_MASK = 0x3 << PCF_SCAN_UNIT_SHIFT

NO_GLYPH = 0xFFFF


class FontError(Exception):
    pass


class Reader:
    """Numbers from one table, in the byte order its format word gives."""

    def __init__(self, data, offset, format_word):
        self.data = data
        self.offset = offset
        self.order = ">" if format_word & PCF_BYTE_MSB_FIRST else "<"

    def take(self, code):
        fmt = self.order + code
        size = struct.calcsize(fmt)
        if self.offset + size > len(self.data):
            raise FontError("table runs past the end of the file")
        values = struct.unpack_from(fmt, self.data, self.offset)
        self.offset += size
        return values if len(values) > 1 else values[0]

    def skip(self, count):
        self.offset += count


class Metrics:
    def __init__(self, left, right, width, ascent, descent):
        self.left = left  # left side bearing: first inked column from the origin
        self.right = right  # right side bearing: one past the last inked column
        self.width = width  # advance
        self.ascent = ascent  # inked rows above the baseline
        self.descent = descent  # inked rows below it


def read_metrics(reader, compressed):
    if compressed:
        left, right, width, ascent, descent = (v - 0x80 for v in reader.take("5B"))
    else:
        left, right, width, ascent, descent, _attributes = reader.take("5hH")
    return Metrics(left, right, width, ascent, descent)


class PcfFont:
    def __init__(self, data):
        if data[:4] != b"\x01fcp":
            raise FontError("not a PCF font")
        (table_count,) = struct.unpack_from("<i", data, 4)
        self.data = data
        self.tables = {}
        for index in range(table_count):
            kind, format_word, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * index)
            # Sizes in the table of contents may be rounded up past the end of the file;
            # only the start has to lie inside it.
            if not 0 <= offset < len(data):
                raise FontError(f"table {kind:#x} starts outside the file")
            self.tables[kind] = (format_word, offset)
        self.properties = self._read_properties()
        self.ascent, self.descent = self._read_ascent_descent()
        self.metrics = self._read_metrics()
        self.bitmaps = self._read_bitmaps()
        self.glyph_of_code = self._read_encodings()
        self.glyph_names = self._read_glyph_names()

    def _table(self, kind, required=True):
        if kind not in self.tables:
            if required:
                raise FontError(f"font has no table {kind:#x}")
            return None
        table_format, offset = self.tables[kind]
        # The format word is repeated at the start of the table, always little-endian.
        (format_word,) = struct.unpack_from("<i", self.data, offset)
        if format_word != table_format:
            raise FontError(f"table {kind:#x}: format word differs from the table of contents")
        return Reader(self.data, offset + 4, format_word), format_word

    def _read_properties(self):
        reader, _ = self._table(PCF_PROPERTIES)
        count = reader.take("i")
        entries = [reader.take("ibi") for _ in range(count)]
        if count & 3:
            reader.skip(4 - (count & 3))
        strings_size = reader.take("i")
        strings = self.data[reader.offset : reader.offset + strings_size]

        def string_at(offset):
            end = strings.index(b"\0", offset)
            return strings[offset:end].decode("latin-1")

        properties = {}
        for name_offset, is_string, value in entries:
            properties[string_at(name_offset)] = string_at(value) if is_string else value
        return properties

    def _read_ascent_descent(self):
        if "FONT_ASCENT" in self.properties and "FONT_DESCENT" in self.properties:
            return self.properties["FONT_ASCENT"], self.properties["FONT_DESCENT"]
        for kind in (PCF_BDF_ACCELERATORS, PCF_ACCELERATORS):
            table = self._table(kind, required=False)
            if table:
                reader, _ = table
                reader.skip(8)  # the eight flag bytes
                return reader.take("ii")
        raise FontError("font gives no ascent and descent")

    def _read_metrics(self):
        reader, format_word = self._table(PCF_METRICS)
        compressed = format_word & PCF_FORMAT_MASK == PCF_COMPRESSED_METRICS
        count = reader.take("h" if compressed else "i")
        return [read_metrics(reader, compressed) for _ in range(count)]

    def _read_bitmaps(self):
        reader, format_word = self._table(PCF_BITMAPS)
        if format_word & PCF_FORMAT_MASK != PCF_DEFAULT_FORMAT:
            raise FontError("unknown bitmap table layout")
        count = reader.take("i")
        if count != len(self.metrics):
            raise FontError("bitmap and metrics tables differ in glyph count")
        offsets = [reader.take("i") for _ in range(count)]
        sizes = [reader.take("i") for _ in range(4)]
        row_padding = 1 << (format_word & PCF_GLYPH_PAD_MASK)
        scan_unit = 1 << ((format_word & PCF_SCAN_UNIT_MASK) >> PCF_SCAN_UNIT_SHIFT)
        block = self.data[reader.offset : reader.offset + sizes[format_word & PCF_GLYPH_PAD_MASK]]
        block = bytes(to_msb_first(block, format_word, scan_unit))

        bitmaps = []
        for offset, metrics in zip(offsets, self.metrics):
            width = metrics.right - metrics.left
            height = metrics.ascent + metrics.descent
            stride = (width + 8 * row_padding - 1) // (8 * row_padding) * row_padding
            rows = []
            for row in range(height):
                start = offset + row * stride
                if start + stride > len(block):
                    raise FontError("glyph runs past the end of the bitmap table")
                bits = int.from_bytes(block[start : start + stride], "big")
                rows.append(bits >> (8 * stride - width) if width > 0 else 0)
            bitmaps.append(rows)
        return bitmaps

    def _read_encodings(self):
        reader, _ = self._table(PCF_BDF_ENCODINGS)
        first_byte2, last_byte2, first_byte1, last_byte1, _default = reader.take("5h")
        glyph_of_code = {}
        for byte1 in range(first_byte1, last_byte1 + 1):
            for byte2 in range(first_byte2, last_byte2 + 1):
                glyph = reader.take("H")
                if glyph != NO_GLYPH:
                    glyph_of_code[byte1 * 256 + byte2] = glyph
        return glyph_of_code

    def _read_glyph_names(self):
        table = self._table(PCF_GLYPH_NAMES, required=False)
        if not table:
            return [""] * len(self.metrics)
        reader, _ = table
        count = reader.take("i")
        offsets = [reader.take("i") for _ in range(count)]
        strings_size = reader.take("i")
        strings = self.data[reader.offset : reader.offset + strings_size]
        return [strings[o : strings.index(b"\0", o)].decode("ascii") for o in offsets]

    def cell(self, code):
        """The glyph for a code placed in its 8x16 cell: 16 rows, leftmost pixel in bit 7,
        or None when the font has no glyph for the code."""
        if self.ascent + self.descent != CELL_HEIGHT:
            raise FontError(f"font is {self.ascent + self.descent} pixels high, not {CELL_HEIGHT}")
        if code not in self.glyph_of_code:
            return None
        index = self.glyph_of_code[code]
        metrics = self.metrics[index]
        top = self.ascent - metrics.ascent
        bottom = self.ascent + metrics.descent
        if metrics.left < 0 or metrics.right > CELL_WIDTH or top < 0 or bottom > CELL_HEIGHT:
            raise FontError(f"glyph for code {code} does not fit an 8x16 cell")
        rows = [0] * CELL_HEIGHT
        for row, bits in zip(range(top, bottom), self.bitmaps[index]):
            rows[row] = bits << (CELL_WIDTH - metrics.right)
        return rows


def to_msb_first(block, format_word, scan_unit):
    """The bitmap block with bytes in left-to-right order, leftmost pixel in the top bit.

    The X server's convention: the rows are stored in scan units whose bytes follow the
    byte order, so where that differs from the bit order each unit is reversed."""
    if not format_word & PCF_BIT_MSB_FIRST:
        block = bytes(int(f"{b:08b}"[::-1], 2) for b in block)
    byte_msb = bool(format_word & PCF_BYTE_MSB_FIRST)
    bit_msb = bool(format_word & PCF_BIT_MSB_FIRST)
    if byte_msb != bit_msb and scan_unit > 1:
        if len(block) % scan_unit:
            raise FontError("bitmap block is not a whole number of scan units")
        units = (block[i : i + scan_unit] for i in range(0, len(block), scan_unit))
        block = b"".join(unit[::-1] for unit in units)
    return block


class Provenance:
    """Name, version, copyright and licence as the Debian package states them."""

    LICENCE_TITLE = "SIL OPEN FONT LICENSE Version 1.1"

    def __init__(self, docs, font):
        text = (docs / "copyright").read_text(encoding="utf-8")
        paragraphs = text.split("\n\n")
        notices = [
            p.strip("\n")
            for p in paragraphs
            if p.lstrip("\n").lower().startswith("copyright") and "Reserved Font Name" in p
        ]
        if len(notices) != 1:
            raise FontError("copyright file: no single copyright notice with a Reserved Font Name")
        self.notice = notices[0]
        self.name = self._reserved_name(self.notice)
        self.statement = self._licence_statement(paragraphs)
        self.licence = self._licence_text(text)
        self.font_notice = font.properties.get("COPYRIGHT", "")
        self.xlfd = font.properties.get("FONT", "")
        self.package_version = self._package_version(docs)
        self.version = self.package_version.split("-")[0]

    def _reserved_name(self, notice):
        marker = 'Reserved Font Name "'
        start = notice.index(marker) + len(marker)
        return notice[start : notice.index('"', start)]

    def _licence_statement(self, paragraphs):
        for paragraph in paragraphs:
            line = paragraph.strip()
            if line.startswith(self.name) and "SIL Open Font License, Version 1.1" in line:
                return line
        raise FontError("copyright file: no statement that the font is under the OFL 1.1")

    def _licence_text(self, text):
        lines = text.split("\n")
        starts = (i for i, line in enumerate(lines) if line.startswith(self.LICENCE_TITLE))
        title = next(starts, None)
        if title is None or title == 0 or not lines[title - 1].startswith("-----"):
            raise FontError("copyright file: no SIL Open Font License 1.1 text")
        end = next((i for i in range(title, len(lines)) if lines[i].startswith("=====")), None)
        if end is None:
            raise FontError("copyright file: the licence text has no end marker")
        licence = "\n".join(lines[title - 1 : end]).rstrip("\n") + "\n"
        if "PERMISSION & CONDITIONS" not in licence or "DISCLAIMER" not in licence:
            raise FontError("copyright file: the licence text is incomplete")
        return licence

    def _package_version(self, docs):
        with gzip.open(docs / "changelog.Debian.gz", "rt", encoding="utf-8") as changelog:
            first = changelog.readline()
        start, end = first.find("("), first.find(")")
        if start < 0 or end < start:
            raise FontError("changelog.Debian.gz: no version on its first line")
        return first[start + 1 : end]


def cpp_comment(lines):
    return "".join(f"// {line}".rstrip() + "\n" for line in lines)


def glyph_comment(code, font, rows):
    if code == 0:
        return "0 empty"
    if rows is None:
        return f"{code} empty: no glyph in the font"
    name = font.glyph_names[font.glyph_of_code[code]]
    return f"{code} {name}".rstrip()


def generate_source(font, provenance, font_path):
    header = [
        f"The screen font: the {CELL_WIDTH}x{CELL_HEIGHT} glyphs of code page 437 from "
        f"{provenance.name} {provenance.version},",
        f"converted from {font_path.name} of the Debian package xfonts-terminus-dos "
        f"{provenance.package_version}",
        f"({provenance.xlfd}).",
        "",
        *provenance.notice.split("\n"),
    ]
    if provenance.font_notice:
        header.append(f"The font file's own notice: {provenance.font_notice}")
    header += [
        "",
        provenance.statement,
        f"The licence is in {LICENCE_FILE_NAME} next to this file.",
        "",
        "Generated by tools/font/convert_terminus.py; do not edit. To regenerate, run",
        "`python3 tools/font/convert_terminus.py` from the repository root.",
        "",
        "Each glyph is 32 hex digits, two for each pixel row from the top, as in .hex font",
        "files. Code 0 is empty whatever the font holds there, and so is any code the font",
        "has no glyph for.",
    ]

    entries = []
    for code in range(CODE_COUNT):
        rows = font.cell(code)
        bits = [0] * CELL_HEIGHT if code == 0 or rows is None else rows
        digits = "".join(f"{row:02X}" for row in bits)
        entries.append(f'    glyph("{digits}"),  // {glyph_comment(code, font, rows)}\n')

    return (
        cpp_comment(header)
        + """
#include <cstddef>
#include <string_view>

#include "core/font.h"

namespace crewdesk {

namespace {

consteval std::uint8_t hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<std::uint8_t>(digit - 'A' + 10);
    }
    throw "not a hex digit";
}

// Evaluated by the compiler, so a malformed row is a build error.
consteval Glyph glyph(std::string_view rows) {
    if (rows.size() != 2 * glyphHeight) {
        throw "a glyph needs two hex digits for each row";
    }
    Glyph result{};
    for (std::size_t row = 0; row < result.size(); ++row) {
        result[row] =
            static_cast<std::uint8_t>(hexDigit(rows[2 * row]) * 16 + hexDigit(rows[2 * row + 1]));
    }
    return result;
}

}  // namespace

const std::array<Glyph, 256> fontGlyphs = {
"""
        + "".join(entries)
        + """};

}  // namespace crewdesk
"""
    )


def generate_licence(provenance, font_path):
    lines = [provenance.notice]
    if provenance.font_notice:
        lines.append(f"The font file's own notice: {provenance.font_notice}")
    lines += [
        "",
        provenance.statement,
        f"font_glyphs.cpp holds glyphs converted from it ({font_path.name} of the Debian",
        f"package xfonts-terminus-dos {provenance.package_version}).",
        "",
        "",
    ]
    return "\n".join(lines) + provenance.licence


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--font", type=Path, default=DEFAULT_FONT, help="the PCF font, gzipped")
    parser.add_argument(
        "--docs", type=Path, default=DEFAULT_DOCS, help="the package's doc directory"
    )
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT, help="the C++ file")
    args = parser.parse_args()

    try:
        font = PcfFont(gzip.decompress(args.font.read_bytes()))
        provenance = Provenance(args.docs, font)
        source = generate_source(font, provenance, args.font)
        licence = generate_licence(provenance, args.font)
    except (FontError, OSError, ValueError, struct.error) as error:
        print(f"convert_terminus: {error}", file=sys.stderr)
        return 1
    args.output.write_text(source, encoding="utf-8", newline="\n")
    args.output.with_name(LICENCE_FILE_NAME).write_text(licence, encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
