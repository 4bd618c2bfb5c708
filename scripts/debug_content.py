#!/usr/bin/env python3
"""Writes the test scenes "SampleScene", "DraftScene1" and "DraftScene2", where the debug panels
live: nothing in the game's flow loads them; a developer reaches them from the chapter screen
("SampleScene" is entered free) or by a panel's own scene switch.

Each scene has the same two roots:
- "Windows": the window router with the game over, level-up, special offer and characters' task
  windows (made by windows_content.py's functions, so they match the game scenes' windows), for
  ButtonTestScript and the popup queue.
- "GUI Layer": "TestButton", the main panel (DRAFT) with one button per operation, the window
  panel (ButtonTestScript) with its four buttons, and the test menu (EMenu with its entry
  "MenuItem1", and the Menu / MenuItem holders).

Run from the repository root after windows_content.py: python3 scripts/debug_content.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import windows_content as wc  # noqa: E402

SCENES = ["SampleScene", "DraftScene1", "DraftScene2"]
GUI = "GUI Layer"
DRAFT_PANEL = GUI + "/DraftPanel"
WINDOW_PANEL = GUI + "/WindowPanel"
MENU = GUI + "/TestMenu"

# DRAFT's operations as its buttons, in panel order; Test takes the button's own word.
DRAFT_OPERATIONS = ["InvokeWaypointEvent", "InvokeKillEvent", "LoadScene", "Test", "ShowPopup", "ZoneEvent",
                    "HeroGetItemEvent", "HeroGetMoneyEvent", "HeroGetXpEvent", "ShowCharactersTasks",
                    "TestTransition", "GotoDraftScene", "ShowRateWindow", "ShowRaidWindow", "SendRequest",
                    "InitiateTutorial"]
WINDOW_OPERATIONS = ["updateBalace", "GameOver", "LevelUp", "Special"]
BUTTON_SIZE = (300, 60)


def panel_button(panel, component, operation, index, argument=None):
    """One labelled button of a panel, in a column from the panel's top."""
    at = (0, 480 - 64 * index)
    return wc.obj(operation, [wc.rect(BUTTON_SIZE, at), wc.image("button-test"),
                              wc.button(wc.call(panel, component, operation, argument))],
                  [wc.label("Label", (0, 0), (280, 50), operation, 24)])


def draft_panel():
    buttons = [panel_button(DRAFT_PANEL, "DRAFT", op, i, "test" if op == "Test" else None)
               for i, op in enumerate(DRAFT_OPERATIONS)]
    return wc.obj("DraftPanel", [wc.rect((320, 1040), wc.screen(200, 540)),
                                 {"type": "DRAFT", "popupID": 1, "seconds": 0.1}], buttons)


def window_panel():
    buttons = [panel_button(WINDOW_PANEL, "ButtonTestScript", op, i) for i, op in enumerate(WINDOW_OPERATIONS)]
    return wc.obj("WindowPanel", [wc.rect((320, 1040), wc.screen(560, 540)), {"type": "ButtonTestScript"}], buttons)


def test_menu():
    entry = MENU + "/MenuItem1"
    return wc.obj("TestMenu", [wc.rect((320, 300), wc.screen(920, 850)), {"type": "EMenu"},
                               {"type": "Menu", "menuItem": {"ref": MENU, "component": "MenuItem"}},
                               {"type": "MenuItem", "btn": {"ref": entry + "/Button", "component": "EButton"}}], [
        wc.obj("MenuItem1", [wc.rect(BUTTON_SIZE, (0, 100)),
                             {"type": "EMenuItem", "button": {"ref": entry + "/Button", "component": "EButton"}}], [
            wc.obj("Button", [wc.rect(BUTTON_SIZE), wc.image("button-test"), {"type": "EButton"},
                              wc.button(wc.call(entry + "/Button", "EButton", "Press"))],
                   [wc.label("Label", (0, 0), (280, 50), "Menu item", 24)]),
        ]),
    ])


def gui_layer():
    return wc.obj(GUI, [{"type": "Canvas", "sortingOrder": wc.GUI_SORTING_ORDER}, wc.rect((wc.W, wc.H))], [
        wc.obj("TestButton", [wc.rect(BUTTON_SIZE, wc.screen(1700, 1000)), wc.image("button-test"),
                              wc.button(wc.call(DRAFT_PANEL, "DRAFT", "Test", "TestButton"))],
               [wc.label("Label", (0, 0), (280, 50), "TestButton", 24)]),
        draft_panel(), window_panel(), test_menu(),
    ])


def windows():
    made = [wc.gameover_window(), wc.level_up_window(), wc.special_window(), wc.task_window()]
    router = {"type": "WindowProcessor", "gameoverWindow": {"ref": "Windows/gameoverWindow"},
              "levelUpWindow": {"ref": "Windows/LevelUpWindow"}, "specialWindow": {"ref": "Windows/SpecialWindow"},
              "charTasksWindow": {"ref": "Windows/TaskCharWin"}}
    return wc.obj("Windows", [{"type": "Canvas", "sortingOrder": 10}, wc.rect((wc.W, wc.H)), router], made)


def main():
    if not os.path.isdir("content/scenes"):
        sys.exit("run from the repository root")
    scene = {"objects": [gui_layer(), windows()]}
    for name in SCENES:
        with open(os.path.join("content/scenes", name + ".json"), "w") as f:
            f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
