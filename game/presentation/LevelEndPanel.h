#pragma once
#include "engine/Ref.h"
#include "game/presentation/SlidePanel.h"

namespace engine {
class Image;
class Selectable;
} // namespace engine

namespace gloamwick {

class TextPanel;

// The panel that slides in when the level is completed: it reports the run's time to the player's
// board when they are signed in and leads on to the next level or back to the menus. A player who is
// not signed in gets a notice first; confirming it goes on to the next level in story mode.
class LevelEndPanel : public SlidePanel {
  public:
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::Selectable> LowerButton;
    engine::Ref<engine::GameObject> FallbackSelection;
    engine::Ref<TextPanel> ResultText;
    engine::Ref<engine::GameObject> StoryHidden;
    engine::Ref<engine::Image> Banner;

    void Start() override;
    void OnDestroy() override;
    void Show();
    void TryContinue();
    static void GoToNext(bool reportProgress);
    static void Leave();
    // The scene's next-level button: goes on and reports the progress.
    void Next();
    // The scene's menu button: saves and goes back.
    void Back();

    bool shownReported() const { return reported_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool subscribed_ = false;
    bool reported_ = false;
};

} // namespace gloamwick
