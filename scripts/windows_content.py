#!/usr/bin/env python3
"""Writes the sample content of the game scenes' item windows and HUD buttons.

The "Windows" root of each game scene (the window router, the inventory, shop, production,
characters' task and full loot windows, the small loot popup, the game-over window) and the
"GUI Layer" root (the HUD
canvas with its inventory and shop buttons) are the same in every game scene, so they are made
here once and written into each scene file in place of the old roots of those names; every other
root of the scene stays as it is. Also writes the window templates (eat effect, preview camera,
characters' task panel).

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


def gameover_window():
    """The game-over window the router opens on the survivor's death: its backdrop, the popup
    with the title, the survival time in digit pictures and the two restart buttons. Its
    controller shows the offer block; the buttons' wiring comes with the rest of the window."""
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
            obj("Button1", [rect((360, 90), (-200, -200)), image("button-save-ammo"), button()],
                [label("SaveAmmoText", (0, 0), (340, 80), "", 28)]),
            obj("Button2", [rect((360, 90), (200, -200)), image("button-restart"), button()],
                [label("RestartText", (0, 0), (340, 80), "", 28)]),
            obj("Spec", [rect((300, 80), (0, -300))], active=False),
        ]),
    ], active=False)


def routed_windows():
    """The research, bridge repair and base warning windows the router opens, each with the
    controller it hands its data to; their contents come with each window."""
    return [obj("researchWindow", [stretch()], active=False),
            obj("BridgeRestoreWindow", [stretch(), {"type": "RestoreBridge"}], active=False),
            obj("LeaveBaseWarningWindow", [stretch(), {"type": "LeavingBase"}], active=False)]


def windows_root(old):
    """The "Windows" root: the old one's other windows kept, the item windows made anew."""
    made = [inventory_window(), shop_window(), production_window(), task_window(), pickup_full_window(),
            pickup_small_window(), gameover_window(), *routed_windows()]
    ours = {o["name"] for o in made} | {"ProductionWindow"}  # the production window's old name
    kept = [c for c in old.get("children", []) if c["name"] not in ours]
    router = None
    for c in old["components"]:
        if c["type"] == "WindowProcessor":
            router = c
    if router is None:
        router = {"type": "WindowProcessor"}
        old["components"].append(router)
    refs = {"inventoryWindow": "InventoryWindow", "pickupSmallWindow": "PickupSmall", "pickupFullWindow": "PickupFull",
            "productionWindow": "Production", "charTasksWindow": "TaskCharWin", "shopWindow": "ShopWindow",
            "gameoverWindow": "gameoverWindow", "researchWindow": "researchWindow",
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


def gui_layer(old, fights=False):
    """The HUD canvas: its inventory toggle and shop button, with fights also the attack and swap
    buttons (the rest of the HUD keeps its place)."""
    layer = old or {"name": "GUI Layer", "components": [{"type": "Canvas", "sortingOrder": 0}]}
    comps = layer["components"]
    if not any(c["type"] == "Odin" for c in comps):
        comps.append({"type": "Odin"})
    ours = {"Bag Button", "Shop Button", "Attack Button", "Swap Button"}
    kept = [c for c in layer.get("children", []) if c["name"] not in ours]
    layer["children"] = kept + [
        obj("Bag Button", [rect((120, 120), (1800, 100), ((0, 0), (0, 0))), image("hud-bag"), {"type": "ThrowButton"},
                           button(call("GUI Layer/Bag Button", "ThrowButton", "Throw"))]),
        obj("Shop Button", [rect((120, 120), (1650, 100), ((0, 0), (0, 0))), image("hud-shop"),
                            button(call("GUI Layer", "Odin", "showShoppingWindow"))]),
    ] + (fight_buttons() if fights else [])
    return layer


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


if __name__ == "__main__":
    main()
