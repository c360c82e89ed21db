#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace skeleton {

class Bone;
class Skeleton;
class SkeletonRenderer;

// Keeps its object on a bone of a skeleton: every LateUpdate it moves to the bone's world position
// (and, with `followBoneRotation`, turns with the bone) in the space of the skeleton's object. A
// child of the skeleton's object is placed by its local position; any other object by its world
// position. With `followZPosition` it sits in the skeleton's plane; without, it keeps its own z.
// It hooks the skeleton renderer's OnRebuild to look the bone up again when the skeleton is remade.
class BoneFollower : public engine::MonoBehaviour {
  public:
    BoneFollower();
    ~BoneFollower() override;

    SkeletonRenderer* skeletonRenderer() const { return skeletonRenderer_.get(); }
    // Takes effect with the next Initialize.
    void SetSkeletonRenderer(SkeletonRenderer* renderer) { skeletonRenderer_ = renderer; }
    const std::string& boneName() const { return boneName_; }
    // Looks the bone up at once when the follower is initialised.
    void SetBoneName(std::string name);
    bool followBoneRotation() const { return followBoneRotation_; }
    void SetFollowBoneRotation(bool follow) { followBoneRotation_ = follow; }
    bool followZPosition() const { return followZPosition_; }
    void SetFollowZPosition(bool follow) { followZPosition_ = follow; }

    // Hooks the rebuild handler to the skeleton renderer (making its skeleton if it has none yet)
    // and looks the bone up. A name the skeleton has no bone for logs a warning; the follower then
    // stays where it is.
    void Initialize();
    // Unhooks the rebuild handler from the renderer it was hooked to and lets go of the bone.
    void Release();
    // The bone followed; nullptr when there is none.
    Bone* bone() const;
    bool valid() const { return bone() != nullptr; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void HandleRebuild(SkeletonRenderer& renderer);
    void Resolve();
    void Place();

    engine::Ref<SkeletonRenderer> skeletonRenderer_;
    std::string boneName_;
    bool followBoneRotation_ = true;
    bool followZPosition_ = true;

    engine::Ref<SkeletonRenderer> hookedTo_;
    int hookId_ = 0;
    // The bone by index in the skeleton it was found in: a remade skeleton is a different one.
    const Skeleton* resolvedIn_ = nullptr;
    int boneIndex_ = -1;
    bool initialized_ = false;
};

} // namespace skeleton
