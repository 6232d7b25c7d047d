#pragma once
// Copies of a vector with one coordinate replaced.

#include "platform/math/math.h"

class TransformExtensions {
  public:
    static engine::Vector3 SetPositionX(engine::Vector3 v, float newX) {
        v.x = newX;
        return v;
    }
    static engine::Vector3 SetPositionY(engine::Vector3 v, float newY) {
        v.y = newY;
        return v;
    }
};
