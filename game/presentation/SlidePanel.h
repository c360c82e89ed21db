#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "kits/tween/Tween.h"

#include <string>

namespace engine {
class Camera;
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace gloamwick {

class HudLayout;
class LevelInfoPanel;

// What an info label shows: the fixed prefix and the game's info text.
std::string InfoLabelText();

// An in-game panel that slides in from the right and out again on unscaled time, so that it moves
// while the game is paused: parked at x 500 when hidden at once, slid in to the x the scene gave
// it, slid out to x 1000 and switched off when that ends. Its buttons restart or leave the level.
class SlidePanel : public engine::MonoBehaviour {
  public:
    static constexpr float kParkedX = 500.0f;
    static constexpr float kOutX = 1000.0f;
    static constexpr int kHudLayout = 8;

    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::RectTransform> SlideRect;
    engine::Ref<engine::Component> FirstSelected;
    engine::Ref<engine::Text> InfoLabel;
    float SlideDuration = 1.0f;
    engine::Ref<HudLayout> Hud;
    float ShownX = 0.0f;
    bool IsOut = true;
    tweenkit::Tween CurrentTween;

    void Awake() override;
    virtual void HideImmediate();
    virtual void SlideIn();
    virtual void SlideOut();
    virtual void OnSlideOutComplete();

    void RestartLevel();
    void LeaveLevel();

    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    static void ClearSelection();
};

// The pause panel: slides in on a pause request, and out on resume; 0.05 s of real time after it
// is out it asks for the reset that lets the game run again.
class PausePanel : public SlidePanel {
  public:
    static constexpr float kResumeDelay = 0.05f;

    engine::Ref<LevelInfoPanel> LevelInfo;
    engine::Ref<engine::GameObject> LevelOnlyA;
    engine::Ref<engine::GameObject> LevelOnlyB;
    engine::Ref<engine::Image> CapturedImage;
    engine::Ref<engine::Camera> SizeCamera;

    void Start() override;
    void OnDestroy() override;
    void OnPauseRequested();
    void OnResetRequested(bool restart);
    void HideImmediate() override;
    void SlideIn() override;
    void OnSlideOutComplete() override;
    void Resume();
    void Restart();
    void LogCameraSize(bool value);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine ResumeAfterDelay();
    bool subscribed_ = false;
};

// A slide panel whose second piece slides off to the left as it slides out.
class DualSlidePanel : public SlidePanel {
  public:
    static constexpr float kSecondOutX = -1200.0f;
    engine::Ref<engine::RectTransform> SecondRect;

    void SlideOut() override;
    // Stops the game's time and selects the panel's first control.
    void Freeze();
    void VisitFields(engine::FieldVisitor& visitor) override;
};

// Slides in when the last level is completed.
class LastLevelPanel : public SlidePanel {
  public:
    void Start() override;
    void OnDestroy() override;
    void OnLevelCompleted();

  private:
    bool subscribed_ = false;
};

} // namespace gloamwick
