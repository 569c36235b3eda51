#!/usr/bin/env python3
"""Writes the game's generated content: letter shapes, letter assets, key pictures, the dot,
the ragdoll figure with its dances, the levels and the game scene with its keyboard.

Run from anywhere: python3 tools/content/make_content.py. It rewrites the files it owns under
content/ and leaves everything else alone. The level layouts live in LEVELS below; the levels
`typedrop generate` made and the game ships follow them, read from generated_levels.json.

    make_content.py --layouts FILE --out DIR

writes only level templates and the level list, for the layouts in FILE (a JSON list of level
rows), into the content folder DIR: how the generator builds the levels it is trying out.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from glyphs import GLYPHS, boxes, width_in_dots  # noqa: E402
import frame_scenes  # noqa: E402
import look  # noqa: E402
import mechanics  # noqa: E402
import sounds  # noqa: E402
from jsonfile import write_file  # noqa: E402
from pngwrite import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))
RATINGS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "docs", "level-ratings.json"))

DOT_SPACING = 0.5            # world units between dots of the typing row
CELL = DOT_SPACING / 2       # a glyph cell: two cells per dot
ROW_Y = 5.2                  # height of the typing row
GROUND_TOP = -2.5            # top of every level's ground
GROUND_DEPTH = 10.0          # down past the bottom edge of the tallest phone screens
SCREEN_W, SCREEN_H = 540, 960
KEYBOARD_H = 330             # pixels, from the bottom of the screen
LABEL_Y = -310               # pixels from the screen centre: hints sit on the ground, below every level

LETTER_COLOURS = ["#f25f5c", "#ffe066", "#70c1b3", "#5fa8d3", "#c3a6ff", "#ff9f1c", "#8ac926"]
RAGDOLL_COLOURS = ["#e63946", "#2a9d8f", "#f4a261", "#457b9d", "#9b5de5"]
SPACE_KEY = 32
PICTURE_SCALE = 6            # pixels per glyph cell in the key pictures
KEY_WIDTH = 50               # pixels per letter key: the longest row keeps a margin from the screen edge
LETTER_GAP = 0.05            # world units each letter's outer left and right edges are drawn and collide inside
BACKSPACE_WIDTH = 100        # the room the backspace key takes at the end of the third row


def content_path(path):
    """The file of a content path, with its folder made."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def write(path, data):
    write_file(ROOT, path, data)


def letter_name(c):
    return "Space" if c == " " else c.upper()


def letter_asset(c):
    return "letters/%s.asset.json" % letter_name(c)


def letter_template(c):
    return "letters/%s.template.json" % letter_name(c)


# ---------------------------------------------------------------- letters


def letter_shape(c, colour):
    """A letter: one dynamic body, not simulated until play, a box collider and a drawn box per
    glyph box. The root sits on the typing row; the glyph stands on it, centred. Boxes on the
    glyph's left and right edges are pulled in by LETTER_GAP, so neighbours on the row keep
    a visible gap while the dots stay where they are; one outline goes round the whole glyph."""
    glyph = GLYPHS[c]
    cols, rows = len(glyph[0]), len(glyph)
    children, colliders = [], []
    for i, (col, row, w, h) in enumerate(boxes(glyph)):
        left = (col - cols / 2) * CELL + (LETTER_GAP if col == 0 else 0)
        right = (col + w - cols / 2) * CELL - (LETTER_GAP if col + w == cols else 0)
        cy = (rows - row - h / 2) * CELL
        size = [round(right - left, 4), h * CELL]
        centre = [round((left + right) / 2, 4), round(cy, 4)]
        colliders.append({"type": "BoxCollider2D", "size": size, "offset": centre, "friction": 0.6, "density": 1.0})
        children.append({
            "name": "Box%d" % i,
            "transform": {"position": centre},
            "components": [
                dict({"type": "SpriteRenderer", "_shape": "Rectangle", "_size": size},
                     **look.shaded(colour, 5, shade=0.0)),
            ],
        })
    # The colliders sit on the letter's own object, so the zones that look for a letter on what
    # entered them (gates, scalers, square targets) find it. Its strokes share one outline, and
    # two letters pressed together keep the outline between them.
    return {
        "name": "Letter " + letter_name(c),
        "components": [
            {"type": "Letter", "LetterData": letter_asset(c)},
            {"type": "Rigidbody2D", "simulated": False, "bodyType": "Dynamic", "gravityScale": 1.0},
        ] + colliders + [sounds.impact_component(), {"type": "OutlineGroup"}],
        "children": children,
    }


def key_picture(c):
    """The key's picture: the block glyph in white on a clear ground."""
    glyph = GLYPHS[c]
    w, h = len(glyph[0]) * PICTURE_SCALE, len(glyph) * PICTURE_SCALE

    def pixel(x, y):
        return (255, 255, 255, 255) if glyph[y // PICTURE_SCALE][x // PICTURE_SCALE] == "#" else (0, 0, 0, 0)

    path = "sprites/keys/%s.png" % letter_name(c)
    write_png(content_path(path), w, h, pixel)
    return path


def write_letters():
    letters = sorted(GLYPHS)
    for i, c in enumerate(letters):
        write(letter_template(c), letter_shape(c, LETTER_COLOURS[i % len(LETTER_COLOURS)]))
        write(letter_asset(c), {"type": "LetterData", "Key": ord(c), "LetterTemplate": letter_template(c),
                                "LetterSpace": width_in_dots(GLYPHS[c]), "_letterSprite": key_picture(c)})
    # The space has no body of its own: it only takes room on the row.
    write(letter_template(" "), {"name": "Letter Space", "components": [{"type": "Letter",
                                                                         "LetterData": letter_asset(" ")}]})
    write(letter_asset(" "), {"type": "LetterData", "Key": SPACE_KEY, "LetterTemplate": letter_template(" "),
                              "LetterSpace": 1, "_letterSprite": ""})
    write("letters/Dot.template.json", {
        "name": "Dot",
        "components": [{"type": "SpriteRenderer", "_shape": "Circle", "_size": [0.16, 0.16], "_color": "#ffffff",
                        "_sortingOrder": 4, "_outlineWidth": 0.03, "_outlineColor": "#2b2d4280"}],
    })
    return letters + [" "]


# ---------------------------------------------------------------- ragdoll

def limb(name, pivot, length, thickness, colour, joint_anchor, extra=None):
    """A limb hung from its joint: the object sits at the joint, body and collider below it."""
    return {
        "name": name,
        "transform": {"position": pivot},
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.0},
            {"type": "BoxCollider2D", "size": [thickness, length], "offset": [0, -length / 2], "density": 1.0,
             "categoryBits": mechanics.CATEGORY_FIGURE},
            {"type": "HingeJoint2D", "connectedBody": {"ref": "torso", "component": "Rigidbody2D"},
             "anchor": joint_anchor},
            {"type": "RagdollBodyPartListener"},
        ] + (extra or []),
        "children": [{
            "name": "Sprite",
            "transform": {"position": [0, -length / 2]},
            "components": [dict({"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": [thickness, length],
                                 "_cornerRadius": thickness / 2}, **look.shaded(colour, 2))],
        }],
    }


def write_ragdoll():
    skin, dark = look.SKIN, "#2b2d42"
    torso_h = 0.72
    write("ragdoll/Ragdoll.template.json", {
        "name": "Ragdoll",
        "components": [
            {"type": "RagdollObjective", "_explodeParticle": {"ref": "explosion", "component": "ParticleSystem"},
             "_explodePower": 4.0, "_ragdollColors": RAGDOLL_COLOURS,
             "_ragdollSprite": {"ref": "torsoSprite", "component": "SpriteRenderer"},
             "_currentLevel": "assets/CurrentLevel.asset.json"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 2.1], "offset": [0, 1.05]},
            {"type": "Animator", "_clips": ["ragdoll/Dance01.asset.json", "ragdoll/Dance02.asset.json"]},
        ],
        "children": [
            {
                "name": "Torso", "id": "torso",
                "transform": {"position": [0, 1.08]},
                "components": [
                    {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.0},
                    {"type": "BoxCollider2D", "size": [0.46, torso_h], "density": 1.0,
                     "categoryBits": mechanics.CATEGORY_FIGURE},
                    {"type": "RagdollBodyPartListener"},
                ],
                "children": [{"name": "Sprite", "id": "torsoSprite",
                              "components": [dict({"type": "SpriteRenderer", "_shape": "RoundedRectangle",
                                                   "_size": [0.46, torso_h], "_cornerRadius": 0.12},
                                                  **look.shaded(RAGDOLL_COLOURS[0], 3))]}],
            },
            {
                "name": "Head",
                "transform": {"position": [0, 1.68]},
                "components": [
                    {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.0},
                    {"type": "CircleCollider2D", "radius": 0.21, "density": 1.0,
                     "categoryBits": mechanics.CATEGORY_FIGURE},
                    {"type": "HingeJoint2D", "connectedBody": {"ref": "torso", "component": "Rigidbody2D"},
                     "anchor": [0, -0.22]},
                    {"type": "RagdollBodyPartListener"},
                    dict({"type": "SpriteRenderer", "_shape": "Circle", "_size": [0.42, 0.42]},
                         **look.shaded(skin, 3, shade=0.12)),
                ],
                "children": look.face(0.21),
            },
            limb("ArmL", [-0.29, 1.4], 0.58, 0.13, skin, [0, 0]),
            limb("ArmR", [0.29, 1.4], 0.58, 0.13, skin, [0, 0]),
            limb("LegL", [-0.12, 0.72], 0.72, 0.16, dark, [0, 0]),
            limb("LegR", [0.12, 0.72], 0.72, 0.16, dark, [0, 0]),
            {
                "name": "Explosion", "id": "explosion",
                "transform": {"position": [0, 1.1]},
                "components": [dict({"type": "ParticleSystem", "_burstCount": 48, "_lifetime": 1.1, "_speed": 6.0,
                                     "_gravity": 9.0, "_color": "#ffd166", "_size": [0.16, 0.16],
                                     "_shape": "Circle"}, **look.burst(floor_offset=-1.1))],
            },
        ],
    })
    # Arms up and down with a bob of the body.
    write("ragdoll/Dance01.asset.json", {"type": "AnimationClip", "_trigger": "dance_01", "_loop": True, "_keys": [
        {"path": "ArmL", "time": 0.0, "rotation": -20}, {"path": "ArmL", "time": 0.4, "rotation": -150},
        {"path": "ArmL", "time": 0.8, "rotation": -20},
        {"path": "ArmR", "time": 0.0, "rotation": 20}, {"path": "ArmR", "time": 0.4, "rotation": 150},
        {"path": "ArmR", "time": 0.8, "rotation": 20},
        {"path": "Torso", "time": 0.0, "position": [0, 1.08]}, {"path": "Torso", "time": 0.4, "position": [0, 1.14]},
        {"path": "Torso", "time": 0.8, "position": [0, 1.08]},
        {"path": "Head", "time": 0.0, "position": [0, 1.68]}, {"path": "Head", "time": 0.4, "position": [0, 1.76]},
        {"path": "Head", "time": 0.8, "position": [0, 1.68]},
    ]})
    # A side step: legs kick in turn, arms swing against them.
    write("ragdoll/Dance02.asset.json", {"type": "AnimationClip", "_trigger": "dance_02", "_loop": True, "_keys": [
        {"path": "LegL", "time": 0.0, "rotation": 0}, {"path": "LegL", "time": 0.3, "rotation": -30},
        {"path": "LegL", "time": 0.6, "rotation": 0}, {"path": "LegL", "time": 1.2, "rotation": 0},
        {"path": "LegR", "time": 0.0, "rotation": 0}, {"path": "LegR", "time": 0.6, "rotation": 0},
        {"path": "LegR", "time": 0.9, "rotation": 30}, {"path": "LegR", "time": 1.2, "rotation": 0},
        {"path": "ArmL", "time": 0.0, "rotation": -10}, {"path": "ArmL", "time": 0.6, "rotation": -70},
        {"path": "ArmL", "time": 1.2, "rotation": -10},
        {"path": "ArmR", "time": 0.0, "rotation": 70}, {"path": "ArmR", "time": 0.6, "rotation": 10},
        {"path": "ArmR", "time": 1.2, "rotation": 70},
        {"path": "Head", "time": 0.0, "rotation": -8}, {"path": "Head", "time": 0.6, "rotation": 8},
        {"path": "Head", "time": 1.2, "rotation": -8},
    ]})


# ---------------------------------------------------------------- levels

# Each level: the number of dots of its row, where the row starts, the figures (x of their
# feet on the ground, or [x, y] to stand elsewhere) and the static blocks (centre, size, angle
# and, optionally, friction).
LEVELS = [
    {"dots": 12, "figures": [-2.2], "blocks": []},
    {"dots": 14, "figures": [-2.6, 1.7], "blocks": []},
    {"dots": 14, "figures": [1.4],
     "blocks": [((-0.9, 2.0), (4.2, 0.3), -18, 0.1), ((2.9, 0.6), (0.3, 3.0), 0)]},
    {"dots": 16, "figures": [2.7],
     "blocks": [((-1.7, 2.7), (4.4, 0.3), -28, 0.1), ((0.6, -1.4), (3.0, 0.25), -22, 0.1),
                ((2.95, 1.3), (1.3, 0.3), 0)]},
    {"dots": 16, "figures": [-3.0, 0.0, 3.0], "blocks": [((-1.5, 1.6), (0.8, 0.3), 0), ((1.5, 1.6), (0.8, 0.3), 0)]},
    {"dots": 18, "figures": [-3.4, -1.1, 1.3, 3.6],
     "blocks": [((-2.25, 2.2), (1.0, 0.3), 25), ((2.45, 2.2), (1.0, 0.3), -25), ((0.1, 0.4), (0.4, 1.4), 0),
                # The post's pointed top sheds a letter, which could otherwise come to rest on it.
                ((0.1, 1.1), (0.283, 0.283), 45, 0.1)]},
] + mechanics.LEVELS

GENERATED = os.path.join(os.path.dirname(__file__), "generated_levels.json")


def generated_levels():
    """The generated levels the game ships, as typedrop generate wrote their rows (in JSON)."""
    if not os.path.exists(GENERATED):
        return []
    with open(GENERATED) as f:
        return json.load(f)


def block(name, centre, size, angle, friction=0.5, colour="#8d99ae"):
    """A static block, lit from above with an outline (see look.shaded)."""
    return {
        "name": name,
        "transform": {"position": list(centre), "rotation": angle},
        "components": [
            {"type": "BoxCollider2D", "size": list(size), "friction": friction},
            dict({"type": "SpriteRenderer", "_shape": "RoundedRectangle", "_size": list(size), "_cornerRadius": 0.08},
                 **look.shaded(colour, 1)),
        ],
    }


def write_levels(levels, write=write):
    paths = []
    # Levels whose backdrops come out the same share one template of it: the backdrop is most of
    # a level's bytes, and the browser downloads every level.
    backdrops = {}
    for index, level in enumerate(levels):
        dots = level["dots"]
        start_x = level.get("row_x", -(dots - 1) * DOT_SPACING / 2)
        sky = look.backdrop(index, GROUND_TOP)
        same = json.dumps(sky, sort_keys=True)
        if same not in backdrops:
            backdrops[same] = "backdrops/Backdrop%d.template.json" % len(backdrops)
            write(backdrops[same], sky)
        children = [
            {"name": "TypePosition", "id": "typePosition", "transform": {"position": [start_x, ROW_Y]}},
            {"name": "Dots", "id": "dots"},
            {"template": backdrops[same], "name": "Backdrop"},
            look.ground(index, GROUND_TOP, look.SPAN, GROUND_DEPTH, block),
            look.wall("WallL", (-5.15, 3.0), (0.3, 12.0)),
            look.wall("WallR", (5.15, 3.0), (0.3, 12.0)),
        ]
        for i, placement in enumerate(level["blocks"]):
            children.append(block("Block%d" % i, *placement))
        for i, figure in enumerate(level["figures"]):
            x, y = (figure, GROUND_TOP) if not isinstance(figure, list) else figure
            children.append({"template": "ragdoll/Ragdoll.template.json", "name": "Ragdoll%d" % i,
                             "transform": {"position": [x, y]}})
        children.extend(mechanics.level_parts(level, block))
        path = "levels/Level%d.template.json" % index
        write(path, {
            "name": "Level %d" % index,
            "components": [
                {"type": "LevelController", "_typePosition": {"ref": "typePosition"}},
                look.sky_component(index),
                {"type": "TextAreaHandler", "_dotTemplate": "letters/Dot.template.json", "_dotParent": {"ref": "dots"},
                 "_letterAmount": dots, "_letterSpacing": DOT_SPACING, "_dotStartColor": "#ffffff",
                 "_dotInactiveColor": "#ffffff55"},
            ],
            "children": children,
        })
        paths.append(path)
    write("assets/Levels.asset.json", {"type": "LevelData", "LevelControllers": paths})
    write("assets/LevelPar.asset.json", {"type": "LevelPar", "ShortestWinDots": par_dots(len(paths))})
    write("assets/LevelStars.asset.json", {"type": "LevelStars"})
    write("assets/CurrentLevel.asset.json", {"type": "CurrentLevelData", "CurrentLevel": 0})


def text_dots(text):
    """The dots a text covers on the typing row."""
    return sum(1 if c == " " else width_in_dots(GLYPHS[c]) for c in text)


def par_dots(levels):
    """Each level's par for its stars: the dots of the shortest win in the level ratings
    (docs/level-ratings.json, written by typedrop solve), 0 for a level not rated."""
    par = [0] * levels
    if os.path.exists(RATINGS):
        with open(RATINGS) as f:
            for rated in json.load(f)["levels"]:
                shortest = rated.get("shortest")
                if shortest and rated["level"] < levels:
                    par[rated["level"]] = text_dots(shortest["text"])
    return par


# ---------------------------------------------------------------- game scene

def rect(position, size, anchor=(0, 0), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor), "_anchorMax": list(anchor_max or anchor),
            "_pivot": list(pivot), "_sizeDelta": list(size), "_anchoredPosition": list(position)}


def text(name, position, size, value, font, colour="#ffffff", anchor=(0.5, 0.5), align="MiddleCenter", **extra):
    return {"name": name, "transform": rect(position, size, anchor),
            "components": [dict({"type": "Text", "_text": value, "_fontSize": font, "_color": colour,
                                 "_alignment": align, "_raycastTarget": False}, **extra)]}


def key_object(c, x, width):
    """A letter key: rounded button with the glyph picture, the caption and the width in dots. x counts
    from the play area's left edge; the key hangs from its row's centre, so the keys stay together in
    the middle of a screen wider than the play area."""
    name = letter_name(c)
    children = [
        text("Caption", [-width / 2 + 9, 24], [16, 16], "" if c == " " else c.upper(), 12, "#adb5bd"),
        text("Dots", [0, -22], [width, 16], "", 16, "#ffd166"),
    ]
    if c == " ":
        picture = text("Picture", [0, 4], [width, 30], "space", 16, "#ffffff")
    else:
        picture = {"name": "Picture", "transform": rect([0, 4], [len(GLYPHS[c][0]) * PICTURE_SCALE, 30], (0.5, 0.5)),
                   "components": [{"type": "Image", "_shape": "Image", "_raycastTarget": False}]}
    children.insert(0, picture)
    key_components = [
        {"type": "Image", "_shape": "RoundedRectangle", "_cornerRadius": 8, "_color": "#495057", "_shade": 0.18},
        {"type": "Button", "_targetGraphic": {"ref": "key" + name, "component": "Image"},
         "_normalColor": "#ffffff", "_pressedColor": "#bbbbbb"},
        {"type": "KeyboardKey", "_letterData": letter_asset(c),
         "_textImage": {"ref": "key" + name, "path": "Picture", "component": "Image"} if c != " " else None,
         "_dotText": {"ref": "key" + name, "path": "Dots", "component": "Text"},
         "_keyText": {"ref": "key" + name, "path": "Caption", "component": "Text"}},
    ]
    return {"name": name, "id": "key" + name, "transform": rect([x - SCREEN_W / 2, 0], [width - 4, 70], (0.5, 0.5)),
            "components": key_components, "children": children}


def row(name, y, keys):
    return {"name": name, "transform": rect([0, y], [0, 74], (0, 0), (1, 0)), "children": keys}


def keyboard():
    rows = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
    built = []
    for r, letters in enumerate(rows):
        # The third row shares its width with the backspace key on its right.
        margin = (SCREEN_W - KEY_WIDTH * len(letters) - (BACKSPACE_WIDTH if r == 2 else 0)) / 2
        built.append([key_object(c, margin + (i + 0.5) * KEY_WIDTH, KEY_WIDTH) for i, c in enumerate(letters)])
    third_row_end = margin + KEY_WIDTH * len(rows[2])
    backspace = {
        "name": "Backspace", "id": "backspace",
        "transform": rect([third_row_end + BACKSPACE_WIDTH / 2 + 2 - SCREEN_W / 2, 0], [BACKSPACE_WIDTH - 8, 70], (0.5, 0.5)),
        "components": [
            {"type": "Image", "id": "backspaceImage", "_shape": "RoundedRectangle", "_cornerRadius": 8,
             "_color": "#6c757d", "_shade": 0.18},
            {"type": "CustomKeyAction", "id": "backspaceAction"},
            {"type": "Button", "_targetGraphic": {"ref": "backspaceImage"},
             "_onClick": [{"target": {"ref": "backspaceAction"}, "method": "BackspaceAction"}]},
        ],
        "children": [text("Label", [0, 0], [90, 40], "DEL", 22)],
    }
    built[2].append(backspace)
    space = key_object(" ", 200, 300)
    go = {
        "name": "Go", "id": "goKey", "transform": rect([440 - SCREEN_W / 2, 0], [140, 70], (0.5, 0.5)),
        "components": [
            {"type": "Image", "id": "goImage", "_shape": "RoundedRectangle", "_cornerRadius": 10, "_color": "#2a9d8f",
             "_shade": 0.2},
            {"type": "Button", "_targetGraphic": {"ref": "goImage"},
             "_onClick": [{"target": {"ref": "keyboard"}, "method": "ActivateGame"}]},
        ],
        "children": [text("Label", [0, 0], [130, 50], "GO", 30, _bold=True)],
    }
    return {
        "name": "Keyboard",
        "transform": rect([0, 0], [0, KEYBOARD_H], (0, 0), (1, 0), (0.5, 0)),
        "components": [
            {"type": "Image", "_shape": "Rectangle", "_color": "#212529f0"},
            {"type": "KeyboardHandler", "id": "keyboard", "_hideTransform": {"ref": "keyboardHide"},
             "_currentLevelData": "assets/CurrentLevel.asset.json", "_goKey": {"ref": "goKey"}},
        ],
        "children": [
            row("Row1", 280, built[0]),
            row("Row2", 202, built[1]),
            row("Row3", 124, built[2]),
            row("Row4", 46, [space, go]),
        ],
    }


def retry_hint():
    """The label that says a throw missed, in the same free place as the tap-to-play label."""
    label = text("RetryHint", [0, LABEL_Y], [440, 70], "Tap to retry", 40, "#ffffff", (0.5, 0.5), enabled=False,
                 _bold=True, _shadowColor="#00000090")
    label["components"].append({"type": "RetryHint"})
    return label


def tap_to_play():
    """The label that invites the first tap, on the ground below the level where no level content
    is; authored switched off, its handler shows it."""
    label = text("TapToPlay", [0, LABEL_Y], [440, 70], "Tap to play", 44, "#ffffff", (0.5, 0.5), enabled=False,
                 _bold=True, _shadowColor="#00000090")
    label["components"].append({"type": "TapToPlayTextHandler"})
    return label


def progress_label():
    """The level the player is on, in the top-left corner where the frame's counter would stand;
    narrow, so figures hanging at the top stay clear of it."""
    label = text("LevelProgress", [8, -30], [96, 40], "", 22, "#ffffff", (0, 1), "MiddleLeft", _bold=True,
                 _shadowColor="#00000090")
    label["id"] = "levelProgress"
    label["transform"]["_pivot"] = [0, 0.5]
    label["components"].append({"type": "LevelProgressLabel", "_currentLevel": "assets/CurrentLevel.asset.json",
                                "_label": {"ref": "levelProgress", "component": "Text"}})
    return label


def tutorial_hint():
    """The tutorial's hand and line: the line in the sky between the row and the figure, the
    hand at the keys or beside the go key (its step's point), over the keyboard's top edge."""
    line = text("Line", [0, 80], [440, 60], "", 40, "#ffffff", (0.5, 0.5), enabled=False, _bold=True,
                _shadowColor="#00000090")
    line["id"] = "hintLine"
    hand = text("Hand", [0, KEYBOARD_H + 50], [70, 70], "", 56, "#ffd166", (0.5, 0), enabled=False,
                _shadowColor="#000000a0")
    hand["id"] = "hintHand"
    at_keys = {"name": "AtKeys", "id": "hintAtKeys", "transform": rect([0, KEYBOARD_H + 50], [0, 0], (0.5, 0))}
    # Left of the go key (its left edge 100 px right of the middle, on the bottom row), pointing at it.
    at_go = {"name": "AtGo", "id": "hintAtGo", "transform": rect([64, 46], [0, 0], (0.5, 0))}
    return {"name": "TutorialHint", "transform": rect([0, 0], [0, 0], (0, 0), (1, 1)),
            "components": [{"type": "TutorialHint", "_currentLevel": "assets/CurrentLevel.asset.json",
                            "_line": {"ref": "hintLine", "component": "Text"},
                            "_hand": {"ref": "hintHand", "component": "Text"},
                            "_atKeys": {"ref": "hintAtKeys", "component": "RectTransform"},
                            "_atGo": {"ref": "hintAtGo", "component": "RectTransform"}}],
            "children": [line, at_keys, at_go, hand]}


def star_total():
    """Every star earned so far, under the level label."""
    label = text("StarTotal", [8, -64], [80, 28], "", 20, "#ffd166", (0, 1), "MiddleLeft", _bold=True,
                 _shadowColor="#00000090")
    label["id"] = "starTotal"
    label["transform"]["_pivot"] = [0, 0.5]
    label["components"].append({"type": "StarTotalLabel", "_stars": "assets/LevelStars.asset.json",
                                "_label": {"ref": "starTotal", "component": "Text"}})
    return label


def banner_extras(ui):
    """The game's part of the level-up banner: a row of three stars under the number, lit for
    the stars the level earned, and the ending shown over the whole screen after the last level."""
    stars = []
    for i in range(3):
        star = text("Star%d" % (i + 1), [-70 + 70 * i, -100], [70, 70], "\u2605", 60, "#ffffff", _bold=True,
                    _shadowColor="#00000080")
        star["id"] = "bannerStar%d" % (i + 1)
        stars.append(star)
    total = text("Stars", [0, 0], [460, 50], "", 34, "#ffd166", _bold=True)
    total["id"] = "endingStars"
    ending = ui.node("Ending", [
        text("Title", [0, 60], [460, 60], "All levels cleared!", 40, "#ffffff", _bold=True, _shadowColor="#00000090"),
        total,
        text("Thanks", [0, -60], [460, 40], "Thank you for playing!", 26, "#ffffff"),
    ], [{"type": "Image", "_shape": "Rectangle", "_color": "#1d3557f4", "_raycastTarget": False}], active=False,
        transform=rect([0, 0], [0, 0], (0, 0), (1, 1)), id="ending")
    components = [
        {"type": "BannerStars", "_scorer": {"ref": "scores", "component": "StarScorer"},
         "_starLabels": [{"ref": "bannerStar%d" % (i + 1), "component": "Text"} for i in range(3)],
         "_burst": {"ref": "starBurst", "component": "ParticleSystem"}},
        {"type": "EndingPanel", "_scorer": {"ref": "scores", "component": "StarScorer"}, "_panel": {"ref": "ending"},
         "_starsText": {"ref": "endingStars", "component": "Text"}},
    ]
    return stars, [ending], components


def scores():
    """The stars of each clear, kept in their save, and the game's own progression report."""
    return {"name": "Scores", "id": "scores", "components": [
        {"type": "StarScorer", "_stars": "assets/LevelStars.asset.json", "_par": "assets/LevelPar.asset.json",
         "_currentLevel": "assets/CurrentLevel.asset.json"},
        {"type": "ProgressReport", "_currentLevel": "assets/CurrentLevel.asset.json",
         "_scorer": {"ref": "scores", "component": "StarScorer"}}]}


def star_burst():
    """Confetti around the banner's stars (world units: the banner's stars rest near y 2)."""
    return {"name": "StarBurst", "id": "starBurst", "transform": {"position": [0, 2.0]},
            "components": [dict({"type": "ParticleSystem", "_burstCount": 70, "_lifetime": 1.4, "_speed": 7.0,
                                 "_gravity": 7.0, "_color": "#ffd166", "_size": [0.16, 0.16], "_shape": "Rectangle",
                                 "_sortingOrder": 8}, **look.burst(floor_offset=-4.4))]}


def write_scene(letters):
    objects = [
        {"name": "Main Camera", "components": [{"type": "Camera", "_worldWidth": 10.0, "_backgroundColor": "#1d3557"}]},
        {"name": "LevelSystem", "components": [
            {"type": "LevelSystem", "_currentLevelData": "assets/CurrentLevel.asset.json",
             "levelData": "assets/Levels.asset.json", "_editModeToggle": True, "_nextSceneDelay": 1.0}]},
        {"name": "LetterSpawnHandler", "components": [
            {"type": "LetterSpawnHandler", "_lettersData": [letter_asset(c) for c in letters]}]},
        {"name": "Cursor", "components": [{"type": "CursorHandler", "_cursorTemplate": {"ref": "cursorBar"}}],
         "children": [{"name": "Bar", "id": "cursorBar", "active": False, "transform": {"position": [0, 0.62]},
                       "components": [{"type": "SpriteRenderer", "_shape": "Rectangle", "_size": [0.05, 1.2],
                                       "_color": "#ffffff", "_sortingOrder": 6, "_outlineWidth": 0.025,
                                       "_outlineColor": "#2b2d42"}]}]},
        {"name": "PhysicalKeyboard", "components": [{"type": "PhysicalKeyboard", "_keyboard": {"ref": "keyboard"}}]},
        sounds.scene_object(),
        scores(),
        star_burst(),
        {"name": "Canvas", "transform": rect([0, 0], [SCREEN_W, SCREEN_H], (0, 0), (0, 0), (0, 0)),
         "components": [{"type": "Canvas"}],
         "children": [
             {"name": "PlayPanel", "transform": rect([0, 0], [0, 0], (0, 0), (1, 1)),
              "components": [{"type": "Image", "_shape": "Rectangle", "_color": "#00000000"},
                             {"type": "GamePanel"}]},
             tap_to_play(),
             retry_hint(),
             progress_label(),
             star_total(),
             keyboard(),
             tutorial_hint(),
             sounds.mute_button(rect, text, {"ref": "keyboard"}),
             # The hide point shares the keyboard's X: the slides move only Y.
             {"name": "KeyboardHide", "id": "keyboardHide",
              "transform": rect([0, -KEYBOARD_H - 20], [0, 0], (0.5, 0), (0.5, 0), (0.5, 0))},
         ]},
    ]
    # The game's progress label takes the counter's place; the counter still fills its label.
    frame_scenes.add_frame(write, rect, text, objects, "scenes/Game.scene.json", counter_drawn=False,
                           banner_extras=banner_extras)
    write("scenes/Game.scene.json", {"objects": objects})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layouts", help="a JSON list of level rows to write instead of the game's content")
    parser.add_argument("--out", help="the content folder the --layouts levels are written into")
    args = parser.parse_args()
    if args.layouts:
        if not args.out:
            parser.error("--layouts needs --out")
        with open(args.layouts) as f:
            write_levels(json.load(f), lambda path, data: write_file(args.out, path, data))
        return
    sounds.write_sounds(content_path)
    letters = write_letters()
    write_ragdoll()
    mechanics.write_templates(write)
    write_levels(LEVELS + generated_levels())
    write_scene(letters)


if __name__ == "__main__":
    main()
