/*
 * Turns shared skeleton data into one character's live pose. Bones and slots are built once, in
 * the data's order, so an index means the same thing in both. Posed bones take effect in world
 * space when UpdateWorldTransform runs, while each slot keeps a wanted attachment name that
 * Resolve turns into an attachment from the current skin or, failing that, the default one.
 */
#include "kits/skeleton/Skeleton.h"

#include "kits/skeleton/SkeletonData.h"

#include <stdexcept>

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    const auto& bones = data_->bones();
    bones_.reserve(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i)
        bones_.emplace_back(bones[i], static_cast<int>(i));
    UpdateWorldTransform();
    const auto& slots = data_->slots();
    slots_.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots_.emplace_back(slots[i], static_cast<int>(i));
    SetSlotsToSetupPose();
}

// A root's parent index of -1 gives nullptr here, which UpdateWorldTransform hands on as no
// parent.
Bone* Skeleton::bone(int index) {
    return index >= 0 && index < static_cast<int>(bones_.size()) ? &bones_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.Name() == name) return &b;
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    const float fx = flipX_ ? -1.0f : 1.0f;
    const float fy = flipY_ ? -1.0f : 1.0f;
    // The data lists parents before their children, so each parent is up to date when used.
    for (Bone& b : bones_)
        b.UpdateWorldTransform(bone(b.parentIndex()), fx, fy);
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_)
        b.SetToSetupPose();
}

Slot* Skeleton::slot(int index) {
    return index >= 0 && index < static_cast<int>(slots_.size()) ? &slots_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.Name() == name) return &s;
    return nullptr;
}

void Skeleton::SetSkin(std::string_view skinName) {
    const Skin* skin = data_->FindSkin(skinName);
    if (skin == nullptr)
        throw std::invalid_argument("Skin not found: \"" + std::string(skinName) + "\" in skeleton \"" +
                                    data_->name() + "\"");
    // Reached only with a skin that was found, so a wrong name leaves the current look as it was.
    SetSkin(skin);
}

void Skeleton::SetSkin(const Skin* skin) {
    // Held as a plain pointer, so the skin must outlive its use here; with nullptr only the
    // default skin is searched.
    skin_ = skin;
    for (Slot& s : slots_)
        Resolve(s);
}

void Skeleton::SetAttachment(int slotIndex, std::string_view attachmentName) {
    Slot* s = slot(slotIndex);
    if (s == nullptr) return;
    // The name is kept even when nothing is found for it, so a later skin that has it will show
    // it.
    s->attachmentName_ = std::string(attachmentName);
    Resolve(*s);
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color_ = s.Data().color;
        s.attachmentName_ = s.Data().attachment;
        Resolve(s);
    }
}

void Skeleton::Resolve(Slot& s) {
    // Without this reset an empty name would leave the old attachment in place.
    s.attachment_ = nullptr;
    if (s.attachmentName_.empty()) return;
    if (skin_ != nullptr) s.attachment_ = skin_->GetAttachment(s.index(), s.attachmentName_);
    if (s.attachment_ == nullptr)
        if (const Skin* fallback = data_->defaultSkin())
            s.attachment_ = fallback->GetAttachment(s.index(), s.attachmentName_);
}

} // namespace skeleton
