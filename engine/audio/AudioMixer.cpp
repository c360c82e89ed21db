/*
 * Keeps a moving volume in decibels for each group of a mixer and turns it into the linear gain of
 * a source. The constructor checks a definition and builds groups and snapshots in its order, so
 * one index fits groups_, current_, from_, setByScript_ and each snapshot's volumes. A snapshot's
 * TransitionTo arrives in StartTransition, and Advance then moves current_ towards that snapshot
 * frame by frame. Values from SetFloat lie over current_, and VolumeOf, through which GetFloat and
 * GainOf read, picks between the two.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMixerReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetFile.h"
#include "engine/content/AssetKinds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
float ClampVolume(float db) {
    return std::clamp(db, AudioMixer::kMinVolume, AudioMixer::kMaxVolume);
}
std::shared_ptr<AudioMixer> LoadMixerAsset(const AssetFile& file) {
    return AudioMixer::Parse(file.text(), file.path());
}
} // namespace

GLOAMWICK_ASSET_KIND(AudioMixer, ".mixer", LoadMixerAsset);

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view json, std::string contentPath) {
    Definition definition = AudioMixerReader::Read(json, contentPath);
    auto mixer = Create(std::filesystem::path(contentPath).stem().string(), std::move(definition));
    mixer->SetAssetPath(std::move(contentPath));
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, Definition definition) {
    // make_shared needs a public constructor; the Token, which only AudioMixer can make, still
    // sends callers through Create. The mixer must be held by a shared_ptr for shared_from_this to
    // work.
    auto mixer = std::make_shared<AudioMixer>(Token{}, std::move(name), std::move(definition));
    AudioSystem::RegisterMixer(mixer);
    return mixer;
}

AudioMixer::AudioMixer(Token, std::string name, Definition definition) : definition_(std::move(definition)) {
    // The parameter has been moved from, so everything below reads the member.
    const Definition& d = definition_;
    const int groupCount = static_cast<int>(d.groups.size());
    if (groupCount == 0) throw std::invalid_argument("a mixer needs at least one group");
    if (d.snapshots.empty()) throw std::invalid_argument("a mixer needs at least one snapshot");
    if (d.startSnapshot < 0 || d.startSnapshot >= static_cast<int>(d.snapshots.size()))
        throw std::invalid_argument("the start snapshot is not one of the mixer's snapshots");
    SetName(std::move(name));
    for (int i = 0; i < groupCount; ++i) {
        const Definition::Group& g = d.groups[static_cast<std::size_t>(i)];
        // The first group must be the root and each later one must point to a smaller index. So
        // the parent's path is already built when the child needs it, and the walk up in GainOf
        // must end. With three groups, group 2 may have parent 0 or 1.
        if (i == 0 ? g.parent != -1 : (g.parent < 0 || g.parent >= i))
            throw std::invalid_argument("group " + g.name + " must have an earlier group as its parent");
        auto group = std::make_unique<AudioMixerGroup>();
        group->SetName(g.name);
        group->mixer_ = this;
        group->index_ = i;
        group->parent_ = g.parent;
        group->path_ = i == 0 ? g.name : groups_[static_cast<std::size_t>(g.parent)]->path_ + "/" + g.name;
        groups_.push_back(std::move(group));
    }
    for (int i = 0; i < static_cast<int>(d.snapshots.size()); ++i) {
        const Definition::Snapshot& s = d.snapshots[static_cast<std::size_t>(i)];
        // Advance reads a snapshot's volumes by group index without a check, so the counts must
        // match.
        if (static_cast<int>(s.volumes.size()) != groupCount)
            throw std::invalid_argument("snapshot " + s.name + " must give a volume for every group");
        auto snapshot = std::make_unique<AudioMixerSnapshot>();
        snapshot->SetName(s.name);
        snapshot->mixer_ = this;
        snapshot->index_ = i;
        for (float v : s.volumes)
            snapshot->volumes_.push_back(ClampVolume(v));
        snapshots_.push_back(std::move(snapshot));
    }
    for (const Definition::Exposed& e : d.exposed)
        if (e.group < 0 || e.group >= groupCount)
            throw std::invalid_argument("exposed parameter " + e.name + " names no group");
    // Needs groups_ and snapshots_ complete, as it copies the start snapshot's volumes and sizes
    // setByScript_ by the groups.
    ResetState();
}

void AudioMixer::ResetState() {
    target_ = definition_.startSnapshot;
    current_ = snapshots_[static_cast<std::size_t>(target_)]->volumes_;
    from_ = current_;
    setByScript_.assign(groups_.size(), std::nullopt);
    transitionTime_ = 0.0f;
    elapsed_ = 0.0f;
    transitioning_ = false;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    for (auto& s : snapshots_)
        if (s->name() == name) return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (auto& g : groups_)
        if (g->path_.find(subPath) != std::string::npos) found.emplace_back(shared_from_this(), g.get());
    return found;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (const Definition::Exposed& e : definition_.exposed) {
        if (e.name != name) continue;
        // std::clamp would let a NaN through into the gain; the earlier value stays in force.
        if (!std::isfinite(value)) return false;
        setByScript_[static_cast<std::size_t>(e.group)] = ClampVolume(value);
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const Definition::Exposed& e : definition_.exposed) {
        if (e.name != name) continue;
        value = VolumeOf(*groups_[static_cast<std::size_t>(e.group)]);
        return true;
    }
    return false;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::targetSnapshot() {
    return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(),
                                               snapshots_[static_cast<std::size_t>(target_)].get());
}

float AudioMixer::VolumeOf(const AudioMixerGroup& group) const {
    const auto i = static_cast<std::size_t>(group.index_);
    // Transitions go on moving current_ under a value set by script, but it stays hidden until
    // ResetState clears that value.
    return setByScript_[i] ? *setByScript_[i] : current_[i];
}

float AudioMixer::GainOf(const AudioMixerGroup& group) const {
    float db = 0.0f;
    for (int i = group.index_; i >= 0; i = groups_[static_cast<std::size_t>(i)]->parent_) {
        const float volume = VolumeOf(*groups_[static_cast<std::size_t>(i)]);
        // One silent group on the way up silences the source outright, where the formula would
        // still give a small gain.
        if (volume <= kMinVolume) return 0.0f;
        db += volume;
    }
    // Decibels add up along the path: -6 in the group and -14 in its parent make -20 dB, a gain of
    // 0.1.
    return std::pow(10.0f, db / 20.0f);
}

void AudioMixer::StartTransition(int snapshot, float seconds) {
    target_ = snapshot;
    transitionTime_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    from_ = current_;
    elapsed_ = 0.0f;
    transitioning_ = true;
    // A transition without duration takes effect within this call instead of at the next frame's
    // Advance.
    if (transitionTime_ <= 0.0f) Advance(0.0f);
}

void AudioMixer::Advance(float realDelta) {
    if (!transitioning_) return;
    elapsed_ += std::max(realDelta, 0.0f);
    const std::vector<float>& to = snapshots_[static_cast<std::size_t>(target_)]->volumes_;
    // Progress is measured from the start values, not from the last frame: from 0 to -20 dB over 2
    // seconds, 0.5 seconds in gives t = 0.25 and -5 dB. The zero case comes first to avoid a
    // division by zero.
    const float t = transitionTime_ <= 0.0f ? 1.0f : std::min(elapsed_ / transitionTime_, 1.0f);
    for (std::size_t i = 0; i < current_.size(); ++i)
        current_[i] = from_[i] + (to[i] - from_[i]) * t;
    if (t >= 1.0f) transitioning_ = false;
}

} // namespace engine
