#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/localisation/UiTextKey.h"
#include "kits/text/TextLabel.h"

namespace gloamwick {

// The first scene's title: shows a loading text, has the level manager load the saved progress and the
// options, and once they are there leaves for the return scene (the menus).
class TitleScreen : public engine::MonoBehaviour {
  public:
    // Shows the loading text.
    engine::Ref<textkit::TextLabel> Label;
    UiTextKey LabelTextId{};
    // Shown when the data is loaded (and by content events).
    engine::Ref<engine::GameObject> Marker;

    void Start() override;
    // The title can go before the data has come: it takes its callback along.
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void ShowAndLoad();
    void OnDataLoaded();
    // Resets the menu input, shows the marker, confirms options still pending (without announcing the
    // language) and loads the return scene through the interstitial.
    void Finish();
    // The menus start from a clean input state: the controls manager's menu state, then a release of
    // the menu-reset action.
    static void ResetInput();

    // Entry points for the content's events.
    void ResetInputOnly() { ResetInput(); }
    void ContinueNow() { Finish(); }
    void ResetAndContinue();
    void ShowMarker();
    void HideMarker();

  private:
    bool subscribed_ = false;
};

} // namespace gloamwick
