/*
 * Builds, applies, inverts and multiplies the matrices that place objects. Points are columns, so
 * a * b applies b first, and the translation sits in column 3. MultiplyPoint, MultiplyVector and
 * inverse take the bottom row to be 0, 0, 0, 1 without reading it; only the product works on all
 * four rows.
 */
#include "engine/rendering/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 result;
    // A new matrix starts as the identity, so the ones on its diagonal have to be overwritten.
    result.m.fill(0.0f);
    return result;
}

// The quaternion must have unit length, or the rotation part also scales. Each scale factor
// multiplies a whole column, which applies it before the rotation. For a quarter turn about z, zz
// and wz are both 0.5, so column 0 becomes (0, 1, 0) * s.x: with s.x = 2, the point (1, 0, 0)
// lands at p + (0, 2, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
    r(1, 0) = (2.0f * (xy + wz)) * s.x;
    r(2, 0) = (2.0f * (xz - wy)) * s.x;
    r(0, 1) = (2.0f * (xy - wz)) * s.y;
    r(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
    r(2, 1) = (2.0f * (yz + wx)) * s.y;
    r(0, 2) = (2.0f * (xz + wy)) * s.z;
    r(1, 2) = (2.0f * (yz - wx)) * s.z;
    r(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
    r(0, 3) = p.x;
    r(1, 3) = p.y;
    r(2, 3) = p.z;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3),
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3),
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    // Inverse of the upper 3×3 by cofactors, then the translation moved through it.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    // The first row's cofactors give the determinant and are used again as the first column of the
    // inverse.
    const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // The limit is absolute, so very small scales count as singular too: 0.00005 on all three axes
    // gives 1.25e-13 and returns zero.
    if (std::fabs(det) < 1e-12f) return zero();
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r(0, 0) = c00 * inv;
    r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
    r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
    r(1, 0) = c01 * inv;
    r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
    r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
    r(2, 0) = c02 * inv;
    r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
    r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
    const Vector3 t(a(0, 3), a(1, 3), a(2, 3));
    // Undoing y = A * x + t gives x = A⁻¹ * y - A⁻¹ * t, hence the negated result. With scale 2
    // and a shift of 6 the inverse has scale 0.5 and shift -3, which takes 8 back to 1.
    const Vector3 moved = r.MultiplyVector(t);
    r(0, 3) = -moved.x;
    r(1, 3) = -moved.y;
    r(2, 3) = -moved.z;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

} // namespace engine
