#!/usr/bin/env python3
"""Writes the fights' sample content: what the shots, hits, throws, damage numbers and the money
pickup need in the level scenes, the HUD and the characters' animation controllers.

From one description, into:
- each level scene's "GameManager/Templates": the bullet (a copy of the Projectiles/Bullet
  template with its projectile, trail fade, body and collider), the muzzle flash, the ejected
  shell, the level-up effect, the grenade's blast and hit effects and the money pickup (its
  handler, its trigger, its collect effect), wired into the GameManager's fields of those names;
- the characters' models under "GameManager/Characters": the damage number and blood templates;
- the HUD ("GUI Layer"): the attack button and the weapon swap button, through
  windows_content.py;
- the resources: the damage number (its label in the world and the animator whose float
  "SpeedMultiplier" the experience number slows) and the effects the templates name; an effect
  template that is already there is left as it is;
- the controllers Animators/Character, Animators/Player and Animators/Worm: the state hooks on
  the states whose names they react to;
- Location1's world objects: a wood and a metal chest, a tree and a resource chest in the
  south-west clearing, the angler worm's model and its spawn waypoint in the south-east corner
  (the worm itself is made by the level director from its route), and the director's slime
  projectile and resource-chest countdown display in every level scene.
Every other object, field and state stays as it is, and running it twice changes nothing.

Run from the repository root: python3 scripts/combat_content.py
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import windows_content  # noqa: E402

SCENES = windows_content.SCENES
RESOURCES = windows_content.RESOURCES
obj = windows_content.obj

BULLET = "Projectiles/Bullet"
DAMAGE_NUMBER = "Effects/DamageNumber"
BLOOD = "Effects/Blood"
IMPACT = "Effects/BulletImpact"
COLLECT_MONEY = "Effects/CollectMoney"
DAMAGE_NUMBER_ANIMATOR = "Animators/DamageNumber"
CHEST_ANIMATOR = "Animators/Chest"
WORM_ANIMATOR = "Animators/Worm"

HIT_HOOK = "HitAnimatorStateMachineBehaviour"
ATTACK_SPAN_HOOK = "VimbroStateMachineBehaviour"
# The states each hook reacts to (by short name); a controller carries a hook only on the states
# it has.
HIT_STATES = ["Rifle Hit", "Rifle Back Hit", "Rifle Melee1", "Rifle Melee2", "Punch", "Blunt Weapon",
              "Knife Weapon", "Inspect", "Falling", "Rifle Reload", "Pistol Reload", "Hit1", "Hit2", "Hit3",
              "Hit4", "Back Hit", "Standing Up1", "Standing Up2", "Standing Up3", "Standing Up4", "Rifle"]
ATTACK_SPAN_STATES = ["Punch", "Knife Weapon", "Blunt Weapon"]
WORM_HOOK = "WormStateMachineBehaviour"
WORM_HOOK_STATES = ["attack 1", "attack 2"]


def character_hooks(name):
    return ([HIT_HOOK] if name in HIT_STATES else []) + ([ATTACK_SPAN_HOOK] if name in ATTACK_SPAN_STATES else [])


# Controller path: the hooks of a state by its short name.
CONTROLLERS = {
    "Animators/Character": character_hooks,
    "Animators/Player": lambda name: [HIT_HOOK] if name in HIT_STATES else [],  # no non-player attacks
    WORM_ANIMATOR: lambda name: [WORM_HOOK] if name in WORM_HOOK_STATES else [],
}


# ---- helpers ------------------------------------------------------------------------------------

def ref(path, component=None):
    r = {"ref": path}
    if component is not None:
        r["component"] = component
    return r


def renderer(size):
    return {"type": "Renderer", "size": list(size)}


def component(o, type_name, fields=None, at=None):
    """The object's component of that type, made when missing; fields missing on it are set."""
    comps = o.setdefault("components", [])
    for c in comps:
        if c["type"] == type_name:
            break
    else:
        c = {"type": type_name}
        if at is None:
            comps.append(c)
        else:
            comps.insert(at, c)
    for k, v in (fields or {}).items():
        c.setdefault(k, v)
    return c


def child(parent, name):
    for c in parent.get("children", []):
        if c["name"] == name:
            return c
    return None


def read_resource(path):
    with open(os.path.join(RESOURCES, path + ".json")) as f:
        return json.load(f)


def resource_exists(path):
    return os.path.exists(os.path.join(RESOURCES, path + ".json"))


# ---- the templates ------------------------------------------------------------------------------

def bullet():
    """The scene's bullet: the Projectiles/Bullet template with what flies and hits."""
    b = read_resource(BULLET)
    b["layer"] = 14  # projectiles pass what is on this layer, and each other
    component(b, "Rigidbody", {"isKinematic": True, "useGravity": False})
    component(b, "SphereCollider", {"radius": 0.05, "isTrigger": True})
    component(b, "ExplodingProjectile", {"impactPrefab": IMPACT, "bloodPrefab": BLOOD})
    trail = child(b, "Trail")
    if trail is None:
        trail = obj("Trail", [{"type": "TrailRenderer", "time": 0.2, "color": [1, 0.9, 0.6, 1],
                               "size": [0.05, 0.05, 1]}])
        b.setdefault("children", []).append(trail)
    component(trail, "Bullet")
    return b


def effect(name, size, seconds, extra=None, tag=""):
    """A one-shot effect: it plays `seconds` and its object goes (ParticleEffect)."""
    comps = [renderer(size)] + (extra or []) + [{"type": "ParticleEffect", "duration": seconds}]
    return obj(name, comps, tag=tag) if tag else obj(name, comps)


def money_pickup():
    # The trigger is on "Ignore Raycast": sight lines and shots pass it.
    o = {"name": "Money", "layer": "Ignore Raycast", "components": [
        renderer((0.3, 0.1, 0.3)),
        {"type": "SphereCollider", "radius": 0.6, "isTrigger": True},
        {"type": "CollectableMoneyHandler", "collectMoneyEffect": COLLECT_MONEY},
    ]}
    return o


def slime_bullet():
    """The worms' spit: the bullet's projectile and trigger on a bigger ball, without the trail (the
    worm's routine moves it, scaled by the frame time)."""
    b = bullet()
    b["name"] = "SlimeBullet"
    for c in b["components"]:
        if c["type"] == "SphereCollider":
            c["radius"] = 0.15
    b["components"].insert(0, renderer((0.3, 0.3, 0.3)))
    del b["children"]
    return b


def chest_timer():
    """The resource chest's countdown display: two labels, back to back, that show one text."""
    return obj("ChestTimer", [], [
        obj("Label1", [{"type": "TextMesh", "text": "", "color": [1, 1, 1, 1], "fontSize": 6}]),
        {"name": "Label2", "rotation": [0, 180, 0],
         "components": [{"type": "TextMesh", "text": "", "color": [1, 1, 1, 1], "fontSize": 6}]},
    ])


def templates():
    """Name: (GameManager field, template)."""
    return {
        "Bullet": ("bulletPrefab", bullet()),
        "Muzzle": ("muzzlePrefab", effect("Muzzle", (0.15, 0.15, 0.15), 0.2, tag="Muzzle")),
        "BulletShell": ("bulletShellPrefab", effect("BulletShell", (0.02, 0.02, 0.05), 2.0,
                                                    [{"type": "Rigidbody", "mass": 0.01}])),
        "LevelUp": ("levelUpPrefab", effect("LevelUp", (1.5, 2.5, 1.5), 5.5)),
        "GrenadeExplosion": ("grenadeExplosionPrefab", effect("GrenadeExplosion", (4, 4, 4), 2.0)),
        "GrenadeExplosionHit": ("grenadeExplosionHitPrefab", effect("GrenadeExplosionHit", (1, 1, 1), 1.0)),
        "Money": ("collectableMoney", money_pickup()),
        "SlimeBullet": ("slimeBulletPrefab", slime_bullet()),
        "ChestTimer": ("chestTimer", chest_timer()),
    }


def write_templates(scene):
    gm = next((o for o in scene["objects"] if o["name"] == "GameManager"), None)
    if gm is None:
        return
    folder = child(gm, "Templates")
    if folder is None:
        folder = {"name": "Templates", "active": False, "components": []}
        gm.setdefault("children", []).append(folder)
    made = templates()
    kept = [c for c in folder.get("children", []) if c["name"] not in made]
    folder["children"] = kept + [t for _, t in made.values()]
    director = component(gm, "GameManager")
    for name, (field, _) in made.items():
        director[field] = ref("GameManager/Templates/" + name)
    # Every character model shows its damage numbers and bleeds.
    models = child(gm, "Characters")
    for model in (models or {}).get("children", []):
        manager = next((c for c in model.get("components", []) if c["type"] == "CharacterManager"), None)
        if manager is not None:
            manager["damagePrefab"] = DAMAGE_NUMBER
            manager["bloodPrefab"] = BLOOD


# ---- Location1's world objects ------------------------------------------------------------------

WORLD_SCENE = "content/scenes/Location1.json"

# The south-west clearing, off the fights' ground (the survivor arrives at (0, -15) and fights
# north of it): each object stands at least 7.5 from the others, so that a closed chest or a tree
# (tagged "Enemy") is never within the director's 5 of a survivor searching within 2 of another.
WOOD_CHEST_AT = [-14.5, 0, -18]
METAL_CHEST_AT = [-7, 0, -18]
TREE_AT = [-11, 0, -9.5]
GENERIC_CHEST_AT = [-18, 0, -11]
# The worm's place in the south-east corner, facing west-north-west: it sees a survivor who
# comes along the south edge within its sight of 8 and stays out of the fights' reach.
WORM_WAYPOINT = "Waypoint9"
WORM_AT = [17, 1, -17]
WORM_HEADING = -60

WOOD_CHEST_ID = 101  # the chest's ChestsOpenTime key; apart from the friendly characters' type ids
AXE, KNIFE = 45, 1
# One prize each: a single prize takes no draw from the scene's random source, so the chests
# leave the characters' draws (weapons, money) as they were without them.
WOOD_PRIZES = [80]
METAL_PRIZES = [82]
TREE_PRIZES = [83]
GENERIC_PRIZES = [22]

# The worm's head bones (StaticCharacterManager::kHead1, kHead2): a chain of ten body parts each.
WORM_HEAD_CHAINS = [("Armature_Worms/base", "body_", "head body", -0.25),
                    ("Armature_Worms/S_base", "S_body_", "S_head body", 0.25)]


def hit_points(n):
    return {"hp": n, "dictHP": n}


def chest(name, chest_type, at, character_id, opens_with, prizes):
    """A chest hit open with one of `opens_with`: its lid animator, its countdown label under
    "timer" (hidden until a refill runs), a collider and an outline."""
    size = [1.0, 0.8, 0.7]
    manager = {"type": "CharacterManager", "isChest": True, "chestType": chest_type,
               "characterID": character_id, "itemsWhichOpenChest": opens_with, **hit_points(30),
               "chestPrizes": prizes, "damagePrefab": DAMAGE_NUMBER}
    return {"name": name, "tag": "Enemy", "layer": "Enemy", "position": at, "components": [
        {"type": "BoxCollider", "center": [0, 0.4, 0], "size": size},
        renderer(size) | {"center": [0, 0.4, 0]},
        {"type": "Outline", "highlighted": False},
        {"type": "Animator", "controller": CHEST_ANIMATOR},
        manager,
    ], "children": [
        {"name": "timer", "active": False, "position": [0, 1.4, 0], "components": [], "children": [
            obj("Label", [{"type": "TextMesh", "text": "", "color": [1, 1, 1, 1], "fontSize": 6}])]},
    ]}


def tree():
    """A tree felled with the axe: it stands kinematic until felled, then falls under physics."""
    return {"name": "Tree", "tag": "Enemy", "layer": "Enemy", "position": TREE_AT, "components": [
        {"type": "CapsuleCollider", "center": [0, 2, 0], "radius": 0.35, "height": 4, "direction": 1},
        {"type": "Rigidbody", "isKinematic": True, "mass": 40},
        renderer((0.7, 4, 0.7)) | {"center": [0, 2, 0]},
        {"type": "CharacterManager", "isChest": True, "chestType": 3, "itemsWhichOpenChest": [AXE],
         **hit_points(30), "chestPrizes": TREE_PRIZES, "damagePrefab": DAMAGE_NUMBER},
    ]}


def generic_chest():
    """A resource chest searched without a hit; its countdown display is the director's."""
    size = [1.2, 0.9, 0.8]
    return {"name": "GenericChest", "position": GENERIC_CHEST_AT, "components": [
        {"type": "BoxCollider", "center": [0, 0.45, 0], "size": size},
        renderer(size) | {"center": [0, 0.45, 0]},
        {"type": "Outline", "highlighted": False},
        {"type": "GenericResourceHandler", "chestOpenTime": 5, "chestReloadTime": 90,
         "chestPrizes": GENERIC_PRIZES},
    ]}


def worm_waypoint():
    return {"name": WORM_WAYPOINT, "tag": "Waypoint", "layer": "Waypoints", "position": WORM_AT,
            "rotation": [0, WORM_HEADING, 0], "components": [
                {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": True},
                renderer((2, 2, 2)),
                {"type": "WaypointManager"}]}


def worm_bones():
    """The two heads' bone chains under "Armature_Worms", rising from the worm's base."""
    roots = []
    for path, part, head, x in WORM_HEAD_CHAINS:
        node = obj(head, [])
        for k in range(10, 0, -1):
            node = {"name": part + str(k), "position": [0, 0.18, 0], "components": [], "children": [node]}
        roots.append({"name": path.split("/")[-1], "position": [x, 0.1, 0], "components": [], "children": [node]})
    return {"name": "Armature_Worms", "components": [], "children": roots}


def worm_model():
    """The angler worm as the spawner copies it: it never walks (no agent), watches within 8 and
    a field of view of about 60 degrees either side, spits at 8 a second."""
    return {"name": "worm", "tag": "Enemy", "layer": "Enemy", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.5, "height": 2, "direction": 1},
        {"type": "Rigidbody", "isKinematic": True, "freezeRotation": True},
        {"type": "Animator", "controller": WORM_ANIMATOR},
        renderer((1, 2, 1)) | {"center": [0, 1, 0]},
        {"type": "Outline", "highlighted": False},
        {"type": "StaticCharacterManager", "entityType": 2, "visibility": 8, "characterFOV": 0.5,
         "throwingForce": 8, "damagePrefab": DAMAGE_NUMBER, "bloodPrefab": BLOOD},
    ], "children": [worm_bones()]}


def world_objects():
    return [
        chest("WoodChest", 0, WOOD_CHEST_AT, WOOD_CHEST_ID, [AXE], WOOD_PRIZES),
        chest("MetalChest", 1, METAL_CHEST_AT, 0, [KNIFE], METAL_PRIZES),
        tree(),
        generic_chest(),
        worm_waypoint(),
    ]


def write_world(scene):
    """The world objects as roots (made anew in place, after the other roots when new) and the
    worm's model among the director's characters."""
    made = world_objects()
    names = {o["name"] for o in made}
    roots = scene["objects"]
    placed = {o["name"]: i for i, o in enumerate(roots)}
    for o in made:
        if o["name"] in placed:
            roots[placed[o["name"]]] = o
        else:
            roots.append(o)
    assert len([o for o in roots if o["name"] in names]) == len(made)
    gm = next(o for o in roots if o["name"] == "GameManager")
    models = child(gm, "Characters")
    worm = worm_model()
    models["children"] = [c for c in models.get("children", []) if c["name"] != worm["name"]] + [worm]


def write_scene(path):
    with open(path) as f:
        raw = f.read()
    scene = json.loads(raw)
    write_templates(scene)
    if path == WORLD_SCENE:
        write_world(scene)
    out = json.dumps(scene, indent=1, ensure_ascii=False)
    if raw.endswith("\n"):
        out += "\n"
    with open(path, "w") as f:
        f.write(out)


# ---- resources ----------------------------------------------------------------------------------

def write_resource(path, tree, keep_existing=False):
    if keep_existing and resource_exists(path):
        return
    windows_content.write_resource(path, tree)


def damage_number_animator():
    return {
        "parameters": [{"name": "SpeedMultiplier", "type": "float", "default": 1.0}],
        "clips": [{"name": "Pop", "length": 1.5}],
        "layers": [{"name": "Base Layer", "defaultState": "Pop", "states": [
            {"name": "Pop", "clip": "Pop", "speedParameter": "SpeedMultiplier"}]}],
    }


def resources():
    path = os.path.join(RESOURCES, DAMAGE_NUMBER_ANIMATOR + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(damage_number_animator(), indent=2) + "\n")
    write_resource(DAMAGE_NUMBER, obj("DamageNumber", [
        {"type": "DamageIndicatorPositionUpdate", "scroll": 0.05, "duration": 1.5,
         "damage": ref("DamageNumber/Label", "TextMesh")},
    ], [obj("Label", [{"type": "TextMesh", "text": "", "color": [1, 0.25, 0.2, 1], "fontSize": 6},
                      {"type": "Animator", "controller": DAMAGE_NUMBER_ANIMATOR}])]))
    # Effects the projectile and the pickup name; another author's version is kept.
    write_resource(BLOOD, effect("Blood", (0.3, 0.3, 0.3), 1.0), keep_existing=True)
    write_resource(IMPACT, effect("BulletImpact", (0.1, 0.1, 0.1), 1.0), keep_existing=True)
    write_resource(COLLECT_MONEY, effect("CollectMoney", (0.5, 0.5, 0.5), 1.0), keep_existing=True)


# ---- the controllers' state hooks ---------------------------------------------------------------

STATE = re.compile(r'(\{"name": "([^"]+)", "clip": "[^"]*")(, "behaviours": \[[^\]]*\])?')


def hooks(controller_text, hooks_of):
    """The controller's text with each hooked state's behaviours set, its lines as they were."""
    def put(m):
        kinds = hooks_of(m.group(2))
        if not kinds:
            return m.group(0)
        return m.group(1) + ', "behaviours": [' + ", ".join('"%s"' % k for k in kinds) + "]"
    layers = controller_text.index('"layers"')  # clips share the states' names; only states get hooks
    return controller_text[:layers] + STATE.sub(put, controller_text[layers:])


def write_controllers():
    for path, hooks_of in CONTROLLERS.items():
        file = os.path.join(RESOURCES, path + ".json")
        with open(file) as f:
            text = f.read()
        out = hooks(text, hooks_of)
        json.loads(out)  # still one document
        with open(file, "w") as f:
            f.write(out)


def main():
    if not os.path.isdir("content/scenes"):
        sys.exit("run from the repository root")
    resources()
    for scene in SCENES:
        windows_content.write_scene(scene, fights=True)
        write_scene(scene)
    write_controllers()


if __name__ == "__main__":
    main()
