#!/usr/bin/env python3
"""Writes the sample content of the game scenes' item windows and HUD, and of the popup queue.

The "Windows" root of each game scene (the window router, the inventory, shop, production,
characters' task and full loot windows, the small loot popup, the game-over and level-up
windows) and the "GUI Layer" root (the HUD canvas: Odin and every object it is given, the map,
the current-task block, the tutorial finger, the toasts, the enemy and ammunition blocks, the
quick and window buttons, the vitals on "Profile" and the balances) are the same in every game
scene, so they are made here once and written into each scene file in place of the old roots of
those names; every other root of the scene stays as it is. Also writes the templates (eat
effect, preview camera, characters' task panel, map pin, toast, story popup, raid results
window) with their animators, the scene windows' button and glow animators, the sprites the
static data names (content/db/dictionary.sql), the digit pictures "0" to "9", and the popup
queue on "Globals".

Run from the repository root: python3 scripts/windows_content.py
The HUD also gets the attack button and the weapon swap button (scripts/combat_content.py runs
this with the rest of the fights' content).
"""
import json
import os
import sys

SCENES = ["content/scenes/Base.json", "content/scenes/Location1.json", "content/scenes/Street.json"]
RESOURCES = "content/resources"
W, H = 1920, 1080  # the screen the layouts are drawn for; windows stretch over it

EAT_EFFECT = "UI/Effects/EatEffect"
PREVIEW_CAMERA = "UI/Windows/PreviewCamera"
CHAR_TASKS_PANEL = "UI/Windows/CharTasksPanel"


# ---- object helpers -------------------------------------------------------------------------

def rect(size, at=None, anchor=None, pivot=None):
    c = {"type": "RectTransform", "sizeDelta": list(size)}
    if anchor is not None:
        c["anchorMin"], c["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot is not None:
        c["pivot"] = list(pivot)
    if at is not None:
        c["anchoredPosition"] = list(at)
    return c


def stretch():
    return rect((0, 0), (0, 0), ((0, 0), (1, 1)))


def image(sprite="", raycast=True, color=None):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    if color is not None:
        c["color"] = list(color)
    return c


def text(value="", size=28, raycast=False):
    c = {"type": "TextMesh", "text": value, "fontSize": size}
    if not raycast:
        c["raycastTarget"] = False
    return c


def call(ref, component, operation, argument=None):
    c = {"ref": ref, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def obj(name, components, children=None, active=True, tag=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def screen(x, y):
    """A point of the screen (origin lower left) as a position from a full-screen window's centre."""
    return (x - W / 2, y - H / 2)


def label(name, at, size, value="", font=28):
    return obj(name, [rect(size, at), text(value, font)])


# ---- parts every inventory-type window has ------------------------------------------------

SLOT_NAMES = {1: "Helmet", 2: "Armor", 3: "Mask", 4: "Boots", 5: "Backpack", 6: "Bike", 7: "Other 1",
              8: "Other 2", 9: "Rifle", 10: "Pistol", 11: "Melee", 12: "Throwing"}


def slot_position(placement):
    # Two columns of six at the left edge.
    col, row = (0, placement - 1) if placement <= 6 else (1, placement - 7)
    return screen(110 + 120 * col, 950 - 110 * row)


def equipment_slots(path):
    # A slot's first child is the icon it holds, so each highlight frame sits beside its slot.
    slots, lights = [], []
    for p in range(1, 13):
        name = "Slot " + str(p)
        slots.append(obj(name, [
            rect((100, 100), slot_position(p)),
            image("slot-" + SLOT_NAMES[p].lower().replace(" ", "-")),
            {"type": "Slot", "slotType": p, "itemPlacing": p,
             "highlighter": {"ref": path + "/Highlights/Highlight " + str(p)}},
        ], tag="ItemSlot"))
        lights.append(obj("Highlight " + str(p), [rect((110, 110), slot_position(p)),
                                                  image("slot-highlight", False, (1, 1, 1, 0))]))
    return [obj("Highlights", [stretch()], lights), obj("Slots", [stretch()], slots)]


def targets():
    # Consume, split and trash targets under the slots.
    rows = [("Consume Target", -1, "target-eat", 110), ("Split Target", -2, "target-split", 230),
            ("Trash Target", -3, "target-trash", 350)]
    return obj("Targets", [stretch()], [
        obj(name, [rect((100, 100), screen(x, 250)), image(sprite), {"type": "Slot", "slotType": t}])
        for name, t, sprite, x in rows])


def status():
    stats = []
    for k in range(1, 5):
        stats.append(obj("Stat " + str(k), [
            rect((140, 60), screen(110 + 150 * (k - 1), 120)),
            {"type": "Animation", "clip": "Pulse", "clips": [{"name": "Pulse", "length": 0.6, "loop": True}]},
        ], [
            obj("Text", [rect((90, 50), (-20, 0)), text("0", 30)]),
            obj("Arrow", [rect((30, 30), (50, 0)), image("arrow-increase", False)], active=False),
        ]))
    money = [
        obj("Money Back", [rect((180, 50), screen(780, 120)), image("money-back", False)],
            [obj("Money Value", [rect((160, 40)), text("0", 30)])]),
        obj("Gold Back", [rect((180, 50), screen(980, 120)), image("gold-back", False)],
            [obj("Gold Value", [rect((160, 40)), text("0", 30)])]),
    ]
    return obj("Status", [stretch()], stats + money)


def inventory_block(path, owner):
    """The backpack grid with its title and the eat, split and delete buttons."""
    inv = path + "/Inventory"
    centre = screen(1560, 700)
    return obj("Inventory", [rect((700, 640), centre)], [
        label("Inventory title", (0, 290), (650, 50), "", 32),
        obj("Scroll View", [rect((650, 400), (0, 40))], [
            obj("Viewport", [stretch()], [
                obj("Content", [stretch(), {"type": "GridLayoutGroup", "cellSize": [120, 120],
                                            "spacing": [10, 10], "constraintCount": 5}])])]),
        obj("Eat", [rect((180, 70), (-220, -240)), image("button-eat", True, (70 / 255, 70 / 255, 70 / 255, 1)),
                    button(call(path, "ShowInventory", "eatSelectedItem"))],
            [label("Eat Text", (0, 0), (170, 60), "Eat")]),
        obj("Split", [rect((180, 70), (0, -240)), image("button-split"),
                      button(call(path, "ShowInventory", "splitSelectedItem"))],
            [label("Split Text", (0, 0), (170, 60), "Split")]),
        obj("Delete", [rect((180, 70), (220, -240)), image("button-delete"),
                       button(call(path, "ShowInventory", "deleteSelectedItem"))],
            [label("Delete Text", (0, 0), (170, 60), "Delete")]),
    ])


def item_info():
    return obj("ItemInfo", [rect((700, 120), screen(1560, 170)), image("info-back", False)],
               [obj("ItemDesc", [rect((680, 110)), text("", 24)])])


def close_button(path, target_call):
    return obj("Close", [rect((80, 80), screen(1870, 1030)), image("button-close"), button(target_call)])


def common_parts(path):
    return [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        *equipment_slots(path),
        targets(),
        status(),
        inventory_block(path, path),
        item_info(),
        obj("Weapon Marker", [rect((110, 110), slot_position(9)), image("weapon-marker", False)]),
    ]


def tail_parts(path, close):
    # Drawn above the rest: the close button and the drag ghost.
    return [
        close_button(path, close),
        obj("Slot Mover", [rect((120, 120)), image("slot-ghost", False), {"type": "SlotMover"}], active=False),
    ]


def show_inventory(path, window_type, **fields):
    c = {"type": "ShowInventory", "windowType": window_type,
         "slotMover": {"ref": path + "/Slot Mover"},
         "weaponSelector": {"ref": path + "/Weapon Marker"},
         "invetoryContent": {"ref": path + "/Inventory/Scroll View/Viewport/Content"},
         "PreviewCamera": PREVIEW_CAMERA,
         "currencyGold": "other/gold-icon", "currencyMoney": "other/money-icon"}
    c.update(fields)
    return c


def closer(path):
    return call(path + "/Close", "CloseWindowButton", "Close")


def closable(path, window_type, middle, **fields):
    parts = common_parts(path) + middle + tail_parts(path, closer(path))
    parts[-2]["components"].append({"type": "CloseWindowButton", "window": {"ref": path}})
    return parts, show_inventory(path, window_type, **fields)


# ---- the windows ----------------------------------------------------------------------------

# Inventory filter tabs: all, helmets, food and medicine (colour 3), rifles, melee weapons.
INVENTORY_FILTERS = [(0, "all"), (1, "helmet"), (3, "food"), (9, "rifle"), (11, "melee")]


def filter_tab(path, parent, name, value, at, wired, selected_x):
    icon = parent + "/" + name + "/Icon"
    return obj(name, [
        rect((80, 80), at), image("tab-" + name.lower().replace(" ", "-")),
        {"type": "InventoryFilter", "filterColore": value, "targetX": selected_x,
         "selectedIcon": "tab-icon-on", "unselectedIcon": "tab-icon-off",
         "selectedButton": "tab-on", "unselectedButton": "tab-off", "iconObject": {"ref": icon}},
        button(wired),
    ], [obj("Icon", [rect((60, 60)), image("tab-icon-off", False)])])


def inventory_window():
    path = "Windows/InventoryWindow"
    tabs = path + "/Filter switches"
    filters = obj("Filter switches", [rect((0, 0), screen(0, 540))], [
        filter_tab(path, tabs, "Filter " + str(v), v, (1128, 300 - 110 * i),
                   call(path, "ShowInventory", "redrawInventoryItems", v), 1128)
        for i, (v, _) in enumerate(INVENTORY_FILTERS)])
    close = call("GUI Layer/Bag Button", "ThrowButton", "Throw")
    parts = common_parts(path) + [filters] + tail_parts(path, close)
    return obj("InventoryWindow", [stretch(), show_inventory(path, "inventory")], parts, active=False)


def factory_tabs(path, wired_op, component="ShowInventory"):
    # Building tabs: the house (1), the workshop (2) and the shop (6); arguments [type, building].
    tabs = path + "/Factory switches"
    rows = [(1, "House"), (2, "Workshop"), (6, "Shop")]
    return obj("Factory switches", [rect((0, 0), screen(1550, 540))], [
        filter_tab(path, tabs, name + " Tab", b, (-1150, 360 - 100 * i), call(path, component, wired_op, [b, b]),
                   -1150)
        for i, (b, name) in enumerate(rows)])


# Shop list filter tabs: everything, food and medicine (3), armour (2), rifles (9).
SHOP_FILTERS = [(0, "all"), (3, "food"), (2, "armor"), (9, "rifle")]


def shop_window():
    path = "Windows/ShopWindow"
    switches = obj("ShopSwitches", [rect((0, 0), screen(0, 0))], [
        obj("Shop Tab " + str(v), [
            rect((90, 70), screen(520 + 110 * i, 1000)), image("shop-tab"),
            {"type": "InventoryFilter", "filterColore": v},
            button(call(path, "ShowInventory", "redrawShopItems", v)),
        ], [obj("Icon", [rect((60, 60)), image("shop-tab-" + name, False)])])
        for i, (v, name) in enumerate(SHOP_FILTERS)])
    middle = [
        factory_tabs(path, "redrawShopTypes"),
        obj("ShopSelector", [rect((520, 60), screen(760, 1060))], [label("ProdTitle", (0, 0), (500, 50), "", 30)]),
        switches,
        obj("ProdSelectContent", [rect((520, 520), screen(760, 640)),
                                  {"type": "GridLayoutGroup", "cellSize": [120, 120], "spacing": [10, 10],
                                   "constraintCount": 4}]),
        obj("SellButton", [rect((300, 80), screen(760, 330)), image("button-price", True, (70 / 255, 70 / 255, 70 / 255, 1)),
                           button(call(path, "ShowInventory", "sellBuyItem"))], [
            obj("Icon", [rect((50, 50), (-110, 0)), image("other/money-icon", False)]),
            label("Label", (0, 0), (120, 60), "", 28),
            label("Price", (100, 0), (100, 60), "", 28),
        ]),
        label("MoneyBlockValue", screen(1300, 1030), (200, 50), "", 46.4),
        label("GoldBlockValue", screen(1520, 1030), (200, 50), "", 46.4),
    ]
    parts, inv = closable(path, "shop", middle)
    return obj("ShopWindow", [stretch(), inv], parts, active=False)


def production_window():
    path = "Windows/Production"
    middle = [
        factory_tabs(path, "redrawFactoryItems"),
        obj("ProductionSelect", [rect((520, 600), screen(760, 700))], [
            label("ProdTitle", (0, 330), (500, 50), "", 30),
            label("AvailTitle", (0, 270), (500, 40), "", 26),
        ]),
        label("RequiredItemsTitle", screen(760, 400), (500, 40), "", 26),
    ] + [obj("RequireItemSlot" + str(i), [rect((100, 100), screen(520 + 160 * (i - 1), 300)), image("slot-empty")])
         for i in range(1, 5)] + [
        obj("CreateButton", [rect((240, 70), screen(760, 200)), image("button-create")],
            [label("CreateText", (0, 0), (220, 60), "", 28)]),
    ]
    parts, inv = closable(path, "production", middle)
    return obj("Production", [stretch(), inv], parts, active=False)


def task_window():
    path = "Windows/TaskCharWin"
    parts, inv = closable(path, "inventory", [], charTasksPrefab=CHAR_TASKS_PANEL)
    return obj("TaskCharWin", [stretch(), inv], parts, active=False)


def pickup_full_window():
    path = "Windows/PickupFull"
    middle = [
        label("FoundItemsTitle", screen(760, 900), (500, 50), "", 30),
        obj("LootCells", [rect((420, 140), screen(760, 780)), image("loot-back", False)], [
            obj("itemsContent", [stretch(), {"type": "GridLayoutGroup", "cellSize": [130, 130],
                                             "spacing": [10, 10], "padding": [5, 5], "constraintCount": 3}])]),
        obj("PickAll", [rect((260, 80), screen(760, 600)), image("button-take-all"),
                        button(call(path, "ShowInventory", "pickAll"))],
            [label("PickAllText", (0, 0), (240, 60), "", 28)]),
    ]
    close = call(path, "ShowInventory", "closePickup")
    parts = common_parts(path) + middle + tail_parts(path, close)
    inv = show_inventory(path, "inventory", itemsContent={"ref": path + "/LootCells/itemsContent"})
    return obj("PickupFull", [stretch(), inv], parts, active=False)


def pickup_small_window():
    path = "Windows/PickupSmall"
    return obj("PickupSmall", [
        rect((900, 500), (0, 0)),
        {"type": "PickupSmall", "itemsContent": {"ref": path + "/itemsContent"},
         "windowBack": {"ref": path + "/Back"}, "pickButton": {"ref": path + "/PickAll"},
         "winSmall": "loot-popup-small", "winBig": "loot-popup-big"},
    ], [
        obj("Back", [rect((900, 500)), image("loot-popup-big")]),
        obj("itemsContent", [rect((420, 140), (0, 40)), {"type": "GridLayoutGroup", "cellSize": [130, 130],
                                                        "spacing": [10, 10], "padding": [5, 5],
                                                        "constraintCount": 3}]),
        obj("PickAll", [rect((240, 80), (250.3, -180)), image("button-take-all"),
                        button(call(path, "PickupSmall", "pickAll"))],
            [label("PickAllText", (0, 0), (220, 60), "", 28)]),
        obj("Close", [rect((80, 80), (400, 200)), image("button-close"),
                      button(call(path, "PickupSmall", "closePickup"))]),
    ], active=False)


WINDOW_BUTTON_ANIMATOR = "Animators/WindowButton"
GLOW_ANIMATOR = "Animators/LevelUpGlow"
DIGIT_SPRITES = [str(d) for d in range(10)]  # the survival time's digit pictures, by character


def window_button(name, size, at, sprite, path, component, operation, label_name, label_text=""):
    """A scene window's button: its picture, its press animation ("ButtonTap") and its call."""
    return obj(name, [rect(size, at), image(sprite), button(call(path, component, operation)),
                      {"type": "Animator", "controller": WINDOW_BUTTON_ANIMATOR}],
               [label(label_name, (0, 0), (size[0] - 20, size[1] - 10), label_text, 28)])


def gameover_window():
    """The game-over window the router opens on the survivor's death: its backdrop, the popup
    with the title, the survival time in digit pictures and the two restart buttons, each with
    its press animation and bound to its choice. Its controller fills the digits and texts and
    shows the offer block."""
    path = "Windows/gameoverWindow"
    digits = []
    for i, unit in enumerate(["Weeks", "Days", "Hours", "Minutes"]):
        x = -330 + 220 * i
        digits += [obj(unit + "1", [rect((60, 90), (x - 32, 40)), image("0", False)]),
                   obj(unit + "2", [rect((60, 90), (x + 32, 40)), image("0", False)]),
                   label(unit + "Text", (x, -40), (180, 40), "", 26)]
    return obj("gameoverWindow", [stretch(), {"type": "GameOverWndController"}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((1000, 600)), {"type": "CanvasGroup", "alpha": 1}], [
            label("GameoverTitle", (0, 230), (900, 70), "", 48),
            *digits,
            window_button("Button1", (360, 90), (-200, -200), "button-save-ammo", path, "GameOverWndController",
                          "SaveAmmoButton", "SaveAmmoText"),
            window_button("Button2", (360, 90), (200, -200), "button-restart", path, "GameOverWndController",
                          "RestartButton", "RestartText"),
            obj("OfferBlock", [rect((300, 80), (0, -300))], active=False),
        ]),
    ], active=False)


LEVEL_UP_STATS = [("Attack", "PowerButtonHandler"), ("Speed", "SpeedButtonHandler"),
                  ("Health", "HealthButtonHandler"), ("Accuracy", "AccuracyButtonHandler")]


def level_up_window():
    """The level-up window the router opens when the survivor gains a level: four stat buttons,
    each with its glow (fading in and out), selection arrow and value label, the title and the
    OK button with its press animation."""
    path = "Windows/LevelUpWindow"
    stats = []
    for i, (stat, handler) in enumerate(LEVEL_UP_STATS):
        x = -330 + 220 * i
        stats.append(obj(stat + "Button", [rect((200, 200), (x, 40)), image("levelup-" + stat.lower()),
                                            button(call(path, "LevelUpWindowController", handler))], [
            obj(stat + "Glow", [rect((220, 220)), image("levelup-glow", False),
                                {"type": "Animator", "controller": GLOW_ANIMATOR}]),
            obj(stat + "Arrow", [rect((60, 60), (0, 130)), image("levelup-arrow", False)], active=(i == 0)),
            label(stat + "ButtonText", (0, -80), (180, 40), "", 30),
        ]))
    return obj("LevelUpWindow", [stretch(), {"type": "LevelUpWindowController"}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((1000, 600)), {"type": "CanvasGroup", "alpha": 1}], [
            label("LevelupTitle", (0, 230), (900, 70), "", 48),
            *stats,
            window_button("OkButton", (360, 90), (0, -200), "button-ok", path, "LevelUpWindowController",
                          "OkButtonHandler", "OkButtonText"),
        ]),
    ], active=False)


def special_window():
    """The special offer window the router opens after a scene load: its backdrop, the panel
    with the three item pictures, the eight titles (prices and time left among them) and the
    accept and close buttons."""
    path = "Windows/SpecialWindow"
    controller = "SpecialWindowController"
    titles = [label("SpecTitle" + str(k), (-250 + 500 * ((k - 1) % 2), 230 - 60 * ((k - 1) // 2)), (460, 50), "", 28)
              for k in range(1, 9)]
    slots = [obj("Slot%dItem" % k, [rect((160, 160), (-220 + 220 * (k - 1), -40)), image("", False)])
             for k in range(1, 4)]
    return obj("SpecialWindow", [stretch(), {"type": controller}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((1100, 700)), {"type": "CanvasGroup", "alpha": 1}], [
            *titles,
            *slots,
            obj("AcceptButton", [rect((360, 90), (0, -270)), image("button-buy"),
                                 button(call(path, controller, "AcceptButtonHandler"))],
                [label("AcceptButtonText", (0, 0), (340, 80), "", 30)]),
            obj("CloseButton", [rect((80, 80), (510, 310)), image("button-close"),
                                button(call(path, controller, "CloseButtonHandler"))]),
        ]),
    ], active=False)


# ---- the daily reward window ------------------------------------------------------------------

DAILY_SPRITES = ["status-ok", "status-skip", "status-empty", "slot1", "slot2", "slot3", "slot1-count",
                 "slot2-count", "slot3-count", "arrow-1", "arrow-2", "arrow-3", "get-btn1", "get-btn2",
                 "get-btn3", "day-act", "day-def"]
DAILY_ICONS = ["reward-money", "reward-xp", "reward-timer", "badge-x2"]  # the sample content's own pictures


def daily_reward_window():
    """The daily reward window the router opens from the HUD's daily button and the loader's
    daily check: the strip of five day cells, the three slots of the day (item, money or
    experience, their status, caption, text and timer), the two take buttons (the first with its
    press animation and the x2 badge), the info line and the close button. Its controller asks
    the server's date, then draws the calendar or hides it."""
    path = "Windows/DailyRewardWindow"
    controller = "DailyRewardWindowController"
    days = []
    for n in range(1, 6):
        x = -400 + 200 * (n - 1)
        days.append(obj("Day%d" % n, [rect((160, 80), (x, 0))], [
            obj("Act%d" % n, [rect((160, 80)), image("day-def", False)]),
            label("Text%d" % n, (0, 0), (150, 70), str(n), 32),
            obj("Arrows%d" % n, [rect((40, 40), (90, 0))], [obj("Arrow%d" % n, [rect((40, 40)), image("arrow-1", False)],
                                                              active=False)], active=False),
        ]))
    slots = []
    for n in range(1, 4):
        x = -350 + 350 * (n - 1)
        slots.append(obj("AwardSlot%d" % n, [rect((300, 360), (x, 0)), image("slot1", False)], [
            obj("Status%d" % n, [rect((60, 60), (0, 140)), image("status-empty", False)]),
            label("StatusText%d" % n, (0, 90), (280, 40), "", 26),
            obj("Item%d" % n, [rect((160, 160), (0, 0)), image("", False)], active=False),
            obj("Rhombus%d" % n, [rect((70, 50), (90, -60)), image("slot1-count", False)], [
                label("Label%d" % n, (0, 0), (70, 50), "", 24)], active=False),
            obj("MoneyItem%d" % n, [rect((160, 160), (0, 0)), image("reward-money", False)], [
                label("MoneyItem%dNum" % n, (0, -70), (160, 40), "", 28)], active=False),
            obj("XPItem%d" % n, [rect((160, 160), (0, 0)), image("reward-xp", False)], [
                label("XPItem%dNum" % n, (0, -70), (160, 40), "", 28)], active=False),
            label("AwardText%d" % n, (0, -140), (280, 40), "", 26),
            obj("AwardTimer%d" % n, [rect((40, 40), (-120, -140)), image("reward-timer", False)], active=False),
            *([obj("AwardArrowRight%d" % n, [rect((50, 50), (175, 0)), image("arrow-3", False)])] if n < 3 else []),
        ]))
    return obj("DailyRewardWindow", [stretch(), {"type": controller}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((1200, 800)), {"type": "CanvasGroup", "alpha": 1}], [
            label("DailyTitle1", (0, 350), (1000, 70), "", 48),
            obj("DaysHorizontalLayout", [rect((1100, 100), (0, 250))], days),
            obj("AwardHorizontalLayout", [rect((1100, 380), (0, 20))], slots),
            obj("ButtonTake1", [rect((300, 90), (-170, -260)), image("get-btn1"), button(call(path, controller, "ButtonHandler1")),
                                {"type": "Animator", "controller": WINDOW_BUTTON_ANIMATOR}], [
                label("ButtonTakeText1", (0, 0), (280, 80), "", 30),
                obj("ButtonTake1x2", [rect((60, 60), (140, 40)), image("badge-x2", False)], active=False)]),
            obj("ButtonTake2", [rect((300, 90), (170, -260)), image("get-btn2"), button(call(path, controller, "ButtonHandler2"))],
                [label("ButtonTakeText2", (0, 0), (280, 80), "", 30)]),
            obj("Info", [rect((1000, 60), (0, -350))], [label("InfoTitle", (0, 0), (1000, 60), "", 26)]),
            obj("CloseButton", [rect((80, 80), (560, 360)), image("button-close"),
                                button(call(path, controller, "CloseButtonHandler"))]),
        ]),
    ], active=False)


def window_button_animator():
    # "ButtonTap" goes back to rest at its end.
    return {
        "clips": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "ButtonTap", "length": 0.25}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "ButtonTap", "clip": "ButtonTap", "transitions": [{"to": "Idle", "exitTime": 1.0}]}]}],
    }


def glow_animator():
    # The fades hold at their end; the window starts them half a second in.
    return {
        "clips": [{"name": "Off", "length": 1.0, "loop": True}, {"name": "FadeIn", "length": 1.0},
                  {"name": "FadeOut", "length": 1.0}],
        "layers": [{"name": "Base Layer", "defaultState": "Off", "states": [
            {"name": "Off", "clip": "Off"}, {"name": "FadeIn", "clip": "FadeIn"}, {"name": "FadeOut", "clip": "FadeOut"}]}],
    }


# ---- base warning, bridge repair and chapter screen -----------------------------------------

WARNING_FOOD, WARNING_ENERGY = "warning-food", "warning-energy"
SOCIAL_VK, SOCIAL_FB = "other/social-vk", "other/social-fb"
BASE_EXIT_SPRITES = [WARNING_FOOD, WARNING_ENERGY, SOCIAL_VK, SOCIAL_FB]
SOCIAL_URLS = {"socialUrlVK": "https://vk.com/valdra_game", "socialUrlFB": "https://www.facebook.com/valdra.game"}


def leave_base_warning_window():
    """The base warning a refusing raid gate opens: why (text and icon) and the one way out,
    the campfire's shop for food or the bed for energy, both buttons bound to clickButton."""
    path = "Windows/LeaveBaseWarningWindow"
    popup = path + "/Popup"
    controller = "LeavingBase"
    return obj("LeaveBaseWarningWindow", [stretch(), {
        "type": controller, "iconFood": WARNING_FOOD, "iconEnergy": WARNING_ENERGY,
        "typeIcon": {"ref": popup + "/TypeIcon"}, "textObject": {"ref": popup + "/WarningText"},
        "buttonObjectFood": {"ref": popup + "/FoodButton"}, "buttonObjectEnergy": {"ref": popup + "/EnergyButton"},
        "buttonTextObjectFood": {"ref": popup + "/FoodButton/FoodButtonText"},
        "buttonTextObjectEnergy": {"ref": popup + "/EnergyButton/EnergyButtonText"}}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((900, 500)), {"type": "CanvasGroup", "alpha": 1}], [
            obj("TypeIcon", [rect((140, 140), (0, 130)), image(WARNING_FOOD, False)]),
            label("WarningText", (0, 0), (820, 90), "", 34),
            window_button("FoodButton", (360, 90), (0, -160), "button-ok", path, controller, "clickButton",
                          "FoodButtonText"),
            window_button("EnergyButton", (360, 90), (0, -160), "button-ok", path, controller, "clickButton",
                          "EnergyButtonText"),
        ]),
    ], active=False)


def bridge_restore_window():
    """The bridge repair window a search at a broken bridge opens: the two required items (each
    picture pays that item, InvestResource 1 or 2) with their "given ИЗ required" labels, the
    restore-all button and the close button."""
    path = "Windows/BridgeRestoreWindow"
    popup = path + "/Popup"
    controller = "RestoreBridge"
    items = []
    for k, x in ((1, -180), (2, 180)):
        items += [obj("RestoreItem%d" % k, [rect((160, 160), (x, 40)), image(""),
                                            button(call(path, controller, "InvestResource", k))]),
                  label("RestoreItemCount%d" % k, (x, -80), (260, 50), "", 30)]
    return obj("BridgeRestoreWindow", [stretch(), {
        "type": controller, "restoreButton": {"ref": popup + "/RestoreButton"},
        "restoreButtonText": {"ref": popup + "/RestoreButton/RestoreButtonText"},
        "restoreHeader": {"ref": popup + "/RestoreHeader"},
        "restoreItem1": {"ref": popup + "/RestoreItem1"}, "restoreItem2": {"ref": popup + "/RestoreItem2"},
        "restoreItemCount1": {"ref": popup + "/RestoreItemCount1"},
        "restoreItemCount2": {"ref": popup + "/RestoreItemCount2"}}], [
        obj("BackgroundImage", [stretch(), image("window-back")]),
        obj("Popup", [rect((900, 600)), {"type": "CanvasGroup", "alpha": 1}], [
            label("RestoreHeader", (0, 230), (800, 60), "", 40),
            *items,
            obj("RestoreButton", [rect((360, 90), (0, -220)), image("button-ok"),
                                  button(call(path, controller, "DoRestore"))],
                [label("RestoreButtonText", (0, 0), (340, 80), "", 30)]),
            obj("CloseButton", [rect((80, 80), (410, 260)), image("button-close"),
                                button(call(path, controller, "closeRestore"))]),
        ]),
    ], active=False)


def chapter_window(old):
    """The chapter screen kept from the scene, its social button bound to goSocial with the two
    social pictures on the controller."""
    screen_ = next(c for c in old["components"] if c["type"] == "ChapterSwitcher")
    screen_["socialVK"], screen_["socialFB"] = SOCIAL_VK, SOCIAL_FB
    social = next(c for c in old["children"] if c["name"] == "SocialBlock")
    social_button = next(c for c in social["children"] if c["name"] == "SocialButton")
    social_button["components"] = [c for c in social_button["components"] if c["type"] != "Button"]
    social_button["components"].append(button(call("Windows/ChapterWindow", "ChapterSwitcher", "goSocial")))
    return old


def base_exit_content():
    """The social page addresses on the settings of "Globals", and the sprites of these windows."""
    with open(GLOBALS) as f:
        raw = f.read()
    scene = json.loads(raw)
    root = next(o for o in scene["objects"] if o["name"] == "Global")
    settings = next(c for c in root["components"] if c["type"] == "Settings")
    settings.update(SOCIAL_URLS)
    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if raw.endswith("\n"):
        out += "\n"
    with open(GLOBALS, "w") as f:
        f.write(out)
    for path in BASE_EXIT_SPRITES:
        write_resource(path, {"sprite": {}})


def routed_windows():
    """The research, bridge repair and base warning windows the router opens, each with the
    controller it hands its data to; their contents come with each window."""
    return [obj("researchWindow", [stretch()], active=False),
            bridge_restore_window(),
            leave_base_warning_window()]


def windows_root(old):
    """The "Windows" root: the old one's other windows kept, the item windows made anew."""
    made = [inventory_window(), shop_window(), production_window(), task_window(), pickup_full_window(),
            pickup_small_window(), gameover_window(), level_up_window(), special_window(), daily_reward_window(),
            *routed_windows()]
    ours = {o["name"] for o in made} | {"ProductionWindow"}  # the production window's old name
    kept = [c for c in old.get("children", []) if c["name"] not in ours]
    kept = [chapter_window(c) if c["name"] == "ChapterWindow" else c for c in kept]
    router = None
    for c in old["components"]:
        if c["type"] == "WindowProcessor":
            router = c
    if router is None:
        router = {"type": "WindowProcessor"}
        old["components"].append(router)
    refs = {"inventoryWindow": "InventoryWindow", "pickupSmallWindow": "PickupSmall", "pickupFullWindow": "PickupFull",
            "productionWindow": "Production", "charTasksWindow": "TaskCharWin", "shopWindow": "ShopWindow",
            "gameoverWindow": "gameoverWindow", "levelUpWindow": "LevelUpWindow", "specialWindow": "SpecialWindow",
            "researchWindow": "researchWindow", "dailyRewardWindow": "DailyRewardWindow",
            "BridgeRestoreWindow": "BridgeRestoreWindow", "LeaveBaseWarningWindow": "LeaveBaseWarningWindow"}
    for field, name in refs.items():
        router[field] = {"ref": "Windows/" + name}
    router["consumeAnimTemplate"] = EAT_EFFECT
    if not any(c["type"] == "Canvas" for c in old["components"]):
        old["components"].insert(0, {"type": "Canvas", "sortingOrder": 10})
    old["children"] = kept + made
    return old


def fight_buttons():
    """The attack button (attack, hold to search; its picture and the search's progress fill) and
    the weapon swap button."""
    attack = "GUI Layer/Attack Button"
    return [
        obj("Attack Button", [
            rect((220, 220), (1700, 300), ((0, 0), (0, 0))), image("hud-attack-back"),
            {"type": "AttackButton", "actionImage": {"ref": attack + "/ActionImage"},
             "weaponDurabilityFill": {"ref": attack + "/DurabilityFill"}, "actionHit": "hud-hit",
             "actionPick": "hud-pick", "pickupTime": 3},
            button(call(attack, "AttackButton", "Attack")),
        ], [
            obj("ActionImage", [rect((150, 150)), image("hud-hit", False)]),
            obj("DurabilityFill", [rect((200, 20), (0, -120)), image("hud-fill", False)]),
        ]),
        obj("Swap Button", [rect((120, 120), (1500, 300), ((0, 0), (0, 0))), image("hud-swap"),
                            {"type": "ButtonUniversalScript"},
                            button(call("GUI Layer/Swap Button", "ButtonUniversalScript", "SwapWeapons"))]),
    ]


# ---- the HUD ("GUI Layer") ------------------------------------------------------------------
#
# Every HUD object hangs from the canvas with its anchors at the screen's lower-left corner, so
# its anchored position is its place on the screen. The canvas draws over "Windows" (the raid
# results window under it may stand over a popup); so that a window's controls stay tappable,
# only the HUD's buttons catch touches and they keep to the screen's edges, clear of every
# window's controls; pictures and labels let touches through.

GUI = "GUI Layer"
GUI_SORTING_ORDER = 20  # above "Windows" (10)
CORNER = ((0, 0), (0, 0))

TOAST = "UI/Hud/InfoToast"
PIN = "PinObject"
POPUP = "UI/Popups/Popup"
POPUP_ANIMATOR = "Animators/Popup"
POPUP_BUTTON_ANIMATOR = "Animators/PopupButton"
FINGER_ANIMATOR = "Animators/Finger"
RAID_WINDOW = "RaidWindow/RaidCompletedWnd"

# Sprites the HUD's fields name.
TASK_ORD, TASK_DONE = "hud-task-ord", "hud-task-done"
EMPTY_FOOD, EMPTY_HEAL = "hud-food-empty", "hud-heal-empty"
ENERGY_FULL, ENERGY_EMPTY = "energy-seg-full", "energy-seg-def"
TASK_AVATAR, TASK_ICON = "hud-task-avatar", "hud-task-icon"
HUD_SPRITES = [TASK_ORD, TASK_DONE, EMPTY_FOOD, EMPTY_HEAL, ENERGY_FULL, ENERGY_EMPTY, TASK_AVATAR, TASK_ICON]

# The task block slides between these world x (times the GUI scale, 1 on a screen-fitted canvas).
TASK_HIDDEN_X, TASK_Y = -890, 760
ENERGY_CELLS = 13
# The bars' moving parts, placed by the vitals' formulas (local x): health and food from -436
# (empty) to 6 (full) over a 442 wide window, oxygen from -298 to -2 over 296, the enemy's
# health from -550 to 0 over 550. Each window's pivot sits where the formula's origin is.
VITAL_BAR_W, VITAL_FULL_X, HEALTH_Y, FOOD_Y = 442, 6, 30.6, -29.7
OXY_BAR_W, OXY_FULL_X = 296, -2
ENEMY_BAR_W = 550


def at_corner(size, at, pivot=None):
    return rect(size, at, CORNER, pivot)


def hud(name, components, children=None, active=True):
    return obj(name, components, children, active)


def hud_button(name, size, at, sprite, *calls):
    return hud(name, [at_corner(size, at), image(sprite), button(*calls)])


def odin_call(operation, argument=None):
    return call(GUI, "Odin", operation, argument)


def profile():
    """Level, experience, health and food with their numbers, oxygen, the 13 energy cells and the
    radiation warning (PlayerStatusGUI)."""
    p = GUI + "/Profile"
    bars_px = (VITAL_BAR_W / 2 - VITAL_FULL_X) / VITAL_BAR_W
    anchor = ((bars_px, 0.5), (bars_px, 0.5))
    cells = [hud("Cell " + str(i), [rect((22, 30), (-156 + 26 * i, 0)), image(ENERGY_EMPTY, False)])
             for i in range(ENERGY_CELLS)]
    oxygen_px = (OXY_BAR_W / 2 - OXY_FULL_X) / OXY_BAR_W
    return hud("Profile", [
        at_corner((640, 200), (360, 970)), image("hud-profile-back", False),
        {"type": "PlayerStatusGUI", "expText": {"ref": p + "/Exp Text"}, "oxyBar": {"ref": p + "/Oxygen Mask/Oxygen Bar"},
         "oxyBarMask": {"ref": p + "/Oxygen Mask"}, "foodBar": {"ref": p + "/Bars/Food Bar"},
         "foodValue": {"ref": p + "/Food Value"}, "enCellParent": {"ref": p + "/Energy"},
         "levelText": {"ref": p + "/Level Text"}, "healthBar": {"ref": p + "/Bars/Health Bar"},
         "healthValue": {"ref": p + "/Health Value"}, "radIcon": {"ref": p + "/Rad Icon"}},
    ], [
        label("Level Text", (-250, 70), (120, 40), "", 28),
        label("Exp Text", (-250, 25), (120, 30), "", 22),
        hud("Energy", [rect((340, 30), (40, 75))], cells),
        hud("Bars", [rect((VITAL_BAR_W, 120), (40, -5), None, (bars_px, 0.5))], [
            hud("Health Bar", [rect((VITAL_BAR_W, 24), (VITAL_FULL_X, HEALTH_Y), anchor), image("hud-health-bar", False)]),
            hud("Food Bar", [rect((VITAL_BAR_W, 24), (VITAL_FULL_X, FOOD_Y), anchor), image("hud-food-bar", False)]),
        ]),
        label("Health Value", (285, 25), (70, 30), "", 24),
        label("Food Value", (285, -35), (70, 30), "", 24),
        hud("Oxygen Mask", [rect((OXY_BAR_W, 16), (40, -80), None, (oxygen_px, 0.5))], [
            hud("Oxygen Bar", [rect((OXY_BAR_W, 16), (OXY_FULL_X, 0), ((oxygen_px, 0.5), (oxygen_px, 0.5))),
                               image("hud-oxygen-bar", False)])]),
        hud("Rad Icon", [rect((50, 50), (-250, -60)), image("hud-radiation", False)], active=False),
    ])


def balance():
    """The soft and hard currency panels (BalanceUpdateListener)."""
    b = GUI + "/Balance"
    return hud("Balance", [
        stretch(),
        {"type": "BalanceUpdateListener", "moneyBlock": {"ref": b + "/Money Block"}, "goldBlock": {"ref": b + "/Gold Block"},
         "goldValue": {"ref": b + "/Gold Block/Gold Value"}, "moneyValue": {"ref": b + "/Money Block/Money Value"}},
    ], [
        hud("Money Block", [at_corner((220, 56), (860, 1040)), image("hud-money-back", False)],
            [hud("Icon", [rect((40, 40), (-80, 0)), image("other/money-icon", False)]), label("Money Value", (20, 0), (160, 46), "0", 32)]),
        hud("Gold Block", [at_corner((220, 56), (1100, 1040)), image("hud-gold-back", False)],
            [hud("Icon", [rect((40, 40), (-80, 0)), image("other/gold-icon", False)]), label("Gold Value", (20, 0), (160, 46), "0", 32)]),
    ])


def minimap():
    """The map square in the top-right corner: the picture that scrolls, the pins' parent and the
    fixed arrow at its centre; the location's name and icon under it."""
    return [
        hud("Minimap Frame", [at_corner((420, 420), (1690, 850)), image("hud-minimap-frame", False)], [
            hud("Minimap", [rect((1400, 1400), (-176, -103)), image("hud-minimap", False)]),
            hud("Enemy Dots", [stretch()]),
            hud("Player Arrow", [rect((40, 40), (0, 0)), image("hud-player-arrow", False)]),
        ]),
        # The name's pivot is its right end: the icon goes 30 left of the text.
        hud("Location Name", [at_corner((360, 50), (1900, 610), (1, 0.5)), text("", 32)]),
        hud("Location Icon", [at_corner((50, 50), (1500, 610)), image("location/forest", False)]),
    ]


def task_block():
    """The current task, parked off screen left; the task button that brings it back."""
    t = GUI + "/Task Block"
    return [
        hud("Task Block", [at_corner((520, 150), (TASK_HIDDEN_X, TASK_Y)), image(TASK_ORD, False)], [
            # Neutral pictures until a task fills the block: what a task shows is the HUD's doing.
            hud("Task Avatar", [rect((110, 110), (-190, 0)), image(TASK_AVATAR, False)]),
            hud("Task Icon", [rect((60, 60), (-100, 30)), image(TASK_ICON, False)], active=False),
            label("Task Text", (70, 20), (330, 80), "", 26),
            label("Task Counter", (200, -50), (80, 36), "0", 26),
            hud("Task Check", [rect((50, 50), (-100, -35)), image("hud-task-check", False)], active=False),
        ]),
        hud_button("Task Button", (70, 70), (40, 1040), "hud-task-button", odin_call("showTask")),
    ], t


def finger():
    """The tutorial finger: hidden, a tap state for its animator and the tween that glides it."""
    return hud("Finger", [
        rect((90, 90), (960, -540)), image("hud-finger", False),
        {"type": "Animator", "controller": FINGER_ANIMATOR}, {"type": "SimpleObjectMove"},
    ], active=False)


def finger_animator():
    return {
        "clips": [{"name": "Still", "length": 1.0, "loop": True}, {"name": "ButtonTapVer2", "length": 0.5}],
        "layers": [{"name": "Base Layer", "defaultState": "Still", "states": [
            {"name": "Still", "clip": "Still"},
            {"name": "ButtonTapVer2", "clip": "ButtonTapVer2", "transitions": [{"to": "Still", "exitTime": 1.0}]}]}],
    }


def enemy_block():
    e = GUI + "/Enemy Block"
    return hud("Enemy Block", [at_corner((700, 110), (960, 960)), image("hud-enemy-back", False)], [
        hud("Enemy Face", [rect((80, 80), (-300, 0)), image("targets/enemy", False)]),
        label("Enemy Title", (0, 30), (500, 36), "", 26),
        hud("Enemy Bar Mask", [rect((ENEMY_BAR_W, 24), (30, -20)), image("hud-bar-back", False)],
            [hud("Enemy Bar", [rect((ENEMY_BAR_W, 24), (0, 0)), image("hud-enemy-bar", False)])]),
    ], active=False), e


def ammo_block():
    return hud("Ammo Block", [at_corner((220, 50), (1700, 440))], [
        label("Clip Value", (-60, 0), (90, 44), "0", 30),
        label("Ammo Value", (60, 0), (110, 44), "0", 30),
    ])


def info_block():
    return hud("Info Block", [at_corner((520, 180), (400, 560)),
                              {"type": "GridLayoutGroup", "cellSize": [520, 80], "spacing": [0, 10], "constraintCount": 1}])


def toast():
    return obj("InfoToast", [
        rect((520, 80)), image("hud-toast-back", False),
        {"type": "InfoItem", "infoImage": {"ref": "InfoToast/Image"}, "infoText": {"ref": "InfoToast/Text"}, "lifeTime": 3},
    ], [
        obj("Image", [rect((60, 60), (-220, 0)), image("other/info-icon", False)]),
        obj("Text", [rect((420, 70), (40, 0)), text("", 26)]),
    ])


def shortcut_buttons():
    """The quick food and healing buttons and the window shortcuts, along the bottom edge."""
    return [
        hud_button("Food Button", (100, 100), (560, 110), EMPTY_FOOD, odin_call("useInventoryItem", 31)),
        hud_button("Heal Button", (100, 100), (680, 110), EMPTY_HEAL, odin_call("useInventoryItem", 32)),
        # The research button; the research tutorial's finger points at it.
        hud_button("UpgradeButton", (100, 100), (860, 60), "hud-research", odin_call("showResearchWindow")),
        hud_button("Production Button", (100, 100), (980, 60), "hud-production", odin_call("showProductionWindow")),
        hud_button("Daily Button", (100, 100), (1100, 60), "hud-daily", odin_call("showDailyWindow")),
        hud_button("GameOver Button", (100, 100), (1220, 60), "hud-gameover", odin_call("showGameOverWindow")),
    ]


def odin(task_path, enemy_path, fights):
    g = GUI
    fields = {
        "type": "Odin",
        "LocationName": {"ref": g + "/Location Name"}, "LocationIcon": {"ref": g + "/Location Icon"},
        "taskBlock": {"ref": task_path}, "taskText": {"ref": task_path + "/Task Text"},
        "taskCheckImage": {"ref": task_path + "/Task Check"}, "taskIcon": {"ref": task_path + "/Task Icon"},
        "taskAvatar": {"ref": task_path + "/Task Avatar"}, "taskButton": {"ref": g + "/Task Button"},
        "taskCounter": {"ref": task_path + "/Task Counter"},
        "infoBlock": {"ref": g + "/Info Block"}, "infoPrefab": TOAST,
        "enemyBlock": {"ref": enemy_path}, "enemyTitle": {"ref": enemy_path + "/Enemy Title"},
        "enemyBar": {"ref": enemy_path + "/Enemy Bar Mask/Enemy Bar"}, "enemyFace": {"ref": enemy_path + "/Enemy Face"},
        "emptyFood": EMPTY_FOOD, "emptyHeal": EMPTY_HEAL, "taskOrd": TASK_ORD, "taskDone": TASK_DONE,
        "foodButton": {"ref": g + "/Food Button"}, "healButton": {"ref": g + "/Heal Button"},
        "ammoBlock": {"ref": g + "/Ammo Block"}, "clipValue": {"ref": g + "/Ammo Block/Clip Value"},
        "ammoValue": {"ref": g + "/Ammo Block/Ammo Value"},
        "researchButton": {"ref": g + "/UpgradeButton"}, "fingerObj": {"ref": g + "/Finger"},
    }
    if fights:  # the ammunition bar is the attack button's fill, which also shows a search's progress
        fields["weaponDurabilityFill"] = {"ref": g + "/Attack Button/DurabilityFill"}
    return fields


def hud_children():
    """The HUD's objects other than its item and fight buttons, in draw order (later on top)."""
    tasks, task_path = task_block()
    enemy, enemy_path = enemy_block()
    made = [profile(), balance(), *minimap(), *tasks, enemy, ammo_block(), info_block(), *shortcut_buttons()]
    return made, finger(), task_path, enemy_path


def gui_layer(old, fights=False):
    """The HUD canvas over "Windows": Odin with every field it is given, the vitals and balances,
    the map, the task block, the enemy and ammunition blocks, the toasts, the quick and window
    buttons, the inventory toggle and shop button, with fights also the attack and swap buttons,
    and the tutorial finger on top."""
    layer = old or {"name": GUI, "components": []}
    made, finger_obj, task_path, enemy_path = hud_children()
    comps = [c for c in layer["components"] if c["type"] not in ("Canvas", "Odin")]
    layer["components"] = [{"type": "Canvas", "sortingOrder": GUI_SORTING_ORDER}] + comps + [odin(task_path, enemy_path, fights)]
    items = [
        obj("Bag Button", [rect((120, 120), (1800, 100), CORNER), image("hud-bag"), {"type": "ThrowButton"},
                           button(call(GUI + "/Bag Button", "ThrowButton", "Throw"))]),
        obj("Shop Button", [rect((120, 120), (1650, 100), CORNER), image("hud-shop"), button(odin_call("showShoppingWindow"))]),
    ] + (fight_buttons() if fights else [])
    ours = {o["name"] for o in made + items + [finger_obj]}
    kept = [c for c in layer.get("children", []) if c["name"] not in ours]
    layer["children"] = kept + made + items + [finger_obj]
    return layer


# ---- the HUD's templates and animators -----------------------------------------------------

def pin_template():
    # Its picture is set when the pin is made: "targets/" and the pin's name.
    return obj("PinObject", [rect((32, 32)), image("targets/enemy", False)])


def popup_template():
    """One story popup: its root's animator opens on "IsReady" and closes on "IsUsed", the closing
    clip ending in OnAnimationClose("ended"); the button's tap plays its "ButtonPress", at whose
    end the button's PopupButtonRelay passes OnButtonAnimation("ended") on to the popup (the
    animation's event reaches only the button's own components)."""
    root = "Popup"
    return obj(root, [
        rect((1000, 520)), image("popup-back"),
        {"type": "Animator", "controller": POPUP_ANIMATOR},
        {"type": "PopupController"},
    ], [
        obj("AvatarIcon", [rect((220, 220), (-340, 60)), image("characters/trader", False)]),
        obj("MainText", [rect((600, 200), (130, 90)), text("", 30)]),
        # The task's icon and text share an origin: the icon goes 10 left of the centred text.
        obj("Task", [rect((760, 90), (0, -90)), image("popup-task-back", False)], [
            obj("TaskIcon", [rect((70, 70), (-200, 0)), image("targets/reach", False),
                             {"type": "Animation", "clip": "Fly", "clips": [{"name": "Fly", "length": 0.4}]}]),
            obj("TaskText", [rect((560, 70)), text("", 26)]),
        ]),
        obj("Button", [
            rect((260, 90), (0, -200)), image("popup-button"),
            button(call(root, "PopupController", "OnButtonPress")),
            {"type": "Animator", "controller": POPUP_BUTTON_ANIMATOR},
            # The animation event reaches components on the animated object only: the relay hands
            # the end of the press up to the popup.
            {"type": "PopupButtonRelay"},
        ]),
    ])


def popup_animator():
    return {
        "parameters": [{"name": "IsReady", "type": "bool", "default": False}, {"name": "IsUsed", "type": "bool", "default": False}],
        "clips": [
            {"name": "Hidden", "length": 1.0, "loop": True},
            {"name": "Opening", "length": 0.3},
            {"name": "Shown", "length": 1.0, "loop": True},
            {"name": "Closing", "length": 0.3, "events": [{"time": 0.3, "function": "OnAnimationClose", "argument": "ended"}]},
        ],
        "layers": [{"name": "Base Layer", "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "Hidden", "transitions": [
                {"to": "Opening", "conditions": [{"parameter": "IsReady", "mode": "if"}]}]},
            {"name": "Opening", "clip": "Opening", "transitions": [
                {"to": "Closing", "conditions": [{"parameter": "IsUsed", "mode": "if"}]},
                {"to": "Shown", "exitTime": 1.0}]},
            {"name": "Shown", "clip": "Shown", "transitions": [
                {"to": "Closing", "conditions": [{"parameter": "IsUsed", "mode": "if"}]}]},
            # Holds at its end: the popup is destroyed after it.
            {"name": "Closing", "clip": "Closing"},
        ]}],
    }


def popup_button_animator():
    # "ButtonPress" holds at its end; a second press plays it again from the start.
    return {
        "clips": [
            {"name": "Idle", "length": 1.0, "loop": True},
            {"name": "ButtonPress", "length": 0.25, "events": [{"time": 0.25, "function": "OnButtonAnimation", "argument": "ended"}]},
        ],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "ButtonPress", "clip": "ButtonPress"}]}],
    }


# ---- the raid results window (RaidCompletedWnd, RaidStar) -----------------------------------

RAID_STAR_ANIMATOR = "Animators/RaidStar"
RAID_SOUND = "Audio/slot_machin"
RAID_WND = "RaidCompletedWnd"


def raid_star(n):
    """Star n of five: grey until its bounce lands, when RaidStar.Activate shows "GoldStar"."""
    return obj("Star%d" % n, [
        rect((100, 100), (-240 + 120 * (n - 1), 250)), image("raid-star-def", False),
        {"type": "RaidStar"}, {"type": "Animator", "controller": RAID_STAR_ANIMATOR},
    ], [obj("GoldStar", [rect((100, 100)), image("raid-star-gold", False)], active=False)])


def raid_prize(name, at, sprite, children):
    """A prize picture with its pulse, a simple clip animation played while the prizes wait."""
    return obj(name, [rect((200, 200), at), image(sprite, False),
                      {"type": "Animation", "clip": "Pulse", "clips": [{"name": "Pulse", "length": 0.8, "loop": True}]}],
               children)


def raid_prizes():
    """The prizes: experience, money and the premium money beside a "+"; the whole section is
    the tap that closes the window, off until the prizes have scaled in."""
    value = lambda name: label(name, (0, -80), (180, 50), "0", 34)
    return obj("PrizesSection", [
        rect((860, 240), (0, -210)), image("", True, (1, 1, 1, 0)),
        {"type": "ClickHandler", "enabled": False, "onClick": [call(RAID_WND, RAID_WND, "OnPrizesClick")]},
    ], [
        raid_prize("XPPrize", (-300, 0), "raid-prize-xp", [value("XPPrizeValue")]),
        raid_prize("MoneyPrize", (0, 0), "raid-prize-money", [value("MoneyPrizeValue")]),
        label("Plus", (150, 0), (60, 60), "+", 48),
        raid_prize("PremMoneyPrize", (300, 0), "raid-prize-prem", [
            obj("PremMoneyPrizeDef", [rect((200, 200)), image("raid-prem-def", False)], [value("MonyePrizeValue")]),
            obj("PremMoneyPrizeActive", [rect((200, 200)), image("raid-prem-active", False)], [value("MonyePrizeValue")],
                active=False),
        ]),
    ])


def raid_window():
    """The raid results window on the window base: the raid's kills, health lost and time
    counted up, five stars bouncing in turn, the prizes, and the tap on them that closes it.
    Only the prizes section catches touches: the game goes on around the window."""
    return obj(RAID_WND, [rect((W, H)), {"type": "CanvasGroup"}, {"type": RAID_WND}], [
        obj("Background", [rect((W, H)), image("", False, (1, 1, 1, 0))]),
        obj("Content", [rect((900, 700)), {"type": "CanvasGroup"}, image("raid-back", False)], [
            obj("Title", [rect((800, 70), (0, 320)), text("", 44)]),
            *[raid_star(n) for n in range(1, 6)],
            obj("KillsValueDigits", [rect((300, 60), (120, 140)), text("0", 36)]),
            obj("HPValueDigits", [rect((300, 60), (120, 70)), text("0", 36)]),
            obj("TimeValueDigits", [rect((300, 60), (120, 0)), text("00:00", 36)]),
            raid_prizes(),
        ]),
    ])


def raid_star_animator():
    """The star's bounce: the trigger "Bounce" plays it once; it calls Activate as it lands and
    holds there."""
    return {
        "parameters": [{"name": "Bounce", "type": "trigger"}],
        "clips": [{"name": "Idle", "length": 1.0, "loop": True},
                  {"name": "Bounce", "length": 0.4, "events": [{"time": 0.3, "function": "Activate"}]}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Bounce", "conditions": [{"parameter": "Bounce", "mode": "if"}]}]},
            {"name": "Bounce", "clip": "Bounce"}]}],
    }


def raid_resources():
    """The star animator, and the sound "slot_machin" among the audio manager's clips on
    "Globals" (after the others, once)."""
    write_resource(RAID_STAR_ANIMATOR, raid_star_animator())
    write_resource(RAID_SOUND, {"clip": {"length": 1.5}})
    with open(GLOBALS) as f:
        raw = f.read()
    scene = json.loads(raw)
    root = next(o for o in scene["objects"] if o["name"] == "Global")
    audio = next(c for c in root["children"] if c["name"] == "Audio")
    manager = next(c for c in audio["components"] if c["type"] == "SimpleAudioManager")
    if RAID_SOUND not in manager["audioClips"]:
        manager["audioClips"].append(RAID_SOUND)
    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if raw.endswith("\n"):
        out += "\n"
    with open(GLOBALS, "w") as f:
        f.write(out)


# ---- the rating window (RateWindow/RateGameWnd) ---------------------------------------------

RATE_WINDOW = "RateWindow/RateGameWnd"
RATE_FRAME_ANIMATOR = "Animators/RateFrame"
RATE_STEP = 215  # canvas units between the slider's positions, as the drag rule assumes
RATE_POSES = [0] + [RATE_STEP * (i - 3) for i in range(1, 6)]  # index 0 unused
RATE_ANGLES = [0] + [72 * (i - 1) for i in range(1, 6)]
RATE_UNTICKED = [0xA3 / 255, 0x8D / 255, 0x6C / 255, 1]


def rate_window():
    """The rating window on the window base: the digit wheel in its bouncing frame, the slider
    with a mark under each position and the handle the player drags, the rate and send buttons,
    and the problems list, transparent and letting touches through until the window shows it.
    The backdrop catches touches, so the game under it waits while it is open."""
    root = "RateGameWnd"
    ctrl = "RateGameWnd"
    marks = [obj("Mark%d" % i, [rect((30, 40), (RATE_POSES[i], 0)), image("rate-mark")]) for i in range(1, 6)]
    items = []
    for i in range(1, 6):
        label_text = text("", 30)
        label_text["color"] = RATE_UNTICKED
        items.append(obj("ProblemItem%d" % i, [rect((700, 70), (0, 160 - 80 * (i - 1))), image("rate-item"),
                                              button(call(root, ctrl, "SelectProblemItem", i))], [
            obj("ProblemText", [rect((560, 60), (40, 0)), label_text]),
            obj("ProblemTick", [rect((50, 50), (-310, 0)), image("rate-tick", False)], active=False),
        ]))
    return obj(root, [rect((W, H)), {"type": "CanvasGroup"}, {"type": "Window"},
                      {"type": ctrl, "defaultRate": 4, "handlePoses": RATE_POSES, "digitsRotation": RATE_ANGLES}], [
        obj("Background", [rect((W, H)), image("", True, (1, 1, 1, 0))]),
        obj("Content", [rect((900, 700)), {"type": "CanvasGroup"}, image("rate-back", False)], [
            obj("Title", [rect((800, 70), (0, 290)), text("", 44)]),
            obj("Frame", [rect((300, 200), (0, 130)), image("rate-frame", False),
                          {"type": "Animator", "controller": RATE_FRAME_ANIMATOR}], [
                obj("Digits", [rect((160, 160)), image("rate-digits", False)]),
            ]),
            obj("Slider", [rect((1000, 40), (0, -60)), image("rate-slider", False)], [
                *marks,
                obj("SliderHandle", [rect((90, 90), (RATE_POSES[4], 0)), image("rate-handle"), {"type": "DraggHandler"}]),
            ]),
            obj("ButtonRate", [rect((360, 90), (0, -250)), image("button-rate"),
                               button(call(root, ctrl, "OnButtonRatePress"))],
                [label("ButtonText", (0, 0), (340, 80), "", 30)]),
            obj("ButtonSend", [rect((360, 90), (0, -250)), image("button-send"),
                               button(call(root, ctrl, "OnButtonSendPress"))],
                [label("ButtonText", (0, 0), (340, 80), "", 30)], active=False),
            obj("ProblemsList", [rect((800, 420), (0, 40)),
                                 {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False}],
                items),
        ]),
    ])


def rate_frame_animator():
    # "Bounce" plays once from any state, again on every switch, then rests.
    return {
        "parameters": [{"name": "Bounce", "type": "trigger"}],
        "clips": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Bounce", "length": 0.3}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "Bounce", "clip": "Bounce", "transitions": [{"to": "Idle", "exitTime": 1.0}]}],
            "anyState": [{"to": "Bounce", "conditions": [{"parameter": "Bounce", "mode": "if"}],
                          "canTransitionToSelf": True}]}],
    }


def rate_resources():
    write_resource(RATE_WINDOW, rate_window())
    write_resource(RATE_FRAME_ANIMATOR, rate_frame_animator())


# ---- sprites ---------------------------------------------------------------------------------
#
# A sprite is a resource ("targets/reach" is content/resources/targets/reach.json) so that the
# game can tell a picture it has from one it lacks. Those the game makes from table rows follow
# the static data: the map pins, enemy faces and target icons under "targets/", the avatars under
# "characters/", the location icons under "location/", the item pictures under "Equipment/".

DICTIONARY_SQL = "content/db/dictionary.sql"
ITEM_TARGET_KINDS = (31, 32, 33, 34)  # their icons are item pictures
PIN_NAMES = ["pin4", "Pinned", "Enemy"]  # the scan's and the frame step's own pin pictures


def static_sprites():
    import sqlite3
    db = sqlite3.connect(":memory:")
    with open(DICTIONARY_SQL) as f:
        db.executescript(f.read())

    def names(query):
        return {r[0] for r in db.execute(query) if r[0]}

    targets = (names("SELECT icon FROM EnemiesTypes") | names("SELECT pic FROM Characters")
               | names("SELECT target_icon FROM Targets") | names("SELECT icon FROM Buildings")
               | names("SELECT icon FROM OnLevelZone") | names("SELECT icon FROM Popups") | set(PIN_NAMES))
    senders = names("SELECT icon FROM Popups") | names("SELECT icon FROM OnLevelZone") | names("SELECT pic FROM Characters")
    kinds = ",".join(str(k) for k in ITEM_TARGET_KINDS)
    items = names("SELECT pic FROM Equipment") | names("SELECT target_icon FROM Targets WHERE target_type IN (%s)" % kinds)
    locations = names("SELECT location_icon FROM Locations")
    db.close()
    return sorted(["targets/" + n for n in targets] + ["characters/" + n for n in senders]
                  + ["location/" + n for n in locations] + ["Equipment/" + n for n in items])


def sprites():
    for path in static_sprites() + HUD_SPRITES + DIGIT_SPRITES + DAILY_SPRITES + DAILY_ICONS:
        write_resource(path, {"sprite": {}})


# ---- the popup queue on "Globals" -----------------------------------------------------------

GLOBALS = "content/scenes/Globals.json"


def globals_scene():
    """The popup queue on "Global/Popups", after the event hosts: it subscribes when it is made,
    so the global object and the hosts come first; Global's field PopupsManager names it."""
    with open(GLOBALS) as f:
        raw = f.read()
    scene = json.loads(raw)
    root = next(o for o in scene["objects"] if o["name"] == "Global")
    children = [c for c in root.get("children", []) if c["name"] != "Popups"]
    at = next(i for i, c in enumerate(children) if c["name"] == "Events") + 1
    children.insert(at, obj("Popups", [{"type": "PopupsManager", "popupTemplate": POPUP}]))
    root["children"] = children
    glob = next(c for c in root["components"] if c["type"] == "Global")
    glob["PopupsManager"] = {"ref": "Global/Popups", "component": "PopupsManager"}
    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if raw.endswith("\n"):
        out += "\n"
    with open(GLOBALS, "w") as f:
        f.write(out)


def hud_resources():
    write_resource(PIN, pin_template())
    write_resource(TOAST, toast())
    write_resource(POPUP, popup_template())
    write_resource(RAID_WINDOW, raid_window())
    rate_resources()
    write_resource(POPUP_ANIMATOR, popup_animator())
    write_resource(POPUP_BUTTON_ANIMATOR, popup_button_animator())
    write_resource(FINGER_ANIMATOR, finger_animator())
    write_resource(WINDOW_BUTTON_ANIMATOR, window_button_animator())
    write_resource(GLOW_ANIMATOR, glow_animator())
    sprites()


def write_scene(path, fights=False):
    with open(path) as f:
        raw = f.read()
    scene = json.loads(raw)
    roots = scene["objects"]
    names = [o["name"] for o in roots]
    if "Windows" in names:
        i = names.index("Windows")
        roots[i] = windows_root(roots[i])
    else:
        roots.insert(0, windows_root({"name": "Windows", "components": [rect((W, H))]}))
    names = [o["name"] for o in roots]
    if "GUI Layer" in names:
        i = names.index("GUI Layer")
        roots[i] = gui_layer(roots[i], fights)
    else:
        roots.insert(names.index("Windows"), gui_layer(None, fights))  # below the windows
    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if raw.endswith("\n"):
        out += "\n"
    with open(path, "w") as f:
        f.write(out)


def write_resource(path, tree):
    file = os.path.join(RESOURCES, path + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w") as f:
        f.write(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


def templates():
    write_resource(EAT_EFFECT, obj("EatEffect", [
        rect((90, 90)), image("other/food-icon", False),
        {"type": "ConsumeAnimUpdate", "foodSprite": "other/food-icon", "healthSprite": "other/health-icon",
         "damage": {"ref": "EatEffect/Damage", "component": "TextMesh"}},
    ], [obj("Damage", [rect((160, 50), (90, 0)), text("", 40)])]))
    write_resource(PREVIEW_CAMERA, obj("PreviewCamera", [{"type": "Camera"}]))
    write_resource(CHAR_TASKS_PANEL, obj("CharTasksPanel", [rect((700, 900)), image("tasks-back"),
                                                           {"type": "CharsTaskController"}], [
        obj("DropPlace", [rect((140, 140), (0, -200)), image("slot-empty")]),
        obj("RewardsSection", [rect((600, 160), (0, -380))]),
    ]))


ICON_TEMPLATES = ["UI/Items/ItemIcon", "UI/Items/ItemPickupIcon", "UI/Items/MoneyIcon"]


def icon_templates():
    """The icons' animator (lift and drop states) and the badges the shop and recipe lists show."""
    for path in ICON_TEMPLATES:
        file = os.path.join(RESOURCES, path + ".json")
        with open(file) as f:
            icon = json.load(f)
        name = icon["name"]
        comps = icon["components"]
        if not any(c["type"] == "Animator" for c in comps):
            comps.append({"type": "Animator", "controller": "Animators/ItemIcon"})
        handler = next(c for c in comps if c["type"] == "DragHandler")
        handler["animator"] = {"ref": name, "component": "Animator"}
        handler["levelBlock"] = {"ref": name + "/LevelBlock"}
        handler["levelValue"] = {"ref": name + "/LevelBlock/LevelValue"}
        handler["levelLabel"] = {"ref": name + "/LevelBlock/LevelLabel"}
        handler["premiumItemCorner"] = {"ref": name + "/LevelBlock/PremiumCorner"}
        handler["checkImage"] = {"ref": name + "/CheckImage"}
        handler["durabiltyCurrent"] = {"ref": name + "/DurabilityBar/Durability"}
        children = [c for c in icon.get("children", []) if c["name"] not in ("LevelBlock", "CheckImage")]
        # The bar sits in its back, which lists without wear (the shop's) hide.
        for i, c in enumerate(children):
            if c["name"] == "Durability":
                bar_rect = next(x for x in c["components"] if x["type"] == "RectTransform")
                back = obj("DurabilityBar", [dict(bar_rect)], [c])
                bar_rect.pop("anchoredPosition", None)
                children[i] = back
        children += [
            obj("LevelBlock", [rect((44, 44), (-38, 38)), image("level-badge", False)], [
                obj("LevelValue", [rect((40, 30)), text("", 22)]),
                obj("LevelLabel", [rect((40, 14), (0, -16)), text("lvl", 12)]),
                obj("PremiumCorner", [rect((44, 44)), image("premium-corner", False)], active=False),
            ], active=False),
            obj("CheckImage", [rect((36, 36), (38, 38)), image("check", False)], active=False),
        ]
        icon["children"] = children
        with open(file, "w") as f:
            f.write(json.dumps(icon, indent=1, ensure_ascii=False) + "\n")


def main():
    if not os.path.isdir("content/scenes"):
        sys.exit("run from the repository root")
    for scene in SCENES:
        write_scene(scene, fights=True)
    templates()
    icon_templates()
    hud_resources()
    globals_scene()
    raid_resources()
    base_exit_content()


if __name__ == "__main__":
    main()
