/*
 * Computes where a bone lies in skeleton space from its local pose and its parent's world
 * transform.
 */
#include "kits/skeleton/Bone.h"

#include <cmath>
#include <numbers>

namespace skeleton {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

// Resets the local pose only; the world values stay as they were until the next
// UpdateWorldTransform.
void Bone::SetToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
}

float Bone::worldRotation() const {
    // (a_, c_) is the bone's x axis in skeleton space, so flips and parent turns are included.
    return std::atan2(c_, a_) * kDegrees;
}

engine::Vector2 Bone::LocalToWorld(engine::Vector2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
}

// The parent must already be updated. Flips enter at the root and reach children through the
// parent's matrix. With a parent at (1,0) turned 90 degrees, a child at local (2,0) lands on
// (1,2).
void Bone::UpdateWorldTransform(const Bone* parent, float flipX, float flipY) {
    const float radians = rotation_ / kDegrees;
    const float cos = std::cos(radians), sin = std::sin(radians);
    // The local transform: rotation after scale.
    const float la = cos * scaleX_, lb = -sin * scaleY_, lc = sin * scaleX_, ld = cos * scaleY_;
    if (parent == nullptr) {
        a_ = flipX * la;
        b_ = flipX * lb;
        c_ = flipY * lc;
        d_ = flipY * ld;
        worldX_ = flipX * x_;
        worldY_ = flipY * y_;
        return;
    }
    const float pa = parent->a_, pb = parent->b_, pc = parent->c_, pd = parent->d_;
    worldX_ = pa * x_ + pb * y_ + parent->worldX_;
    worldY_ = pc * x_ + pd * y_ + parent->worldY_;
    a_ = pa * la + pb * lc;
    b_ = pa * lb + pb * ld;
    c_ = pc * la + pd * lc;
    d_ = pc * lb + pd * ld;
}

} // namespace skeleton
