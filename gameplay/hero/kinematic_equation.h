#pragma once
// KinematicEquation: the launch solver. Given a start, a target, an apex
// height above the start and a sample count, it finds the one initial
// velocity that carries a body under gravity alone over that apex onto the
// target, the flight time, and points along the arc for the preview.
//
// Impossible inputs are not reported: a target above the apex or a negative
// height give values that are not numbers, and callers refuse those.

#include <vector>

#include "platform/math/math.h"

class KinematicEquation {
  public:
    struct LaunchData {
        LaunchData() = default;
        LaunchData(const engine::Vector3& initialVelocity, float timeToTarget,
                   const engine::Vector3& i_TargetPosition)
            : InitialVelocity(initialVelocity),
              TimeToTarget(timeToTarget),
              TargetPosition(i_TargetPosition) {}

        // World units per second, given to the body at the start point.
        engine::Vector3 InitialVelocity{0, 0, 0};
        // Seconds of game time from the start to the target.
        float TimeToTarget = 0;
        // The arc's sample points in flight order, without the start point;
        // the last one lies on the target.
        std::vector<engine::Vector3> Path;
        // The target that was asked for, unchanged.
        engine::Vector3 TargetPosition{0, 0, 0};
    };

    // A new solution. Reads the physics gravity on every call.
    static LaunchData CalculateLaunchData(const engine::Vector3& i_StartPosition,
                                          const engine::Vector3& i_TargetPosition, float i_Hight,
                                          int i_Resolution);

    // The same solution written into `out`, reusing its point list: the hero
    // solves on every physics step while the player aims, and a fresh list
    // each time would be fifty allocations a second.
    static void CalculateLaunchData(const engine::Vector3& i_StartPosition,
                                    const engine::Vector3& i_TargetPosition, float i_Hight,
                                    int i_Resolution, LaunchData& out);
};
