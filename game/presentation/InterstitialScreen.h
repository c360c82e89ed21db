#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Selectable;
}

namespace gloamwick {

// The interstitial's own control: the player looks at the level ahead (the pending-level
// presenter shows it) and goes on when ready, the way the level-end panel goes on from here.
class InterstitialScreen : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Selectable> ContinueButton;

    // Selects the continue control, so that the controller and Return reach it.
    void Start() override;
    // On, once.
    void Continue();
    void VisitFields(engine::FieldVisitor& visitor) override;

  protected:
    // Where the continue control leads: the pending level, the way the level end goes on.
    virtual void GoOn();

  private:
    bool continued_ = false;
};

} // namespace gloamwick
