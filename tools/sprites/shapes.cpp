/*
 * Builds shapes as functions from a point to a signed distance and paints them into a float pixel
 * buffer. The builders capture their parameters by value, so a Field doesn't depend on its inputs
 * staying alive, and combinators wrap other Fields. Canvas samples a Field at pixel centres and
 * turns distance into coverage. Colours stay premultiplied until WritePng divides the alpha out.
 */
#include "tools/sprites/shapes.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace shapes {

namespace {
constexpr float kPi = 3.14159265358979f;

// A one-pixel ramp centred on the edge: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
}  // namespace

float Length(V v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}

Field Circle(V c, float r) {
    return [=](V p) { return Length(p - c) - r; };
}

Field RoundBox(V c, V half, float r) {
    return [=](V p) {
        // q is measured from the box shrunk by r, so r should not exceed either half size. With
        // half {10, 6} and r 2, a point 11 right of the centre has q {3, -4} and distance 3 - 2 =
        // 1.
        V q{std::fabs(p.x - c.x) - (half.x - r), std::fabs(p.y - c.y) - (half.y - r)};
        V outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Field Capsule(V a, V b, float r) {
    return [=](V p) {
        V pa = p - a, ba = b - a;
        // h is the nearest place along the segment, clamped to its ends. a and b must differ, as
        // their squared distance divides.
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Length(pa - ba * h) - r;
    };
}

Field Polygon(std::vector<V> v) {
    return [v = std::move(v)](V p) {
        // Distances stay squared until the return, so one root is enough. Needs at least one
        // point.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            V e = v[j] - v[i], w = p - v[i];
            float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            V b = w - e * h;
            d = std::min(d, Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign when a horizontal ray from p crosses this edge; an odd number of
            // crossings means inside. Testing one end with >= and the other with < counts a shared
            // corner once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Field Arc(V c, float r, float a0, float a1, float width) {
    float r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
    V e0 = c + V{std::cos(r0), std::sin(r0)} * r;
    V e1 = c + V{std::cos(r1), std::sin(r1)} * r;
    return [=](V p) {
        V d = p - c;
        float a = std::atan2(d.y, d.x);
        // Lifts the angle into the turn that starts at a0: for an arc from 350 to 370, a direction
        // of 5 becomes 365 and lies on it.
        while (a < r0)
            a += 2 * kPi;
        if (a <= r1) return std::fabs(Length(d) - r) - width;
        // Past the ends, the distance to the nearer end point makes the round caps.
        return std::min(Length(p - e0), Length(p - e1)) - width;
    };
}

Field Ellipse(V c, V radii, float angle) {
    float t = angle * kPi / 180, cs = std::cos(t), sn = std::sin(t);
    float scale = std::min(radii.x, radii.y);
    return [=](V p) {
        V d = p - c;
        V q{(d.x * cs + d.y * sn) / radii.x, (-d.x * sn + d.y * cs) / radii.y};
        // Zero exactly on the edge, but too small along the longer axis: radii {20, 10} at 22
        // along x give 1, not 2.
        return (Length(q) - 1) * scale;
    };
}

Field Union(Field a, Field b) {
    return [=](V p) { return std::min(a(p), b(p)); };
}
Field Subtract(Field a, Field b) {
    return [=](V p) { return std::max(a(p), -b(p)); };
}
Field Grow(Field a, float by) {
    return [=](V p) { return a(p) - by; };
}
Field Outline(Field a, float w) {
    return [=](V p) { return std::fabs(a(p)) - w; };
}

Canvas::Canvas(int w, int h) : m_W(w), m_H(h), m_Px(size_t(w * h), Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(const Field& shape, Rgba colour) {
    Fill(shape, [colour](V) { return colour; });
}

void Canvas::Fill(const Field& shape, const std::function<Rgba(V)>& colour) {
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            V p{x + 0.5f, y + 0.5f};
            float cov = Coverage(shape(p));
            if (cov <= 0) continue;
            Rgba c = colour(p);
            // Source-over on premultiplied colour: opaque white at half coverage on an empty pixel
            // stores 0.5 in all four channels.
            float a = c.a * cov;
            Rgba& d = m_Px[size_t(y * m_W + x)];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}

void Canvas::Erase(const Field& shape) {
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            float keep = 1 - Coverage(shape({x + 0.5f, y + 0.5f}));
            Rgba& d = m_Px[size_t(y * m_W + x)];
            // Scaling alpha and colour together keeps the pixel premultiplied.
            d.r *= keep, d.g *= keep, d.b *= keep, d.a *= keep;
        }
}

bool Canvas::WritePng(const std::string& file, Rgba bleed) const {
    std::vector<unsigned char> out(size_t(m_W * m_H * 4));
    auto byte = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255); };
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            const Rgba& p = m_Px[size_t(y * m_W + x)];
            unsigned char* o = &out[size_t(((m_H - 1 - y) * m_W + x) * 4)];
            unsigned char a = byte(p.a);
            // Tests the rounded byte, so a nearly transparent pixel also takes the bleed colour
            // and the division below never sees a zero alpha.
            if (a == 0) {
                o[0] = byte(bleed.r), o[1] = byte(bleed.g), o[2] = byte(bleed.b), o[3] = 0;
            } else {
                o[0] = byte(p.r / p.a), o[1] = byte(p.g / p.a), o[2] = byte(p.b / p.a), o[3] = a;
            }
        }
    return stbi_write_png(file.c_str(), m_W, m_H, 4, out.data(), m_W * 4) != 0;
}

}  // namespace shapes
