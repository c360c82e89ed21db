#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "kits/skeleton/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace skeleton {

class Skeleton;

// Frame-by-frame attachments of one slot: from each key's time the slot shows that attachment
// ("" shows nothing) until the next key.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<std::pair<float, std::string>> keys; // sorted by time
};

// The colour of one slot, in straight lines between keys.
struct ColorTimeline {
    int slot = 0;
    std::vector<std::pair<float, engine::Color>> keys; // sorted by time
};

// Where one bone is moved to, as an offset from its setup position, in straight lines between keys.
struct TranslateTimeline {
    int bone = 0;
    std::vector<std::pair<float, engine::Vector2>> keys; // sorted by time
};

// A named animation of a skeleton: a duration, its timelines and the events it fires.
class Animation {
  public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }

    void AddTimeline(AttachmentTimeline timeline) { attachmentTimelines_.push_back(std::move(timeline)); }
    void AddTimeline(ColorTimeline timeline) { colorTimelines_.push_back(std::move(timeline)); }
    void AddTimeline(TranslateTimeline timeline) { translateTimelines_.push_back(std::move(timeline)); }
    void AddEvent(Event event); // kept in time order
    const std::vector<Event>& events() const { return events_; }

    // Puts the skeleton's slots and bones into their state at `time` (seconds into the animation).
    // Slots and bones the animation has no timeline for keep what they have; before a timeline's
    // first key, so does its slot or bone. The bones' world values are left to the caller.
    void Apply(Skeleton& skeleton, float time) const;

  private:
    std::string name_;
    float duration_;
    std::vector<AttachmentTimeline> attachmentTimelines_;
    std::vector<ColorTimeline> colorTimelines_;
    std::vector<TranslateTimeline> translateTimelines_;
    std::vector<Event> events_;
};

} // namespace skeleton
