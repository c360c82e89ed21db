/*
 * Moves an object along with one bone of a skeleton that another component owns and may remake.
 * Initialize hooks the renderer and Resolve stores the bone's index together with the skeleton it
 * was found in. Place then copies the bone's position and, if wanted, its rotation to the object,
 * each LateUpdate and right after a rebuild. The index counts only while the renderer still has
 * that same skeleton.
 */
#include "kits/skeleton/BoneFollower.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonRenderer.h"

namespace skeleton {

GLOAMWICK_CLASS(BoneFollower, engine::MonoBehaviour) {}

BoneFollower::BoneFollower() = default;

BoneFollower::~BoneFollower() {
    // The renderer must not call into a follower that is gone.
    if (SkeletonRenderer* r = hookedTo_.get()) r->OnRebuild.Remove(hookId_);
}

void BoneFollower::SetBoneName(std::string name) {
    boneName_ = std::move(name);
    // Before Initialize the name is only stored; the lookup follows there.
    if (initialized_) Resolve();
}

void BoneFollower::Awake() {
    Initialize();
}

void BoneFollower::OnDestroy() {
    Release();
}

void BoneFollower::Initialize() {
    // Unhooking first keeps a repeated call from leaving two handlers registered. It also clears
    // `initialized_`, so the flag has to be set after it.
    Release();
    // Set even when there is no renderer, so LateUpdate doesn't run Initialize again every frame.
    initialized_ = true;
    SkeletonRenderer* renderer = skeletonRenderer_.get();
    if (renderer == nullptr) return;
    // Done before the handler is added, so this build doesn't reach HandleRebuild; the Resolve
    // below finds the bone.
    if (!renderer->valid() && renderer->skeletonDataAsset()) renderer->Initialize(false);
    hookId_ = renderer->OnRebuild.Add([this](SkeletonRenderer& r) { HandleRebuild(r); });
    // Remembered apart from `skeletonRenderer_`, which may be changed at any time, so that Release
    // unhooks from the renderer that holds the handler.
    hookedTo_ = renderer;
    Resolve();
}

void BoneFollower::Release() {
    if (SkeletonRenderer* r = hookedTo_.get()) r->OnRebuild.Remove(hookId_);
    hookedTo_ = nullptr;
    hookId_ = 0;
    resolvedIn_ = nullptr;
    boneIndex_ = -1;
    initialized_ = false;
}

Bone* BoneFollower::bone() const {
    SkeletonRenderer* renderer = hookedTo_.get();
    if (renderer == nullptr || boneIndex_ < 0) return nullptr;
    Skeleton* skeleton = renderer->skeleton();
    // `resolvedIn_` is only compared, never dereferenced, as that skeleton may no longer exist.
    if (skeleton == nullptr || skeleton != resolvedIn_) return nullptr;
    return skeleton->bone(boneIndex_);
}

void BoneFollower::Resolve() {
    resolvedIn_ = nullptr;
    boneIndex_ = -1;
    SkeletonRenderer* renderer = hookedTo_.get();
    Skeleton* skeleton = renderer != nullptr ? renderer->skeleton() : nullptr;
    if (skeleton == nullptr || boneName_.empty()) return;
    // Stored before the search, so a missing bone is warned about once and LateUpdate doesn't look
    // again until the skeleton or the name changes.
    resolvedIn_ = skeleton;
    if (const Bone* found = skeleton->FindBone(boneName_)) {
        boneIndex_ = found->index();
        return;
    }
    engine::Debug::LogWarning("Bone follower on \"" + gameObject()->name() + "\": the skeleton on \"" +
                              renderer->gameObject()->name() + "\" has no bone \"" + boneName_ + "\"");
}

void BoneFollower::HandleRebuild(SkeletonRenderer& /*renderer*/) {
    // The old skeleton's bones are gone: find the bone in the new one and stand on it at once,
    // rather than a frame late.
    Resolve();
    Place();
}

void BoneFollower::LateUpdate() {
    if (!initialized_) Initialize();
    // A skeleton remade without telling (or made after the follower woke) is looked up afresh.
    if (SkeletonRenderer* r = hookedTo_.get(); r != nullptr && r->skeleton() != resolvedIn_) Resolve();
    Place();
}

void BoneFollower::Place() {
    const Bone* b = bone();
    if (b == nullptr) return;
    engine::Transform* self = transform();
    // A bone was found, so `hookedTo_` can't be null here.
    engine::Transform* skeletonSpace = hookedTo_->transform();
    const engine::Vector2 at = b->worldPosition();
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, b->worldRotation());
    // A direct child shares the bone's space, so a bone at (2,1) gives local position (2,1) with
    // no conversion.
    if (self->parent() == skeletonSpace) {
        const float z = followZPosition_ ? 0.0f : self->localPosition().z;
        self->SetLocalPosition({at.x, at.y, z});
        if (followBoneRotation_) self->SetLocalRotation(turn);
        return;
    }
    engine::Vector3 world = skeletonSpace->TransformPoint({at.x, at.y, 0.0f});
    if (!followZPosition_) world.z = self->position().z;
    self->SetPosition(world);
    // The bone's turn about z applies first, then the rotation of the skeleton's object.
    if (followBoneRotation_) self->SetRotation(skeletonSpace->rotation() * turn);
}

void BoneFollower::VisitFields(engine::FieldVisitor& v) {
    // Only the settings are visited; the hook, the index and the skeleton pointer are worked out
    // again by Initialize.
    engine::MonoBehaviour::VisitFields(v);
    v.Field("skeletonRenderer", skeletonRenderer_);
    v.Field("boneName", boneName_);
    v.Field("followBoneRotation", followBoneRotation_);
    v.Field("followZPosition", followZPosition_);
}

} // namespace skeleton
