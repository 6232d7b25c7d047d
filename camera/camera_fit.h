#pragma once
// FitCamera: where a camera of fixed orientation must stand so that a set of
// points all fall inside a safe rectangle of its screen, as close to them as
// that allows (and never closer than a given limit).
//
// The camera keeps its rotation; only its position moves, sideways, up and
// along its view. Each screen edge is a plane through the camera, so every
// point bounds how far forward the camera may go for a given sideways (or
// upward) shift; the tightest bound over all points on the two opposite
// edges fixes both the shift and the depth. Horizontal and vertical are
// solved apart, the tighter depth wins, and the looser axis is centred
// within the room it has left.

#include <span>

#include "platform/math/math.h"

namespace camerafit {

struct View {
    engine::Quaternion rotation;  // the camera's world rotation
    float tanHalfVertical = 0;    // tan(vertical field of view / 2)
    float aspect = 1;             // width / height
    // The safe rectangle in normalised screen coordinates, -1..1 each way.
    float left = -1, right = 1, bottom = -1, top = 1;
};

// The camera position for `points`, no further along its view than the
// plane through `nearest` square to the view (the closest framing allowed).
// False when the view is unusable (an empty safe rectangle, no points).
bool FitCamera(const View& view, std::span<const engine::Vector3> points,
               const engine::Vector3& nearest, engine::Vector3& out);

}  // namespace camerafit
