/*
 * Stores the parts of a skeleton in lists and finds them by name. The index an Add method returns
 * is the part's position, and as nothing is removed or reordered it stays valid while more is
 * added. Lookups walk the list from the front, so among equal names the first added wins.
 */
#include "kits/skeleton/SkeletonData.h"

#include <stdexcept>

namespace skeleton {

int SkeletonData::AddBone(BoneData bone) {
    // With two bones present, 0 and 1, the next may have parent -1, 0 or 1. Skeleton relies on
    // this order to update parents first.
    if (bone.parent < -1 || bone.parent >= static_cast<int>(bones_.size()))
        throw std::invalid_argument("Bone \"" + bone.name + "\" in skeleton \"" + name() +
                                    "\": its parent must be a bone added before it");
    bones_.push_back(std::move(bone));
    return static_cast<int>(bones_.size()) - 1;
}

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::AddSlot(SlotData slot) {
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

Skin& SkeletonData::AddSkin(std::string name) {
    // Each skin has its own allocation, so the returned reference and pointers from FindSkin
    // survive later additions.
    skins_.push_back(std::make_unique<Skin>(std::move(name)));
    return *skins_.back();
}

Animation& SkeletonData::AddAnimation(std::string name, float duration) {
    animations_.push_back(std::make_unique<Animation>(std::move(name), duration));
    return *animations_.back();
}

int SkeletonData::AddPage(AtlasPage page) {
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

} // namespace skeleton
