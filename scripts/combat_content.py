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
- the controllers Animators/Character and Animators/Player: the state hooks on the states whose
  names they react to.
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

HIT_HOOK = "HitAnimatorStateMachineBehaviour"
ATTACK_SPAN_HOOK = "VimbroStateMachineBehaviour"
# The states each hook reacts to (by short name); a controller carries a hook only on the states
# it has.
HIT_STATES = ["Rifle Hit", "Rifle Back Hit", "Rifle Melee1", "Rifle Melee2", "Punch", "Blunt Weapon",
              "Knife Weapon", "Inspect", "Falling", "Rifle Reload", "Pistol Reload", "Hit1", "Hit2", "Hit3",
              "Hit4", "Back Hit", "Standing Up1", "Standing Up2", "Standing Up3", "Standing Up4", "Rifle"]
ATTACK_SPAN_STATES = ["Punch", "Knife Weapon", "Blunt Weapon"]
CONTROLLERS = {"Animators/Character": True, "Animators/Player": False}  # path: has non-player attacks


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


def write_scene(path):
    with open(path) as f:
        raw = f.read()
    scene = json.loads(raw)
    write_templates(scene)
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


def hooks(controller_text, with_attack_span):
    """The controller's text with each hooked state's behaviours set, its lines as they were."""
    def put(m):
        name = m.group(2)
        kinds = []
        if name in HIT_STATES:
            kinds.append(HIT_HOOK)
        if with_attack_span and name in ATTACK_SPAN_STATES:
            kinds.append(ATTACK_SPAN_HOOK)
        if not kinds:
            return m.group(0)
        return m.group(1) + ', "behaviours": [' + ", ".join('"%s"' % k for k in kinds) + "]"
    layers = controller_text.index('"layers"')  # clips share the states' names; only states get hooks
    return controller_text[:layers] + STATE.sub(put, controller_text[layers:])


def write_controllers():
    for path, with_attack_span in CONTROLLERS.items():
        file = os.path.join(RESOURCES, path + ".json")
        with open(file) as f:
            text = f.read()
        out = hooks(text, with_attack_span)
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
