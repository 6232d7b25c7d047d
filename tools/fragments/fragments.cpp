// arcblade_fragments: writes the templates of everything in a level that
// shatters, with its prepared fragments, into the resources folder:
//
//   prefabs/fragments/enemy_body.json, hero_body.json   breakable bodies
//   prefabs/enemy_pistol.json, enemy_rifle.json,
//   prefabs/enemy_knife.json, enemy_sword_shield.json   the four enemy kinds
//   prefabs/box.json, bomb.json, window.json, gun.json  props
//
// Characters are built from built-in meshes on pivots (hips, legs, arms,
// hands), posed by a PoseDriver from the animator's parameters; enemies are
// reds with dark steel weapons, so they read against the hero's blues on a
// small screen. The output is committed; run it again after changing a
// shape here:   arcblade_fragments --out resources

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "framework/config/config_enums.h"
#include "tools/fragments/prefab_writer.h"

using namespace fragments;

namespace {

// Layers and constraints as the game defines them (resources/physics.json,
// platform/physics/force_mode.h).
constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kEnemyLayer = 10;
constexpr int kFreezeRotation = (1 << 4) | (1 << 5) | (1 << 6);
// The animator parameter types used here (platform/anim/animator.h, where
// float is 0 and int 1).
constexpr int kBool = 2, kTrigger = 3;

struct Palette {
    std::string body, limbs, head;
};
const Palette kEnemyColours{"materials/enemy.json", "materials/enemy_dark.json",
                            "materials/enemy_head.json"};
const Palette kHeroColours{"materials/player.json", "materials/hero_dark.json",
                           "materials/hero_dark.json"};
const std::string kMetal = "materials/weapon_metal.json";
const std::string kBlade = "materials/blade.json";

Json Vec(const Vec3& v) {
    return Json::array({v[0], v[1], v[2]});
}

// One fragment: a small box body, inactive and kinematic until thrown.
int Fragment(PrefabWriter& w, int parent, int index, const std::string& material,
             const Vec3& position, const Vec3& size, const Vec3& rotation = {0, 0, 0}) {
    const int id = w.Mesh("Piece " + std::to_string(index), parent, "box", material,
                          {position, rotation, size});
    w.SetActive(id, false);
    w.Component(id, "BoxCollider");
    Json& body = w.Component(id, "Rigidbody");
    body["m_Mass"] = std::max(0.05f, size[0] * size[1] * size[2] * 8.0f);
    body["m_IsKinematic"] = true;
    return id;
}

// The breakable on `id` with its fragments.
Json& MakeBreakable(PrefabWriter& w, int id, const std::vector<int>& pieces, float strength) {
    Json& b = w.Component(id, "Breakable");
    b["m_Pieces"] = pieces;
    b["m_ExplosionStrength"] = strength;
    return b;
}

// A character's body as nine chunks around the chest, which is the origin
// they are thrown from: outward and up.
bool WriteBody(const std::filesystem::path& out, const Palette& colours) {
    PrefabWriter w;
    const int root = w.Add("Body", 0);
    std::vector<int> pieces;
    int n = 0;
    auto add = [&](const std::string& m, Vec3 p, Vec3 s, Vec3 r = {0, 0, 0}) {
        pieces.push_back(Fragment(w, root, n++, m, p, s, r));
    };
    add(colours.head, {0, 0.62f, 0}, {0.32f, 0.32f, 0.32f}, {10, 25, 5});
    add(colours.body, {-0.13f, 0.18f, 0}, {0.25f, 0.3f, 0.3f});
    add(colours.body, {0.13f, 0.18f, 0}, {0.25f, 0.3f, 0.3f}, {0, 0, 8});
    add(colours.body, {-0.13f, -0.14f, 0}, {0.25f, 0.3f, 0.3f}, {0, 0, -6});
    add(colours.body, {0.13f, -0.14f, 0}, {0.25f, 0.3f, 0.3f});
    add(colours.body, {-0.36f, 0.05f, 0}, {0.15f, 0.55f, 0.15f}, {0, 0, 12});
    add(colours.body, {0.36f, 0.05f, 0}, {0.15f, 0.55f, 0.15f}, {0, 0, -12});
    add(colours.limbs, {-0.13f, -0.6f, 0}, {0.2f, 0.8f, 0.22f});
    add(colours.limbs, {0.13f, -0.6f, 0}, {0.2f, 0.8f, 0.22f});
    MakeBreakable(w, root, pieces, 5);
    return w.Write(out);
}

// --- Weapon models -------------------------------------------------------
// A model's forward is its muzzle or blade direction. Racks hold them turned
// (90, 0, 0), so a weapon points down along the hanging arm and forward when
// the arm is raised to aim or stab.

int Weapon(PrefabWriter& w, int rack, int type, const std::string& name) {
    // Drawn larger than life, so they read on a phone at arm's length.
    const int id = w.Add(name, rack, {{0, 0, 0}, {90, 0, 0}, {1.4f, 1.4f, 1.4f}});
    Json& c = w.Component(id, "Weapon");
    c["m_WeaponType"] = type;
    return id;
}

int Gun(PrefabWriter& w, int rack, bool rifle) {
    const int id = Weapon(w, rack, rifle ? 3 : 1, rifle ? "Rifle" : "Pistol");
    const float length = rifle ? 0.9f : 0.38f;
    w.Mesh("Grip", id, "box", kMetal, {{0, -0.08f, -0.02f}, {0, 0, 0}, {0.07f, 0.16f, 0.09f}});
    w.Mesh("Barrel", id, "box", kMetal,
           {{0, 0.02f, length * 0.5f - 0.06f}, {0, 0, 0}, {0.08f, 0.09f, length}});
    if (rifle) {
        w.Mesh("Stock", id, "box", kMetal, {{0, -0.04f, -0.2f}, {0, 0, 0}, {0.07f, 0.14f, 0.3f}});
        w.Mesh("Scope", id, "cylinder", kBlade,
               {{0, 0.1f, 0.25f}, {90, 0, 0}, {0.06f, 0.12f, 0.06f}});
    }
    const int muzzle = w.Add("Muzzle", id, {{0, 0.02f, length - 0.02f}});
    w.Object(id)["components"].back()["m_ShootPosition"] = muzzle;
    if (rifle) {
        // A laser sight: a thin red line to whatever the barrel points at
        // (ground, walls, the hero; never other enemies).
        const int sight = w.Add("Sight", muzzle);
        Json& line = w.Component(sight, "LineRenderer");
        line["positions"] = Json::array({Vec({0, 0, 0}), Vec({0, 0, 0})});
        line["startWidth"] = 0.025f;
        line["endWidth"] = 0.015f;
        line["startColor"] = Json::array({1, 0.1f, 0.1f, 0.8f});
        line["endColor"] = Json::array({1, 0.1f, 0.1f, 0.5f});
        Json& ray = w.Component(sight, "GunRayCast");
        ray["m_RayCastLayer"] = (1 << 0) | (1 << kGroundLayer) | (1 << kPlayerLayer);
        ray["m_LineRenderer"] = sight;
    }
    return id;
}

// A blade with its harmful volume: a trigger tagged "Obstacle" on a body of
// its own, so it follows the posed arm, switched on only while striking.
int Blade(PrefabWriter& w, int rack, bool sword) {
    const int id = Weapon(w, rack, sword ? 6 : 2, sword ? "Sword" : "Knife");
    const float length = sword ? 0.85f : 0.35f;
    w.Mesh("Handle", id, "box", kMetal, {{0, 0, 0}, {0, 0, 0}, {0.06f, 0.06f, 0.16f}});
    w.Mesh("Guard", id, "box", kMetal, {{0, 0, 0.09f}, {0, 0, 0}, {0.22f, 0.05f, 0.04f}});
    w.Mesh("Blade", id, "box", kBlade,
           {{0, 0, 0.1f + length * 0.5f}, {0, 0, 0}, {0.07f, 0.02f, length}});
    const int damage = w.Add("Damage", id, {{0, 0, 0.1f + length * 0.5f}});
    w.SetTag(damage, "Obstacle");
    w.SetActive(damage, false);
    Json& box = w.Component(damage, "BoxCollider");
    box["m_IsTrigger"] = true;
    box["m_Size"] = Vec({0.2f, 0.2f, length + 0.1f});
    Json& body = w.Component(damage, "Rigidbody");
    body["m_IsKinematic"] = true;
    body["m_UseGravity"] = false;
    w.Object(id)["components"].back()["m_EnableOnDamage"] = Json::array({damage});
    return id;
}

int Shield(PrefabWriter& w, int rack) {
    // Held flat in front of the forearm, facing forward whatever the arm does.
    const int id = w.Add("Shield", rack, {{0, 0, 0.12f}});
    w.Component(id, "Weapon")["m_WeaponType"] = 7;
    w.Mesh("Disc", id, "cylinder", kMetal, {{0, 0, 0}, {90, 0, 0}, {0.6f, 0.04f, 0.6f}});
    w.Mesh("Boss", id, "sphere", kBlade, {{0, 0, 0.04f}, {0, 0, 0}, {0.16f, 0.16f, 0.08f}});
    return id;
}

// --- Characters -----------------------------------------------------------

struct Rig {
    int model = 0, hips = 0, armR = 0, armL = 0, handR = 0, handL = 0;
};

// Hips at 0.9, chest above; arms hang from the shoulders; hands at their ends.
Rig Figure(PrefabWriter& w, int root, const Palette& c) {
    Rig r;
    r.model = w.Add("Model", root);
    r.hips = w.Add("Hips", r.model, {{0, 0.9f, 0}});
    w.Mesh("Torso", r.hips, "box", c.body, {{0, 0.32f, 0}, {0, 0, 0}, {0.5f, 0.62f, 0.3f}});
    const int head = w.Add("Head", r.hips, {{0, 0.82f, 0}});
    w.Mesh("Skull", head, "sphere", c.head, {{0, 0, 0}, {0, 0, 0}, {0.34f, 0.34f, 0.34f}});
    w.Mesh("Band", head, "box", c.limbs, {{0, 0.05f, 0.02f}, {0, 0, 0}, {0.36f, 0.07f, 0.34f}});
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "L" : "R";
        const int leg = w.Add("Leg" + s, r.hips, {{0.13f * side, 0, 0}});
        w.Mesh("Mesh", leg, "box", c.limbs, {{0, -0.43f, 0}, {0, 0, 0}, {0.2f, 0.86f, 0.22f}});
        const int arm = w.Add("Arm" + s, r.hips, {{0.34f * side, 0.58f, 0}});
        w.Mesh("Mesh", arm, "box", c.body, {{0, -0.27f, 0}, {0, 0, 0}, {0.14f, 0.58f, 0.14f}});
        const int hand = w.Add("Hand" + s, arm, {{0, -0.56f, 0.02f}});
        (side < 0 ? r.armL : r.armR) = arm;
        (side < 0 ? r.handL : r.handR) = hand;
    }
    return r;
}

Json Parameter(const std::string& name, int type) {
    return {{"Name", name}, {"Type", type}};
}

Json Channel(const std::string& parameter, int type, const std::string& part, Vec3 rotation,
             float rate = 12, float cycleHz = 0, float phase = 0) {
    Json c = {{"Parameter", parameter},
              {"Type", type},
              {"Part", part},
              {"Rotation", Vec(rotation)},
              {"Rate", rate}};
    if (cycleHz > 0) {
        c["CycleHz"] = cycleHz;
        c["Phase"] = phase;
    }
    return c;
}

// Walking swings legs and arms in opposition; shared by every character.
void RunChannels(Json& channels, const std::string& run) {
    channels.push_back(Channel(run, kBool, "Hips/LegL", {40, 0, 0}, 8, 2.2f, 0));
    channels.push_back(Channel(run, kBool, "Hips/LegR", {40, 0, 0}, 8, 2.2f, 180));
    channels.push_back(Channel(run, kBool, "Hips/ArmL", {30, 0, 0}, 8, 2.2f, 180));
    channels.push_back(Channel(run, kBool, "Hips/ArmR", {30, 0, 0}, 8, 2.2f, 0));
    channels.push_back(Channel(run, kBool, "Hips", {12, 0, 0}, 8));
}

// The kinds are the game's own enumeration, so a template's "EnemyType" is
// the number the game reads.
using Kind = eEnemyType;

const char* EnemyName(Kind kind) {
    switch (kind) {
        case Kind::Pistol:
            return "Enemy Pistol";
        case Kind::Rifle:
            return "Enemy Rifle";
        case Kind::Knife:
            return "Enemy Knife";
        case Kind::SwordAndShield:
            return "Enemy Sword Shield";
        case Kind::Tutorial:
            break;
    }
    return "Enemy";
}

bool WriteEnemy(const std::filesystem::path& out, Kind kind) {
    const bool melee = kind == Kind::Knife || kind == Kind::SwordAndShield;
    PrefabWriter w;
    const int root = w.Add(EnemyName(kind), 0);
    w.SetTag(root, "Enemy");
    w.SetLayer(root, kEnemyLayer);
    Json& body = w.Component(root, "Rigidbody");
    body["m_Mass"] = 2;
    body["m_Constraints"] = kFreezeRotation;
    Json& capsule = w.Component(root, "CapsuleCollider");
    capsule["m_Center"] = Vec({0, 0.9f, 0});
    capsule["m_Radius"] = 0.35f;
    capsule["m_Height"] = 1.8f;

    Rig rig = Figure(w, root, kEnemyColours);
    Json& animator = w.Component(rig.model, "Animator");
    animator["m_Parameters"] =
        Json::array({Parameter("Shoot", kBool), Parameter("Run", kBool),
                     Parameter("Stab", kTrigger), Parameter("KnockBack", kTrigger)});
    Json channels = Json::array();
    // Aiming raises the gun arm level with the shoulder; a rifle brings the
    // other hand up to the barrel.
    channels.push_back(Channel("Shoot", kBool, "Hips/ArmR", {-90, 0, 0}, 10));
    if (kind == Kind::Rifle)
        channels.push_back(Channel("Shoot", kBool, "Hips/ArmL", {-80, 0, -35}, 10));
    // A stab thrusts the weapon arm forward and leans in.
    Json stab = Channel("Stab", kTrigger, "Hips/ArmR", {-100, 0, 0}, 30);
    stab["Hold"] = 0.18f;
    channels.push_back(stab);
    Json lunge = Channel("Stab", kTrigger, "Hips", {15, 0, 0}, 30);
    lunge["Hold"] = 0.18f;
    channels.push_back(lunge);
    Json knock = Channel("KnockBack", kTrigger, "Hips", {-25, 0, 0}, 18);
    knock["Hold"] = 0.3f;
    channels.push_back(knock);
    if (kind == Kind::SwordAndShield)
        channels.push_back(Channel("Run", kBool, "Hips/ArmL", {-70, 0, 0}, 8));  // shield up
    RunChannels(channels, "Run");
    Json& driver = w.Component(rig.model, "PoseDriver");
    driver["m_Channels"] = channels;

    // Weapon racks: the right hand shows every model of its class, the
    // settings pick one; the left hand carries the shield.
    const int rackR = rig.handR;
    std::vector<int> right;
    if (melee) {
        right = {Blade(w, rackR, false), Blade(w, rackR, true)};
    } else {
        right = {Gun(w, rackR, false), Gun(w, rackR, true)};
    }
    w.Component(rackR, "Weapons")["m_Weapons"] = right;
    const int rackL = rig.handL;
    w.Component(rackL, "Weapons")["m_Weapons"] = Json::array({Shield(w, rackL)});

    // The right rack's rest and attack poses (their local rotations).
    const int poses = w.Add("Poses", root);
    const int idle = w.Add("IdlePose", poses, {{0, 0, 0}, {melee ? -20.0f : 25.0f, 0, 0}});
    const int attack = w.Add("AttackPose", poses);

    const int breakable =
        w.Place("Body", root, "prefabs/fragments/enemy_body.json", {{0, 1.2f, 0}});

    // The charge dial: a world-space canvas with a radially filled disc and
    // a needle turning from down (empty) to up (full). 100 units = 0.4 m.
    const int canvas = w.Add("Canvas", root, {{0, 2.25f, 0}, {0, 0, 0}, {0.004f, 0.004f, 0.004f}});
    w.Component(canvas, "RectTransform")["m_SizeDelta"] = Json::array({100, 100});
    w.Component(canvas, "Canvas")["m_RenderMode"] = 1;
    const int back = w.Add("Back", canvas);
    w.Component(back, "RectTransform")["m_SizeDelta"] = Json::array({100, 100});
    Json& backImage = w.Component(back, "Image");
    backImage["m_Color"] = Json::array({0.25f, 0.05f, 0.06f, 0.85f});
    backImage["m_RaycastTarget"] = false;
    const int fill = w.Add("Fill", canvas);
    w.Component(fill, "RectTransform")["m_SizeDelta"] = Json::array({88, 88});
    Json& fillImage = w.Component(fill, "Image");
    fillImage["m_Color"] = Json::array({1.0f, 0.85f, 0.15f, 1});
    fillImage["m_RaycastTarget"] = false;
    fillImage["m_Type"] = 2;        // filled
    fillImage["m_FillMethod"] = 2;  // radial
    fillImage["m_FillAmount"] = 0;
    const int rotator = w.Add("Rotator", canvas);
    w.Component(rotator, "RectTransform")["m_SizeDelta"] = Json::array({0, 0});
    const int needle = w.Add("Needle", rotator);
    Json& needleRect = w.Component(needle, "RectTransform");
    needleRect["m_SizeDelta"] = Json::array({8, 48});
    needleRect["m_Pivot"] = Json::array({0.5f, 0});
    Json& needleImage = w.Component(needle, "Image");
    needleImage["m_Color"] = Json::array({1, 1, 1, 1});
    needleImage["m_RaycastTarget"] = false;
    Json& indicator = w.Component(canvas, "CharacterCanvas");
    indicator["m_FillableImage"] = fill;
    indicator["m_Rotator"] = rotator;

    Json& enemy = w.Component(root, melee ? "Enemy_Melee" : "Enemy_Ranged");
    enemy["EnemyType"] = int(kind);
    enemy["m_Breakable"] = breakable;
    enemy["WeaponRight"] = rackR;
    enemy["WeaponLeft"] = rackL;
    enemy["m_Animator"] = rig.model;
    enemy["m_Collider"] = root;
    enemy["m_Rigidbody"] = root;
    enemy["m_CharacterCanvas"] = canvas;
    enemy["m_WeaponAttackRotation"] = attack;
    enemy["m_WeaponIdleRotation"] = idle;
    return w.Write(out);
}

// --- Props ----------------------------------------------------------------

// A crate the hero smashes: eight chunks of a 1 m box, centred on its origin.
bool WriteBox(const std::filesystem::path& out) {
    PrefabWriter w;
    const int root = w.Add("Box", 0);
    w.SetTag(root, "Box");
    w.Component(root, "BoxCollider");
    const int look = w.Add("Intact", root);
    w.Mesh("Crate", look, "box", "materials/wood.json", {});
    // Dark boards round the middle, standing proud of the faces.
    w.Mesh("Band", look, "box", "materials/wood_dark.json",
           {{0, 0, 0}, {0, 0, 0}, {1.03f, 0.16f, 1.03f}});
    w.Mesh("Band", look, "box", "materials/wood_dark.json",
           {{0, 0, 0}, {0, 0, 0}, {0.16f, 1.03f, 1.03f}});
    Jitter j(12);
    std::vector<int> pieces;
    int n = 0;
    for (float x : {-0.25f, 0.25f})
        for (float y : {-0.25f, 0.25f})
            for (float z : {-0.25f, 0.25f}) {
                // Drawn one at a time, so the files are the same whatever
                // order a compiler evaluates arguments in.
                const float dx = j.Next(0.04f), dy = j.Next(0.04f);
                const float sx = j.Next(0.05f), sz = j.Next(0.05f);
                const float rx = j.Next(8), ry = j.Next(20), rz = j.Next(8);
                const char* wood = n % 3 ? "materials/wood.json" : "materials/wood_dark.json";
                pieces.push_back(Fragment(w, root, n, wood, {x + dx, y + dy, z},
                                          {0.48f + sx, 0.46f, 0.48f + sz}, {rx, ry, rz}));
                ++n;
            }
    Json& b = MakeBreakable(w, root, pieces, 4);
    b["m_DisableColliderOnExplode"] = true;
    b["m_Collider"] = root;
    b["m_DisableOnExplode"] = Json::array({look});
    return w.Write(out);
}

// A white gradient whose alpha runs through (time, alpha) keys.
Json Fade(std::initializer_list<std::pair<float, float>> keys) {
    Json out = Json::array();
    for (auto [time, alpha] : keys)
        out.push_back({{"time", time}, {"color", Json::array({1, 1, 1, alpha})}});
    return {{"keys", out}};
}

// A curve through (time, value) keys.
Json Curve(std::initializer_list<std::pair<float, float>> keys) {
    Json out = Json::array();
    for (auto [time, value] : keys)
        out.push_back({{"time", time}, {"value", value}});
    return {{"keys", out}};
}

// A bomb barrel: a trigger volume the hero or a bullet sets off, up to the
// hero's gun height so a shot at the barrel cannot pass over it. Its
// collider goes with the blast, so one bomb blasts once.
bool WriteBomb(const std::filesystem::path& out) {
    PrefabWriter w;
    const int root = w.Add("Bomb", 0);
    w.SetTag(root, "Barrel");
    Json& trigger = w.Component(root, "CapsuleCollider");
    trigger["m_IsTrigger"] = true;
    trigger["m_Center"] = Vec({0, 1.0f, 0});
    trigger["m_Radius"] = 0.5f;
    trigger["m_Height"] = 2.0f;
    const int look = w.Add("Intact", root);
    w.Mesh("Barrel", look, "cylinder", "materials/bomb.json",
           {{0, 0.55f, 0}, {0, 0, 0}, {0.8f, 0.55f, 0.8f}});
    for (float y : {0.3f, 0.8f})
        w.Mesh("Band", look, "cylinder", "materials/bomb_band.json",
               {{0, y, 0}, {0, 0, 0}, {0.83f, 0.06f, 0.83f}});
    w.Mesh("Fuse", look, "cylinder", "materials/bomb_band.json",
           {{0, 1.2f, 0}, {0, 0, 12}, {0.06f, 0.12f, 0.06f}});
    // Staves thrown from the barrel's middle.
    std::vector<int> pieces;
    const int staves = 8;
    for (int i = 0; i < staves; ++i) {
        const float a = float(i) / staves * 6.2831853f;
        const float deg = a * 57.29578f;
        pieces.push_back(Fragment(
            w, root, i, i % 2 ? "materials/bomb.json" : "materials/bomb_band.json",
            {0.32f * std::sin(a), 0.55f, 0.32f * std::cos(a)}, {0.3f, 1.0f, 0.06f}, {0, deg, 0}));
    }
    Json& b = MakeBreakable(w, root, pieces, 9);
    b["m_DisableColliderOnExplode"] = true;
    b["m_Collider"] = root;
    b["m_DisableOnExplode"] = Json::array({look});
    // The blast: a burst of fire and a slower cloud of smoke, not looping.
    // The bomb puts the blast at its own foot, so both sit up from there,
    // clear of the floor (a puff half under it shows a straight cut edge),
    // and fade out instead of ending as dark blobs.
    const int blast = w.Add("Blast", root, {{0, 0.6f, 0}});
    const int fire = w.Add("Fire", blast, {{0, 0.2f, 0}});
    Json& fx = w.Component(fire, "ParticleSystem");
    fx["playOnAwake"] = false;
    fx["looping"] = false;
    fx["duration"] = 0.6f;
    fx["rateOverTime"] = 0;
    fx["bursts"] = Json::array({{{"time", 0}, {"count", 60}}});
    fx["startLifetime"] = Json::array({0.35f, 0.7f});
    fx["startSpeed"] = Json::array({6, 12});
    fx["startSize"] = Json::array({0.5f, 1.1f});
    fx["startColor"] = Json::array({1, 0.62f, 0.12f, 1});
    fx["shape"] = 0;
    fx["shapeRadius"] = 0.5f;
    fx["simulationSpace"] = 1;
    fx["blend"] = 1;
    fx["colorOverLifetime"] = Fade({{0, 1}, {0.6f, 0.8f}, {1, 0}});
    fx["sizeOverLifetime"] = Curve({{0, 0.6f}, {1, 1.2f}});
    const int smoke = w.Add("Smoke", blast, {{0, 0.9f, 0}});
    Json& cloud = w.Component(smoke, "ParticleSystem");
    cloud["playOnAwake"] = false;
    cloud["looping"] = false;
    cloud["duration"] = 1.2f;
    cloud["rateOverTime"] = 0;
    cloud["bursts"] = Json::array({{{"time", 0.05f}, {"count", 25}}});
    cloud["startLifetime"] = Json::array({0.9f, 1.5f});
    cloud["startSpeed"] = Json::array({1.5f, 3.5f});
    cloud["startSize"] = Json::array({1.0f, 1.8f});
    cloud["startColor"] = Json::array({0.62f, 0.6f, 0.58f, 0.55f});
    cloud["gravityModifier"] = -0.1f;
    cloud["shape"] = 0;
    cloud["shapeRadius"] = 0.5f;
    cloud["simulationSpace"] = 1;
    cloud["colorOverLifetime"] = Fade({{0, 0}, {0.15f, 1}, {0.6f, 0.6f}, {1, 0}});
    cloud["sizeOverLifetime"] = Curve({{0, 0.5f}, {1, 1.6f}});
    Json& bomb = w.Component(root, "Bomb");
    bomb["m_BombParticles"] = Json::array({fire, smoke});
    bomb["m_Breakable"] = root;
    bomb["m_KnockBackRadius"] = 8;
    bomb["m_ParticlesTransform"] = blast;
    return w.Write(out);
}

// A glass pane, 2 × 2 m, centred on its origin: a trigger, so the hero and
// bullets break it and fly on. Its shattered copy is nine shards.
bool WriteWindow(const std::filesystem::path& out) {
    PrefabWriter w;
    const int root = w.Add("Window", 0);
    Json& pane = w.Component(root, "BoxCollider");
    pane["m_IsTrigger"] = true;
    pane["m_Size"] = Vec({2, 2, 0.3f});
    w.Mesh("Glass", root, "box", "materials/glass.json", {{0, 0, 0}, {0, 0, 0}, {2, 2, 0.05f}});
    for (float x : {-1.04f, 1.04f})
        w.Mesh("Frame", root, "box", "materials/wood_dark.json",
               {{x, 0, 0}, {0, 0, 0}, {0.08f, 2.16f, 0.1f}});
    for (float y : {-1.04f, 1.04f})
        w.Mesh("Frame", root, "box", "materials/wood_dark.json",
               {{0, y, 0}, {0, 0, 0}, {2.0f, 0.08f, 0.1f}});
    const int shattered = w.Add("Shattered", root);
    w.SetActive(shattered, false);
    Jitter j(7);
    int n = 0;
    for (float y : {-0.66f, 0.0f, 0.66f})
        for (float x : {-0.66f, 0.0f, 0.66f}) {
            const float dx = j.Next(0.05f), dy = j.Next(0.05f), rz = j.Next(25);
            const float sx = j.Next(0.06f), sy = j.Next(0.06f);
            const int shard =
                w.Mesh("Shard " + std::to_string(n++), shattered, "box", "materials/glass.json",
                       {{x + dx, y + dy, 0}, {0, 0, rz}, {0.6f + sx, 0.6f + sy, 0.05f}});
            w.Component(shard, "BoxCollider");
            w.Component(shard, "Rigidbody")["m_Mass"] = 0.2f;
        }
    Json& window = w.Component(root, "BreakableWindow");
    window["m_Force"] = 250;
    window["m_DestroyedObject"] = shattered;
    return w.Write(out);
}

// A gun lying in the level for the hero to pick up: one shot.
bool WriteGunPickup(const std::filesystem::path& out) {
    PrefabWriter w;
    const int root = w.Add("Gun", 0);
    w.SetTag(root, "Gun");
    Json& trigger = w.Component(root, "SphereCollider");
    trigger["m_IsTrigger"] = true;
    trigger["m_Center"] = Vec({0, 0.5f, 0});
    trigger["m_Radius"] = 0.6f;
    const int model = w.Add("Model", root, {{0, 0.5f, 0}, {0, 45, 0}, {1.6f, 1.6f, 1.6f}});
    w.Mesh("Grip", model, "box", kMetal, {{0, -0.08f, -0.02f}, {0, 0, 0}, {0.07f, 0.16f, 0.09f}});
    w.Mesh("Barrel", model, "box", "materials/pickup.json",
           {{0, 0.02f, 0.13f}, {0, 0, 0}, {0.08f, 0.09f, 0.38f}});
    return w.Write(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the breakable templates and their fragments"};
    std::string outDir = "resources";
    app.add_option("--out", outDir, "the resources folder to write into");
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path out(outDir);
    if (!std::filesystem::is_directory(out)) {
        std::cerr << "arcblade_fragments: --out " << outDir << " is not a folder\n";
        return 2;
    }
    const std::filesystem::path prefabs = out / "prefabs";
    bool ok = WriteBody(prefabs / "fragments/enemy_body.json", kEnemyColours) &&
              WriteBody(prefabs / "fragments/hero_body.json", kHeroColours) &&
              WriteEnemy(prefabs / "enemy_pistol.json", Kind::Pistol) &&
              WriteEnemy(prefabs / "enemy_rifle.json", Kind::Rifle) &&
              WriteEnemy(prefabs / "enemy_knife.json", Kind::Knife) &&
              WriteEnemy(prefabs / "enemy_sword_shield.json", Kind::SwordAndShield) &&
              WriteBox(prefabs / "box.json") && WriteBomb(prefabs / "bomb.json") &&
              WriteWindow(prefabs / "window.json") && WriteGunPickup(prefabs / "gun.json");
    return ok ? 0 : 1;
}
