#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/IMessageCover.h"
#include "kits/tween/Tween.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace textkit {
class TextLabel;
}

namespace gloamwick {

// The full-screen cover of a scene: it uncovers every scene but the interstitial as it starts,
// covers the screen for a blocking message (announcing each stage on the hub so the level can
// change under it), and covers it on request. Its fades run in game time: a pause holds them.
class MessagePanel : public engine::MonoBehaviour, public IMessageCover {
  public:
    float FadeInDelay = 3.0f;
    float FadeInDuration = 2.0f;
    int FadeInEase = 0;
    float FadeOutDelay = 3.0f;
    float FadeOutDuration = 2.0f;
    int FadeOutEase = 0;
    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<engine::GameObject> TextObject;

    // The scene start's uncovering runs at this share of the fade times.
    static constexpr float kStartTimeScale = 0.05f;

    static MessagePanel* Instance();

    void Awake() override;
    void ShowBlocking(bool showText, std::string text, float timeScale);
    void FadeIn() override;
    void Show(bool showText, std::string text, float timeScale);
    tweenkit::Tween CreateFade(int ease, float alpha, float duration, float delay);

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    engine::Coroutine FadeInRoutine();
    engine::Coroutine ShowRoutine(bool showText, std::string text, float timeScale);
    engine::Coroutine BlockingRoutine(bool showText, std::string text, float timeScale);
    void ShowText(bool showText, const std::string& text);
    tweenkit::Tween FadeOut(float timeScale);

    static engine::Ref<MessagePanel>& Registered();
};

// Nine result lines under a title: the platform service's leaderboard text for the level, asked
// for on request and filled from the answer.
class TextPanel : public engine::MonoBehaviour {
  public:
    static constexpr float kBlinkHalfPeriod = 2.0f;
    static constexpr int kWaitingText = 85;
    static constexpr int kEmptyText = 95;

    engine::Ref<engine::Text> Title;
    std::vector<engine::Ref<engine::Text>> Lines;

    void RequestResults();
    // Empties the title and every line.
    void Clear();
    void OnMessageRequested(const std::vector<std::string>& parts);
    static bool HasText(const std::vector<std::string>& parts);

    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void Unsubscribe();
    bool subscribed_ = false;
};

} // namespace gloamwick
