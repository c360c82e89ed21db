#pragma once
#include "engine/Ref.h"
#include "game/gameplay/interaction/GraphInteractable.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace gloamwick {

// A scheduled interactable whose sound alternates at every use between the clip its source started
// with and an alternate one (a radio switched on and off). It starts on the alternate clip.
class ClipToggleInteractable : public GraphInteractable {
  public:
    std::shared_ptr<engine::AudioClip> AlternateClip;
    std::shared_ptr<engine::AudioClip> StartClip;
    engine::Ref<engine::AudioSource> Source;

    void Start() override;
    void Use() override;
    void ToggleClip();

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
