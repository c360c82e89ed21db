#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class GameObject;
}

namespace gloamwick {

class LevelProgressTracker;

// The level's progress in three rows (deliveries, objectives, clean share): each a count against its
// goal, a graphic that takes the highlight colour and a marker that turns opaque once the row is met.
// Refreshed from outside: the level HUD on progress events, the pause panel when it slides in.
class LevelInfoPanel : public engine::MonoBehaviour {
  public:
    static constexpr const char* kSeparator = " / ";
    static constexpr float kMetAlpha = 1.0f;
    static constexpr float kUnmetAlpha = 0.15f;

    engine::Ref<engine::GameObject> CleanRow;
    engine::Ref<engine::Text> DeliveredText;
    engine::Ref<engine::Text> ObjectivesText;
    engine::Ref<engine::Text> CleanText;
    engine::Ref<engine::Graphic> DeliveredGraphic;
    engine::Ref<engine::Graphic> ObjectivesGraphic;
    engine::Ref<engine::Graphic> CleanGraphic;
    engine::Ref<engine::Graphic> DeliveredMark;
    engine::Ref<engine::Graphic> ObjectivesMark;
    engine::Ref<engine::Graphic> CleanMark;
    engine::Color HighlightColour = engine::Color(1, 0.84f, 0.2f, 1);
    engine::Ref<LevelProgressTracker> CachedTracker;

    void Start() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void Refresh();
    LevelProgressTracker* Tracker();
    // The level asks for deliveries and objectives, and the game mode shows them.
    bool HasData();
};

} // namespace gloamwick
