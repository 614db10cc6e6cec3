"""The pieces: blank discs of every scale and the glyph sheet of the two
piece sets, which the program draws on top of a disc.

All sizes are fractions of the square size n, so that a disc of any scale
and the glyph cell shrunk to that scale line up.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import board
import fonts
import palette
import raster

CELL = 111
SUPERSAMPLE = 4
KINDS = ("general", "advisor", "elephant", "horse", "chariot", "cannon", "soldier")
CHARACTERS = ("帥仕相傌俥炮兵", "將士象馬車砲卒")  # Red's, then Green's
CHESS_SYMBOLS = {"general": "♚", "advisor": "♛", "elephant": "♝", "horse": "♞",
                 "chariot": "♜", "soldier": "♟"}
INKS = ("red_ink", "green_ink")
INK_TONE = 0.75  # where the ink colour sits on its ramp; beyond it lies the shade

# Disc proportions.
RADIUS = 0.455       # top of the disc
FACE = 0.80          # the flat face, of the radius; the rounded rim is the rest
THICKNESS = 0.035    # the side wall showing below the top
RING = 0.335         # the inked ring around the character, its centre line
RING_WIDTH = 0.042
SYMBOL_HEIGHT, SYMBOL_WIDTH = 0.48, 0.52  # of the cell: the pictograms' largest extent
LIGHT = (-0.45, -0.6, 0.66)  # from the upper left, in front

# Below these coverages a pixel of a disc or a glyph is left to the key: the rest of the edge
# is blended into what it stands on, so that only pixels that hardly differ from it are cut.
DISC_KEY_ALPHA = 14
GLYPH_KEY_COVERAGE = 20
FACE_MIDDLE = 0.68  # the face's tone where most glyph strokes stand


def _normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def disc_rgba(n):
    """The blank disc at n x n pixels with its coverage as alpha."""
    size = n * SUPERSAMPLE
    radius = RADIUS * size
    centre = size / 2
    drop = THICKNESS * size
    light = _normalised(LIGHT)
    pixels = []
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            d = math.hypot(dx, dy)
            if d <= radius:
                pixels.append(_top(dx, dy, d, radius, light) + (255,))
                continue
            # The side wall: the bottom edge, the top moved down by the
            # thickness, and the band between the two.
            side = math.hypot(dx, dy - drop)
            if side <= radius or (dy > 0 and abs(dx) <= radius and dy <= drop):
                shade = 0.18 + 0.16 * max(0.0, -dx / radius)
                pixels.append(palette.shade("rim", shade) + (255,))
                continue
            pixels.append((0, 0, 0, 0))
    image = Image.new("RGBA", (size, size))
    image.putdata(pixels)
    shadow = _shadow(size, radius, drop)
    return Image.alpha_composite(shadow, image).reduce(SUPERSAMPLE)


def _top(dx, dy, d, radius, light):
    face = FACE * radius
    if d <= face:
        across = -(dx * 0.6 + dy * 0.8) / radius
        dome = 1.0 - (d / face) ** 2
        return palette.shade("face", 0.60 + 0.16 * across + 0.10 * dome)
    u = (d - face) / (radius - face)
    tilt = u * math.pi / 2 * 0.9
    normal = (math.sin(tilt) * dx / d, math.sin(tilt) * dy / d, math.cos(tilt))
    lit = sum(a * b for a, b in zip(normal, light))
    groove = max(0.0, 1.0 - u / 0.12)  # the cut where face meets rim
    return palette.shade("rim", 0.30 + 0.62 * max(0.0, lit) - 0.25 * groove)


def _shadow(size, radius, drop):
    """A soft shadow below and right of the disc, fading out into the wood."""
    shadow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(shadow)
    cx, cy = size / 2 + 0.35 * drop, size / 2 + 1.4 * drop
    draw.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=(40, 20, 6, 120))
    return shadow.filter(ImageFilter.GaussianBlur(1.1 * drop))


def disc(n):
    """The disc as an index image: its edge and shadow blended into the wood's middle tone, on
    which every disc stands, key 0 where they have faded out."""
    rgba = disc_rgba(n)
    wood = Image.new("RGBA", rgba.size, board.middle_tone() + (255,))
    rgb = Image.alpha_composite(wood, rgba).convert("RGB")
    indices = raster.quantize(rgb, allowed=range(1, 256))
    key = rgba.getchannel("A").point(lambda a: 255 if a < DISC_KEY_ALPHA else 0)
    indices.paste(palette.KEY, mask=key)
    return indices


# Glyphs --------------------------------------------------------------------

def _character_mask(size, character):
    """Coverage of one calligraphic character, bolder than the font so that
    its strokes survive shrinking to the smallest scale."""
    font = fonts.calligraphy(round(0.56 * size))
    return _centred_text(size, character, font, stroke=round(0.008 * size), height=0.51,
                         width=0.52)


def character_only_mask(n, character):
    """A character filling the whole face, for the smallest icons."""
    size = n * SUPERSAMPLE
    font = fonts.calligraphy(round(0.7 * size))
    return _centred_text(size, character, font, stroke=round(0.02 * size), height=0.62,
                         width=0.62).reduce(SUPERSAMPLE)


def _chess_mask(size, symbol):
    font = fonts.sans(round(0.52 * size))
    return _centred_text(size, symbol, font, stroke=round(0.004 * size), height=SYMBOL_HEIGHT,
                         width=SYMBOL_WIDTH)


def _centred_text(size, text, font, stroke, height, width):
    canvas = Image.new("L", (2 * size, 2 * size), 0)
    ImageDraw.Draw(canvas).text((size, size), text, font=font, fill=255, anchor="mm",
                                stroke_width=stroke, stroke_fill=255)
    return _fit(canvas, size, height, width)


def _fit(drawing, size, height, width):
    """The ink of a drawing scaled to the given height, or less where it
    would be wider than width (both of size), centred in a size x size mask."""
    ink = drawing.crop(drawing.getbbox())
    scale = height * size / ink.height
    if ink.width * scale > width * size:
        scale = width * size / ink.width
    ink = ink.resize((round(ink.width * scale), round(ink.height * scale)),
                     Image.Resampling.LANCZOS)
    mask = Image.new("L", (size, size), 0)
    mask.paste(ink, ((size - ink.width) // 2, (size - ink.height) // 2))
    return mask


def _cannon_mask(size):
    """A field gun in the chess symbols' manner: barrel raised to the
    right on a carriage with a spoked wheel, standing on a plinth."""
    mask = Image.new("L", (size, size), 0)
    draw = ImageDraw.Draw(mask)
    u = size / 100
    # Plinth, as under the chess pieces.
    draw.rounded_rectangle((29 * u, 66 * u, 71 * u, 73 * u), radius=2 * u, fill=255)
    # Barrel: a tapered tube raised by 25 degrees, muzzle ring at its end.
    angle = math.radians(-25)
    ax, ay = 36 * u, 55 * u

    def at(along, across):
        return (ax + along * math.cos(angle) - across * math.sin(angle),
                ay + along * math.sin(angle) + across * math.cos(angle))
    draw.polygon([at(-8 * u, -6.5 * u), at(32 * u, -4.5 * u), at(32 * u, 4.5 * u),
                  at(-8 * u, 6.5 * u)], fill=255)
    draw.polygon([at(30 * u, -6 * u), at(36 * u, -6 * u), at(36 * u, 6 * u),
                  at(30 * u, 6 * u)], fill=255)
    draw.ellipse((ax - 12 * u, ay - 6.5 * u, ax - 1 * u, ay + 6.5 * u), fill=255)
    # Carriage and wheel.
    draw.polygon([(34 * u, 56 * u), (52 * u, 50 * u), (60 * u, 66 * u), (38 * u, 66 * u)],
                 fill=255)
    cx, cy, r = 46 * u, 57 * u, 11 * u
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    draw.ellipse((cx - r + 3 * u, cy - r + 3 * u, cx + r - 3 * u, cy + r - 3 * u), fill=0)
    for k in range(4):
        a = math.radians(45 * k)
        dx, dy = (r - 2 * u) * math.cos(a), (r - 2 * u) * math.sin(a)
        draw.line((cx - dx, cy - dy, cx + dx, cy + dy), fill=255, width=round(2.6 * u))
    draw.ellipse((cx - 3.5 * u, cy - 3.5 * u, cx + 3.5 * u, cy + 3.5 * u), fill=255)
    return _fit(mask, size, SYMBOL_HEIGHT, SYMBOL_WIDTH)


def _ring_mask(size):
    mask = Image.new("L", (size, size), 0)
    outer = (RING + RING_WIDTH / 2) * size
    inner = (RING - RING_WIDTH / 2) * size
    c = size / 2
    draw = ImageDraw.Draw(mask)
    draw.ellipse((c - outer, c - outer, c + outer, c + outer), fill=255)
    draw.ellipse((c - inner, c - inner, c + inner, c + inner), fill=0)
    return mask


def glyph_mask(n, side, kind, piece_set):
    """Coverage 0..255 of a glyph (ring and sign) at n x n pixels."""
    size = n * SUPERSAMPLE
    name = KINDS[kind]
    if piece_set == 0:
        sign = _character_mask(size, CHARACTERS[side][kind])
    elif name == "cannon":
        sign = _cannon_mask(size)
    else:
        sign = _chess_mask(size, CHESS_SYMBOLS[name])
    both = ImageChops.lighter(sign, _ring_mask(size))
    return both.reduce(SUPERSAMPLE)


def glyph_cell(side, kind, piece_set):
    """One cell of the glyph sheet: the strokes' edges blended by coverage from the face's
    middle tone into the ink, key 0 wherever the disc is to show."""
    coverage = glyph_mask(CELL, side, kind, piece_set)
    face = palette.shade("face", FACE_MIDDLE)
    ink = ink_colour(side)
    blends = [tuple(round(f + (i - f) * c / 255) for f, i in zip(face, ink)) for c in range(256)]
    rgb = Image.merge("RGB", [coverage.point([b[channel] for b in blends]) for channel in range(3)])
    indices = raster.quantize(rgb, allowed=range(1, 256))
    indices.paste(palette.KEY, mask=coverage.point(lambda c: 255 if c < GLYPH_KEY_COVERAGE else 0))
    return indices


def glyph_sheet():
    """Seven kinds across; Red characters, Green characters, Red symbols,
    Green symbols down; one spare row of key below, as the sheet is 445 high."""
    sheet = raster.indexed(Image.new("L", (7 * CELL, 4 * CELL + 1), palette.KEY))
    for row in range(4):
        side, piece_set = row % 2, row // 2
        for kind in range(7):
            sheet.paste(glyph_cell(side, kind, piece_set), (kind * CELL, row * CELL))
    return sheet


def ink_colour(side):
    return palette.shade(INKS[side], INK_TONE)


def piece_rgba(n, side, kind, piece_set=0):
    """A whole piece, disc and glyph drawn at n pixels rather than shrunk,
    for the pictures that show one large."""
    image = disc_rgba(n)
    ink = Image.new("RGBA", image.size, ink_colour(side) + (255,))
    image.paste(ink, mask=glyph_mask(n, side, kind, piece_set))
    return image
