#pragma once
#include "game/presentation/MenuPage.h"

namespace gloamwick {

// A menu page with a column of selectable entries and the index of the current one (the main
// menu, the results screen).
class EntryMenuPage : public MenuPage {
  public:
    std::vector<engine::Ref<engine::Selectable>> Entries;
    int CurrentIndex = 0;

    // Every entry's interactable flag, in order.
    void SetEntriesInteractable(bool value);
    // std::out_of_range for an index outside the entries.
    virtual void SetEntryInteractable(int index, bool value);

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    engine::Selectable& Entry(int index) const;
};

// The menu scene's central page: its entries open the registry's pages while it stays on screen
// behind them, listening again when a page returns to it. It takes actions at once when it opens,
// and back only while it is the current page.
class MainMenu : public EntryMenuPage {
  public:
    // The entries' Animator triggers.
    static constexpr const char* kLeaveTrigger = "Leave";
    static constexpr const char* kSelectATrigger = "SelectA";
    static constexpr const char* kSelectBTrigger = "SelectB";
    // The pending level that the interstitial hands back after the last story level.
    static constexpr int kAfterLastLevel = 21;

    static MainMenu* Instance();

    void Start() override;
    void Open() override;
    void OnActionPressed(ActionCode action) override;
    void SwitchTo(MenuPage* page, bool returning) override;

    void SelectEntry0(int from);
    void SelectEntry1(int from);
    void SelectEntry2(int from);
    void OpenPage2(int index);
    void OpenPage3(int index);
    void OpenPage4(int index);
    void OpenPage5(int index);
    void ReplayOpen();
    void RefreshEntryTriggers(bool enabled);
    void Quit();
    void ContinueAfterInterstitial();

    // Story mode from the first level at once, without the level select.
    void PlayFirstLevel();
    // The play entry's button: the registry's third page (the story levels) with entry 0 current.
    void OpenPage3Entry0() { OpenPage3(0); }
    // The options entry's button: the registry's second page (the options) with entry 1 current.
    void OpenPage2Entry1() { OpenPage2(1); }
    // The extras entry's button: the registry's fourth page (the extra levels) with entry 3 current.
    void OpenPage4Entry3() { OpenPage4(3); }

  private:
    engine::Animator& EntryAnimator(int index) const;
    void OpenRegistryPage(MenuPage* page, int index);
    void SelectFirstEntries(int k);
    engine::Coroutine WaitThenContinue();

    static engine::Ref<MainMenu>& Registered();
};

} // namespace gloamwick
