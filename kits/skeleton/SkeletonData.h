#pragma once
#include "engine/Asset.h"
#include "engine/math/Color.h"
#include "kits/skeleton/Animation.h"
#include "kits/skeleton/Bone.h"
#include "kits/skeleton/Skin.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace skeleton {

// A slot as the data sets it up: its place in the drawing order (its index), the attachment it
// shows and its colour in the setup pose.
struct SlotData {
    std::string name;
    std::string attachment; // "" for none
    engine::Color color = engine::Color::white();
};

// A texture the attachments are cut from, with the material skeletons draw it with.
struct AtlasPage {
    std::string name;
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::Material> material;
};

// Everything a character's skeletons share: bones, slots, skins, animations, event names and atlas
// pages. Built in code (Add...) or read from content (SkeletonDataLoader, ".skeleton" files).
class SkeletonData : public engine::Asset {
  public:
    // Returns the bone's index. Its parent must be -1 or a bone added before it; one that is not
    // throws std::invalid_argument.
    int AddBone(BoneData bone);
    int AddSlot(SlotData slot);
    Skin& AddSkin(std::string name);
    Animation& AddAnimation(std::string name, float duration);
    int AddPage(AtlasPage page);
    void AddEventName(std::string name) { eventNames_.push_back(std::move(name)); }
    // The skin that attachments missing from the current skin are looked up in ("default" unless
    // set); "" for none.
    const std::string& defaultSkinName() const { return defaultSkin_; }
    void SetDefaultSkinName(std::string name) { defaultSkin_ = std::move(name); }

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return skins_; }
    const std::vector<std::unique_ptr<Animation>>& animations() const { return animations_; }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<std::string>& eventNames() const { return eventNames_; }

    int FindBone(std::string_view name) const; // -1 when none
    int FindSlot(std::string_view name) const; // -1 when none
    const Skin* FindSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return FindSkin(defaultSkin_); }
    const Animation* FindAnimation(std::string_view name) const;

  private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<std::unique_ptr<Animation>> animations_;
    std::vector<AtlasPage> pages_;
    std::vector<std::string> eventNames_;
    std::string defaultSkin_ = "default";
};

} // namespace skeleton
