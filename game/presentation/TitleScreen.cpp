/*
 * Lets go of what was held before, puts the loading text up and starts the load of the saved data,
 * then leaves for the next scene once that data is there. Start runs into ShowAndLoad, and the
 * data-loaded event comes back through OnDataLoaded to Finish. The subscription made on the way is
 * tracked in subscribed_.
 */
#include "game/presentation/TitleScreen.h"

#include "engine/ClassRegistry.h"
#include "engine/Serialization.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/core/Settings.h"
#include "game/input/ControlsManager.h"
#include "game/localisation/Localization.h"

namespace gloamwick {

// Finish and OnDataLoaded are not registered; content reaches the same steps through ContinueNow.
GLOAMWICK_CLASS(TitleScreen, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(ResetInputOnly);
    GLOAMWICK_METHOD(ContinueNow);
    GLOAMWICK_METHOD(ResetAndContinue);
    GLOAMWICK_METHOD(ShowMarker);
    GLOAMWICK_METHOD(HideMarker);
}

void TitleScreen::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Label", Label);
    visitor.Field("LabelTextId", LabelTextId);
    visitor.Field("Marker", Marker);
}

void TitleScreen::Start() {
    // Whatever the previous run left paused or held is let go before the menus come.
    GameEvents::RaiseResetRequested(false);
    GameEvents::RaiseResetRequested(false);
    ShowAndLoad();
}

void TitleScreen::OnDestroy() {
    // A title destroyed before ShowAndLoad ran has no callback to remove.
    if (subscribed_) GameEvents::remove_DataLoaded({this, &TitleScreen::OnDataLoaded});
    subscribed_ = false;
}

void TitleScreen::ShowAndLoad() {
    // A title without its label still loads: the text is only what shows meanwhile.
    if (textkit::TextLabel* label = Label.get()) label->SetText(Localization::GetText(LabelTextId));
    // The callback goes in before StartLoading, so that a load which finishes inside that call is
    // still heard.
    GameEvents::add_DataLoaded({this, &TitleScreen::OnDataLoaded});
    subscribed_ = true;
    RequiredService<LevelManager>("LevelManager").StartLoading();
}

void TitleScreen::OnDataLoaded() {
    Finish();
}

void TitleScreen::Finish() {
    ResetInput();
    ShowMarker();
    Settings& settings = RequiredService<Settings>("Settings");
    // Pending options are applied before the scene load is asked for; with nothing pending the
    // settings are left alone.
    if (settings.HasChanges()) settings.ApplyPending(false);
    engine::Ref<SceneLoader> loader = GameManager::SceneLoader();
    loader->LoadScene(SceneIndex::EndingIndex(), false, true, 0.0f, 0.1f);
}

void TitleScreen::ResetInput() {
    // Without the controls manager there is no menu state to reset; the release still goes out.
    if (ControlsManager* controls = GameManager::ControlsManager()) controls->ResetMenuState();
    GameEvents::RaiseActionReleased(ActionCode::MenuReset);
}

void TitleScreen::ResetAndContinue() {
    ResetInput();
    Finish();
}

void TitleScreen::ShowMarker() {
    if (engine::GameObject* marker = Marker.get()) marker->SetActive(true);
}

void TitleScreen::HideMarker() {
    if (engine::GameObject* marker = Marker.get()) marker->SetActive(false);
}

} // namespace gloamwick
