#pragma once
#include "engine/Asset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mixer asset (content/audio/*.mixer, docs/audio.md): a tree of groups with volumes in decibels,
// snapshots that store a volume per group, and exposed parameters through which scripts set a
// group's volume by name. Snapshot transitions run on real time, so the mix keeps moving while the
// game is paused at time scale 0 — which is exactly when the pause mix is wanted.
class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
  public:
    // Quieter than this counts as silence.
    static constexpr float kMinVolume = -80.0f;
    static constexpr float kMaxVolume = 20.0f;

    // What a mixer is made of; the reader builds it from a content file, tests build it in code.
    struct Definition {
        struct Group {
            std::string name;
            int parent = -1; // index of an earlier group; -1 only for the first
            float volume = 0.0f;
        };
        struct Snapshot {
            std::string name;
            std::vector<float> volumes; // one per group, decibels
        };
        struct Exposed {
            std::string name;
            int group = 0;
        };
        std::vector<Group> groups;
        std::vector<Snapshot> snapshots;
        std::vector<Exposed> exposed;
        int startSnapshot = 0;
    };

    // Reads a mixer content file's text; `contentPath` names it in errors and becomes its asset path.
    // Throws ContentException. Content loads mixers with Resources::Load<AudioMixer>("audio/Gloamwick").
    static std::shared_ptr<AudioMixer> Parse(std::string_view json, std::string contentPath);
    // Throws std::invalid_argument when the definition does not hold together.
    static std::shared_ptr<AudioMixer> Create(std::string name, Definition definition);

    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    // The groups whose path contains `subPath`, in the mixer's order ("" gives all of them).
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Sets an exposed parameter (a group's volume, decibels, clamped to -80..20). From then on the
    // snapshots no longer move that group. False when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    // The current value of an exposed parameter; false when no parameter has that name.
    bool GetFloat(std::string_view name, float& value) const;

    // The engine's view, for the sound back end and for tests of what the game asked for:
    // the snapshot of the last transition (or the start snapshot), and that transition's time.
    std::shared_ptr<AudioMixerSnapshot> targetSnapshot();
    float transitionTime() const { return transitionTime_; }
    // The linear gain a source routed into `group` gets: the group's and its parents' volumes.
    float GainOf(const AudioMixerGroup& group) const;
    // The current volume of a group, in decibels.
    float VolumeOf(const AudioMixerGroup& group) const;

    // Moved by the audio system once per frame.
    void Advance(float realDelta);
    // Back to the start snapshot, no transition running, no exposed parameter set.
    void ResetState();

    struct Token {
      private:
        friend class AudioMixer;
        Token() = default;
    };
    AudioMixer(Token, std::string name, Definition definition);

  private:
    friend class AudioMixerSnapshot;
    friend class AudioMixerGroup;
    void StartTransition(int snapshot, float seconds);

    Definition definition_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<float> current_; // decibels per group
    std::vector<float> from_;    // where the running transition started
    std::vector<std::optional<float>> setByScript_;
    int target_ = 0;
    float transitionTime_ = 0.0f;
    float elapsed_ = 0.0f;
    bool transitioning_ = false;
};

} // namespace engine
