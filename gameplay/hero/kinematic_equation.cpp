#include "gameplay/hero/kinematic_equation.h"

#include <cmath>

#include "platform/physics/physics.h"

using engine::Vector3;

KinematicEquation::LaunchData KinematicEquation::CalculateLaunchData(
    const Vector3& i_StartPosition, const Vector3& i_TargetPosition, float i_Hight,
    int i_Resolution) {
    LaunchData data;
    CalculateLaunchData(i_StartPosition, i_TargetPosition, i_Hight, i_Resolution, data);
    return data;
}

void KinematicEquation::CalculateLaunchData(const Vector3& i_StartPosition,
                                            const Vector3& i_TargetPosition, float i_Hight,
                                            int i_Resolution, LaunchData& out) {
    const Vector3 up = engine::math::kUp;
    // Read at every use: a level may change gravity.
    const float g = engine::Physics::Gravity().y;
    const float h = i_Hight;
    const float dy = i_TargetPosition.y - i_StartPosition.y;

    // Rise to the apex, then fall from it to the target's height. A target
    // above the apex (or a negative height) takes the root of a negative
    // number: the whole solution is then not a number, and stays so.
    const float timeUp = std::sqrt(-2.0f * h / g);
    const float timeDown = std::sqrt(2.0f * (dy - h) / g);
    const float time = timeUp + timeDown;
    const float upSpeed = std::sqrt(-2.0f * g * h);
    const float gravitySign = g >= 0 ? 1.0f : -1.0f;

    const Vector3 flat(i_TargetPosition.x - i_StartPosition.x, 0,
                       i_TargetPosition.z - i_StartPosition.z);
    const Vector3 velocity = flat / time - up * upSpeed * gravitySign;

    out.InitialVelocity = velocity;
    out.TimeToTarget = time;
    out.TargetPosition = i_TargetPosition;
    out.Path.clear();
    for (int i = 1; i <= i_Resolution; ++i) {
        const float t = float(i) / float(i_Resolution) * time;
        out.Path.push_back(i_StartPosition + velocity * t + 0.5f * (up * g) * t * t);
    }
}
