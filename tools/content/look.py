"""The game's look, shared by every generated level: colour helpers, the light-and-shade and
outline settings of drawn shapes, the sky and soft background shapes of each group of levels,
and the ragdoll's face and hair.

Everything here is drawn by the game's own renderer from shapes: a shade lights the top of a
shape and darkens its bottom, an outline is drawn around it before the shapes of its sorting order.
"""

import math

OUTLINE = 0.035              # world units: the dark line around letters, blocks and figures
SHADE = 0.28                 # how much lighter the top of a shaded shape is (and darker its bottom)
LEVELS_PER_THEME = 3         # levels that share one sky before the next theme comes

# World units across that the ground and the background shapes cover, centred on the 10-unit play
# area: a screen wider than the play area shows more of the level, up to 32:9.
SPAN = 64

# Sorting orders of the background, all behind the level's blocks (1) and figures (2, 3).
BACK_FAR, BACK_MID, BACK_NEAR = -30, -20, -10


def rgb(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) for i in (0, 2, 4)]


def hex_colour(channels, alpha=None):
    text = "#" + "".join("%02x" % max(0, min(255, round(c))) for c in channels)
    return text + ("%02x" % alpha if alpha is not None else "")


def darker(colour, fraction):
    return hex_colour([c * (1 - fraction) for c in rgb(colour)])


def lighter(colour, fraction):
    return hex_colour([c + (255 - c) * fraction for c in rgb(colour)])


def translucent(colour, alpha):
    return hex_colour(rgb(colour), alpha)


def shaded(colour, sorting_order, outline=True, shade=SHADE):
    """The renderer fields of a shape with light from above and a dark outline of its own colour."""
    fields = {"_color": colour, "_sortingOrder": sorting_order, "_shade": shade}
    if outline:
        fields.update({"_outlineWidth": OUTLINE, "_outlineColor": darker(colour, 0.6)})
    return fields


# One theme per group of levels: the sky's top and bottom colours, the ground, the colour
# of the far hills and near hills, the soft shapes in the sky (clouds by day, stars by night)
# and a sun or moon.
THEMES = [
    {"name": "morning", "sky": ("#6ec6ff", "#d8f3ff"), "ground": "#7a5c3e", "grass": "#5cb85c",
     "far": "#a7d8c9", "near": "#78c28f", "sky_shapes": "clouds", "sun": ("#fff3b0", (3.2, 7.0), 0.9)},
    {"name": "sunset", "sky": ("#ff9a8b", "#ffe3b3"), "ground": "#6d4c41", "grass": "#c0a04a",
     "far": "#e6a4b4", "near": "#c47a9a", "sky_shapes": "clouds", "sun": ("#fff0c2", (-2.7, 3.8), 1.3)},
    {"name": "night", "sky": ("#141e46", "#3b2f6b"), "ground": "#3a3450", "grass": "#4c8c6a",
     "far": "#2b2f5e", "near": "#35466e", "sky_shapes": "stars", "sun": ("#f4f1de", (3.3, 7.4), 0.6)},
    {"name": "meadow", "sky": ("#8fd3c7", "#f4f9d2"), "ground": "#6b5b3e", "grass": "#7cb342",
     "far": "#b5d99c", "near": "#8cc265", "sky_shapes": "clouds", "sun": ("#fffbe0", (-3.4, 7.2), 0.8)},
]


def theme(level_index):
    return THEMES[(level_index // LEVELS_PER_THEME) % len(THEMES)]


def _sprite(name, position, shape, size, fields, points=None):
    component = dict({"type": "SpriteRenderer", "_shape": shape, "_size": list(size)}, **fields)
    if points is not None:
        component["_points"] = points
    return {"name": name, "transform": {"position": [round(position[0], 3), round(position[1], 3)]},
            "components": [component]}


def _side_shifts(period):
    """The play area's own pattern (shift 0) and as many copies to the left and the right as
    reach the edges of SPAN."""
    copies = math.ceil(SPAN / 2 / period)
    return [0] + [side * period * k for k in range(1, copies + 1) for side in (-1, 1)]


def _hills(name, base_y, colour, count, radius, offset, order):
    """Round hills whose tops rise above base_y, spread across the play area and on beyond it."""
    spacing = 12 / (count - 1)
    hills = []
    for shift in _side_shifts(12 + spacing):
        for i in range(count):
            x = -6 + offset + i * spacing + shift
            r = radius * (0.8 + 0.35 * ((i * 7 + 3) % 5) / 4)
            suffix = "%d" % i if shift == 0 else "%d@%g" % (i, shift)
            hills.append(_sprite(name + suffix, (x, base_y - r * 0.55), "Circle", (2 * r, 2 * r),
                                 {"_color": colour, "_sortingOrder": order, "_shade": 0.12}))
    return hills


def _cloud(name, x, y, scale):
    puffs = [(-0.55, 0.0, 0.55), (0.0, 0.18, 0.75), (0.6, 0.02, 0.5)]
    return [_sprite("%s%d" % (name, i), (x + dx * scale, y + dy * scale), "Circle", (2 * r * scale, 1.5 * r * scale),
                    {"_color": "#ffffffb0", "_sortingOrder": BACK_MID}) for i, (dx, dy, r) in enumerate(puffs)]


def _stars(level_index):
    stars = []
    for shift in _side_shifts(10.0):
        for i in range(14):
            # A fixed scatter per level: the same sky every time the level is played.
            x = -4.6 + ((i * 37 + level_index * 11) % 92) / 10 + shift
            y = 1.0 + ((i * 53 + level_index * 7) % 70) / 10
            size = 0.07 + 0.05 * (i % 3)
            name = "Star%d" % i if shift == 0 else "Star%d@%g" % (i, shift)
            stars.append(_sprite(name, (x, y), "Circle", (size, size),
                                 {"_color": "#fff8e1d0", "_sortingOrder": BACK_FAR}))
    return stars


def backdrop(level_index, ground_top):
    """The soft shapes behind a level: sun or moon, clouds or stars, far and near hills."""
    t = theme(level_index)
    colour, (sx, sy), r = t["sun"]
    children = [_sprite("Glow", (sx, sy), "Circle", (r * 3.2, r * 3.2),
                        {"_color": translucent(colour, 0x40), "_sortingOrder": BACK_FAR}),
                _sprite("Sun", (sx, sy), "Circle", (r * 2, r * 2), {"_color": colour, "_sortingOrder": BACK_FAR})]
    if t["sky_shapes"] == "stars":
        children += _stars(level_index)
    else:
        shift = (level_index % LEVELS_PER_THEME) * 1.3
        children += _cloud("CloudA", -2.6 + shift, 6.2, 1.0) + _cloud("CloudB", 2.2 - shift, 3.4, 0.75)
        for side in _side_shifts(11.0)[1:]:
            children += _cloud("Cloud@%g" % side, side - shift, 4.6 + (side % 3) * 0.5, 0.85)
    children += _hills("FarHill", ground_top + 1.6, t["far"], 4, 2.4, (level_index % 2) * 1.5, BACK_FAR + 1)
    children += _hills("NearHill", ground_top + 0.7, t["near"], 5, 1.6, 0.7, BACK_NEAR)
    return {"name": "Backdrop", "children": children}


def sky_component(level_index):
    top, bottom = theme(level_index)["sky"]
    return {"type": "LevelBackdrop", "_skyTopColor": top, "_skyBottomColor": bottom}


def ground(level_index, ground_top, width, depth, block):
    """The ground: a shaded earth block down past the screen's bottom edge with grass on top,
    width units across."""
    t = theme(level_index)
    earth = block("Ground", (0, ground_top - depth / 2), (width, depth), 0, colour=t["ground"])
    earth["components"][1].update({"_shade": 0.2, "_cornerRadius": 0.0})
    earth["children"] = [_sprite("Grass", (0, depth / 2 - 0.12), "RoundedRectangle", (width, 0.28),
                                 dict(shaded(t["grass"], 1, outline=False), _cornerRadius=0.1))]
    return earth


def burst(floor_offset):
    """Particle settings of a knock-out burst: confetti in warm colours that lands on the
    ground floor_offset below the point it bursts from instead of falling through it."""
    return {"_palette": ["#ffd166", "#ffffff", "#ef476f", "#06d6a0", "#ff9f1c"], "_hasFloor": True,
            "_floorOffset": floor_offset, "_bounce": 0.35}


def wall(name, centre, size):
    """A side wall just outside the screen: it only keeps letters in, nothing is drawn."""
    return {"name": name, "transform": {"position": list(centre)},
            "components": [{"type": "BoxCollider2D", "size": list(size), "friction": 0.5}]}


# ---------------------------------------------------------------- the ragdoll's character

SKIN = "#f1c9a5"
HAIR = "#5a3825"
EYES = "#2b2d42"


def _half_disc(radius, lift, segments=10):
    """The upper half of a circle as a convex polygon, raised by lift."""
    return [[round(radius * math.cos(math.pi * i / segments), 4),
             round(lift + radius * math.sin(math.pi * i / segments), 4)] for i in range(segments + 1)]


def face(head_radius):
    """Children of the head: hair, eyes and a smile, drawn over the head."""
    eye = head_radius * 0.22
    return [
        _sprite("Hair", (0, 0), "ConvexPolygon", (1, 1), {"_color": HAIR, "_sortingOrder": 4, "_shade": 0.2},
                points=_half_disc(head_radius * 1.04, head_radius * 0.18)),
        _sprite("EyeL", (-head_radius * 0.38, -head_radius * 0.02), "Circle", (eye, eye * 1.3),
                {"_color": EYES, "_sortingOrder": 4}),
        _sprite("EyeR", (head_radius * 0.38, -head_radius * 0.02), "Circle", (eye, eye * 1.3),
                {"_color": EYES, "_sortingOrder": 4}),
        _sprite("Mouth", (0, -head_radius * 0.45), "RoundedRectangle", (head_radius * 0.5, head_radius * 0.14),
                {"_color": "#b5524b", "_sortingOrder": 4, "_cornerRadius": head_radius * 0.07}),
    ]
