#pragma once
#include "game/presentation/PagePopup.h"

namespace engine {
class Canvas;
}

namespace gloamwick {

// The story levels as pages, from level 0 to the last level of the unbroken unlocked run from
// level 1; it opens on the level the player just left. Its record's badge shows on a level played
// through. The left trigger goes to the looks page, the right trigger to the level's modes.
class StoryLevelPage : public PagePopup {
  public:
    std::vector<engine::Ref<engine::CanvasGroup>> PageGroups;
    engine::Ref<engine::Canvas> SortingCanvas;
    engine::Color IdleColour = engine::Color::white();

    void InitPages() override;
    void Highlight() override;
    void Unhighlight() override;
    void Close() override;
    void Back() override;
    void LeftTriggerAction() override { SwitchToPage5(); }
    void RightTriggerAction() override { OpenLevelResults(); }

    void OpenLevelResults();
    void SwitchToPage5();
    void SwitchToPage1();
    void RunLeftTriggerAction() { LeftTriggerAction(); }

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // The story level of the page, not the extra level of the same number.
    bool IsPageLocked(int page) const override;
};

} // namespace gloamwick
