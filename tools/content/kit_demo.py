#!/usr/bin/env python3
"""Writes the kit's demonstration content: content-kit/, a build list of three scenes that each
show one part of the kit, with a tab bar to switch between them, and a script per scene that
plays it headless.

    0  Pool      a spawner fills and drains a typed pool of cubes and spheres; a readout counts them
    1  Swipe     a lane runner steps one lane per swipe; a paddle follows a horizontal hold
    2  Joystick  a floating joystick drives a body on the ground, seen from a top-down camera

Run from anywhere: python3 tools/content/kit_demo.py. It rewrites content-kit/ except nothing
else; the game's content/ is not touched.
"""

import os

from jsonfile import write_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content-kit"))
SCREEN_W, SCREEN_H = 540, 960
TAB_H = 80
TABS = [("Pool", "Pool"), ("Swipe", "Swipe & hold"), ("Joystick", "Joystick")]

INK = "#f1faee"
DIM = "#a8dadc"


def write(path, data):
    write_file(ROOT, path, data)


# ---------------------------------------------------------------- building blocks

def rect(anchor_min, anchor_max, pivot, size, position):
    return {"type": "RectTransform", "_anchorMin": anchor_min, "_anchorMax": anchor_max, "_pivot": pivot,
            "_sizeDelta": size, "_anchoredPosition": position}


def mesh(shape, size, colour, order=0, **extra):
    component = {"type": "MeshRenderer", "_shape": shape, "_size": size, "_materialColor": colour,
                 "_sortingOrder": order}
    component.update(extra)
    return component


def world(name, position, components, **extra):
    obj = {"name": name, "transform": {"position": position}, "components": components}
    obj.update(extra)
    return obj


def label(name, text, position, size, font=22, colour=INK, anchor=(0.5, 1), alignment="UpperCenter",
          component_id=None):
    text_component = {"type": "Text", "_text": text, "_fontSize": font, "_color": colour,
                      "_alignment": alignment, "_raycastTarget": False}
    obj = {"name": name, "transform": rect(list(anchor), list(anchor), [0.5, 1], size, position),
           "components": [text_component]}
    if component_id:
        obj["id"] = component_id
    return obj


def tab_bar(current):
    """Three buttons across the top of the screen; the one of this scene is lit."""
    width = SCREEN_W / len(TABS)
    tabs = []
    for index, (name, caption) in enumerate(TABS):
        tab_id = "tab" + name
        tabs.append({
            "name": name, "id": tab_id,
            "transform": rect([0, 1], [0, 1], [0, 1], [width - 6, TAB_H - 12], [index * width + 3, -6]),
            "components": [
                {"type": "Image", "_shape": "RoundedRectangle", "_cornerRadius": 10,
                 "_color": "#457b9d" if index == current else "#1d3557"},
                {"type": "Button", "_targetGraphic": {"ref": tab_id, "component": "Image"},
                 "_normalColor": "#ffffff", "_pressedColor": "#bbbbbb",
                 "_onClick": [{"target": {"ref": tab_id, "component": "SceneSwitch"}, "method": "Load"}]},
                {"type": "SceneSwitch", "_buildIndex": index},
            ],
            "children": [{"name": "Caption", "transform": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                          "components": [{"type": "Text", "_text": caption, "_fontSize": 24, "_bold": True,
                                          "_color": INK, "_raycastTarget": False}]}],
        })
    return {"name": "Tabs", "transform": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), "children": tabs}


def canvas(children, current):
    return {"name": "Canvas", "transform": rect([0, 0], [0, 0], [0, 0], [SCREEN_W, SCREEN_H], [0, 0]),
            "components": [{"type": "Canvas"}], "children": children + [tab_bar(current)]}


def camera(width, background, bottom, view="Front", position=(0, 0, -10), rotation=None):
    transform = {"position": list(position)}
    if rotation is not None:
        transform["rotation"] = rotation
    return {"name": "Main Camera", "transform": transform,
            "components": [{"type": "Camera", "_view": view, "_worldWidth": width, "_backgroundColor": background,
                            "_backgroundBottomColor": bottom}]}


# ---------------------------------------------------------------- 0: pool

SPAWN_Y = 5.0
SHREDDER_Y = -6.5


def shape_template(name, shape, colour):
    return {"name": name, "components": [
        {"type": "PoolObject"},
        {"type": "Rigidbody", "useGravity": True},
        {"type": "BoxCollider", "size": [0.9, 0.9, 0.9]},
        mesh(shape, [0.9, 0.9], colour, 2, _cornerRadius=0.12),
    ]}


def pool_scene():
    return {"objects": [
        camera(12, "#14213d", "#274060"),
        world("Spawner", [0, SPAWN_Y], [
            {"type": "SpawnerExample", "_cube": "templates/Cube.template.json",
             "_sphere": "templates/Sphere.template.json", "number": 8},
            mesh("RoundedRectangle", [2.2, 0.5], "#fca311", 1, _cornerRadius=0.2),
        ]),
        world("Shredder", [0, SHREDDER_Y], [
            {"type": "BoxCollider", "isTrigger": True, "size": [12, 1, 10]},
            {"type": "ShapeShredder"},
            mesh("Rectangle", [12, 1], "#e63946", 1),
        ]),
        canvas([
            label("Help", "Click or tap: a cube from the pool\nRight-click: a sphere\n"
                          "The red shredder sends them back", [0, -TAB_H - 10], [500, 110], 22, DIM),
            {"name": "Counts", "id": "counts",
             "transform": rect([0.5, 0], [0.5, 0], [0.5, 0], [500, 90], [0, 40]),
             "components": [{"type": "Text", "_text": "", "_fontSize": 28, "_bold": True, "_color": INK,
                             "_raycastTarget": False},
                            {"type": "PoolReadout", "_readoutName": "pool",
                             "_label": {"ref": "counts", "component": "Text"}}]},
        ], 0),
    ]}


# ---------------------------------------------------------------- 1: swipe and hold

LANE_W = 3.0
RUNNER_Y = 3.0
PADDLE_Y = -6.0


def swipe_scene():
    lanes = [world("Lane%d" % lane, [lane * LANE_W, RUNNER_Y],
                   [mesh("Rectangle", [2.6, 5.5], "#243b55" if lane else "#2d4a6b", 0)])
             for lane in range(-2, 3)]
    bounds = [world("Bound%s" % side, [x, PADDLE_Y], [mesh("Rectangle", [0.12, 1.4], DIM, 0)])
              for side, x in (("Left", -3 - 1.2), ("Right", 3 + 1.2))]
    return {"objects": [
        camera(18, "#0b132b", "#1c2541"),
        {"name": "InputManager", "components": [{"type": "InputManagerExample"}]},
        *lanes,
        *bounds,
        world("Runner", [0, RUNNER_Y], [
            {"type": "PlayerMovementSwipeExample"},
            mesh("RoundedRectangle", [1.8, 1.8], "#5bc0be", 2, _cornerRadius=0.4),
        ], id="runner"),
        world("Paddle", [0, PADDLE_Y], [
            {"type": "PlayerMovementHoldExample"},
            mesh("RoundedRectangle", [2.4, 0.6], "#ffd166", 2, _cornerRadius=0.25),
        ], id="paddle"),
        canvas([
            label("Help", "Swipe left or right: the runner changes lane\n(two lanes to each side)\n"
                          "Hold and drag sideways: the paddle follows", [0, -TAB_H - 10], [520, 110], 22, DIM),
            {"name": "Lanes", "id": "lanes",
             "transform": rect([0.5, 0], [0.5, 0], [0.5, 0], [500, 90], [0, 40]),
             "components": [{"type": "Text", "_text": "", "_fontSize": 28, "_bold": True, "_color": INK,
                             "_raycastTarget": False},
                            {"type": "LaneReadout", "_readoutName": "lanes",
                             "_label": {"ref": "lanes", "component": "Text"},
                             "_runner": {"ref": "runner"}, "_paddle": {"ref": "paddle"}}]},
        ], 1),
    ]}


# ---------------------------------------------------------------- 2: joystick

HEADING = 30           # degrees: the camera's heading, so "up" on the stick is not world +z
RING = 180             # pixels
KNOB = 80
REST = [SCREEN_W / 2, 170]


def ground_tiles():
    tiles = []
    for i in range(-5, 6):
        for k in range(-6, 7):
            colour = "#52796f" if (i + k) % 2 == 0 else "#84a98c"
            tiles.append(world("Tile%d_%d" % (i, k), [i * 2.0, 0, k * 2.0],
                               [mesh("Rectangle", [2.0, 2.0], colour, 0)]))
    return tiles


def joystick_scene():
    arrow = [[0, 0.7], [0.5, -0.5], [-0.5, -0.5]]
    return {"objects": [
        camera(12, "#2f3e46", "#354f52", "TopDown", (0, 10, 0), [0, HEADING, 0]),
        *ground_tiles(),
        # World axes from the origin: +x red, +z blue, so the camera's turn shows.
        world("AxisX", [1.5, 0, 0], [mesh("Rectangle", [3.0, 0.15], "#e63946", 1)]),
        world("AxisZ", [0, 0, 1.5], [mesh("Rectangle", [0.15, 3.0], "#457b9d", 1)]),
        world("Player", [0, 0, 0], [
            {"type": "Rigidbody"},
            {"type": "PlayerMovementJoystickExample"},
            mesh("ConvexPolygon", [1.0, 1.2], "#ffd166", 3, _points=arrow),
        ], id="player"),
        canvas([
            {"name": "Backdrop", "transform": rect([0, 1], [1, 1], [0.5, 1], [0, 210], [0, -TAB_H]),
             "components": [{"type": "Image", "_shape": "Rectangle", "_color": "#1b263bcc", "_raycastTarget": False}]},
            {"name": "JoystickArea", "id": "area",
             "transform": rect([0, 0], [1, 0], [0.5, 0], [0, 560], [0, 0]),
             "components": [{"type": "Image", "_shape": "Rectangle", "_color": "#00000000"},
                            {"type": "JoystickMovement", "innerJoystick": {"ref": "knob"},
                             "outerJoystick": {"ref": "ring"},
                             "description": "Press anywhere in the lower part of the screen"}],
             "children": [
                 {"name": "Ring", "id": "ring", "transform": rect([0, 0], [0, 0], [0.5, 0.5], [RING, RING], REST),
                  "components": [{"type": "Image", "_shape": "Circle", "_color": "#ffffff40",
                                  "_raycastTarget": False}]},
                 {"name": "Knob", "id": "knob", "transform": rect([0, 0], [0, 0], [0.5, 0.5], [KNOB, KNOB], REST),
                  "components": [{"type": "Image", "_shape": "Circle", "_color": "#ffffffc0",
                                  "_raycastTarget": False}]},
             ]},
            label("Help", "Press and drag low on the screen: the joystick\nappears under your finger. "
                          "Up is the camera's\nforward, turned %d degrees from world +z (blue)" % HEADING,
                  [0, -TAB_H - 10], [520, 110], 21, DIM),
            {"name": "Reading", "id": "reading",
             "transform": rect([0.5, 1], [0.5, 1], [0.5, 1], [500, 80], [0, -TAB_H - 130]),
             "components": [{"type": "Text", "_text": "", "_fontSize": 26, "_bold": True, "_color": INK,
                             "_raycastTarget": False},
                            {"type": "JoystickReadout", "_readoutName": "joystick",
                             "_label": {"ref": "reading", "component": "Text"}, "_body": {"ref": "player"}}]},
        ], 2),
    ]}


# ---------------------------------------------------------------- scripts

# Script pixels count from the top-left corner; the tabs are clicked by path.
POOL_SCRIPT = """# Pool: three cubes and a sphere from the spawner; all fall into the shredder and go back.
0.5 tap 270 600
0.8 tap 270 600
1.1 tap 270 600
1.4 tap 270 600 right
1.6 screenshot pool-falling.png
4.5 screenshot pool-drained.png
5 tap 270 600
"""

SWIPE_SCRIPT = """# Swipe and hold: two lanes right (a third swipe is refused), one back; then the paddle.
0.2 click Canvas/Tabs/Swipe
0.8 drag 150 500 400 500 0.1
1.4 drag 150 500 400 500 0.1
2.0 drag 150 500 400 500 0.1
2.6 drag 400 500 150 500 0.1
3.1 screenshot swipe-lanes.png
# A slow hold of 100 pixels to the right (exactly 100 is no swipe): the paddle follows.
3.4 move 250 800
3.5 drag 250 800 350 800 1.0
4.2 screenshot swipe-paddle.png
"""

JOYSTICK_SCRIPT = """# Joystick: press low on the screen, push up, hold; the body moves along the camera's forward.
0.2 click Canvas/Tabs/Joystick
1.0 press 150 820
1.05 move 150 800
1.1 move 150 760
1.15 move 150 720
3.0 screenshot joystick-held.png
4.0 release
4.3 press 400 760
4.35 move 440 760
4.4 move 480 760
6.0 screenshot joystick-right.png
6.5 release
"""


def main():
    write("build.json", {"scenes": ["scenes/Pool.scene.json", "scenes/Swipe.scene.json",
                                    "scenes/Joystick.scene.json"]})
    write("templates/Cube.template.json", shape_template("Cube", "RoundedRectangle", "#8ecae6"))
    write("templates/Sphere.template.json", shape_template("Sphere", "Circle", "#ff70a6"))
    write("scenes/Pool.scene.json", pool_scene())
    write("scenes/Swipe.scene.json", swipe_scene())
    write("scenes/Joystick.scene.json", joystick_scene())
    write("scripts/pool.script", POOL_SCRIPT)
    write("scripts/swipe.script", SWIPE_SCRIPT)
    write("scripts/joystick.script", JOYSTICK_SCRIPT)


if __name__ == "__main__":
    main()
