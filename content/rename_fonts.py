"""Copies free fonts from Debian's packages under the faces the game asks for.

The DejaVu licence (Bitstream Vera terms) lets modified fonts be distributed only under names
that contain neither "Bitstream" nor "Vera"; the new faces also drop "DejaVu" so they cannot be
mistaken for the originals. Glyphs are unchanged; the copyright, trademark and licence records
stay as they were.

usage: rename_fonts.py SOURCE DESTINATION FAMILY STYLE [SOURCE DESTINATION FAMILY STYLE ...]
"""
import sys

from fontTools.ttLib import TTFont

KEPT_NAME_IDS = {0, 7, 13, 14}  # copyright, trademark, licence, licence address


def rename(source, destination, family, style):
    font = TTFont(source, recalcTimestamp=False)
    full = family if style == "Regular" else family + " " + style
    postscript = family + "-" + style.replace(" ", "")
    new_names = {
        1: family,
        2: style,
        3: postscript + ";Vezirizo",
        4: full,
        6: postscript,
        10: "Renamed copy of a DejaVu face for the game Vezirizo; glyphs unchanged.",
        16: family,
        17: style,
    }
    table = font["name"]
    for record in table.names:
        if record.nameID in KEPT_NAME_IDS:
            continue
        if record.nameID in new_names:
            record.string = new_names[record.nameID]
        elif "DejaVu" in record.toUnicode() or "Bitstream" in record.toUnicode():
            record.string = full
    for name_id in (1, 2, 4, 6):
        table.setName(new_names[name_id], name_id, 3, 1, 0x409)
    font.save(destination)


def main(arguments):
    if len(arguments) == 0 or len(arguments) % 4 != 0:
        print(__doc__, file=sys.stderr)
        return 2
    for i in range(0, len(arguments), 4):
        rename(*arguments[i:i + 4])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
