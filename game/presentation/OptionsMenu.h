#pragma once
#include "game/presentation/MenuPage.h"

#include <array>

namespace engine {
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace gloamwick {

class MainMenu;

// The options screen: language, both volumes (heard at once), the device clock and the chase
// option. Every control writes into the pending settings; nothing is stored until the player
// applies. Leaving with unapplied changes shows the prompt (HUD layout 4) instead of leaving; apply
// or discard then leave the way the player had asked.
class OptionsMenu : public MenuPage {
  public:
    static constexpr const char* kPromptTrigger = "Prompt";
    static constexpr const char* kPromptClosedTrigger = "PromptClosed";
    // The page's state in which the prompt may be shown.
    static constexpr const char* kIdleState = "Open";
    static constexpr int kPromptLayout = 4;
    static constexpr float kApplyWait = 0.1f;

    engine::Ref<engine::Text> LanguageLabel;
    engine::Ref<engine::Slider> LanguageSlider;
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Selectable> EntryForLayout1;
    engine::Ref<gloamwick::MainMenu> MainMenu;
    engine::Ref<engine::Toggle> DeviceClockToggle;
    engine::Ref<engine::Toggle> NoChaseSlowdownToggle;
    std::array<engine::Ref<engine::GameObject>, 10> HiddenAtStart;
    std::vector<engine::Ref<engine::GameObject>> Entries;
    bool LeaveToPage1 = false;
    engine::Ref<engine::Selectable> DefaultEntry;
    bool PointerInside = false;

    void Start() override;
    void Open() override;
    void Close() override;
    void OpenDefaultPage() override { Back(); }
    void Highlight() override;
    void Unhighlight() override;
    void LogClick() override;
    void Back();

    void RefreshControls();
    void OnLanguageSliderChanged();
    void OnSfxSliderChanged();
    void OnMusicSliderChanged();
    void OnDeviceClockChanged();
    void SetNoChaseSlowdown(bool value);
    void OnNoChaseSlowdownChanged();
    void Apply();
    void Discard();
    void LeaveToFirstPage();
    void OpenPage2();
    void ShowHudLayout2();
    void ShowHudLayout3();

    // Unapplied changes, the language among them.
    static bool HasUnappliedChanges();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void ShowPrompt();
    void Leave();
    engine::Coroutine ApplyRoutine();
};

} // namespace gloamwick
