/*
 * Runs the mode page of one level, from highlight to level load. ModeEntry forwards UI events: a
 * highlight goes to SelectMode, which sets the texts and starts RequestRoutine; that subscribes
 * and asks for the leaderboard, and OnMessageRequested shows the answer. DeselectMode undoes a
 * pending request, while PlayMode schedules LoadLevel. Starting, Requested and subscribed_ keep
 * these steps from crossing. Level and Record must be set before the page is used.
 */
#include "game/presentation/ResultsScreen.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneLoader.h"
#include "game/localisation/Localization.h"
#include "game/localisation/LocalizedText.h"
#include "game/platform/PlatformServices.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BlinkingCanvasGroup.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/PagePopup.h"
#include "game/presentation/SoundEmitter.h"

#include <algorithm>

namespace gloamwick {

namespace {

PlatformServices& Services() {
    return *engine::Ref<PlatformServices>(GameManager::PlatformServices());
}

// No leaderboard on screen.
void HideLeaderboard() {
    Services().ShowLeaderboard(static_cast<LeaderboardId>(0), -1);
}

void ClearSelection() {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(nullptr);
}

std::string Text(int id) {
    return Localization::GetText(static_cast<UiTextKey>(id));
}

} // namespace

// Each row lists the levels that do not offer a mode: mode 5 is blocked at level 19, mode 11 is
// not blocked at level 1. A mode without a row is never blocked.
ResultsScreen::ResultsScreen() {
    for (int mode : {5, 6, 17})
        BlockedLevels[mode] = {1, 19, 22, 24, 30};
    for (int mode : {11, 12})
        BlockedLevels[mode] = {19, 30};
    for (int mode : {13, 14, 16})
        BlockedLevels[mode] = {19, 20};
}

bool ResultsScreen::IsBlocked(int mode) const {
    const auto found = BlockedLevels.find(mode);
    return found != BlockedLevels.end() &&
           std::find(found->second.begin(), found->second.end(), Level) != found->second.end();
}

// False for an empty answer and for one made only of empty strings.
bool ResultsScreen::HasText(const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return !part.empty(); });
}

// The flag keeps add and remove paired, so each way of leaving a mode can call this without
// knowing whether a request went out.
void ResultsScreen::Unsubscribe() {
    if (!subscribed_) return;
    GameEvents::remove_MessageRequested({this, &ResultsScreen::OnMessageRequested});
    subscribed_ = false;
}

void ResultsScreen::OnDestroy() {
    Unsubscribe();
}

void ResultsScreen::RequestClose() {
    Close();
    Unsubscribe();
}

void ResultsScreen::Open() {
    Requested = false;
    // All entries are enabled first, because those switched off for an earlier level may be
    // offered by this one.
    SetEntriesInteractable(true);
    engine::Ref<MenuPage>(engine::Ref<MenuPages>(MenuPages::Instance())->MainMenuPage)->Close();
    // A close trigger left over from before could otherwise close the page again right after it
    // opens.
    Animator->ResetTrigger(kCloseTrigger);
    Animator->SetTrigger(kOpenTrigger);
    SubscribeActions();
    // At level 22, index 4 asks about mode 5 and that entry is switched off.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (IsBlocked(static_cast<int>(i) + 1)) SetEntryInteractable(static_cast<int>(i), false);
    Hud->Show(HudLayoutNumber);
    // The controller needs a selection to move from: the first mode the level offers.
    for (const engine::Ref<engine::Selectable>& entry : Entries)
        if (entry && entry->IsInteractable()) {
            if (engine::EventSystem* system = engine::EventSystem::current())
                system->SetSelectedGameObject(entry->gameObject());
            break;
        }
}

void ResultsScreen::SetTitle(const std::string& text) {
    engine::Ref<engine::Text>(engine::Ref<PageEntryRecord>(Record)->Title)->SetText(text);
}

// Wipes the last mode's results before showing the new one. Lines needs at least kLineCount
// entries, as at() throws beyond the end. The game mode is switched before the blocked check, so a
// refused mode is set too.
void ResultsScreen::SelectMode(int mode) {
    Requested = false;
    for (int i = 0; i < kLineCount; ++i)
        Lines.at(static_cast<std::size_t>(i))->SetText("");
    Lines.at(1)->SetAlignment(7); // lower centre
    PageEntryRecord& record = *engine::Ref<PageEntryRecord>(Record);
    SetTitle("");
    engine::Ref<GameManager>(GameManager::Instance())->SetMode(mode);
    const bool overview = mode == 0;
    record.Backdrop->SetColor(overview ? OverviewBackdropColour : ModeBackdropColour);
    record.Title->SetColor(overview ? OverviewTitleColour : ModeTitleColour);
    for (const engine::Ref<engine::Graphic>& line : record.Lines) {
        line->SetColor(overview ? OverviewLineColour : ModeLineColour);
        engine::Vector3 scale = line->transform()->localScale();
        // Only the height changes; the line keeps its width and depth.
        scale.y = overview ? OverviewLineHeight : ModeLineHeight;
        line->transform()->SetLocalScale(scale);
    }
    if (!overview) {
        // Modes count from 1 and the list from 0: mode 1 reads slot 0.
        record.FirstLabel->Key = static_cast<UiTextKey>(ModeTextIds.at(static_cast<std::size_t>(mode - 1)));
        record.FirstLabel->Setup();
        if (IsBlocked(mode)) {
            engine::Animator& entry =
                *engine::Ref<engine::Animator>(Entry(mode - 1).GetComponent<engine::Animator>());
            // Both triggers are cleared so that the refusal is the only one of the two left
            // pending.
            entry.ResetTrigger(kSelectTrigger);
            entry.ResetTrigger(kRefuseTrigger);
            entry.SetTrigger(kRefuseTrigger);
            SetTitle(Text(BlockedTextId));
            HideLeaderboard();
        } else {
            SetTitle(Text(LoadingTextId));
            // The wait inside the routine gives DeselectMode time to stop it, so running quickly
            // through the entries sends no requests.
            StartCoroutine(RequestRoutine(mode));
        }
        return;
    }
    record.FirstLabel->Key = static_cast<UiTextKey>(LevelTextIds.at(static_cast<std::size_t>(Level - 1)));
    record.FirstLabel->Setup();
    record.SecondLabel->Key = static_cast<UiTextKey>(LevelDetailIds.at(static_cast<std::size_t>(Level - 1)));
    record.SecondLabel->Setup();
    // Mode 0 has no row in BlockedLevels, so this takes the full clean-up path and never looks up
    // an entry at index -1.
    DeselectMode(0);
    HideLeaderboard();
}

engine::Coroutine ResultsScreen::RequestRoutine(int mode) {
    co_await engine::WaitForSeconds(kRequestDelay);
    engine::GameObject* title = engine::Ref<PageEntryRecord>(Record)->Title->gameObject();
    auto* group = title->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(true);
    title->AddComponent<BlinkingCanvasGroup>();
    // Tells PlayMode that the leaderboard has been asked for, so it does not ask again.
    Requested = true;
    // Subscribed before the request goes out, so an answer raised during the call is not missed.
    if (!subscribed_) {
        GameEvents::add_MessageRequested({this, &ResultsScreen::OnMessageRequested});
        subscribed_ = true;
    }
    Services().ShowLeaderboard(static_cast<LeaderboardId>(mode), Level);
}

// Does nothing when no blink is running, so it can be called at any time. The alpha goes back to
// full first, so that the title is not left half faded.
void ResultsScreen::StopBlinking() {
    if (!Record || !Record->Title) return;
    engine::GameObject* title = Record->Title->gameObject();
    if (auto* group = title->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1.0f);
        Destroy(group);
    }
    if (auto* blink = title->GetComponent<BlinkingCanvasGroup>()) Destroy(blink);
}

void ResultsScreen::DeselectMode(int mode) {
    // PlayMode sets Starting before it clears the selection, so the loss of highlight that follows
    // leaves the chosen mode's leaderboard alone.
    if (Starting) return;
    // A blocked mode never started a request, so only its entry's animation needs to go back.
    if (IsBlocked(mode)) {
        engine::Animator& entry =
            *engine::Ref<engine::Animator>(Entry(mode - 1).GetComponent<engine::Animator>());
        entry.ResetTrigger(kSelectTrigger);
        entry.ResetTrigger(kRefuseTrigger);
        entry.SetTrigger(kSelectTrigger);
        return;
    }
    HideLeaderboard();
    Unsubscribe();
    StopAllCoroutines();
    StopBlinking();
}

void ResultsScreen::OnMessageRequested(const std::vector<std::string>& parts) {
    StopBlinking();
    PageEntryRecord& record = *engine::Ref<PageEntryRecord>(Record);
    // The title doubles as state: while it shows the refusal, a late answer must not replace it.
    if (record.Title->text() == Text(BlockedTextId)) return;
    if (!HasText(parts)) {
        SetTitle(Text(EmptyTextId));
        return;
    }
    SetTitle("");
    engine::Ref<engine::RectTransform>(ResultsTransform)
        ->SetAnchoredPosition(engine::Vector2(record.ResultsPosition.x, record.ResultsPosition.y));
    // A longer answer than there are lines shows the first lines only.
    const std::size_t count = std::min(parts.size(), Lines.size());
    // With fewer parts than lines, the rest stay empty, as SelectMode left them.
    for (std::size_t i = 0; i < count; ++i)
        Lines[i]->SetText(parts[i]);
}

void ResultsScreen::PlayMode(int mode) {
    // A second choice during the delay, a blocked mode or a player who is not signed in starts
    // nothing.
    if (Starting || IsBlocked(mode) || !Services().IsSignedIn()) return;
    if (StartSound)
        if (AudioManager* audio = GameManager::AudioManager()) audio->Play(StartSound.get(), true, 0.0f);
    // Choosing a mode before the request delay is over means the routine has not asked yet, so it
    // is asked here.
    if (!Requested) Services().ShowLeaderboard(static_cast<LeaderboardId>(mode), Level);
    Starting = true;
    // Invoke passes no arguments, so LoadLevel reads the mode from here.
    startingMode_ = mode;
    Unsubscribe();
    ClearSelection();
    Invoke("LoadLevel", kLoadDelay);
}

void ResultsScreen::LoadLevel() {
    // The first play of a mode counts once the level really starts, not when it was picked.
    engine::Ref<LevelManager>(GameManager::LevelManager())->MarkFirstTime(startingMode_);
    GameEvents::RaiseResetRequested(false);
    engine::Ref<SceneLoader>(GameManager::SceneLoader())->LoadScene(Level, true, true, 0.0f, 0.1f);
}

void ResultsScreen::OpenDefaultPage() {
    SwitchTo(DefaultPage.get(), true);
    Unsubscribe();
    SetEntriesInteractable(false);
    // Going back cancels a chosen start, and the screen answers again when it opens next.
    Starting = false;
    // Starting must be false by now: otherwise DeselectMode, called from here, would return early
    // and leave the request routine and the blinking running.
    SelectMode(0);
    // The cast is to a reference, so a main menu page of another type throws std::bad_cast.
    dynamic_cast<MainMenu&>(
        *engine::Ref<MenuPage>(engine::Ref<MenuPages>(MenuPages::Instance())->MainMenuPage))
        .ReplayOpen();
    // Drops a LoadLevel still waiting out its delay, so going back within that half second keeps
    // the level from loading.
    CancelInvoke();
}

void ResultsScreen::VisitFields(engine::FieldVisitor& visitor) {
    EntryMenuPage::VisitFields(visitor);
    visitor.Field("StartSound", StartSound);
    visitor.Field("ModeTextIds", ModeTextIds);
    visitor.Field("LevelTextIds", LevelTextIds);
    visitor.Field("LevelDetailIds", LevelDetailIds);
    visitor.Field("LoadingTextId", LoadingTextId);
    visitor.Field("EmptyTextId", EmptyTextId);
    visitor.Field("BlockedTextId", BlockedTextId);
    visitor.Field("OverviewBackdropColour", OverviewBackdropColour);
    visitor.Field("ModeBackdropColour", ModeBackdropColour);
    visitor.Field("OverviewTitleColour", OverviewTitleColour);
    visitor.Field("ModeTitleColour", ModeTitleColour);
    visitor.Field("OverviewLineColour", OverviewLineColour);
    visitor.Field("ModeLineColour", ModeLineColour);
    visitor.Field("OverviewLineHeight", OverviewLineHeight);
    visitor.Field("ModeLineHeight", ModeLineHeight);
    visitor.Field("Lines", Lines);
    visitor.Field("ResultsTransform", ResultsTransform);
}

// The four handlers only pass the event on with this entry's Mode, so the screen holds all the
// state. Back needs no mode, as it leaves the page as a whole.
void ModeEntry::Selected() {
    engine::Ref<ResultsScreen>(Screen)->SelectMode(Mode);
}
void ModeEntry::Deselected() {
    engine::Ref<ResultsScreen>(Screen)->DeselectMode(Mode);
}
void ModeEntry::Chosen() {
    engine::Ref<ResultsScreen>(Screen)->PlayMode(Mode);
}

void ModeEntry::Back() {
    engine::Ref<ResultsScreen>(Screen)->OpenDefaultPage();
}

void ModeEntry::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Mode", Mode);
    visitor.Field("Screen", Screen);
}

GLOAMWICK_CLASS(ResultsScreen, EntryMenuPage) {
    // Registered because PlayMode invokes it by the string "LoadLevel"; the two names must stay
    // the same.
    GLOAMWICK_METHOD(LoadLevel);
}
GLOAMWICK_CLASS(ModeEntry, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Selected);
    GLOAMWICK_METHOD(Deselected);
    GLOAMWICK_METHOD(Chosen);
    GLOAMWICK_METHOD(Back);
}

} // namespace gloamwick
