#pragma once
#include "engine/math/Color.h"
#include "game/presentation/EntryMenuPage.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace gloamwick {

class PageEntryRecord;

// The page of one level's game modes: entry i is mode i + 1. Highlighting a mode switches the game
// mode, shows its description on the level's record and, a second later, asks the platform service
// for the mode's leaderboard of the level, whose answer (GameEvents::MessageRequested) fills the
// result lines. Modes the level does not offer are refused. Choosing a mode starts the level in it
// half a second later; mode 0 shows the level's own overview.
class ResultsScreen : public EntryMenuPage {
  public:
    static constexpr float kRequestDelay = 1.0f;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr int kLineCount = 9;
    // The entries' Animator triggers: the main menu's second select trigger, and the refusal.
    static constexpr const char* kSelectTrigger = "SelectB";
    static constexpr const char* kRefuseTrigger = "Refuse";

    engine::Ref<SoundEmitter> StartSound;
    std::vector<int> ModeTextIds;
    std::vector<int> LevelTextIds;
    std::vector<int> LevelDetailIds;
    int LoadingTextId = 0;
    int EmptyTextId = 0;
    int BlockedTextId = 0;
    engine::Color OverviewBackdropColour = engine::Color::white();
    engine::Color ModeBackdropColour = engine::Color::white();
    engine::Color OverviewTitleColour = engine::Color::white();
    engine::Color ModeTitleColour = engine::Color::white();
    engine::Color OverviewLineColour = engine::Color::white();
    engine::Color ModeLineColour = engine::Color::white();
    float OverviewLineHeight = 0.031894632f;
    float ModeLineHeight = 0.01189463f;
    std::vector<engine::Ref<engine::Text>> Lines;
    // Moved to the record's results position when results arrive (the UI is placed by its rect).
    engine::Ref<engine::RectTransform> ResultsTransform;
    int Level = 0;
    engine::Ref<PageEntryRecord> Record;
    bool Starting = false;
    bool Requested = false;
    std::map<int, std::vector<int>> BlockedLevels;

    ResultsScreen();

    void RequestClose() override;
    void SelectMode(int mode);
    void DeselectMode(int mode);
    void OnMessageRequested(const std::vector<std::string>& parts);
    static bool HasText(const std::vector<std::string>& parts);
    void PlayMode(int mode);
    void LoadLevel();
    void Open() override;
    void OpenDefaultPage() override;
    bool IsBlocked(int mode) const;
    void OnDestroy() override;

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine RequestRoutine(int mode);
    void Unsubscribe();
    void StopBlinking();
    void SetTitle(const std::string& text);
    bool subscribed_ = false;
    int startingMode_ = 0;
};

// A mode entry of the results screen: its highlight, its loss and its click, with its mode.
class ModeEntry : public engine::MonoBehaviour {
  public:
    int Mode = 1;
    engine::Ref<ResultsScreen> Screen;

    void Selected();
    void Deselected();
    void Chosen();
    // Escape on the keyboard: the screen's back.
    void Back();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
