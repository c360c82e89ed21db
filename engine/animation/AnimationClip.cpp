/*
 * Stores a clip's float curves, sprite keys and events, and answers questions about them. The
 * setters keep the order the readers rely on: sprite keys and events are sorted by time as they
 * come in, so length() can take the last sprite key and Evaluate can stop at the first later one.
 * Sampling is left to ClipBindings, which is built for the given root object on each call. One
 * table translates between property names and enum values in both directions.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/ClipBindings.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// A new AnimatedProperty needs a row here and a larger array size; without the row ParseProperty
// rejects its name and PropertyName returns an empty one.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 17> kPropertyNames{{
    {"position.x", AnimatedProperty::PositionX},
    {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ},
    {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY},
    {"rotation.z", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"CanvasGroup.alpha", AnimatedProperty::CanvasGroupAlpha},
    {"active", AnimatedProperty::Active},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY},
}};
} // namespace

std::shared_ptr<Sprite> SpriteCurveBinding::Evaluate(float time) const {
    if (keys.empty()) return nullptr;
    std::shared_ptr<Sprite> current = keys.front().second;
    for (const auto& [t, sprite] : keys) {
        if (t > time) break;
        current = sprite;
    }
    return current;
}

// An explicit length wins, even 0 or one shorter than the keys. Otherwise the latest end counts:
// curves to 1.0, sprite keys to 1.5 and an event at 1.2 give 1.5. An empty clip has length 0.
float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    float end = 0.0f;
    for (const auto& c : floatCurves_)
        end = std::max(end, c.curve.duration());
    for (const auto& c : spriteCurves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().first);
    for (const auto& e : events_)
        end = std::max(end, e.time);
    return end;
}

// One curve per path and property: setting it again replaces the old curve and keeps its place.
void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (auto& c : floatCurves_) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    }
    floatCurves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SetSpriteCurve(std::string path,
                                   std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys) {
    // Stable, so of two keys at the same time the one given last stays last, and Evaluate returns
    // that one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : spriteCurves_) {
        if (c.path == path) {
            c.keys = std::move(keys);
            return;
        }
    }
    spriteCurves_.push_back({std::move(path), std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Inserted after events of the same time, which therefore keep the order in which they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    ClipBindings(*this, root, false).Apply(time);
}

// Names must match exactly, including case. For an unknown name `property` is left untouched.
bool AnimationClip::ParseProperty(std::string_view text, AnimatedProperty& property) {
    for (const auto& [name, value] : kPropertyNames) {
        if (name == text) {
            property = value;
            return true;
        }
    }
    return false;
}

std::string_view AnimationClip::PropertyName(AnimatedProperty property) {
    for (const auto& [name, value] : kPropertyNames)
        if (value == property) return name;
    return {};
}

} // namespace engine
