#pragma once
// Shapes as signed distance fields in pixels (negative inside), and a canvas
// that paints them anti-aliased: a pixel is covered by how far its centre is
// inside the edge, so every outline is smooth at any size without
// supersampling.
//
// The canvas has its origin at the bottom-left, y up, like sprite rectangles;
// the PNG is written top row first.

#include <functional>
#include <string>
#include <vector>

namespace shapes {

struct V {
    float x = 0, y = 0;
};
inline V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
inline V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
inline V operator*(V a, float s) {
    return {a.x * s, a.y * s};
}
float Length(V v);
float Dot(V a, V b);

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

using Field = std::function<float(V)>;

Field Circle(V centre, float radius);
// A box of half size `half` with corners rounded by `radius`.
Field RoundBox(V centre, V half, float radius);
// A thick line with round ends.
Field Capsule(V a, V b, float radius);
// A closed polygon (any winding, convex or not).
Field Polygon(std::vector<V> points);
// An arc of a circle, `width` thick with round ends, from angle a0 to a1
// (degrees, counter-clockwise from +x).
Field Arc(V centre, float radius, float a0, float a1, float width);
// An ellipse (a circle scaled; close enough near the edge for painting).
Field Ellipse(V centre, V radii, float angleDegrees = 0);

Field Union(Field a, Field b);
Field Subtract(Field a, Field b);
Field Grow(Field a, float by);            // negative shrinks
Field Outline(Field a, float halfWidth);  // a band along the edge

class Canvas {
  public:
    Canvas(int width, int height);
    // Paints a shape in one colour, or in a colour that varies over it.
    void Fill(const Field& shape, Rgba colour);
    void Fill(const Field& shape, const std::function<Rgba(V)>& colour);
    // Cuts a shape out of what is painted (for gaps around slashes).
    void Erase(const Field& shape);
    // Writes a PNG with straight alpha. Fully transparent pixels take `bleed`
    // as their colour, so filtering at the edges never darkens a tint.
    bool WritePng(const std::string& file, Rgba bleed = {1, 1, 1, 0}) const;
    int Width() const { return m_W; }
    int Height() const { return m_H; }

  private:
    int m_W, m_H;
    std::vector<Rgba> m_Px;  // premultiplied, bottom row first
};

}  // namespace shapes
