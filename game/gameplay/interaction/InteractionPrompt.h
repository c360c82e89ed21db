#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Renderer;
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace gloamwick {

class TimedAnimation;

// The floating label of one interactable: the control's icon, a localised text on a background
// stretched to it, an optional countdown dial, and the HUD's button that goes with it. It shows and
// hides by switching its renderers (Visible).
class InteractionPrompt : public engine::MonoBehaviour {
  public:
    // Gap between the end of the text and the end of the background.
    float TextPadding = 0.1f;
    // The control icon group.
    engine::Ref<engine::GameObject> IconObject;
    engine::Ref<TimedAnimation> CountdownTimer;
    engine::Ref<engine::TextMesh> Label;
    engine::Ref<engine::GameObject> Background;
    // The icon of the prompt type.
    engine::Ref<engine::SpriteRenderer> Icon;
    // The background's local x without and with a countdown.
    float BackgroundX = 0.0f;
    float CountdownBackgroundX = 0.0f;
    bool CountingDown = false;
    engine::Ref<engine::Renderer> LabelRenderer;
    // The background sprite's width at scale 1.
    float BackgroundWidth = 1.0f;
    bool Shown = false;
    // Whether the prompt is on screen: a hidden prompt keeps showing while it counts down.
    bool Visible = false;
    int Type = 1;
    engine::Ref<engine::SpriteRenderer> BackgroundRenderer;
    // Shown for the camera view: no HUD change, no control icon.
    bool DisplayOnly = false;
    // Types 3 and 5 go with the HUD's carry button instead of the use button.
    bool CarryPrompt = false;

    // The text of a prompt type, empty outside 0..8.
    static std::string TextOf(int type);

    void Awake() override;
    void Setup(int type);
    void Prepare(int type, bool displayOnly);
    void Show();
    void Hide();
    void ShowCountdown(float seconds);
    void HideCountdown();
    void OnCountdownFinished() { HideCountdown(); }
    void SetLabel(const std::string& text);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void SetVisible(bool visible);
    void FitLabel(const std::string& text);
};

} // namespace gloamwick
