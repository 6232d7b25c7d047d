#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/authored_values.h"

namespace engine {

void Image::OnCreate() {
    Graphic::OnCreate();
    CheckAuthored(*this, "m_Type", m_Type, 0, 2, ImageType::Simple,
                  "0 (Simple), 1 (Sliced) or 2 (Filled)");
    CheckAuthored(*this, "m_FillMethod", m_FillMethod, 0, 2, FillMethod::Radial360,
                  "0 (Horizontal), 1 (Vertical) or 2 (Radial360)");
    CheckAuthored(*this, "m_FillOrigin", m_FillOrigin, 0, 3, 0,
                  "0 to 3 (left or bottom, right or top, top, left)");
    if (!std::isfinite(m_FillAmount)) m_FillAmount = 1;
    m_FillAmount = math::Clamp01(m_FillAmount);
}

void Image::SetSprite(const AssetRef<Sprite>& sprite) {
    m_Sprite = sprite;
    SetDirty();
}

void Image::SetType(ImageType type) {
    m_Type = type;
    SetDirty();
}

void Image::SetFillMethod(FillMethod method) {
    m_FillMethod = method;
    SetDirty();
}

void Image::SetFillOrigin(int origin) {
    m_FillOrigin = origin;
    SetDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    m_FillClockwise = clockwise;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::isfinite(amount) ? math::Clamp01(amount) : 0.0f;
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetDirty();
}

void Image::SetPreserveAspect(bool on) {
    m_PreserveAspect = on;
    SetDirty();
}

TextureId Image::Texture() const {
    Sprite* s = m_Sprite.Get();
    return s ? s->Texture() : TextureId{};
}

void Image::Build(const UiRect& rectIn, float, UiMesh& out) {
    UiRect rect = rectIn;
    const uint32_t color = PackedColor();
    Sprite* sprite = m_Sprite.Get();
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (sprite) sprite->UvRect(uv0, uv1);

    if (m_PreserveAspect && sprite && m_Type != ImageType::Sliced) {
        // Fit the sprite inside the rectangle, keeping the pivot's place.
        const Vector2 s = sprite->Size();
        const Vector2 size = rect.Size();
        if (s.x > 0 && s.y > 0 && size.x > 0 && size.y > 0) {
            const float k = std::min(size.x / s.x, size.y / s.y);
            const Vector2 fitted = s * k;
            const Vector2 pivot = -rect.min / size;  // where the origin sits, 0..1
            rect.min = -pivot * fitted;
            rect.max = rect.min + fitted;
        }
    }

    if (m_Type == ImageType::Sliced && sprite && sprite->HasBorder()) {
        BuildSliced(rect, *sprite, color, out);
    } else if (m_Type == ImageType::Filled) {
        BuildFilled(rect, uv0, uv1, color, out);
    } else {
        out.Quad(rect.min, rect.max, uv0, uv1, color);
    }
}

// Nine quads: the corners keep their size (a sprite pixel is an interface
// unit at 100 pixels per unit), the edges stretch one way, the middle both.
// A rectangle smaller than its borders shrinks them in proportion.
void Image::BuildSliced(const UiRect& rect, const Sprite& sprite, uint32_t color, UiMesh& out) {
    Vector2 uv0, uv1;
    sprite.UvRect(uv0, uv1);
    const Vector2 spriteSize = sprite.Size();
    const Vector4 b = sprite.Border();  // left, bottom, right, top in pixels
    const float unit = sprite.PixelsPerUnit() > 0 ? 100.0f / sprite.PixelsPerUnit() : 1.0f;
    float l = b.x * unit, r = b.z * unit, bo = b.y * unit, t = b.w * unit;
    const Vector2 size = rect.Size();
    if (l + r > size.x && l + r > 0) {
        const float k = size.x / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > size.y && bo + t > 0) {
        const float k = size.y / (bo + t);
        bo *= k, t *= k;
    }
    const float xs[4] = {rect.min.x, rect.min.x + l, rect.max.x - r, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + bo, rect.max.y - t, rect.max.y};
    const Vector2 duv = uv1 - uv0;
    const float sx = spriteSize.x > 0 ? duv.x / spriteSize.x : 0;
    const float sy = spriteSize.y > 0 ? duv.y / spriteSize.y : 0;
    const float us[4] = {uv0.x, uv0.x + b.x * sx, uv1.x - b.z * sx, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b.y * sy, uv1.y - b.w * sy, uv1.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            out.Quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                     color);
        }
}

void Image::BuildFilled(const UiRect& rect, const Vector2& uv0, const Vector2& uv1, uint32_t color,
                        UiMesh& out) {
    const float f = m_FillAmount;
    if (f <= 0) return;
    const Vector2 size = rect.Size();
    auto uvAt = [&](const Vector2& p) {
        const Vector2 k = {size.x != 0 ? (p.x - rect.min.x) / size.x : 0,
                           size.y != 0 ? (p.y - rect.min.y) / size.y : 0};
        return uv0 + (uv1 - uv0) * k;
    };
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        Vector2 p0 = rect.min, p1 = rect.max;
        const int axis = m_FillMethod == FillMethod::Horizontal ? 0 : 1;
        if (m_FillOrigin == 1)
            p0[axis] = rect.max[axis] - size[axis] * f;
        else
            p1[axis] = rect.min[axis] + size[axis] * f;
        out.Quad(p0, p1, uvAt(p0), uvAt(p1), color);
        return;
    }

    // Radial: a fan from the centre over the rectangle's outline, from the
    // origin's side, sweeping fill x 360 degrees. Angles are measured
    // anticlockwise from +x; the outline point for an angle is where the ray
    // from the centre leaves the rectangle.
    const Vector2 c = rect.Center();
    const Vector2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(m_FillOrigin, 0, 3)];
    const float sweep = (m_FillClockwise ? -360.0f : 360.0f) * f;
    auto outline = [&](float degrees) {
        const float a = degrees * math::kDeg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    const uint32_t centre = out.Vertex(c, uvAt(c), color);
    uint32_t prev = out.Vertex(outline(start), uvAt(outline(start)), color);
    // Step through every corner the sweep passes so edges stay straight.
    const float cornerAngle = std::atan2(half.y, half.x) * math::kRad2Deg;
    const float corners[4] = {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float total = std::fabs(sweep);
    // Offsets along the sweep where a corner lies, in order.
    float stops[5];
    int count = 0;
    for (float corner : corners) {
        float off = (corner - start) * dir;
        off = std::fmod(off + 720.0f, 360.0f);
        if (off > 1e-4f && off < total) stops[count++] = off;
    }
    // At most four: an insertion sort (std::sort here trips a false
    // array-bounds warning of g++ 12 at -O3).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && stops[j - 1] > stops[j]; --j)
            std::swap(stops[j - 1], stops[j]);
    stops[count++] = total;
    for (int i = 0; i < count; ++i) {
        const Vector2 p = outline(start + dir * stops[i]);
        const uint32_t v = out.Vertex(p, uvAt(p), color);
        // Anticlockwise winding either way, like every other quad.
        if (dir > 0)
            out.Triangle(centre, prev, v);
        else
            out.Triangle(centre, v, prev);
        prev = v;
    }
}

}  // namespace engine
