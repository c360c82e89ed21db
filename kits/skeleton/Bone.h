#pragma once
#include "engine/math/Vector2.h"

#include <string>

namespace skeleton {

// A bone as the data sets it up: its parent (an index into the data's bones, always one listed
// before it; -1 for a root) and its setup pose relative to that parent, in skeleton units and
// degrees.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// One bone of a skeleton's pose: where it sits relative to its parent now and, once the skeleton
// has updated its world transform, where that puts it in skeleton space.
class Bone {
  public:
    Bone(const BoneData& data, int index) : data_(&data), index_(index) { SetToSetupPose(); }

    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    int index() const { return index_; }
    int parentIndex() const { return data_->parent; }

    // The local pose. Changes show in the world values after the skeleton's next
    // UpdateWorldTransform.
    engine::Vector2 position() const { return {x_, y_}; }
    void SetPosition(engine::Vector2 p) {
        x_ = p.x;
        y_ = p.y;
    }
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    engine::Vector2 scale() const { return {scaleX_, scaleY_}; }
    void SetScale(engine::Vector2 s) {
        scaleX_ = s.x;
        scaleY_ = s.y;
    }
    void SetToSetupPose();

    // Skeleton space (the skeleton's flips included).
    engine::Vector2 worldPosition() const { return {worldX_, worldY_}; }
    // The angle of the bone's x axis in skeleton space, in degrees.
    float worldRotation() const;
    // Skeleton space of a point given in the bone's own space.
    engine::Vector2 LocalToWorld(engine::Vector2 local) const;

  private:
    friend class Skeleton;
    // `parent` is nullptr for a root, whose world is the skeleton flipped by (flipX, flipY) (each 1
    // or -1).
    void UpdateWorldTransform(const Bone* parent, float flipX, float flipY);

    const BoneData* data_;
    int index_;
    float x_ = 0.0f, y_ = 0.0f, rotation_ = 0.0f, scaleX_ = 1.0f, scaleY_ = 1.0f;
    // The world transform: a 2x2 matrix [a b; c d] and a translation.
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f, d_ = 1.0f;
    float worldX_ = 0.0f, worldY_ = 0.0f;
};

} // namespace skeleton
