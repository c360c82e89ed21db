#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {

// A 4×4 matrix, column-major like the engine's (m[column * 4 + row]). Materials carry them as
// shader properties and renderers use them for an object's place in the world.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Translation, rotation and scale, applied scale first.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    Vector3 MultiplyPoint(const Vector3& point) const; // affine: no perspective divide
    Vector3 MultiplyVector(const Vector3& vector) const;
    // The inverse of an affine matrix (rotation, scale and translation); zero when singular.
    Matrix4x4 inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

} // namespace engine
