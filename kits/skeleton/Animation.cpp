/*
 * Holds the keyed data of one animation and poses a skeleton from it at a given time. Apply treats
 * attachments, colours and bone offsets alike: it binary-searches each timeline for the keys
 * around the time, then writes the held or blended value to the slot or bone. It keeps no playback
 * state, so times may come in any order.
 */
#include "kits/skeleton/Animation.h"

#include "kits/skeleton/Skeleton.h"

#include <algorithm>

namespace skeleton {

void Animation::AddEvent(Event event) {
    // upper_bound inserts after events of equal time, so those keep the order in which they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const AttachmentTimeline& t : attachmentTimelines_) {
        // Past this check the first key is at or before `time`, so upper_bound can't return
        // begin() and `next - 1` is a real key.
        if (t.keys.empty() || time < t.keys.front().first) continue;
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                     [](float at, const auto& key) { return at < key.first; });
        const std::string& name = (next - 1)->second;
        Slot* slot = skeleton.slot(t.slot);
        // SetAttachment is called only when the name changes, not again for each frame a key is
        // held.
        if (slot != nullptr && slot->attachmentName() != name) skeleton.SetAttachment(t.slot, name);
    }
    for (const ColorTimeline& t : colorTimelines_) {
        if (t.keys.empty() || time < t.keys.front().first) continue;
        Slot* slot = skeleton.slot(t.slot);
        if (slot == nullptr) continue;
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                     [](float at, const auto& key) { return at < key.first; });
        // After the last key its colour holds; there is no next key to blend with.
        if (next == t.keys.end()) {
            slot->SetColor(t.keys.back().second);
            continue;
        }
        const auto& a = *(next - 1);
        const auto& b = *next;
        // The search puts `time` at or after a and before b, so u stays below 1 and the unclamped
        // blend can't overshoot. Keys at 1 and 3 with time 1.5 give u = 0.25.
        const float u = b.first > a.first ? (time - a.first) / (b.first - a.first) : 0.0f;
        slot->SetColor(engine::Color::LerpUnclamped(a.second, b.second, u));
    }
    for (const TranslateTimeline& t : translateTimelines_) {
        if (t.keys.empty() || time < t.keys.front().first) continue;
        Bone* bone = skeleton.bone(t.bone);
        if (bone == nullptr) continue;
        auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                     [](float at, const auto& key) { return at < key.first; });
        // The last key's offset stands unless a later key is found to blend towards.
        engine::Vector2 offset = t.keys.back().second;
        if (next != t.keys.end()) {
            const auto& a = *(next - 1);
            const auto& b = *next;
            const float u = b.first > a.first ? (time - a.first) / (b.first - a.first) : 0.0f;
            offset = {a.second.x + (b.second.x - a.second.x) * u, a.second.y + (b.second.y - a.second.y) * u};
        }
        // Adding to the setup position, not the current one, keeps repeated calls from piling up
        // offsets: setup x 2 and offset 1 give 3 every time.
        bone->SetPosition({bone->Data().x + offset.x, bone->Data().y + offset.y});
    }
}

} // namespace skeleton
