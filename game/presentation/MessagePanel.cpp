/*
 * Covers and uncovers the screen with a fading canvas group, and fills a results panel from a
 * leaderboard answer. Each cover request activates the panel and starts a coroutine that builds a
 * fade, waits for it to end and then raises a hub event, so listeners follow the stages through
 * events rather than return values. The results panel works by request and answer: it subscribes,
 * asks the platform service, shows a waiting title and drops the subscription when the first
 * message arrives or the panel is disabled.
 */
#include "game/presentation/MessagePanel.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/localisation/Localization.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/BlinkingCanvasGroup.h"
#include "kits/tween/Shortcuts.h"

#include <algorithm>

namespace gloamwick {

namespace {
// Waits while the tween runs; a finished tween kills itself.
engine::Coroutine Finish(tweenkit::Tween tween) {
    // A tween that is no longer active counts as ended too, so a fade killed early releases the
    // waiting routine.
    while (tween.IsActive() && !tween.IsComplete())
        co_await engine::NextFrame();
}
} // namespace

engine::Ref<MessagePanel>& MessagePanel::Registered() {
    static engine::Ref<MessagePanel> instance;
    return instance;
}

MessagePanel* MessagePanel::Instance() {
    // Looks the panel up when none has registered yet or the registered one is gone, and keeps
    // what it finds. The result is null when the search finds no panel.
    if (!Registered()) Registered() = engine::Object::FindObjectOfType<MessagePanel>();
    return Registered().get();
}

void MessagePanel::Awake() {
    Registered() = this;
    IMessageCover::Register(this);
    // With the default fade times the scale of 0.05 gives a delay of 3 * 0.05 = 0.15 s and a fade
    // of 2 * 0.05 = 0.1 s.
    if (!SceneIndex::IsInterstitial()) Show(false, "", kStartTimeScale);
}

void MessagePanel::ShowBlocking(bool showText, std::string text, float timeScale) {
    // The routines that uncover the screen end by deactivating this object, and it has to be
    // active again before a coroutine can start on it.
    gameObject()->SetActive(true);
    // Raised before the routine starts, so listeners hear of the message before the screen begins
    // to darken.
    GameEvents::RaiseBlockingMessageShown();
    StartCoroutine(BlockingRoutine(showText, std::move(text), timeScale));
}

void MessagePanel::FadeIn() {
    gameObject()->SetActive(true);
    StartCoroutine(FadeInRoutine());
}

void MessagePanel::Show(bool showText, std::string text, float timeScale) {
    gameObject()->SetActive(true);
    StartCoroutine(ShowRoutine(showText, std::move(text), timeScale));
}

tweenkit::Tween MessagePanel::CreateFade(int ease, float alpha, float duration, float delay) {
    tweenkit::Tween tween = tweenkit::DOFade(Group.get(), alpha, duration);
    tween.SetUpdate(false).SetDelay(delay).SetEase(static_cast<tweenkit::Ease>(ease));
    return tween;
}

void MessagePanel::ShowText(bool showText, const std::string& text) {
    engine::Ref<engine::Text> label(TextObject->GetComponent<engine::Text>());
    // The text is set before the object is shown, so the previous message does not appear first.
    label->SetText(text);
    TextObject->SetActive(showText);
}

tweenkit::Tween MessagePanel::FadeOut(float timeScale) {
    tweenkit::Tween tween =
        CreateFade(FadeOutEase, 0.0f, FadeOutDuration * timeScale, timeScale * FadeOutDelay);
    // The callback holds its own reference to the text object instead of the panel, and does
    // nothing if that object has been destroyed by then.
    engine::Ref<engine::GameObject> textObject = TextObject;
    tween.OnStart([textObject] {
        if (engine::GameObject* o = textObject.get()) o->SetActive(false);
    });
    return tween;
}

engine::Coroutine MessagePanel::FadeInRoutine() {
    // Nothing here uncovers the screen or deactivates the panel: the cover stays until a later
    // Show or ShowBlocking fades it out.
    co_await StartCoroutine(Finish(CreateFade(FadeInEase, 1.0f, FadeInDuration, FadeInDelay)));
    GameEvents::RaiseMessageFadedIn();
}

engine::Coroutine MessagePanel::ShowRoutine(bool showText, std::string text, float timeScale) {
    ShowText(showText, text);
    // The fade starts from whatever alpha the group has, so this uncovers a screen that is already
    // covered and does not cover it first.
    co_await StartCoroutine(Finish(FadeOut(timeScale)));
    GameEvents::RaiseMessageClosed();
    // Deactivation comes last because it ends the coroutines running on this object, this one
    // included.
    gameObject()->SetActive(false);
}

engine::Coroutine MessagePanel::BlockingRoutine(bool showText, std::string text, float timeScale) {
    // Both halves are scaled alike. With the default times and a scale of 0.5, covering takes 1.5
    // s of delay and 1 s of fade, and uncovering the same again, 5 s in all.
    co_await StartCoroutine(
        Finish(CreateFade(FadeInEase, 1.0f, FadeInDuration * timeScale, timeScale * FadeInDelay)));
    GameEvents::RaiseMessageFadedIn();
    ShowText(showText, text);
    co_await StartCoroutine(Finish(FadeOut(timeScale)));
    GameEvents::RaiseMessageClosed();
    gameObject()->SetActive(false);
}

void MessagePanel::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("FadeInDelay", FadeInDelay);
    visitor.Field("FadeInDuration", FadeInDuration);
    visitor.Field("FadeInEase", FadeInEase);
    visitor.Field("FadeOutDelay", FadeOutDelay);
    visitor.Field("FadeOutDuration", FadeOutDuration);
    visitor.Field("FadeOutEase", FadeOutEase);
    visitor.Field("Group", Group);
    visitor.Field("TextObject", TextObject);
}

bool TextPanel::HasText(const std::vector<std::string>& parts) {
    // An empty list and a list of empty strings both count as no text, and the caller then shows
    // the empty-result title.
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return !p.empty(); });
}

void TextPanel::RequestResults() {
    for (const engine::Ref<engine::Text>& line : Lines)
        line->SetText("");
    engine::GameObject* title = Title->gameObject();
    auto* group = title->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(true);
    title->AddComponent<BlinkingCanvasGroup>()->HalfPeriod = kBlinkHalfPeriod;
    // Subscribed before the request goes out, so an answer that comes at once is not missed. The
    // flag keeps repeated requests from adding the handler twice.
    if (!subscribed_) GameEvents::add_MessageRequested({this, &TextPanel::OnMessageRequested});
    subscribed_ = true;
    Title->SetText(Localization::GetText(static_cast<UiTextKey>(kWaitingText)));
    engine::Ref<PlatformServices>(GameManager::PlatformServices())
        ->RequestLeaderboardText(
            static_cast<LeaderboardId>(engine::Ref<GameManager>(GameManager::Instance())->Mode),
            SceneIndex::Current());
}

void TextPanel::OnMessageRequested(const std::vector<std::string>& parts) {
    // One answer per request: later messages are for someone else.
    Unsubscribe();
    engine::GameObject* title = Title->gameObject();
    if (auto* group = title->GetComponent<engine::CanvasGroup>()) Destroy(group);
    if (auto* blink = title->GetComponent<BlinkingCanvasGroup>()) Destroy(blink);
    if (!HasText(parts)) {
        Title->SetText(Localization::GetText(static_cast<UiTextKey>(kEmptyText)));
        // The lines need no clearing here, since RequestResults emptied them.
        return;
    }
    Title->SetText("");
    // Parts beyond the lines are left out rather than written past them.
    const std::size_t shown = std::min(parts.size(), Lines.size());
    // With nine lines, twelve parts fill all nine and drop the last three, while four parts fill
    // the first four and leave the rest blank.
    for (std::size_t i = 0; i < shown; ++i)
        Lines[i]->SetText(parts[i]);
    if (Lines.size() > 1) Lines[1]->SetAlignment(7);
}

void TextPanel::Unsubscribe() {
    if (subscribed_) GameEvents::remove_MessageRequested({this, &TextPanel::OnMessageRequested});
    subscribed_ = false;
}

void TextPanel::Clear() {
    // Missing references are skipped, so this also works on a panel that is only partly set up.
    if (Title) Title->SetText("");
    for (const engine::Ref<engine::Text>& line : Lines)
        if (line) line->SetText("");
}

void TextPanel::OnDisable() {
    // An answer that arrives after the panel is disabled is ignored.
    Unsubscribe();
}

void TextPanel::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Title", Title);
    visitor.Field("Lines", Lines);
}

GLOAMWICK_CLASS(MessagePanel, engine::MonoBehaviour, IMessageCover) {
    GLOAMWICK_METHOD(FadeIn);
}
GLOAMWICK_CLASS(TextPanel, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(RequestResults);
}

} // namespace gloamwick
