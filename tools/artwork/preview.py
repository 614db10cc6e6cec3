"""Draws the committed artwork the way the program does, to look at it.

The board texture is stretched to the scale, the grid and labels drawn on it
at the program's positions, and every piece of the start position copied on
with the program's nearest-neighbour copy (disc, then glyph, key 0
transparent), so that what a glyph loses in shrinking shows here too.

    /usr/bin/python3 tools/artwork/preview.py OUTPUT_FOLDER [SQUARE ...]

writes board_<square>_<piece set>.png for each square size (default 111 and
29), panel.png with the side panel's pictures, splash.png and toolbar.png
(four times enlarged).
"""

import pathlib
import sys

from PIL import Image, ImageDraw

import bmp
import fonts
import generate

UNIT = 1 << 20
DARK, LIGHT = (0, 0, 0), (222, 198, 156)
START_ROWS = {0: [4, 3, 2, 1, 0, 1, 2, 3, 4], 2: [None, 5, None, None, None, None, None, 5, None],
              3: [6, None, 6, None, 6, None, 6, None, 6]}
DISC_SIZES = [111 - 6 * i for i in range(14)] + [27]


class Indexed:
    """An index image as the program holds it: width, height, rows top first."""

    def __init__(self, width, height, pixels, colours):
        self.width, self.height = width, height
        self.pixels = bytearray(pixels)
        self.colours = colours

    @classmethod
    def load(cls, path):
        width, height, _, colours, pixels = bmp.decode(path.read_bytes())
        return cls(width, height, pixels, colours)

    def rgb(self):
        image = Image.frombytes("P", (self.width, self.height), bytes(self.pixels))
        image.putpalette(bytes(c for colour in self.colours for c in colour))
        return image.convert("RGB")


def scaled_copy(dest, src, sl, st, sr, sb, dl, dt, dr, db, key=None):
    """The program's forward-accumulating nearest-neighbour copy (unclipped)."""
    dw, dh, sw, sh = dr - dl, db - dt, sr - sl, sb - st
    xstep, ystep = dw * UNIT // sw, dh * UNIT // sh
    rows_written, yacc = 0, 0
    src_row = sb - 1
    while rows_written < dh:
        yacc += ystep
        while yacc >= UNIT and rows_written < dh:
            _copy_row(dest, src, src_row, sl, sw, db - 1 - rows_written, dl, dw, xstep, key)
            yacc -= UNIT
            rows_written += 1
        if src_row > st:
            src_row -= 1


def _copy_row(dest, src, sy, sl, sw, dy, dl, dw, xstep, key):
    xacc, passed = 0, 0
    base = sy * src.width + sl
    out = dy * dest.width + dl
    for i in range(sw):
        xacc += xstep
        while xacc >= UNIT:
            value = src.pixels[base + i]
            if passed < dw and value != key:
                dest.pixels[out + passed] = value
            passed += 1
            xacc -= UNIT
    while passed < dw:
        value = src.pixels[base + sw - 1]
        if value != key:
            dest.pixels[out + passed] = value
        passed += 1


def board_image(res, s, piece_set):
    return board_indexed(res, s, piece_set, start_position()).rgb()


def board_indexed(res, s, piece_set, pieces):
    """The board at square size s with the given (column, row, code) pieces."""
    texture = Indexed.load(res / "bitmaps" / "board.bmp")
    side = 11 * s
    board = Indexed(side, side, bytes(side * side), texture.colours)
    scaled_copy(board, texture, 0, 0, texture.width, texture.height, 0, 0, side, side)
    drawn = Image.frombytes("P", (side, side), bytes(board.pixels))
    draw_grid(ImageDraw.Draw(drawn), s, texture.colours.index(LIGHT), texture.colours.index(DARK))
    board.pixels = bytearray(drawn.tobytes())
    draw_piece = piece_painter(res, s)
    for column, row, code in pieces:
        draw_piece(board, s * (column + 1), s * row + s // 2, code, piece_set)
    return board


def piece_painter(res, s):
    """Draws a piece at a cell's top-left corner as the program does: disc, then glyph."""
    glyphs = Indexed.load(res / "bitmaps" / "glyphs.bmp")
    disc_size = min(DISC_SIZES, key=lambda d: abs(d - s))
    disc = Indexed.load(res / "bitmaps" / f"disc_{disc_size}.bmp")

    def draw(board, x, y, code, piece_set):
        cut = min(s, disc_size)
        scaled_copy(board, disc, 0, 0, cut, cut, x, y, x + s, y + s, key=0)
        side_, kind = divmod(code, 7)
        r = side_ + 2 * piece_set
        scaled_copy(board, glyphs, 111 * kind, 111 * r, 111 * kind + 111, 111 * r + 111,
                    x, y, x + s, y + s, key=0)
    return draw



def start_position():
    for row, kinds in START_ROWS.items():
        for column, kind in enumerate(kinds):
            if kind is not None:
                yield column, row, 7 + kind
                yield column, 9 - row, kind


def draw_grid(draw, s, light, dark):
    """Lines and labels, light then dark, at the board's positions."""
    gx = 3 * s // 2
    lines = []
    for r in range(10):
        lines.append(((gx, (r + 1) * s), (gx + 8 * s, (r + 1) * s), 3 if r in (4, 5) else 1))
    for c in range(9):
        lines.append(((gx + c * s, s), (gx + c * s, 5 * s), 1))
        lines.append(((gx + c * s, 6 * s), (gx + c * s, 10 * s), 1))
    for x in (gx, gx + 8 * s):
        lines.append(((x, s), (x, 10 * s), 1))
    f0, f1 = (gx - 5, s - 5), (gx + 8 * s + 5, 10 * s + 5)
    lines += [((f0[0], f0[1]), (f1[0], f0[1]), 1), ((f0[0], f1[1]), (f1[0], f1[1]), 1),
              ((f0[0], f0[1]), (f0[0], f1[1]), 1), ((f1[0], f0[1]), (f1[0], f1[1]), 1)]
    lines += [((gx + 3 * s, s), (gx + 5 * s, 3 * s), 1), ((gx + 3 * s, 3 * s), (gx + 5 * s, s), 1),
              ((gx + 3 * s, 8 * s), (gx + 5 * s, 10 * s), 1), ((gx + 3 * s, 10 * s), (gx + 5 * s, 8 * s), 1)]
    for colour, (ox, oy) in ((light, (1, -1)), (dark, (0, 0))):
        for (x1, y1), (x2, y2), width in lines:
            draw.line((x1 + ox, y1 + oy, x2 + ox, y2 + oy), fill=colour, width=width)
    marks = [(c, r) for c in (1, 7) for r in (2, 7)] + [(c, r) for c in (0, 2, 4, 6, 8) for r in (3, 6)]
    a, b = s // 3, s // 8
    for colour, (ox, oy) in ((light, (1, 0)), (dark, (0, 1))):
        for c, r in marks:
            cx, cy = s * (c + 1) + s // 2 + ox, s * r + s // 2 + s // 2 + oy
            for sx in ([1] if c == 0 else [-1] if c == 8 else [-1, 1]):
                for sy in (-1, 1):
                    draw.line((cx + sx * b, cy + sy * b, cx + sx * a, cy + sy * b), fill=colour)
                    draw.line((cx + sx * b, cy + sy * b, cx + sx * b, cy + sy * a), fill=colour)
    font = fonts.sans(max(8, s // 3))
    for colour, shift in ((light, 0), (dark, 1)):
        for i in range(10):
            draw.text((s // 2 + shift, s * i + s + shift), chr(ord("A") + i), font=font,
                      fill=colour, anchor="mm")
        for i in range(9):
            draw.text((s * (i + 1) + s // 2 + shift, s // 4 + shift), chr(ord("1") + i),
                      font=font, fill=colour, anchor="mm")


def panel_image(res):
    names = ["title.bmp", "general_red.bmp", "general_green.bmp", "player_human.bmp",
             "player_computer.bmp", "player_network.bmp", "panel_tile.bmp", "board_tile.bmp"]
    images = [Indexed.load(res / "bitmaps" / name).rgb() for name in names]
    sheet = Image.new("RGB", (300 + 150 * 4, 300), (60, 60, 60))
    sheet.paste(images[0], (6, 6))
    for i, image in enumerate(images[1:]):
        sheet.paste(image, (300 + 150 * (i % 4), 6 + 150 * (i // 4)))
    return sheet


def main(args):
    out = pathlib.Path(args[0])
    out.mkdir(parents=True, exist_ok=True)
    res = generate.REPOSITORY / "res"
    for s in [int(a) for a in args[1:]] or [111, 29]:
        for piece_set, name in enumerate(("characters", "symbols")):
            board_image(res, s, piece_set).save(out / f"board_{s}_{name}.png")
    panel_image(res).save(out / "panel.png")
    Indexed.load(res / "bitmaps" / "splash.bmp").rgb().save(out / "splash.png")
    strip = Indexed.load(res / "bitmaps" / "toolbar.bmp").rgb()
    strip.resize((4 * strip.width, 4 * strip.height), Image.Resampling.NEAREST).save(
        out / "toolbar.png")


if __name__ == "__main__":
    main(sys.argv[1:])
