#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics2d/LayerMask.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace gloamwick {

class Stain;

// The player's mop, on a child of the player placed at the facing's tool offset. It looks straight
// into the floor (0.7 units along +z) for the stains under it, clears a disc of their dirty pixels,
// reports each stain's count on GameEvents::PixelsWiped and plays the idle loop or the wiping sounds.
class CleaningTool : public engine::MonoBehaviour {
  public:
    static constexpr int kMaxHits = 3;
    static constexpr float kReach = 0.7f;

    // One stain under the tool: which, and the picture's pixel under the tool's point.
    struct Hit {
        Stain* stain = nullptr;
        int cx = 0;
        int cy = 0;
        float depth = 0.0f;
    };

    std::int32_t BrushRadius = 20;
    engine::LayerMask StainLayers = engine::LayerMask(~0);
    // The tool's sound emitter's source; played through the audio service.
    engine::Ref<engine::AudioSource> Sound;
    std::shared_ptr<engine::AudioClip> IdleClip;
    std::vector<std::shared_ptr<engine::AudioClip>> WorkClips;
    // True while the clean action holds the tool; cleared by StopLoop.
    bool Active = false;
    engine::Transform* CachedTransform = nullptr;
    engine::Color WipeColour = engine::Color(0, 0, 0, 0);
    // The last query's result, kept between calls so that no frame allocates.
    mutable std::array<Hit, kMaxHits> Hits{};
    mutable std::int32_t HitCount = 0;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Cleaning begins: the idle loop starts.
    virtual void StartLoop();
    // Cleaning ends: the sound stops and the tool is let go.
    virtual void StopLoop();
    // Wipes under the tool; true when at least one stain pixel was cleared.
    virtual bool Wipe();
    // A dirty stain pixel lies within half the brush radius under the tool.
    virtual bool IsOverStain() const;
    // The wiping sound while working, the idle loop otherwise.
    virtual void SetActiveSound(bool working);

  private:
    // Fills Hits with the stains under the tool, nearest first; their count.
    int Cast() const;
};

} // namespace gloamwick
