#pragma once
#include "game/presentation/PagePopup.h"

namespace gloamwick {

// One page's entry of a tinted page: its graphics, less those under the excluded objects, take the
// locked colours while the page is locked.
struct TintedEntry {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::GameObject>> Excluded;

    // The active graphics of the excluded objects and of their active children, in order.
    std::vector<engine::Graphic*> GetExcludedGraphics() const;
    void VisitFields(engine::FieldVisitor& visitor);
};

// A page popup that recolours the graphics of its locked entries once, when it starts: text labels
// take the locked text colour, other graphics the locked graphic colour (only its alpha, with
// AlphaOnly).
class TintedMenuPage : public PagePopup {
  public:
    std::vector<TintedEntry> TintedEntries;
    engine::Color LockedGraphicColour{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color LockedTextColour{0.0f, 0.0f, 0.0f, 0.0f};
    bool AlphaOnly = true;

    void InitPages() override { PagePopup::InitPages(); }
    void ApplyEntryTint(int index);
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// The extra scenes after the story levels as pages (level 20 + i, build index 21 + i).
class ExtraLevelPage : public TintedMenuPage {
  public:
    engine::Ref<engine::GameObject> NewBadge;

    void InitPages() override;
    void Open() override;
    void Highlight() override;
    void Choose() override;
    void Back() override;
    // As on the story page: left trigger the looks, right trigger the level's modes.
    void LeftTriggerAction() override { SwitchToPage5(); }
    void RightTriggerAction() override { OpenLevelResults(); }

    void OpenLevelResults();
    void SwitchToPage5();
    void SwitchToPage1();
    void RunLeftTriggerAction() { LeftTriggerAction(); }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    int LevelOfPage() const;
};

// The player's eleven looks as pages; choosing an unlocked one stores it in the settings and goes
// back to the page the looks were opened from.
class VariantSelectPage : public TintedMenuPage {
  public:
    static constexpr float kReturnWait = 0.1f;

    engine::Ref<engine::GameObject> NewBadge;

    void InitPages() override;
    void Open() override;
    void Highlight() override;
    void Choose() override;
    void Back() override;
    void ShowCurrentVariant();

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine ReturnRoutine();
    // To the page the looks were opened from: the main menu, page 4, or else page 3.
    void ReturnToOpener(bool viaBack);
};

} // namespace gloamwick
