"""The application frame's content: the logo scene (build index 0), the loading scene (1), the
frame's objects in the game scene (2) and the build list.

Every scene holds a SceneSystem of its type, a GameManager, an SDKManager and the UI manager's
canvas hierarchy, whose first children are found by position (logo, loading and in-game canvas;
see UIManager). The in-game canvas carries the restart button, the level counter, the win and
lose panels, the pre-game screen and the level-up banner.

It also writes the frame demo, a content folder of its own (content-frame/).
"""

import os

from jsonfile import write_file

SCREEN_W, SCREEN_H = 540, 960
BACKDROP = "#14213d"
ACCENT = "#ffb703"
PANEL = "#1d3557f0"
LOGO_TILES = [("T", "#f25f5c", -8), ("D", "#70c1b3", 6)]


class Ui:
    """The generator's helpers for rect transforms and text labels."""

    def __init__(self, rect, text):
        self.rect = rect
        self.text = text

    def node(self, name, children=(), components=(), active=True, transform=None, **extra):
        obj = {"name": name, "transform": transform or self.stretch(), "components": list(components),
               "children": list(children)}
        if not active:
            obj["active"] = False
        obj.update(extra)
        return obj

    def label(self, name, position, size, value, font, colour="#ffffff", anchor=(0.5, 0.5), id=None, children=(),
              **extra):
        obj = self.text(name, position, size, value, font, colour, anchor, **extra)
        if id is not None:
            obj["id"] = id
        obj["children"] = list(children)
        return obj

    def stretch(self):
        return self.rect([0, 0], [0, 0], (0, 0), (1, 1))

    def image(self, colour, shape="Rectangle", raycast=False, radius=None):
        image = {"type": "Image", "_shape": shape, "_color": colour, "_raycastTarget": raycast}
        if radius is not None:
            image["_cornerRadius"] = radius
        return image

    def button(self, name, label, position, size, colour, anchor=(0.5, 0.5), font=28, active=True, **extra):
        return self.node(name, [self.text("Label", [0, 0], size, label, font, "#ffffff", _bold=True)],
                         [self.image(colour, "RoundedRectangle", True, min(size) / 4), {"type": "Button"}],
                         active, self.rect(position, size, anchor), **extra)


def logo_canvas(ui):
    tiles = []
    for i, (letter, colour, angle) in enumerate(LOGO_TILES):
        tile = ui.node("Tile" + letter, [ui.text("Letter", [0, 0], [110, 110], letter, 84, "#ffffff", _bold=True)],
                       [ui.image(colour, "RoundedRectangle", radius=18)],
                       transform=ui.rect([-62 + 124 * i, 40 + 30 * i], [110, 110], (0.5, 0.5)))
        tile["transform"]["rotation"] = angle
        tiles.append(tile)
    dots = [ui.node("Dot%d" % i, components=[ui.image("#ffffff", "Circle")],
                    transform=ui.rect([-90 + 36 * i, -60], [14, 14], (0.5, 0.5))) for i in range(6)]
    return ui.node("logoCanvas", [
        ui.node("Logo", tiles + dots, transform=ui.rect([0, 120], [300, 300], (0.5, 0.5))),
        ui.text("Title", [0, -90], [500, 90], "Typedrop", 72, "#ffffff", _bold=True, _shadowColor="#00000080"),
        ui.text("Tagline", [0, -160], [500, 40], "type it, drop it", 26, ACCENT),
    ], [ui.image(BACKDROP)])


def loading_canvas(ui):
    bar = ui.node("Bar", [
        ui.node("Fill", components=[ui.image(ACCENT, "RoundedRectangle", radius=10)], id="loadingFill",
                transform=ui.rect([0, 0], [0, 20], (0, 0.5), pivot=(0, 0.5))),
    ], [ui.image("#ffffff30", "RoundedRectangle", radius=12)], transform=ui.rect([0, -20], [360, 24], (0.5, 0.5)))
    bar["components"].append({"type": "LoadingProgressBar", "_fill": {"ref": "loadingFill", "component": "RectTransform"}, "_fullWidth": 360})
    return ui.node("loadingCanvas", [
        ui.text("Title", [0, 60], [500, 70], "Typedrop", 48, "#ffffff", _bold=True),
        bar,
        ui.text("Label", [0, -70], [500, 40], "Loading...", 24, "#ffffffb0"),
    ], [ui.image(BACKDROP)])


def panel(ui, name, title, button_name, button_label, colour):
    """A win or lose panel: its button first (the UI manager finds it at child 0), then its look."""
    return ui.node(name, [
        ui.button(button_name, button_label, [0, -60], [220, 80], colour),
        ui.text("Title", [0, 60], [400, 70], title, 44, "#ffffff", _bold=True),
    ], [ui.image(PANEL, "RoundedRectangle", True, 24)], False, ui.rect([0, 40], [440, 300], (0.5, 0.5)))


def banner(ui, extras=None):
    """The level-up banner: the label rests in the upper middle, comes in from above the screen
    and leaves below it; the handler sits on its parent so that hiding the label keeps it running.
    A game adds its own to it with extras: (children of the label, children and components of
    the parent)."""
    label_children, children, components = extras or ([], [], [])
    label = ui.label("BannerText", [0, 200], [400, 150], "1", 130, "#ffffff", _bold=True, _shadowColor="#000000a0",
                     id="bannerText",
                     children=[ui.text("Caption", [0, 95], [300, 40], "LEVEL", 30, ACCENT, _bold=True)] + label_children)
    return ui.node("LevelUpBanner", [
        label,
        ui.node("BannerStart", id="bannerStart", transform=ui.rect([0, SCREEN_H / 2 + 150], [0, 0], (0.5, 0.5))),
        ui.node("BannerEnd", id="bannerEnd", transform=ui.rect([0, -SCREEN_H / 2 - 150], [0, 0], (0.5, 0.5))),
    ] + children, [{"type": "WinGameCanvasHandler", "_currentLevel": "assets/CurrentLevel.asset.json",
                    "_bannerText": {"ref": "bannerText", "component": "Text"},
                    "_levelEndStartPoint": {"ref": "bannerStart"}, "_levelEndEndPoint": {"ref": "bannerEnd"}}]
                   + components)


def in_game_canvas(ui, counter_drawn=True, banner_extras=None):
    dim = [ui.image("#000000a0", raycast=True)]
    backgrounds = ui.node("Backgrounds", [
        ui.node("winGameBackground", components=dim, active=False),
        ui.node("loseGameBackfround", components=dim, active=False),
        ui.node("levelEndBackGround", active=False),
        ui.node("storeBackground", active=False),
        ui.node("unlockedItemBackground", active=False),
        ui.node("bannerBackground", active=False),
    ])
    hidden_button = {"type": "Button"}
    buttons = ui.node("Buttons", [
        ui.node("storeOpenButton", components=[hidden_button], active=False),
        ui.node("storeCloseButton", components=[hidden_button], active=False),
        # Under the game's mute button in the top-right corner: the top's middle is the level's.
        ui.button("restartButton", "\u21bb", [-38, -82], [48, 48], "#00000055", (1, 1), font=30),
        ui.node("skipLevelButton", components=[hidden_button], active=False),
        ui.node("settingsTab", [ui.node("SettingsIcon"), ui.node("settingsButton", components=[hidden_button])],
                active=False),
    ])
    coins = ui.node("totalCoinParentObject", [
        ui.node("CoinIcon"), ui.text("totalCoinText", [0, 0], [100, 40], "0", 24)], active=False)
    counter = ui.label("levelNumberText", [64, -38], [120, 56], "#1", 36, "#ffffff", (0, 1), _bold=True,
                      _shadowColor="#00000090", id="levelNumberText")
    if not counter_drawn:
        counter["components"][0]["enabled"] = False
    counter["components"].append({"type": "LevelCounterUI",
                                  "_currentLevelText": {"ref": "levelNumberText", "component": "Text"}})
    # The game's own tap-to-play label invites the first tap, so the pre-game screen stays hidden.
    pre_game = ui.node("preGameParent", [
        ui.node("startButtonFullScreen", components=[hidden_button]),
        ui.node("startButtonSmall", components=[hidden_button]),
        ui.node("preGameTutorialParent"),
    ], active=False, id="preGame")
    restricted = ui.node("restrictedInGameCanvas", [
        pre_game,
        ui.node("inGameParent", [ui.node("inGameProgressPrent"), ui.node("healthBarParent")]),
        ui.node("endGameParent", [
            panel(ui, "winGameParent", "Level complete", "nexLevelButton", "Next", "#2a9d8f"),
            panel(ui, "loseGameParent", "Try again", "loseLevelButton", "Retry", "#e76f51"),
            ui.node("Unlocked", [ui.node("unlockedItemParent")]),
        ]),
        ui.node("storeParent", active=False),
        ui.node("tutorialParent", active=False),
        ui.node("LevelNumber", [ui.node("LevelNumberRow", [ui.node("LevelLabel"), counter])]),
    ], [{"type": "PressToStart", "_preGameCanvas": {"ref": "preGame"}}])
    return ui.node("inGameCanvas", [
        ui.node("nonRestrictedInGameCanvas", [backgrounds, buttons, coins, banner(ui, banner_extras)]),
        restricted,
    ])


def frame_canvas(ui, counter_drawn=True, banner_extras=None):
    """The UI manager's root and its hierarchy, over the game's own canvas. Without
    counter_drawn the level counter is kept and filled but not drawn, for a game that shows
    the level in a label of its own."""
    return ui.node("UIManager", [logo_canvas(ui), loading_canvas(ui), in_game_canvas(ui, counter_drawn, banner_extras)],
                   [{"type": "Canvas", "_sortingOrder": 10},
                    {"type": "UIManager", "gameCanvas": {"ref": "gameCanvas"}}],
                   transform=ui.rect([0, 0], [SCREEN_W, SCREEN_H], (0, 0), (0, 0), (0, 0)), id="gameCanvas")


def managers(scene_type):
    return [
        {"name": "SceneSystem", "components": [{"type": "SceneSystem", "sceneType": scene_type}]},
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"name": "SDKManager", "components": [{"type": "SDKManager"}]},
    ]


def main_camera():
    """The camera of every frame scene: 10 world units across, over the frame's backdrop."""
    return {"name": "Main Camera", "components": [{"type": "Camera", "_worldWidth": 10.0,
                                                   "_backgroundColor": BACKDROP}]}


def add_frame(write, rect, text, game_objects, game_scene, counter_drawn=True, banner_extras=None):
    """Adds the frame's objects to the game scene's objects and writes the logo and loading
    scenes and the build list (logo, loading, then the game scene), then the frame demo's own
    content folder."""
    ui = Ui(rect, text)
    camera = main_camera()
    write("scenes/Logo.scene.json", {"objects": [camera] + managers("Logo") + [frame_canvas(ui)]})
    write("scenes/Loading.scene.json", {"objects": [camera] + managers("Loading") + [frame_canvas(ui)]})
    game_objects += managers("Game") + [frame_canvas(ui, counter_drawn, banner_extras(ui) if banner_extras else None)]
    write("build.json", {"scenes": ["scenes/Logo.scene.json", "scenes/Loading.scene.json", game_scene]})
    write_demo(rect, text)


# ---------------------------------------------------------------- the frame demo

DEMO_ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content-frame"))
TAPPED_EVENT = "assets/Tapped.asset.json"
PROGRESS = "assets/LevelProgress.asset.json"


def write_demo_file(path, data):
    write_file(DEMO_ROOT, path, data)


def demo_canvas(ui, children):
    # No backdrop of its own: the world objects below it stay in sight.
    return ui.node("Canvas", children, [{"type": "Canvas"}],
                   transform=ui.rect([0, 0], [SCREEN_W, SCREEN_H], (0, 0), (0, 0), (0, 0)))


def colour_square(name, x, colours):
    """A world square whose colour follows the demo's shared tap event."""
    return {"name": name, "transform": {"position": [x, 2.6]}, "components": [
        {"type": "MeshRenderer", "_shape": "RoundedRectangle", "_size": [1.6, 1.6], "_cornerRadius": 0.2,
         "_sortingOrder": 20, "_materialColor": colours[-1]},
        {"type": "EventResult", "OnVeskUp": TAPPED_EVENT, "rnd": colours}]}


def demo_scene(ui):
    """Build index 0: the data-asset event (one tap target, two listeners), a UI tween, the
    saveable level number and a button that steps to the next scene through the test loader."""
    tap_target = ui.node("TapMe", [ui.text("Label", [0, 0], [160, 60], "Tap me", 30, "#ffffff", _bold=True)],
                         [ui.image("#e76f51", "RoundedRectangle", True, 20), {"type": "ClickMe",
                                                                             "OnVeskUp": TAPPED_EVENT}],
                         transform=ui.rect([0, 40], [200, 90], (0.5, 0.5)))
    spinner = ui.node("Spinner", [ui.text("Label", [0, 0], [90, 90], "\u2605", 60, "#14213d")],
                      [ui.image(ACCENT, "RoundedRectangle", radius=18),
                       {"type": "GenericTweenUI", "_animationTime": 1.2, "_animationEase": "InOutQuad",
                        "_canLoop": True, "_startPos": [-150, -150], "_endPos": [150, -150], "_scaleChange": True,
                        "_startScale": [0.8, 0.8, 1], "_endScale": [1.2, 1.2, 1], "_rotChange": True,
                        "_startRot": [0, 0, 0], "_endRot": [0, 0, 90]}],
                      transform=ui.rect([0, -150], [100, 100], (0.5, 0.5)))
    progress = ui.text("Progress", [0, -300], [500, 50], "Current level: 0", 28, "#ffffff")
    progress["components"].append({"type": "LevelTextViewer", "levelProgression": PROGRESS})
    next_scene = ui.button("NextScene", "Next scene", [0, 80], [260, 80], "#2a9d8f", (0.5, 0), id="nextScene")
    canvas = demo_canvas(ui, [
        ui.text("Title", [0, 400], [500, 60], "Frame demo", 44, "#ffffff", _bold=True),
        ui.text("Hint", [0, 340], [520, 40], "every tap raises the level number by 5", 20, "#ffffffa0"),
        tap_target, spinner, progress, next_scene,
    ])
    canvas["components"].append({"type": "SceneCanvasManager",
                                 "nextButton": {"ref": "nextScene", "component": "Button"}})
    return {"objects": [
        main_camera(),
        {"name": "SceneLoader", "components": [{"type": "TestSceneLoader"}]},
        {"name": "LevelIncreaser", "components": [{"type": "LevelIncreaser", "lp": PROGRESS}]},
        canvas,
        colour_square("ResultA", -1.6, ["#f25f5c", "#ffe066", "#70c1b3"]),
        colour_square("ResultB", 1.6, ["#5fa8d3", "#c3a6ff"]),
    ] + managers("None")}


def demo_level_scene(ui):
    """Build index 2: a level of the frame, with its counter and the level-end panel's Next
    (the number moves on) and Retry (it stays); both end the scene into this one again."""
    def end_panel(name, title, colour):
        return ui.node(name, [ui.text("Title", [0, 0], [400, 60], title, 40, "#ffffff", _bold=True)],
                       [ui.image(colour, "RoundedRectangle", radius=20)], False,
                       ui.rect([0, 120], [420, 120], (0.5, 0.5)), id=name)
    counter = ui.label("Counter", [0, 360], [300, 90], "#1", 72, "#ffffff", _bold=True, id="counter")
    counter["components"].append({"type": "LevelCounterUI", "_currentLevelText": {"ref": "counter",
                                                                                   "component": "Text"}})
    canvas = demo_canvas(ui, [
        counter,
        ui.text("Hint", [0, 280], [520, 40], "the frame's level number", 22, "#ffffffa0"),
        end_panel("WinPanel", "Level won", "#2a9d8f"),
        end_panel("LosePanel", "Level lost", "#e76f51"),
        ui.button("Next", "Next", [-110, -100], [190, 80], "#2a9d8f", id="next"),
        ui.button("Retry", "Retry", [110, -100], [190, 80], "#e76f51", id="retry"),
    ])
    canvas["components"].append({"type": "LevelEndPanel", "_winPanel": {"ref": "WinPanel"},
                                 "_losePanel": {"ref": "LosePanel"},
                                 "_nextButton": {"ref": "next", "component": "Button"},
                                 "_retryButton": {"ref": "retry", "component": "Button"}})
    return {"objects": [
        main_camera(),
        canvas,
    ] + managers("Game")}


def write_demo(rect, text):
    """The frame demo, a content folder of its own: run it with `typedrop --content content-frame`."""
    ui = Ui(rect, text)
    write_demo_file(TAPPED_EVENT, {"type": "GameEventsSO"})
    write_demo_file(PROGRESS, {"type": "Resource", "minimum": 0, "maximum": 1000, "amount": 0})
    write_demo_file("scenes/Demo.scene.json", demo_scene(ui))
    loading = {"objects": [managers("Loading")[0], demo_canvas(ui, [loading_canvas(ui)])]}
    write_demo_file("scenes/Loading.scene.json", loading)
    write_demo_file("scenes/DemoLevel.scene.json", demo_level_scene(ui))
    write_demo_file("build.json", {"scenes": ["scenes/Demo.scene.json", "scenes/Loading.scene.json",
                                              "scenes/DemoLevel.scene.json"]})
