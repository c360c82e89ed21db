/*
 * Gives buttons, toggles and sliders their selection and use sounds, and lets content fade the
 * music. In Start each control component hooks a listener onto the control of its own object; the
 * engine's select and deselect messages work through the Armed flag. The use sounds differ in when
 * they may sound: a click always asks for its sound, a toggle must be selected, and a slider also
 * accepts that nothing is selected and keeps a gap between two sounds.
 */
#include "game/presentation/UiSounds.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"

namespace gloamwick {

namespace {
// Without an audio manager the request is dropped, so a control can be used where there is none.
void Play(SoundEmitter* sound) {
    if (sound == nullptr) return;
    if (AudioManager* audio = GameManager::AudioManager()) audio->Play(sound, true, 0.0f);
}

engine::GameObject* Selected() {
    engine::EventSystem* system = engine::EventSystem::current();
    return system != nullptr ? system->currentSelectedGameObject() : nullptr;
}

// Plays the selection sound once while armed, when `selectedNow` says the control may sound.
void PlayOnce(bool& armed, SoundEmitter* sound, bool selectedNow) {
    // Armed drops only when the sound is asked for. A call that comes while the control is not
    // selected, or has no emitter, leaves it armed for a later one.
    if (!armed || sound == nullptr || !selectedNow) return;
    Play(sound);
    armed = false;
}
} // namespace

void ButtonClickSound::Start() {
    // The listener keeps a Ref instead of a bare this and asks it at each click, so a click that
    // comes when the component is gone does nothing.
    engine::Ref<ButtonClickSound> self(this);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick().AddListener([self] {
            if (ButtonClickSound* s = self.get()) s->OnClick();
        });
}
void ButtonClickSound::PlaySelectionSound() {
    // Without an event system Selected gives null, which never equals the own object, so the
    // button stays silent.
    PlayOnce(Armed, SelectionSound.get(), Selected() == gameObject());
}
void ButtonClickSound::OnClick() {
    Play(ClickSound.get());
}
void ButtonClickSound::OnSelect(engine::BaseEventData& /*eventData*/) {
    PlaySelectionSound();
}
void ButtonClickSound::OnDeselect(engine::BaseEventData& /*eventData*/) {
    Rearm();
}
// Armed is a saved field: content that stores it as false keeps the first selection silent until a
// deselect or a Rearm.
void ButtonClickSound::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("SelectionSound", SelectionSound);
    visitor.Field("ClickSound", ClickSound);
    visitor.Field("Armed", Armed);
}

void ToggleClickSound::Start() {
    Toggle = GetComponent<engine::Toggle>();
    engine::Ref<ToggleClickSound> self(this);
    if (engine::Toggle* toggle = Toggle.get())
        toggle->onValueChanged().AddListener([self] {
            if (ToggleClickSound* s = self.get()) s->OnValueChanged(s->Toggle ? s->Toggle->isOn() : false);
        });
}
void ToggleClickSound::PlaySelectionSound() {
    PlayOnce(Armed, SelectionSound.get(), Selected() == gameObject());
}
void ToggleClickSound::OnValueChanged(bool /*value*/) {
    // A change made while another control is selected, for example by code that sets the toggle,
    // is silent. PlayChangeSound passes through the same test; the value itself plays no part.
    if (Selected() == gameObject()) Play(ChangeSound.get());
}
void ToggleClickSound::OnSelect(engine::BaseEventData& /*eventData*/) {
    PlaySelectionSound();
}
void ToggleClickSound::OnDeselect(engine::BaseEventData& /*eventData*/) {
    Rearm();
}
void ToggleClickSound::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("SelectionSound", SelectionSound);
    visitor.Field("ChangeSound", ChangeSound);
    visitor.Field("Armed", Armed);
}

void SliderChangeSound::Start() {
    // Counting the gap from here also keeps changes in the first quarter second silent, such as a
    // value set while the menu is being built.
    LastChangeSoundTime = engine::Time::unscaledTime();
    Slider = GetComponent<engine::Slider>();
    engine::Ref<SliderChangeSound> self(this);
    if (engine::Slider* slider = Slider.get())
        slider->onValueChanged().AddListener([self] {
            if (SliderChangeSound* s = self.get()) s->OnValueChanged(s->Slider ? s->Slider->value() : 0.0f);
        });
}
void SliderChangeSound::PlaySelectionSound() {
    engine::GameObject* selected = Selected();
    // Unlike the button and the toggle, the slider takes an empty selection as its own, so it can
    // also sound when nothing is selected.
    PlayOnce(Armed, SelectionSound.get(), selected == nullptr || selected == gameObject());
}
void SliderChangeSound::OnValueChanged(float /*value*/) {
    engine::GameObject* selected = Selected();
    if (selected != nullptr && selected != gameObject()) return;
    if (!ChangeSound) return;
    const float now = engine::Time::unscaledTime();
    // The difference must exceed the gap: after a sound at 10.0 s a change at 10.25 s is silent
    // and one at 10.3 s sounds.
    if (now - LastChangeSoundTime <= kChangeSoundGap) return;
    Play(ChangeSound.get());
    // Only a change that sounded moves the time. If silent ones did too, a steady drag would push
    // the next sound off until it paused.
    LastChangeSoundTime = now;
}
void SliderChangeSound::OnSelect(engine::BaseEventData& /*eventData*/) {
    PlaySelectionSound();
}
void SliderChangeSound::OnDeselect(engine::BaseEventData& /*eventData*/) {
    Rearm();
}
// LastChangeSoundTime is left out because Start sets it afresh.
void SliderChangeSound::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("SelectionSound", SelectionSound);
    visitor.Field("ChangeSound", ChangeSound);
    visitor.Field("Armed", Armed);
}

void SoundTrigger::FadeOutMusic() {
    engine::Ref<AudioManager>(GameManager::AudioManager())->FadeOutMusic(FadeTime);
}
void SoundTrigger::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("FadeTime", FadeTime);
}

// The registered PlayClickSound, and PlayChangeSound on the other two, let content ask for the use
// sound without a real click or change.
GLOAMWICK_CLASS(ButtonClickSound, engine::MonoBehaviour, engine::ISelectHandler, engine::IDeselectHandler) {
    GLOAMWICK_METHOD(PlaySelectionSound);
    GLOAMWICK_METHOD(Rearm);
    GLOAMWICK_METHOD(PlayClickSound);
}
GLOAMWICK_CLASS(ToggleClickSound, engine::MonoBehaviour, engine::ISelectHandler, engine::IDeselectHandler) {
    GLOAMWICK_METHOD(PlaySelectionSound);
    GLOAMWICK_METHOD(Rearm);
    GLOAMWICK_METHOD(PlayChangeSound);
}
GLOAMWICK_CLASS(SliderChangeSound, engine::MonoBehaviour, engine::ISelectHandler, engine::IDeselectHandler) {
    GLOAMWICK_METHOD(PlaySelectionSound);
    GLOAMWICK_METHOD(Rearm);
    GLOAMWICK_METHOD(PlayChangeSound);
}
GLOAMWICK_CLASS(SoundTrigger, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(FadeOutMusic);
}

} // namespace gloamwick
