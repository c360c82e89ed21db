/*
 * Lays out and switches one floating prompt, and tells the HUD when it comes and goes. Awake
 * gathers the renderers and leaves everything invisible, Setup fixes the type's icon, text and
 * colour, and then Prepare must precede Show because it sets DisplayOnly. Shown records the
 * request and CountingDown the dial; the prompt stays visible while either holds. Text changes
 * pass through SetLabel, which arranges the parts before FitLabel stretches the background.
 */
#include "game/gameplay/interaction/InteractionPrompt.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/gameplay/level/TimedAnimation.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/input/HudPresets.h"
#include "game/localisation/Localization.h"

#include <array>
#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(InteractionPrompt, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(OnCountdownFinished);
}

namespace {
// Indexed by prompt type, so the order must follow the type numbers: entry 3 is the pick-up text
// and entry 5 the put-in text.
constexpr std::array<UiTextKey, 9> kTextByType = {
    UiTextKey::PromptLook,      UiTextKey::PromptUse,   UiTextKey::PromptOpen,
    UiTextKey::PromptPickUp,    UiTextKey::PromptHide,  UiTextKey::PromptPutIn,
    UiTextKey::PromptGoThrough, UiTextKey::PromptLeave, UiTextKey::PromptSwitch,
};

std::string Text(UiTextKey key) {
    // Without the text service (a bare test scene) the prompt stays blank rather than failing.
    if (GameManager::Localization() == nullptr) return {};
    return Localization::GetText(key);
}
} // namespace

std::string InteractionPrompt::TextOf(int type) {
    if (type < 0 || type >= static_cast<int>(kTextByType.size())) return {};
    return Text(kTextByType[static_cast<std::size_t>(type)]);
}

void InteractionPrompt::Awake() {
    if (engine::TextMesh* label = Label.get()) LabelRenderer = label->GetComponent<engine::Renderer>();
    if (engine::GameObject* background = Background.get()) {
        BackgroundRenderer = background->GetComponent<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* renderer = BackgroundRenderer.get()) {
            // Extents are half sizes: 1.5 gives a width of 3. A width of 0 is not taken over,
            // because FitLabel divides by BackgroundWidth.
            const float width = 2.0f * renderer->bounds().extents().x;
            if (width > 0.0f) BackgroundWidth = width;
        }
    }
    // When the dial runs out, this handler ends the countdown through HideCountdown.
    if (TimedAnimation* dial = CountdownTimer.get())
        dial->Finished.Add(TimedAnimation::FinishedHandler(this, &InteractionPrompt::OnCountdownFinished));
    SetVisible(false);
}

// Relies on Awake having found BackgroundRenderer; without it the background is not tinted. A type
// outside the icon list keeps the present sprite.
void InteractionPrompt::Setup(int type) {
    Type = type;
    CarryPrompt = type == 3 || type == 5;
    const ColorPalette* palette = GameManager::ColorPalette();
    if (Icon && palette != nullptr && type >= 0 && type < static_cast<int>(palette->PromptIcons.size()))
        Icon->SetSprite(palette->PromptIcons[static_cast<std::size_t>(type)]);
    const std::string text = TextOf(type);
    if (type == 3) {
        // Carriable things lie about the floor: the lower one's prompt is drawn over the higher one's.
        const int base = static_cast<int>(std::floor(-100.0f * transform()->position().y));
        // At height 1.5 the base is -150, at -0.25 it is 25, so the lower object draws later. The
        // prompt's own renderers count up from the base in the order they are found.
        int order = base;
        for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true))
            renderer->SetSortingOrder(order++);
    }
    if (BackgroundRenderer && palette != nullptr)
        BackgroundRenderer->SetColor(palette->GetColor(type, false, false));
    SetLabel(text);
}

// Keeps the present text except for a hiding place, whose text depends on whether the player is
// inside at this moment. DisplayOnly is set first because SetLabel reads it to switch the icon.
void InteractionPrompt::Prepare(int type, bool displayOnly) {
    DisplayOnly = displayOnly;
    std::string text = Label ? Label->text() : std::string();
    if (type == 4 && !displayOnly)
        text = Text(PlayerController::IsHidden() ? UiTextKey::PromptLeave : UiTextKey::PromptHide);
    SetLabel(text);
}

void InteractionPrompt::Show() {
    // Repeated calls tell the HUD once; the Shown test keeps its notices to real changes.
    if (!Shown && !DisplayOnly) {
        if (HudPresets* hud = HudPresets::Find()) hud->OnPromptShown(CarryPrompt);
    }
    Shown = true;
    SetVisible(true);
}

void InteractionPrompt::Hide() {
    if (Shown && !DisplayOnly) {
        if (HudPresets* hud = HudPresets::Find()) hud->OnPromptHidden(CarryPrompt);
    }
    Shown = false;
    // A running countdown keeps the renderers on; HideCountdown switches them off later.
    if (!CountingDown) SetVisible(false);
}

void InteractionPrompt::ShowCountdown(float seconds) {
    // Set before SetLabel, which uses it to move the background, switch the icon off and activate
    // the dial's object before Play is called on it.
    CountingDown = true;
    SetLabel(Label ? Label->text() : std::string());
    if (TimedAnimation* dial = CountdownTimer.get()) dial->Play(seconds);
    SetVisible(true);
}

void InteractionPrompt::HideCountdown() {
    // Cleared first, or Hide would still see a countdown and leave the prompt visible. If the
    // prompt was hidden meanwhile, Shown is already false and Hide sends no second HUD notice.
    CountingDown = false;
    if (Shown)
        SetLabel(Label ? Label->text() : std::string());
    else
        Hide();
}

// The background moves before FitLabel runs, since the stretch is measured from its position.
void InteractionPrompt::SetLabel(const std::string& text) {
    if (engine::GameObject* background = Background.get()) {
        engine::Vector3 at = background->transform()->localPosition();
        at.x = CountingDown ? CountdownBackgroundX : BackgroundX;
        background->transform()->SetLocalPosition(at);
    }
    if (engine::GameObject* icon = IconObject.get()) icon->SetActive(!DisplayOnly && !CountingDown);
    if (TimedAnimation* dial = CountdownTimer.get()) dial->gameObject()->SetActive(CountingDown);
    FitLabel(text);
}

void InteractionPrompt::FitLabel(const std::string& text) {
    if (Label) Label->SetText(text);
    engine::GameObject* background = Background.get();
    engine::Renderer* label = LabelRenderer.get();
    if (background == nullptr || label == nullptr) return;
    const float right = label->bounds().max().x;
    const float width = (right + TextPadding - background->transform()->position().x) / BackgroundWidth;
    background->transform()->SetLocalScale(engine::Vector3(width, 0.4f, 1.0f));
}

// Switches renderers and not objects, so the choice of icon or dial made in SetLabel is kept.
void InteractionPrompt::SetVisible(bool visible) {
    Visible = visible;
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetEnabled(visible);
}

void InteractionPrompt::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("TextPadding", TextPadding);
    v.Field("IconObject", IconObject);
    v.Field("CountdownTimer", CountdownTimer);
    v.Field("Label", Label);
    v.Field("Background", Background);
    v.Field("Icon", Icon);
    v.Field("BackgroundX", BackgroundX);
    v.Field("CountdownBackgroundX", CountdownBackgroundX);
}

} // namespace gloamwick
