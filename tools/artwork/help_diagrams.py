"""Draws the pictures of the help book from the committed artwork, the way the program shows
the board: the boards listed in help_diagrams.txt, with the legal-destination markers, and
one strip per kind of piece showing it in both piece sets.

    /usr/bin/python3 tools/artwork/help_diagrams.py

writes them as PNG files under res/ui/help/qorvath-help/pictures/; running it again gives the
same bytes.
"""

import pathlib

from PIL import Image, ImageDraw

import generate
import pieces
import preview

DEFINITIONS = pathlib.Path(__file__).with_name("help_diagrams.txt")
PICTURES = generate.RES / "ui" / "help" / "qorvath-help" / "pictures"
SYMBOLS = 1  # the piece set the program starts with
FEN_KINDS = {"k": 0, "a": 1, "b": 2, "n": 3, "r": 4, "c": 5, "p": 6}
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
STRIP_SQUARE = 45
STRIP_ROW, STRIP_COLUMN = 6, 1  # where on the board the strip's background is taken from


def square(name):
    """(column, row) of a square named as the board labels it, such as H2."""
    return int(name[1:]) - 1, ord(name[0]) - ord("A")


def fen_pieces(fen):
    for row, text in enumerate(fen.split()[0].split("/")):
        column = 0
        for letter in text:
            if letter.isdigit():
                column += int(letter)
                continue
            side = 0 if letter.isupper() else 1
            yield column, row, 7 * side + FEN_KINDS[letter.lower()]
            column += 1


def parse(line):
    """name, square size, pieces and marked squares of one definition line."""
    fields = [field.split() for field in line.split("|")]
    name, size, *fen = fields[0]
    marks = fields[2] if len(fields) == 3 else []
    return name, int(size), list(fen_pieces(" ".join(fen))), [square(m) for m in marks]


def definitions():
    for line in DEFINITIONS.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            yield parse(line)


def diagram(s, placed, marks):
    """The board as the program draws it, with a marker on each marked square: a white circle
    with a black outline, 10 pixels across, beside the centre of the square's cell."""
    board = preview.board_indexed(generate.RES, s, SYMBOLS, placed)
    image = Image.frombytes("P", (board.width, board.height), bytes(board.pixels))
    image.putpalette(bytes(c for colour in board.colours for c in colour))
    draw = ImageDraw.Draw(image)
    for column, row in marks:
        x, y = s * (column + 1) + s // 2 - 4, s * row + s // 2 + s // 2 - 4
        draw.ellipse((x, y, x + 9, y + 9), fill=board.colours.index(WHITE),
                     outline=board.colours.index(BLACK))
    return image


def strip(kind):
    """The piece of one kind four times on a stretch of the board: Red and Green in
    characters, then Red and Green in symbols."""
    s = STRIP_SQUARE
    board = preview.board_indexed(generate.RES, s, SYMBOLS, [])
    draw_piece = preview.piece_painter(generate.RES, s)
    left, top = s * (STRIP_COLUMN + 1), s * STRIP_ROW + s // 2
    for i, (side, piece_set) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
        draw_piece(board, left + s * i, top, 7 * side + kind, piece_set)
    image = Image.frombytes("P", (board.width, board.height), bytes(board.pixels))
    image.putpalette(bytes(c for colour in board.colours for c in colour))
    return image.crop((left, top, left + 4 * s, top + s))


def save(image, name):
    image.save(PICTURES / f"{name}.png", optimize=True)


def main():
    PICTURES.mkdir(parents=True, exist_ok=True)
    for name, s, placed, marks in definitions():
        save(diagram(s, placed, marks), name)
    for kind, name in enumerate(pieces.KINDS):
        save(strip(kind), f"piece_{name}")


if __name__ == "__main__":
    main()
