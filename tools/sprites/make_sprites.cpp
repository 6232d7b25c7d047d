// make_sprites: draws the interface and HUD sprites into
// <resources>/sprites/ as PNG files, each with its Sprite asset beside it.
//
//   make_sprites resources
//
// Tintable pieces (panel, button, icons, joystick, dot, white) are white so
// the interface colours them; the coin, the enemy icons and the hand carry
// their own colours. Everything is drawn at 2x to 4x the size it shows at on
// a phone, so it stays crisp when scaled down.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sprites/shapes.h"

using namespace shapes;

namespace {

const Rgba kWhite{1, 1, 1, 1};

struct Border {
    int l = 0, b = 0, r = 0, t = 0;
};

std::filesystem::path g_Out;
int g_Failures = 0;

void Save(const std::string& name, const Canvas& c, Border border = {}, Rgba bleed = {1, 1, 1, 0},
          float pixelsPerUnit = 0) {
    std::filesystem::path png = g_Out / (name + ".png");
    nlohmann::ordered_json j;
    j["type"] = "Sprite";
    j["texture"] = "sprites/" + name + ".png";
    if (border.l || border.b || border.r || border.t)
        j["border"] = {border.l, border.b, border.r, border.t};
    if (pixelsPerUnit > 0) j["pixelsPerUnit"] = pixelsPerUnit;
    std::ofstream json(g_Out / (name + ".json"), std::ios::trunc);
    json << j.dump(2) << "\n";
    if (!c.WritePng(png.string(), bleed) || !json) {
        std::fprintf(stderr, "make_sprites: cannot write %s\n", png.string().c_str());
        ++g_Failures;
    }
}

// Menu panel: a white rounded rectangle, stretched by its nine-slice border.
void Panel() {
    Canvas c(128, 128);
    c.Fill(RoundBox({64, 64}, {63, 63}, 40), kWhite);
    Save("panel", c, {48, 48, 48, 48});
}

// Button: a rounded face on a darker lip below it, so it reads as raised
// whatever colour it is tinted.
void Button() {
    Canvas c(128, 128);
    c.Fill(RoundBox({64, 58}, {63, 57}, 36), Rgba{0.72f, 0.72f, 0.72f, 1});
    c.Fill(RoundBox({64, 69}, {63, 58}, 36), kWhite);
    Save("button", c, {44, 52, 44, 44});
}

Field Star(V c, float outer, float inner) {
    std::vector<V> p;
    for (int i = 0; i < 10; ++i) {
        float a = (90 + 36 * i) * 3.14159265f / 180;
        float r = i % 2 ? inner : outer;
        p.push_back(c + V{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(p);
}

// Coin: gold with a darker rim, a raised inner disc with a star, and a
// highlight from the top left.
void Coin() {
    Canvas c(128, 128);
    V m{64, 64};
    Rgba rim{0.80f, 0.50f, 0.06f, 1}, gold{1.0f, 0.78f, 0.16f, 1}, deep{0.93f, 0.62f, 0.10f, 1};
    c.Fill(Circle(m, 61), rim);
    c.Fill(Circle(m, 54), [&](V p) {
        float t = std::clamp((p.y - 10) / 108, 0.0f, 1.0f);  // lighter towards the top
        return Rgba{gold.r, gold.g * (0.9f + 0.1f * t), gold.b, 1};
    });
    c.Fill(Outline(Circle(m, 43), 2.5f), deep);
    c.Fill(Star({64, 62}, 29, 12.5f), deep);
    c.Fill(Star({63, 64}, 27, 11.5f), Rgba{1.0f, 0.90f, 0.45f, 1});
    c.Fill(Arc(m, 47, 105, 165, 4), Rgba{1, 1, 1, 0.55f});
    Save("coin", c, {}, rim);
}

// Enemy icon: a round head with a dark outline. Alive: red, angry eyes and
// brows. Dead: grey, crossed-out eyes and a flat mouth.
void Enemy(bool alive) {
    Canvas c(128, 128);
    V m{64, 62};
    Rgba outline = alive ? Rgba{0.32f, 0.05f, 0.06f, 1} : Rgba{0.22f, 0.22f, 0.24f, 1};
    Rgba skin = alive ? Rgba{0.90f, 0.22f, 0.20f, 1} : Rgba{0.58f, 0.58f, 0.62f, 1};
    c.Fill(Circle(m, 58), outline);
    c.Fill(Circle(m, 51), [&](V p) {
        float t = std::clamp((p.y - 10) / 100, 0.0f, 1.0f);
        float k = 0.88f + 0.12f * t;
        return Rgba{skin.r * k, skin.g * k, skin.b * k, 1};
    });
    if (alive) {
        for (int s : {-1, 1}) {
            V eye{64 + s * 20.0f, 66};
            c.Fill(Ellipse(eye, {12, 14}), kWhite);
            c.Fill(Circle(eye + V{-s * 2.0f, -3}, 6.5f), outline);
            c.Fill(Capsule({64 + s * 8.0f, 84}, {64 + s * 33.0f, 92}, 4.5f), outline);
        }
        c.Fill(Capsule({50, 36}, {78, 36}, 4), outline);
        c.Fill(Capsule({50, 36}, {44, 31}, 4), outline);
        c.Fill(Capsule({78, 36}, {84, 31}, 4), outline);
    } else {
        for (int s : {-1, 1}) {
            V eye{64 + s * 20.0f, 68};
            c.Fill(Capsule(eye + V{-9, -9}, eye + V{9, 9}, 4.5f), outline);
            c.Fill(Capsule(eye + V{-9, 9}, eye + V{9, -9}, 4.5f), outline);
        }
        c.Fill(Capsule({48, 38}, {80, 38}, 4), outline);
    }
    Save(alive ? "enemy_alive" : "enemy_dead", c, {}, outline);
}

// A slash across an icon, with a gap cut around it so it reads over the
// shape beneath.
void Slash(Canvas& c) {
    Field slash = Capsule({22, 104}, {106, 20}, 6);
    c.Erase(Grow(slash, 6));
    c.Fill(slash, kWhite);
}

Field Speaker() {
    Field body = RoundBox({30, 64}, {12, 16}, 3);
    Field cone = Polygon({{34, 48}, {58, 26}, {62, 26}, {62, 102}, {58, 102}, {34, 80}});
    return Union(body, cone);
}

void Sound(bool on) {
    Canvas c(128, 128);
    c.Fill(Speaker(), kWhite);
    if (on) {
        c.Fill(Arc({62, 64}, 20, -50, 50, 5), kWhite);
        c.Fill(Arc({62, 64}, 38, -50, 50, 5), kWhite);
    } else {
        c.Fill(Capsule({80, 48}, {110, 80}, 5.5f), kWhite);
        c.Fill(Capsule({80, 80}, {110, 48}, 5.5f), kWhite);
    }
    Save(on ? "sound_on" : "sound_off", c);
}

void Music(bool on) {
    Canvas c(128, 128);
    c.Fill(Ellipse({38, 34}, {15, 11}, 25), kWhite);
    c.Fill(Ellipse({92, 44}, {15, 11}, 25), kWhite);
    c.Fill(RoundBox({49, 68}, {4, 34}, 2), kWhite);
    c.Fill(RoundBox({103, 78}, {4, 34}, 2), kWhite);
    c.Fill(Polygon({{45, 102}, {107, 112}, {107, 94}, {45, 84}}), kWhite);
    if (!on) Slash(c);
    Save(on ? "music_on" : "music_off", c);
}

void Vibration(bool on) {
    Canvas c(128, 128);
    Field phone = RoundBox({64, 64}, {22, 40}, 8);
    c.Fill(Outline(Grow(phone, -3), 3.5f), kWhite);
    c.Fill(RoundBox({64, 34}, {7, 2.5f}, 2.5f), kWhite);
    for (int s : {-1, 1}) {
        // Buzz lines beside the phone.
        float x = 64 + s * 34.0f;
        c.Fill(Capsule({x, 84}, {x + s * 7.0f, 74}, 3.5f), kWhite);
        c.Fill(Capsule({x + s * 7.0f, 74}, {x, 64}, 3.5f), kWhite);
        c.Fill(Capsule({x, 64}, {x + s * 7.0f, 54}, 3.5f), kWhite);
        c.Fill(Capsule({x + s * 7.0f, 54}, {x, 44}, 3.5f), kWhite);
    }
    if (!on) Slash(c);
    Save(on ? "vibration_on" : "vibration_off", c);
}

// Hand cursor: a pointing hand, white with a dark outline so it reads over
// any background. Its fingertip is near the top centre.
void Hand() {
    Canvas c(128, 128);
    Field finger = Capsule({54, 104}, {54, 60}, 10);
    Field palm = RoundBox({66, 40}, {28, 26}, 14);
    Field knuckles = Union(Capsule({66, 62}, {66, 52}, 9.5f),
                           Union(Capsule({82, 58}, {82, 48}, 9), Capsule({94, 50}, {94, 40}, 8)));
    Field thumb = Capsule({40, 44}, {26, 62}, 9);
    Field hand = Union(Union(finger, palm), Union(knuckles, thumb));
    Rgba ink{0.16f, 0.17f, 0.20f, 1};
    c.Fill(Grow(hand, 5), ink);
    c.Fill(hand, kWhite);
    // Creases between the folded fingers.
    c.Fill(Capsule({74, 60}, {74, 50}, 1.5f), ink);
    c.Fill(Capsule({88, 54}, {88, 44}, 1.5f), ink);
    Save("hand", c, {}, ink);
}

// Switch track: a pill with its state's colour baked in (the switch swaps
// sprites, not tints); the knob that slides on it is the joystick knob.
void Switch(bool on) {
    Canvas c(192, 96);
    Rgba face = on ? Rgba{0.30f, 0.80f, 0.42f, 1} : Rgba{0.56f, 0.59f, 0.66f, 1};
    Rgba lip = on ? Rgba{0.20f, 0.58f, 0.30f, 1} : Rgba{0.40f, 0.43f, 0.50f, 1};
    c.Fill(RoundBox({96, 46}, {95, 45}, 45), lip);
    c.Fill(RoundBox({96, 50}, {95, 45}, 45), face);
    Save(on ? "switch_on" : "switch_off", c);
}

void Joystick() {
    Canvas ring(256, 256);
    ring.Fill(Circle({128, 128}, 122), Rgba{1, 1, 1, 0.14f});
    ring.Fill(Outline(Circle({128, 128}, 119), 4.5f), Rgba{1, 1, 1, 0.9f});
    Save("joystick_ring", ring);
    Canvas knob(128, 128);
    knob.Fill(Circle({64, 64}, 60), Rgba{0.82f, 0.82f, 0.82f, 1});
    knob.Fill(Circle({64, 66}, 55), kWhite);
    Save("joystick_knob", knob);
}

// A soft round dot for particles and the aiming dots: full in the middle,
// fading smoothly to nothing at the edge.
void Dot() {
    Canvas c(64, 64);
    c.Fill(Circle({32, 32}, 32), [](V p) {
        float r = std::min(Length(p - V{32, 32}) / 31.5f, 1.0f);
        float k = 1 - r * r;
        return Rgba{1, 1, 1, k * k};
    });
    Save("dot", c);
}

// The aiming dot and landing ring, drawn in the world a metre across at
// scale 1: a white face that takes the preview's tint inside a dark rim, so
// they read on light and dark floors alike (the tint leaves the rim dark).
void AimDot() {
    Canvas c(64, 64);
    c.Fill(Circle({32, 32}, 31), Rgba{0.08f, 0.09f, 0.12f, 0.95f});
    c.Fill(Circle({32, 32}, 22), kWhite);
    Save("aim_dot", c, {}, {1, 1, 1, 0}, 64);
}

void LandingRing() {
    Canvas c(128, 128);
    c.Fill(Outline(Circle({64, 64}, 54), 9.0f), Rgba{0.08f, 0.09f, 0.12f, 0.95f});
    c.Fill(Outline(Circle({64, 64}, 54), 4.5f), kWhite);
    c.Fill(Circle({64, 64}, 12), Rgba{0.08f, 0.09f, 0.12f, 0.95f});
    c.Fill(Circle({64, 64}, 8), kWhite);
    Save("landing_ring", c, {}, {1, 1, 1, 0}, 128);
}

// Hazard stripes for meshes: yellow and near-black bands at 45 degrees,
// tiling seamlessly both ways (the period divides the size), for belts and
// rails that scroll their texture.
void HazardStripes() {
    const int size = 64;
    const float period = 32, band = 16;
    Canvas c(size, size);
    c.Fill([](V) { return -10.0f; }, Rgba{0.13f, 0.13f, 0.15f, 1});
    c.Fill(
        [=](V p) {
            // Along the diagonal, from the nearest band's middle.
            float u = std::fmod(p.x + p.y, period) - band / 2;
            if (u >= period / 2) u -= period;
            // Measured square to the stripes.
            return (std::fabs(u) - band / 2) / std::sqrt(2.0f);
        },
        Rgba{0.96f, 0.76f, 0.16f, 1});
    Save("hazard_stripes", c);
}

void White() {
    Canvas c(8, 8);
    c.Fill([](V) { return -10.0f; }, kWhite);
    Save("white", c);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprites <resources folder>\n");
        return 2;
    }
    g_Out = std::filesystem::path(argv[1]) / "sprites";
    std::error_code ec;
    std::filesystem::create_directories(g_Out, ec);
    if (ec) {
        std::fprintf(stderr, "make_sprites: cannot make %s: %s\n", g_Out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    Panel();
    Button();
    Coin();
    Enemy(true);
    Enemy(false);
    Sound(true);
    Sound(false);
    Music(true);
    Music(false);
    Vibration(true);
    Vibration(false);
    Hand();
    Joystick();
    Switch(true);
    Switch(false);
    Dot();
    AimDot();
    LandingRing();
    HazardStripes();
    White();
    return g_Failures == 0 ? 0 : 1;
}
