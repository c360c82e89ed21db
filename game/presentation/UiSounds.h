#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Slider;
class Toggle;
} // namespace engine

namespace gloamwick {

class SoundEmitter;

// Sounds beside a menu control: a selection sound, once until re-armed (the control's select and
// deselect messages play and re-arm it), and a use sound on click or change; played through the
// audio manager with restart and no delay. A missing emitter is silent.
class ButtonClickSound : public engine::MonoBehaviour,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler {
  public:
    engine::Ref<SoundEmitter> SelectionSound;
    engine::Ref<SoundEmitter> ClickSound;
    bool Armed = true;

    void Start() override;
    void PlaySelectionSound();
    void OnClick();
    void Rearm() { Armed = true; }
    void PlayClickSound() { OnClick(); }

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

class ToggleClickSound : public engine::MonoBehaviour,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler {
  public:
    engine::Ref<SoundEmitter> SelectionSound;
    engine::Ref<SoundEmitter> ChangeSound;
    engine::Ref<engine::Toggle> Toggle;
    bool Armed = true;

    void Start() override;
    void PlaySelectionSound();
    void OnValueChanged(bool value);
    void Rearm() { Armed = true; }
    void PlayChangeSound() { OnValueChanged(false); }

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// The change sound sounds at most once per 0.25 s of real time, so a drag does not rattle and it
// also sounds in a pause.
class SliderChangeSound : public engine::MonoBehaviour,
                          public engine::ISelectHandler,
                          public engine::IDeselectHandler {
  public:
    static constexpr float kChangeSoundGap = 0.25f;

    engine::Ref<SoundEmitter> SelectionSound;
    engine::Ref<SoundEmitter> ChangeSound;
    engine::Ref<engine::Slider> Slider;
    bool Armed = true;
    float LastChangeSoundTime = 0.0f;

    void Start() override;
    void PlaySelectionSound();
    void OnValueChanged(float value);
    void Rearm() { Armed = true; }
    void PlayChangeSound() { OnValueChanged(0.0f); }

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Fades the music out (content events call it).
class SoundTrigger : public engine::MonoBehaviour {
  public:
    float FadeTime = 1.5f;
    void FadeOutMusic();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
