/*
 * Reads a skeleton file into plain records, then checks them and builds the shared SkeletonData
 * from them. Load works in dependency order: pages, bones and slots come first, because skins
 * refer to pages and slots by name, and animations to slots, bones and events. Page, bone and slot
 * names are turned into indices on the way, and a problem is reported through Fail with the path
 * of the offending field. The last statement ties Load to the ".skeleton" extension.
 */
#include "kits/skeleton/SkeletonDataLoader.h"

#include "engine/Serialization.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "kits/skeleton/SkeletonData.h"

#include <algorithm>
#include <set>

namespace skeleton {

namespace {

using engine::FieldVisitor;

// pointFilter can only switch point filtering on; when false the texture keeps the mode it came
// with.
struct PageRecord {
    std::string name;
    std::shared_ptr<engine::Texture2D> texture;
    bool pointFilter = false;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("texture", texture);
        v.Field("pointFilter", pointFilter);
    }
};
// A bone's setup pose relative to its parent (named; one listed before it), in skeleton units.
struct BoneRecord {
    std::string name;
    // Empty for a root bone, which becomes parent index -1.
    std::string parent;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("parent", parent);
        v.Field("x", x);
        v.Field("y", y);
        v.Field("rotation", rotation);
        v.Field("scaleX", scaleX);
        v.Field("scaleY", scaleY);
    }
};
struct SlotRecord {
    std::string name;
    // Not checked against the skins on loading; a name found in neither the current nor the
    // default skin shows nothing.
    std::string attachment;
    engine::Color color = engine::Color::white();
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("attachment", attachment);
        v.Field("color", color);
    }
};
// A region of a page, in pixels from the page's bottom-left corner, drawn with its pivot (0..1
// across the region) at `position` in skeleton space.
struct AttachmentRecord {
    std::string slot;
    std::string name;
    std::string page;
    engine::Rect rect;
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Color color = engine::Color::white();
    void VisitFields(FieldVisitor& v) {
        v.Field("slot", slot);
        v.Field("name", name);
        v.Field("page", page);
        v.Field("rect", rect);
        v.Field("pivot", pivot);
        v.Field("position", position);
        v.Field("color", color);
    }
};
struct SkinRecord {
    std::string name;
    std::vector<AttachmentRecord> attachments;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("attachments", attachments);
    }
};
struct AttachmentKeyRecord {
    float time = 0.0f;
    std::string name;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("name", name);
    }
};
struct ColorKeyRecord {
    float time = 0.0f;
    engine::Color color = engine::Color::white();
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("color", color);
    }
};
// One record may carry both kinds of key for its slot; each list that is not empty becomes a
// timeline of its own.
struct SlotTimelineRecord {
    std::string slot;
    std::vector<AttachmentKeyRecord> attachments;
    std::vector<ColorKeyRecord> colors;
    void VisitFields(FieldVisitor& v) {
        v.Field("slot", slot);
        v.Field("attachments", attachments);
        v.Field("colors", colors);
    }
};
struct TranslateKeyRecord {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("x", x);
        v.Field("y", y);
    }
};
struct BoneTimelineRecord {
    std::string bone;
    std::vector<TranslateKeyRecord> translate;
    void VisitFields(FieldVisitor& v) {
        v.Field("bone", bone);
        v.Field("translate", translate);
    }
};
struct EventKeyRecord {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    void VisitFields(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("name", name);
        // The three value fields are visited under names that differ from their members, so these
        // strings must stay when a member is renamed.
        v.Field("int", intValue);
        v.Field("float", floatValue);
        v.Field("string", stringValue);
    }
};
// The duration, in seconds, bounds the times of all keys and events in the record.
struct AnimationRecord {
    std::string name;
    float duration = 0.0f;
    std::vector<SlotTimelineRecord> slots;
    std::vector<BoneTimelineRecord> bones;
    std::vector<EventKeyRecord> events;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("duration", duration);
        v.Field("slots", slots);
        v.Field("bones", bones);
        v.Field("events", events);
    }
};
struct SkeletonRecord {
    // Scales attachment sizes only; the positions of attachments and bones are already in skeleton
    // units.
    float pixelsPerUnit = 100.0f;
    std::string defaultSkin = "default";
    std::vector<PageRecord> pages;
    std::vector<BoneRecord> bones;
    std::vector<SlotRecord> slots;
    std::vector<SkinRecord> skins;
    std::vector<std::string> events;
    std::vector<AnimationRecord> animations;
    void VisitFields(FieldVisitor& v) {
        v.Field("pixelsPerUnit", pixelsPerUnit);
        v.Field("defaultSkin", defaultSkin);
        v.Field("pages", pages);
        v.Field("bones", bones);
        v.Field("slots", slots);
        v.Field("skins", skins);
        v.Field("events", events);
        v.Field("animations", animations);
    }
};

// Builds the path of a list element for error messages: At("skins", 1) gives "skins[1]", and
// nested calls give "skins[1].attachments[3]".
std::string At(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

} // namespace

// The code behind each check counts on it: a missing page, for example, would leave -1 to be used
// as an index, so Fail has to end the load.
std::shared_ptr<SkeletonData> SkeletonDataLoader::Load(const engine::AssetFile& file) {
    SkeletonRecord r;
    file.ReadFields(r);
    // Attachment sizes are divided by this, so zero is refused as well as negatives.
    if (r.pixelsPerUnit <= 0.0f) file.Fail("pixelsPerUnit", "must be above 0");
    auto data = std::make_shared<SkeletonData>();
    data->SetAssetPath(file.path());
    data->SetName(file.path());
    data->SetDefaultSkinName(r.defaultSkin);

    auto shader = engine::Shader::Find("Skeleton/Default");
    for (std::size_t i = 0; i < r.pages.size(); ++i) {
        const PageRecord& p = r.pages[i];
        if (!p.texture) file.Fail(At("pages", i) + ".texture", "a page needs a texture");
        for (std::size_t j = 0; j < i; ++j)
            if (r.pages[j].name == p.name)
                file.Fail(At("pages", i) + ".name", "a second page \"" + p.name + "\"");
        if (p.pointFilter) p.texture->SetFilterMode(engine::FilterMode::Point);
        auto material = std::make_shared<engine::Material>(shader);
        material->SetName(p.name);
        material->SetMainTexture(p.texture);
        // One page is added per record, in file order, so a position in r.pages is also the page's
        // index in the data; the skins below rely on it.
        data->AddPage({p.name, p.texture, material});
    }
    for (std::size_t i = 0; i < r.bones.size(); ++i) {
        const BoneRecord& b = r.bones[i];
        if (data->FindBone(b.name) >= 0)
            file.Fail(At("bones", i) + ".name", "a second bone \"" + b.name + "\"");
        int parent = -1;
        if (!b.parent.empty()) {
            // The data holds only the bones added so far, so a bone naming itself or a later one
            // fails here, before AddBone would throw. With "root" first and "arm" naming it as
            // parent, root gets -1 and arm gets 0.
            parent = data->FindBone(b.parent);
            if (parent < 0)
                file.Fail(At("bones", i) + ".parent",
                          "there is no bone \"" + b.parent + "\" before it (parents come first)");
        }
        data->AddBone({b.name, parent, b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    }
    // The file's order of slots becomes their index and with it the drawing order.
    for (std::size_t i = 0; i < r.slots.size(); ++i) {
        if (data->FindSlot(r.slots[i].name) >= 0)
            file.Fail(At("slots", i) + ".name", "a second slot \"" + r.slots[i].name + "\"");
        data->AddSlot({r.slots[i].name, r.slots[i].attachment, r.slots[i].color});
    }
    // Shared by skins and slot timelines; the path says which field named the missing slot.
    auto slotIndex = [&](const std::string& name, const std::string& path) {
        const int index = data->FindSlot(name);
        if (index < 0) file.Fail(path, "there is no slot \"" + name + "\"");
        return index;
    };
    for (std::size_t s = 0; s < r.skins.size(); ++s) {
        const SkinRecord& sr = r.skins[s];
        if (data->FindSkin(sr.name) != nullptr)
            file.Fail(At("skins", s) + ".name", "a second skin \"" + sr.name + "\"");
        Skin& skin = data->AddSkin(sr.name);
        for (std::size_t a = 0; a < sr.attachments.size(); ++a) {
            const AttachmentRecord& ar = sr.attachments[a];
            const std::string path = At(At("skins", s) + ".attachments", a);
            const int slot = slotIndex(ar.slot, path + ".slot");
            int page = -1;
            for (std::size_t p = 0; p < r.pages.size(); ++p)
                if (r.pages[p].name == ar.page) page = static_cast<int>(p);
            if (page < 0) file.Fail(path + ".page", "there is no page \"" + ar.page + "\"");
            const engine::Texture2D& texture = *r.pages[static_cast<std::size_t>(page)].texture;
            const engine::Rect& rect = ar.rect;
            // The region may touch the texture's border: in a texture 64 pixels wide, x 32 with
            // width 32 ends at 64 and passes, while x 40 ends at 72 and fails.
            if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
                rect.xMax() > texture.width() || rect.yMax() > texture.height())
                file.Fail(path + ".rect", "the region must lie inside the page's " +
                                              std::to_string(texture.width()) + " x " +
                                              std::to_string(texture.height()) + " pixels");
            Attachment attachment;
            attachment.name = ar.name;
            attachment.page = page;
            attachment.color = ar.color;
            const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
            // Pixels become fractions of the texture. For a 200 x 100 texture and a region at (50,
            // 25) of 100 x 50 pixels, uvMin is (0.25, 0.25) and uvMax is (0.75, 0.75).
            attachment.uvMin = {rect.x / w, rect.y / h};
            attachment.uvMax = {rect.xMax() / w, rect.yMax() / h};
            // The same region at 100 pixels per unit is 1 x 0.5 units. With the pivot at its
            // centre and position (2, 1), min is (1.5, 0.75) and max is (2.5, 1.25), so the pivot
            // lands on the position.
            const float sizeX = rect.width / r.pixelsPerUnit, sizeY = rect.height / r.pixelsPerUnit;
            attachment.min = {ar.position.x - ar.pivot.x * sizeX, ar.position.y - ar.pivot.y * sizeY};
            attachment.max = {attachment.min.x + sizeX, attachment.min.y + sizeY};
            skin.AddAttachment(slot, std::move(attachment));
        }
    }
    // Runs after the skins are added, because it looks in the data. A file without skins passes,
    // since the preset name "default" would otherwise fail it; an empty name is not looked up.
    if (!r.defaultSkin.empty() && data->FindSkin(r.defaultSkin) == nullptr && !r.skins.empty())
        file.Fail("defaultSkin", "there is no skin \"" + r.defaultSkin + "\"");
    // The set only serves the name check on event keys; the data gets the file's list as it
    // stands, order and duplicates included.
    const std::set<std::string> eventNames(r.events.begin(), r.events.end());
    for (const std::string& e : r.events)
        data->AddEventName(e);
    for (std::size_t i = 0; i < r.animations.size(); ++i) {
        const AnimationRecord& ar = r.animations[i];
        const std::string path = At("animations", i);
        if (data->FindAnimation(ar.name) != nullptr)
            file.Fail(path + ".name", "a second animation \"" + ar.name + "\"");
        if (ar.duration < 0.0f) file.Fail(path + ".duration", "must not be below 0");
        Animation& animation = data->AddAnimation(ar.name, ar.duration);
        // Both ends are allowed, so an animation of duration 0 accepts only keys at time 0.
        auto checkTime = [&](float t, const std::string& at) {
            if (t < 0.0f || t > ar.duration)
                file.Fail(at, "the time " + std::to_string(t) + " lies outside the animation's " +
                                  std::to_string(ar.duration) + " s");
        };
        for (std::size_t t = 0; t < ar.slots.size(); ++t) {
            const SlotTimelineRecord& tr = ar.slots[t];
            const std::string tpath = At(path + ".slots", t);
            const int slot = slotIndex(tr.slot, tpath + ".slot");
            if (!tr.attachments.empty()) {
                AttachmentTimeline timeline{slot, {}};
                for (std::size_t k = 0; k < tr.attachments.size(); ++k) {
                    checkTime(tr.attachments[k].time, At(tpath + ".attachments", k) + ".time");
                    timeline.keys.emplace_back(tr.attachments[k].time, tr.attachments[k].name);
                }
                // Keys may be listed out of order in the file. Stable sorting keeps file order for
                // equal times: a at 0.5, b at 0, c at 0.5 becomes b, a, c.
                std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                animation.AddTimeline(std::move(timeline));
            }
            if (!tr.colors.empty()) {
                ColorTimeline timeline{slot, {}};
                for (std::size_t k = 0; k < tr.colors.size(); ++k) {
                    checkTime(tr.colors[k].time, At(tpath + ".colors", k) + ".time");
                    timeline.keys.emplace_back(tr.colors[k].time, tr.colors[k].color);
                }
                std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                animation.AddTimeline(std::move(timeline));
            }
        }
        for (std::size_t t = 0; t < ar.bones.size(); ++t) {
            const BoneTimelineRecord& tr = ar.bones[t];
            const std::string tpath = At(path + ".bones", t);
            const int bone = data->FindBone(tr.bone);
            if (bone < 0) file.Fail(tpath + ".bone", "there is no bone \"" + tr.bone + "\"");
            // Comes after the lookup, so a wrong bone name is reported even when there are no
            // keys.
            if (tr.translate.empty()) continue;
            TranslateTimeline timeline{bone, {}};
            for (std::size_t k = 0; k < tr.translate.size(); ++k) {
                checkTime(tr.translate[k].time, At(tpath + ".translate", k) + ".time");
                timeline.keys.emplace_back(tr.translate[k].time,
                                           engine::Vector2(tr.translate[k].x, tr.translate[k].y));
            }
            std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            animation.AddTimeline(std::move(timeline));
        }
        for (std::size_t e = 0; e < ar.events.size(); ++e) {
            const EventKeyRecord& er = ar.events[e];
            const std::string epath = At(path + ".events", e);
            // An event must be in the skeleton's own list before an animation can fire it; an
            // empty list therefore refuses all event keys.
            if (eventNames.count(er.name) == 0)
                file.Fail(epath + ".name", "\"" + er.name + "\" is not one of the skeleton's events");
            checkTime(er.time, epath + ".time");
            // The values go in the order of Event's members, name before time, unlike the record,
            // which has time first.
            animation.AddEvent({er.name, er.time, er.intValue, er.floatValue, er.stringValue});
        }
    }
    return data;
}

GLOAMWICK_ASSET_KIND(SkeletonData, ".skeleton", SkeletonDataLoader::Load);

} // namespace skeleton
