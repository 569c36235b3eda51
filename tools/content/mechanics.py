"""The level mechanics and square targets as a designer would have made them, and their
placements in the levels.

Templates (written under content/mechanics/):
- Gate2, Gate3, Gate4: a letter multiplier. A framed trigger zone with its factor on a badge and
  two to four exit points below it, each an arrow that turns as copies leave. The exits lie more
  than a letter's height below the zone, so a copy never starts inside the open zone.
- ScalerGrow, ScalerShrink, ScalerTurn: a translucent zone that resizes or turns letters, with
  rings and arrows that say which.
- Pad: an anti-gravity pad with arrows pointing up over a faint glow.
- Platform: a platform that blinks and breaks; its flash colour is a hot pink.
- Water and WaterPiece: a band of two strands. Each piece is 20 units long, with a solid
  kinematic body: the spawner's tweens move it and the physics drives it there by velocity,
  so letters landing on the water are carried along and bob with it.
- Square, SquareLit: a square target in three pieces (upper, right, left) with a burst; Square
  bobs and blows apart at a touch; SquareLit is drawn twice, gray until a letter passes.

A level row in make_content.LEVELS may list "parts": (kind, x, y) tuples, kinds as in PARTS.
"""

import look

GROUND_TOP = -2.5         # as in make_content: the top of every level's ground

GATE_ZONE = (2.0, 0.6)
GATE_EXIT_DROP = 1.9      # below the zone's centre: more than a letter's height below its bottom
GATE_EXIT_SPACING = 1.5   # wider than a letter, so the copies do not start inside each other
GATE4_EXIT_SPACING = 1.6  # four copies of a wide letter side by side need more room to fall clear
PIECE_LENGTH = 20.0       # a water piece: drifting one unit a second, one new piece every 20 s
WATER_GAP = 0.3           # the second strand runs this much lower than the first
ROPE_LENGTH = 12.0        # a hanging bar's ropes: past the top of the tallest screen
BAR_HEIGHT = 0.2          # a hanging bar: thin enough to stay below a 9:16 screen's top edge

# Collision categories (bits of a collider's categoryBits and maskBits). Everything is in the
# first; a figure's body parts are in their own, which the water lets through: a knocked-out
# figure that waded sinks to the ground instead of being pushed out of the water's solid body
# (its legs stand in it), which flung it and the letters about.
CATEGORY_DEFAULT = 0x0001
CATEGORY_FIGURE = 0x0002
EVERY_CATEGORY = 0xFFFF

GATE_COLOUR = "#ffb703"
GATE_PANE = "#fff4cc"
PAD_COLOUR = "#7b2cbf"
PLATFORM_COLOUR = "#e9c46a"
PLATFORM_FLASH = "#ff4d9d"
WATER_COLOUR = "#48cae4"
SQUARE_COLOUR = "#06d6a0"
SQUARE_GRAY = "#9aa5b1"
ROPE_COLOUR = "#4a4e69"


def sprite(name, position, shape, size, colour, order, points=None, outline=True, alpha=None, **extra):
    fill = colour if alpha is None else look.translucent(colour, alpha)
    fields = look.shaded(fill, order, outline=outline, shade=0.0 if alpha is not None else look.SHADE)
    component = dict({"type": "SpriteRenderer", "_shape": shape, "_size": list(size)}, **fields, **extra)
    if points is not None:
        component["_points"] = points
    return {"name": name, "transform": {"position": list(position)}, "components": [component]}


def ring(name, position, diameter, colour, order, width=0.06):
    """A circle drawn as its outline only."""
    return {"name": name, "transform": {"position": list(position)}, "components": [{
        "type": "SpriteRenderer", "_shape": "Circle", "_size": [diameter, diameter], "_color": "#00000000",
        "_outlineWidth": width, "_outlineColor": colour, "_sortingOrder": order}]}


def arrow(name, position, size, colour, order, rotation=0):
    """A triangle pointing up (before its rotation)."""
    w, h = size
    shape = sprite(name, position, "ConvexPolygon", size, colour, order,
                   points=[[-w / 2, -h / 2], [w / 2, -h / 2], [0, h / 2]])
    shape["transform"]["rotation"] = rotation
    return shape


def label(name, position, text, size, colour="#ffffff"):
    return {"name": name, "id": name.lower(), "transform": {"position": list(position)},
            "components": [{"type": "TextRenderer", "_text": text, "_fontSize": size, "_bold": True,
                            "_color": colour, "_sortingOrder": 8}]}


# ---------------------------------------------------------------- gate

def gate(exits, spacing=GATE_EXIT_SPACING):
    zw, zh = GATE_ZONE
    first = -(exits - 1) * spacing / 2
    exit_points = [{
        "name": "Exit%d" % i,
        "transform": {"position": [first + i * spacing, -GATE_EXIT_DROP]},
        # Behind the letters (order 5), so a copy leaving an exit is drawn over its marker.
        "children": [arrow("Arrow", (0, -0.05), (0.34, 0.3), GATE_COLOUR, 4, rotation=180),
                     ring("Ring", (0, 0), 0.5, look.darker(GATE_COLOUR, 0.2), 4)],
    } for i in range(exits)]
    post = (0.16, zh + 0.5)
    return {
        "name": "Gate",
        "components": [{"type": "LetterMultiplier", "_targetsParent": {"ref": "exits"},
                        "_collisionListener": {"ref": "zone", "component": "CollisionListener"},
                        "_counterText": {"ref": "label", "component": "TextRenderer"}, "_waitDelay": 0.25}],
        "children": [
            {"name": "Zone", "id": "zone",
             "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [zw, zh]},
                            {"type": "CollisionListener", "_deactivationTimer": 3.0},
                            # A pale glassy pane: a tint of the frame's amber turns brown over a night sky.
                            {"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": [zw, zh],
                             "_cornerRadius": 0.1, "_color": look.translucent(GATE_PANE, 0x78),
                             "_sortingOrder": 0}]},
            sprite("PostL", (-zw / 2 - 0.08, 0.1), "RoundedRectangle", post, GATE_COLOUR, 6, _cornerRadius=0.06),
            sprite("PostR", (zw / 2 + 0.08, 0.1), "RoundedRectangle", post, GATE_COLOUR, 6, _cornerRadius=0.06),
            sprite("Lintel", (0, zh / 2 + 0.33), "RoundedRectangle", (zw + 0.32, 0.14), GATE_COLOUR, 6,
                   _cornerRadius=0.06),
            sprite("Badge", (zw / 2 + 0.5, zh / 2 + 0.33), "Circle", (0.62, 0.62), "#d62828", 7),
            label("Label", (zw / 2 + 0.5, zh / 2 + 0.33), "", 17),
            {"name": "Exits", "id": "exits", "children": exit_points},
        ],
    }


# ---------------------------------------------------------------- scaler zones

SCALERS = {
    # name: (colour, rotatable, angle, scalable, scale)
    "ScalerGrow": ("#4cc9f0", False, 0, True, 2.0),
    "ScalerShrink": ("#f72585", False, 0, True, 0.5),
    "ScalerTurn": ("#80ed99", True, 90, False, 1.0),
}
SCALER_ZONE = (2.4, 1.4)


def scaler(name):
    colour, rotatable, angle, scalable, scale = SCALERS[name]
    w, h = SCALER_ZONE
    icon = []
    if scalable:
        inner, outer = (0.35, 0.85) if scale > 1 else (0.85, 0.35)
        icon = [ring("RingFrom", (0, 0), inner, look.darker(colour, 0.3), 6),
                ring("RingTo", (0, 0), outer, look.darker(colour, 0.3), 6, width=0.09)]
        # Arrows between the rings point out for a grow, in for a shrink.
        for i, (dx, dy) in enumerate([(0, 1), (1, 0), (0, -1), (-1, 0)]):
            r = 0.6 * (inner + outer) / 2
            rotation = {(0, 1): 0, (1, 0): -90, (0, -1): 180, (-1, 0): 90}[(dx, dy)] + (0 if scale > 1 else 180)
            icon.append(arrow("Arrow%d" % i, (dx * r, dy * r), (0.18, 0.16), look.darker(colour, 0.3), 6, rotation))
    if rotatable:
        icon = [ring("Ring", (0, 0), 0.8, look.darker(colour, 0.3), 6, width=0.09),
                arrow("ArrowHead", (0.4, 0.0), (0.26, 0.22), look.darker(colour, 0.3), 6, rotation=180)]
    return {
        "name": name,
        "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]},
            {"type": "LetterScaler", "_isRotatable": rotatable, "_rotateAngle": angle, "_rotateTime": 0.4,
             "_isScalable": scalable, "_scaleAfterContact": scale, "_scaleTime": 0.3},
            {"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": [w, h], "_cornerRadius": 0.25,
             "_color": look.translucent(colour, 0x50), "_outlineWidth": 0.05,
             "_outlineColor": look.translucent(look.darker(colour, 0.2), 0xc0), "_sortingOrder": 0},
        ],
        "children": icon,
    }


# ---------------------------------------------------------------- pad and platform

PAD_SIZE = (1.8, 0.3)
PLATFORM_SIZE = (3.2, 0.3)


def pad():
    w, h = PAD_SIZE
    arrows = [arrow("Up%d" % i, (x, 0.55 + 0.35 * (i % 2)), (0.3, 0.26), "#e0aaff", 2)
              for i, x in enumerate((-0.55, 0.0, 0.55))]
    return {
        "name": "Pad",
        "components": [
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0.4},
            {"type": "AntiGravity", "_delayAfterContact": 0.2},
            dict({"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": [w, h], "_cornerRadius": 0.1},
                 **look.shaded(PAD_COLOUR, 1)),
        ],
        "children": [sprite("Glow", (0, 0.95), "RoundedRectangle", (w - 0.1, 1.6), "#c77dff", 0, alpha=0x30,
                            outline=False, _cornerRadius=0.2)] + arrows,
    }


def platform():
    w, h = PLATFORM_SIZE
    return {
        "name": "Platform",
        "components": [
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0.6},
            dict({"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": [w, h], "_cornerRadius": 0.08},
                 **look.shaded(PLATFORM_COLOUR, 1)),
            {"type": "Destructive", "_delayForDestruction": 2.0, "_swipeColor": PLATFORM_FLASH},
        ],
    }


# ---------------------------------------------------------------- water

def water_look(ahead=0.0):
    """What a water piece shows: crests over a translucent body, ahead units in front of it."""
    colour = WATER_COLOUR
    crests = [sprite("Crest%d" % i, (ahead - 0.9 - 2.0 * i, 0.14), "Circle", (0.9, 0.5), look.lighter(colour, 0.25),
                     1, outline=False) for i in range(10)]
    # In front of the figures that wade in it, behind the letters that ride on it.
    return crests + [sprite("Body", (ahead - PIECE_LENGTH / 2, -0.3), "Rectangle", (PIECE_LENGTH, 1.0), colour, 4,
                            alpha=0xd0, outline=False)]


def water_piece():
    return {
        "name": "Water",
        "components": [
            {"type": "MovingWater", "StartTransform": {"ref": "start"}},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.0},
            {"type": "BoxCollider2D", "size": [PIECE_LENGTH, 0.4], "offset": [-PIECE_LENGTH / 2, 0], "friction": 1.0,
             "maskBits": EVERY_CATEGORY & ~CATEGORY_FIGURE},
        ],
        "children": water_look() + [
            {"name": "Start", "id": "start", "transform": {"position": [-PIECE_LENGTH, 0]}},
        ],
    }


def water(y):
    """The water band at height y (its first strand's surface), placed in a level: the spawner
    with the strands' parents and the first piece of each, covering the screen. The first pieces
    also show water one piece ahead (drawn only), so that a screen wider than the play area
    shows the band to its edge."""
    strands, firsts = [], []
    for s in range(2):
        strands.append({"name": "Strand%d" % (s + 1), "id": "strand%d" % (s + 1),
                        "transform": {"position": [0, -WATER_GAP * s]}})
        firsts.append({"template": "mechanics/WaterPiece.template.json", "id": "firstWater%d" % (s + 1),
                       "name": "Water%d" % (s + 1),
                       "transform": {"position": [PIECE_LENGTH / 2 + 2.5 * s, y - WATER_GAP * s]},
                       "children": [{"name": "Ahead", "children": water_look(PIECE_LENGTH)}]})
    return [{
        "name": "WaterBand",
        "transform": {"position": [0, y]},
        "components": [{"type": "WaterSpawner", "_waterTemplate": "mechanics/WaterPiece.template.json",
                        "_waterSpawnPoint": {"ref": "waterSpawn"}, "_waterEndPoint": {"ref": "waterEnd"},
                        "_waterParent_1": {"ref": "strand1"}, "_waterParent_2": {"ref": "strand2"},
                        "_lastSpawnedWater1": {"ref": "firstWater1", "component": "MovingWater"},
                        "_lastSpawnedWater2": {"ref": "firstWater2", "component": "MovingWater"}}],
        "children": strands + [
            {"name": "SpawnPoint", "id": "waterSpawn", "transform": {"position": [-PIECE_LENGTH / 2, 0]}},
            {"name": "EndPoint", "id": "waterEnd", "transform": {"position": [PIECE_LENGTH / 2, 0]}},
        ],
    }] + firsts


# ---------------------------------------------------------------- square targets

SQUARE = 0.9


def square_pieces(suffix, colour, active=True):
    s = SQUARE
    pieces = [("Up", (0, s * 0.27), (s, s * 0.46)), ("Right", (s * 0.26, -s * 0.25), (s * 0.48, s * 0.5)),
              ("Left", (-s * 0.26, -s * 0.25), (s * 0.48, s * 0.5))]
    out = []
    for name, position, size in pieces:
        piece = sprite(name + suffix, position, "RoundedRectangle", size, colour, 3, _cornerRadius=0.06)
        piece["id"] = (name + suffix).lower()
        piece["active"] = active
        out.append(piece)
    return out


def burst(colour):
    """The knock-out confetti of a square target, landing on the ground it stands on."""
    return {"name": "Burst", "id": "burst",
            "components": [dict({"type": "ParticleSystem", "_burstCount": 30, "_lifetime": 0.8, "_speed": 4.5,
                                 "_gravity": 5.0, "_color": colour, "_size": [0.13, 0.13]},
                                **look.burst(floor_offset=-SQUARE / 2))]}


def square(lit):
    zone = [{"type": "BoxCollider2D", "isTrigger": True, "size": [SQUARE, SQUARE]}, {"type": "Objective"}]
    if lit:
        animation = {"type": "ObjectiveSpriteActivator", "_destroyParticle": {"ref": "burst", "component": "ParticleSystem"},
                     "_offset": 0.08}
        for side in ("up", "right", "left"):
            animation["_%sSide" % side] = {"ref": side}
            animation["_%sSideGray" % side] = {"ref": side + "gray"}
        children = square_pieces("", SQUARE_COLOUR, active=False) + square_pieces("Gray", SQUARE_GRAY)
    else:
        animation = {"type": "SquareObjectiveAnimation", "_upSide": {"ref": "up"}, "_rightSide": {"ref": "right"},
                     "_leftSide": {"ref": "left"}, "_offset": 0.08,
                     "_destroyParticle": {"ref": "burst", "component": "ParticleSystem"}}
        children = square_pieces("", SQUARE_COLOUR)
    return {"name": "SquareLit" if lit else "Square", "components": zone + [animation],
            "children": children + [burst(SQUARE_COLOUR)]}


# ---------------------------------------------------------------- templates and placements

TEMPLATES = {
    "Gate2": lambda: gate(2), "Gate3": lambda: gate(3), "Gate4": lambda: gate(4, GATE4_EXIT_SPACING),
    "ScalerGrow": lambda: scaler("ScalerGrow"), "ScalerShrink": lambda: scaler("ScalerShrink"),
    "ScalerTurn": lambda: scaler("ScalerTurn"),
    "Pad": pad, "Platform": platform,
    "WaterPiece": water_piece,
    "Square": lambda: square(False), "SquareLit": lambda: square(True),
}

# A part of a level: (kind, x, y); kind is a template name above, or "Water" (y only matters),
# or "Hanging" (a figure upside down under a bar whose underside is at y).
PARTS = set(TEMPLATES) - {"WaterPiece"} | {"Water", "Hanging"}


def write_templates(write):
    for name, make in TEMPLATES.items():
        write("mechanics/%s.template.json" % name, make())


SQUARE_KINDS = ("Square", "SquareLit")


def level_parts(level, block):
    """The objects a level row's "parts" place; `block` is the generator's static block. The
    square targets stand together under one object whose ObjectivesParent re-arms them all at
    every return to typing."""
    children = []
    squares = []
    counts = {}
    for kind, x, y in level.get("parts", []):
        if kind not in PARTS:
            raise ValueError("unknown level part %r (known: %s)" % (kind, ", ".join(sorted(PARTS))))
        n = counts.get(kind, 0)
        counts[kind] = n + 1
        if kind == "Water":
            children.extend(water(y))
        elif kind == "Hanging":
            children.append(block("Bar%d" % n, (x, y + BAR_HEIGHT / 2), (1.6, BAR_HEIGHT), 0))
            # Two ropes hold the bar from above the screen's top, however tall the screen is.
            for side, dx in (("L", -0.6), ("R", 0.6)):
                children.append(sprite("Rope%d%s" % (n, side), (x + dx, y + BAR_HEIGHT + ROPE_LENGTH / 2), "Rectangle",
                                       (0.07, ROPE_LENGTH), ROPE_COLOUR, -1, outline=False))
            children.append({"template": "ragdoll/Ragdoll.template.json", "name": "Hanging%d" % n,
                             "transform": {"position": [x, y], "rotation": 180}})
        else:
            placed = {"template": "mechanics/%s.template.json" % kind, "name": "%s%d" % (kind, n),
                      "transform": {"position": [x, y]}}
            (squares if kind in SQUARE_KINDS else children).append(placed)
    if squares:
        children.append({"name": "SquareTargets", "components": [{"type": "ObjectivesParent"}], "children": squares})
    return children


# ---------------------------------------------------------------- the levels with mechanics

# Rows as in make_content.LEVELS, plus "row_x" (where the row's first dot is, when it is not
# centred) and "parts". Each mechanic comes alone first, in an easy level, then again with
# others, then two together; square targets stand beside the figures.
HANG = 8.6                # a figure hanging at the top: its zone stays clear of the typed row
G = GROUND_TOP
SQ = GROUND_TOP + 0.45    # a square target standing on the ground

HUT_X = -2.2
PILLAR_X = 1.375          # level 22's pillar in the water


def hut(x):
    """Two walls up from the ground and a roof of two slopes down to a slit in the middle, 0.75
    wide: a letter (at least 0.9 wide however it turns; an i is 0.4) stops in it, and one at half
    its size falls through even while it is tilted by the slope."""
    wall = (0.2, 3.4)
    slope = (0.95, 0.2)
    return [((x - 1.15, G + wall[1] / 2), wall, 0), ((x + 1.15, G + wall[1] / 2), wall, 0),
            ((x - 0.86, 0.75), slope, 20, 0.1), ((x + 0.86, 0.75), slope, -20, 0.1)]


def shelter():
    """A roof over the figure by the left wall, held up by one post: nothing falls on the figure
    from above, and a letter standing up beside the roof's edge stops short of it; one laid on
    its side reaches in under the roof."""
    return [((-3.6, -0.05), (2.8, 0.3), 0), ((-4.55, -1.35), (0.2, 2.3), 0)]


LEVELS = [
    # 6: a gate. The row holds one letter; three figures stand under the gate's three exits.
    {"dots": 3, "figures": [-1.5, 0.0, 1.5], "blocks": [], "parts": [("Gate3", 0.0, 2.6)]},
    # 7: breaking platforms over two figures.
    {"dots": 12, "figures": [-1.8, 1.8], "blocks": [], "parts": [("Platform", -1.6, 0.6), ("Platform", 1.6, 0.6)]},
    # 8: a zone that doubles a letter's size: one wide letter grows over both figures.
    {"dots": 3, "figures": [-1.25, 1.25], "blocks": [], "parts": [("ScalerGrow", 0.0, 2.4)]},
    # 9: an anti-gravity pad sends letters up to a figure hanging at the top.
    {"dots": 4, "figures": [], "blocks": [], "parts": [("Pad", 0.0, G + 0.15), ("Hanging", 0.0, HANG)]},
    # 10: water carries letters typed on the left to a figure wading on the right.
    {"dots": 4, "row_x": -4.25, "figures": [[3.6, -1.2]], "blocks": [], "parts": [("Water", 0.0, -0.5)]},
    # 11: a 2x gate for the two figures on the left, a square target in the middle.
    {"dots": 10, "figures": [-2.75, -1.25, 2.4], "blocks": [],
     "parts": [("Gate2", -2.0, 2.6), ("Square", 0.3, SQ), ("SquareLit", 3.9, SQ)]},
    # 12: the outer figures stand beyond the row's reach: wide letters grow out to them.
    {"dots": 14, "figures": [-4.2, 0.0, 4.2], "blocks": [],
     "parts": [("ScalerGrow", -2.75, 2.4), ("ScalerGrow", 2.75, 2.4), ("Square", -1.6, SQ), ("SquareLit", 1.6, SQ)]},
    # 13: two platforms at two heights, a figure under each.
    {"dots": 14, "figures": [-3.3, 2.6], "blocks": [],
     "parts": [("Platform", -2.6, 1.6), ("Platform", 2.0, -0.2), ("Square", -0.5, SQ), ("SquareLit", 3.9, SQ)]},
    # 14: two pads, two hanging figures and one on the ground.
    {"dots": 12, "figures": [1.2], "blocks": [],
     "parts": [("Pad", -2.2, G + 0.15), ("Pad", 2.6, G + 0.15), ("Hanging", -2.2, HANG), ("Hanging", 2.6, HANG),
               ("Square", -4.2, SQ), ("Square", 4.5, SQ)]},
    # 15: the water carries the letters through a square target to two wading figures; a shelf
    # over the water keeps what lands on it, so only the row's last letters reach the water.
    {"dots": 9, "row_x": -4.25, "figures": [[0.6, -1.3], [2.8, -1.3]], "blocks": [((-3.0, 0.9), (4.0, 0.3), 0)],
     "parts": [("Water", 0.0, -0.6), ("Square", -0.6, 0.35)]},
    # 16: the gate's copies land on a breaking platform over three figures.
    {"dots": 3, "figures": [-3.1, 0.0, 3.1], "blocks": [],
     "parts": [("Gate2", 0.0, 3.0), ("Platform", 0.0, 0.5), ("SquareLit", -4.2, SQ), ("SquareLit", 4.2, SQ)]},
    # 17: one wide letter, two copies, both grown out to the figures.
    {"dots": 3, "figures": [-2.4, 2.4], "blocks": [],
     "parts": [("Gate2", 0.0, 3.2), ("ScalerGrow", 0.0, 0.1), ("Square", -4.2, SQ), ("Square", 4.2, SQ)]},
    # 18: three copies: the middle one for the figure below, the outer two up from the pads.
    {"dots": 3, "figures": [0.0], "blocks": [],
     "parts": [("Gate3", 0.0, 2.6), ("Pad", -1.5, G + 0.15), ("Pad", 1.5, G + 0.15), ("Hanging", -1.5, HANG),
               ("Hanging", 1.5, HANG), ("SquareLit", -3.9, SQ), ("SquareLit", 3.9, SQ)]},
    # 19: a letter grown wide, then lifted to both hanging figures.
    {"dots": 3, "figures": [], "blocks": [],
     "parts": [("ScalerGrow", 0.0, 2.6), ("Pad", -1.0, G + 0.15), ("Pad", 1.0, G + 0.15), ("Hanging", -1.8, HANG),
               ("Hanging", 1.8, HANG),
               ("Square", -3.5, SQ), ("Square", 3.5, SQ)]},
    # 20: a platform on the left breaks into the water, which carries the letters on; a letter
    # typed past the platform's edge rides at once, one on it only once the platform is gone.
    {"dots": 8, "row_x": -4.25, "figures": [[1.8, -1.3], [3.8, -1.3]], "blocks": [],
     "parts": [("Platform", -2.6, 1.6), ("Water", 0.0, -0.6), ("Square", -0.1, 0.35)]},
    # 21: letters break through a platform and fall on the pad left of the middle.
    {"dots": 4, "figures": [], "blocks": [],
     "parts": [("Platform", 0.0, 1.2), ("Pad", -1.55, G + 0.15), ("Hanging", -1.55, HANG), ("SquareLit", -3.8, SQ),
               ("SquareLit", 2.0, SQ)]},
    # 22: the gate's left copy drops on the figure upstream; a pillar stands in the water, and
    # only letters typed past it ride on to the figure downstream: a word long enough to reach
    # beyond the pillar wins. The pillar's pointed top sheds letters, and it stands between two
    # places a letter's middle can take (every quarter unit), so none balances on it. The gate
    # stands high, so that its copies start above the letters piling up against the pillar
    # (copies made inside the pile would burst it up into the gate, to be copied again).
    {"dots": 12, "row_x": -3.0, "figures": [[-3.6, -1.3], [3.8, -1.3]],
     "blocks": [((PILLAR_X, -0.5), (0.36, 4.0), 0, 0.1), ((PILLAR_X, 1.5), (0.255, 0.255), 45, 0.1)],
     "parts": [("Gate2", -2.05, 3.7), ("Water", 0.0, -0.6), ("Square", 0.2, 0.35)]},
    # 23: four copies; the outer two grow out to the figures at the edges.
    {"dots": 3, "figures": [-3.9, -0.75, 0.75, 3.9], "blocks": [],
     "parts": [("Gate4", 0.0, 3.2), ("ScalerGrow", -2.6, 0.0), ("ScalerGrow", 2.6, 0.0)]},
    # 24: a figure shelters in a hut whose roof funnels letters to a slit narrower than a letter:
    # only a letter shrunk by the zone above slips through. A 2x gate serves the two on the right.
    {"dots": 10, "row_x": -3.25, "figures": [HUT_X, 1.65, 3.15], "blocks": hut(HUT_X),
     "parts": [("ScalerShrink", HUT_X, 2.8), ("Gate2", 2.4, 2.6)]},
    # 25: a figure shelters under a roof; the zone beside its edge turns a letter on its side, and
    # only a letter lying down reaches in under the roof. Another figure stands in the open.
    {"dots": 12, "figures": [-3.0, 2.6], "blocks": shelter(), "parts": [("ScalerTurn", -0.8, -1.6)]},
]
