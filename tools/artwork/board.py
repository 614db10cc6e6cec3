"""The board texture: one plank of warm wood, grain across, the river's
words carved between the banks. The program draws the grid on it."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageMath, ImageStat

import fonts
import noise
import raster

SIZE = 1221
SQUARE = SIZE // 11  # 111: the board is eleven squares of its largest scale
BEVEL = 14


def grain_tone(size, seed):
    """Wood tone 0..1: growth rings bent by slow waves, fine fibres along them."""
    width, height = size
    y = noise.coordinate(size, 1)
    bend = noise.value_noise(seed, size, (4, 6))
    wobble = noise.value_noise(seed + 1, size, (14, 18))
    pitch = noise.value_noise(seed + 2, size, (4, 4))
    rings = ImageMath.eval(
        "(y / (30.0 + 18.0 * p) + b * 2.2 + w * 0.45) % 1.0", y=y, b=bend, w=wobble, p=pitch)
    # Late wood: a narrow dark band that fades gradually into the light early wood.
    late = raster.to_byte(rings).point(lambda v: round(255 * _late_wood(v / 255)))
    fibres = noise.value_noise(seed + 3, size, (width // 90, height // 2))
    pores = noise.value_noise(seed + 4, size, (width // 6, height // 3))
    cloud = noise.value_noise(seed + 5, size, (3, 3))
    return ImageMath.eval(
        "0.66 + 0.10 * (c - 0.5) - 0.15 * l / 255.0 + 0.07 * (f - 0.5) + 0.05 * (o - 0.5)",
        c=cloud, l=late.convert("F"), f=fibres, o=pores)


def _late_wood(f):
    if f > 0.86:
        return (1.0 - f) / 0.14
    return max(0.0, (f - 0.35) / 0.51) ** 2.0


def bevel(size):
    """Shade of the plank's edge: a highlight along the top and left, a
    shadow along the bottom and right, as a 0-centred float image."""
    shade = Image.new("F", size, 0.0)
    draw = ImageDraw.Draw(shade)
    width, height = size
    for d in range(BEVEL - 1, -1, -1):
        depth = (1 - d / BEVEL) ** 1.6
        draw.rectangle((d, d, width - 1 - d, height - 1 - d), outline=-0.16 * depth)
        draw.line((d, d, width - 1 - d, d), fill=0.07 * depth)
        draw.line((d, d, d, height - 1 - d), fill=0.07 * depth)
    return shade


def river_words(size):
    """Coverage 0..1 of the river's words, 楚河 on Green's half of the
    columns, 漢界 on Red's, centred between the banks."""
    s = SQUARE
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    font = fonts.calligraphy(round(0.72 * s))
    grid_x = 3 * s // 2
    for column, word in ((1, "楚"), (2, "河"), (5, "漢"), (6, "界")):
        draw.text((grid_x + column * s + s // 2, 5 * s + s // 2), word, font=font,
                  fill=255, anchor="mm")
    return mask.filter(ImageFilter.GaussianBlur(0.6))


def texture(seed=6):
    size = (SIZE, SIZE)
    tone = grain_tone(size, seed)
    words = river_words(size)
    lit = ImageChops.subtract(ImageChops.offset(words, 2, 2), words)
    tone = ImageMath.eval("t + e - 0.30 * w / 255.0 + 0.07 * l / 255.0",
                          t=tone, e=bevel(size), w=words.convert("F"), l=lit.convert("F"))
    return raster.tone_indices(tone, "wood")


_MIDDLE = []


def middle_tone():
    """The texture's average colour: what the pieces' soft edges blend into, as they always
    stand on the board."""
    if not _MIDDLE:
        mean = ImageStat.Stat(texture().convert("RGB")).mean
        _MIDDLE.append(tuple(round(c) for c in mean))
    return _MIDDLE[0]
