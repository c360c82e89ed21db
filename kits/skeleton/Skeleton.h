#pragma once
#include "engine/math/Color.h"
#include "kits/skeleton/Bone.h"
#include "kits/skeleton/Slot.h"

#include <memory>
#include <string_view>
#include <vector>

namespace skeleton {

class SkeletonData;
class Skin;

// One character's pose: its bones, its slots (in drawing order), its skin, its flips and tint.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::vector<Bone>& bones() const { return bones_; }
    Bone* bone(int index);
    // nullptr when the skeleton has no bone of that name.
    Bone* FindBone(std::string_view name);
    // Works out every bone's world values from the local poses (parents before children) and the
    // flips. The skeleton does it when made; whoever poses it does it after posing.
    void UpdateWorldTransform();

    const std::vector<Slot>& slots() const { return slots_; }
    Slot* slot(int index);
    // nullptr when the skeleton has no slot of that name.
    Slot* FindSlot(std::string_view name);

    const Skin* skin() const { return skin_; }
    // Changes the look: slots keep the names of their attachments and show them from the new
    // skin. A name the data has no skin for throws std::invalid_argument naming it.
    void SetSkin(std::string_view skinName);
    void SetSkin(const Skin* skin);

    // Shows the attachment of that name in the slot ("" for none); a name neither the skin nor the
    // default skin has for the slot shows nothing.
    void SetAttachment(int slotIndex, std::string_view attachmentName);

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    engine::Color color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }

    // Every bone back to its setup pose and every slot to its setup attachment and colour.
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

  private:
    void Resolve(Slot& slot);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
    engine::Color color_ = engine::Color::white();
};

} // namespace skeleton
