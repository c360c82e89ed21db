#pragma once
#include "engine/math/Vector3.h"

#include <cmath>

namespace pathfinding {

// A node position in whole millimetres, so that positions compare exactly and do not drift.
struct Int3 {
    static constexpr float Precision = 1000.0f;
    static constexpr float PrecisionFactor = 0.001f;

    int x = 0;
    int y = 0;
    int z = 0;

    static Int3 FromVector3(engine::Vector3 v) {
        return {static_cast<int>(std::lround(v.x * Precision)),
                static_cast<int>(std::lround(v.y * Precision)),
                static_cast<int>(std::lround(v.z * Precision))};
    }
    // World units: each component × 0.001.
    engine::Vector3 ToVector3() const {
        return {x * PrecisionFactor, y * PrecisionFactor, z * PrecisionFactor};
    }
    friend bool operator==(const Int3&, const Int3&) = default;
};

} // namespace pathfinding
