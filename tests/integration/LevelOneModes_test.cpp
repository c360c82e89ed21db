// Level 1 from the real content in each of the twenty-one game modes: what each mode changes in the
// level as it starts (the conversation, the camera view, a guard placed in the level, the delivery
// target, the layers, the interaction sensor, the timer), read by the level's own components.
#include "tests/integration/LevelOneRun.h"

#include "engine/Transform.h"
#include "engine/UnityEvent.h"
#include "engine/content/Resources.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameModeBehaviour.h"
#include "game/core/GameModes.h"
#include "game/core/LevelManager.h"
#include "game/core/ModeSettings.h"
#include "game/core/ProgressRecord.h"
#include "game/gameplay/interaction/CarryInteractable.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/level/DayNightVariant.h"
#include "game/gameplay/level/DeliveryTargets.h"
#include "game/gameplay/level/LayerReset.h"
#include "game/gameplay/player/CameraTransition.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/guards/DialogueTrigger.h"
#include "game/guards/DialogueWatcher.h"
#include "game/guards/GuardController.h"
#include "game/guards/GuardModeTuning.h"
#include "game/presentation/ModeImageEffects.h"

#include <limits>
#include <string>

namespace gloamwick::testing {
namespace {

struct ModeCase {
    int mode;
    bool conesHidden = false, cameraBlocked = false, tuned = false, delivery = false, layersReset = false,
         viewToggled = false, vortex = false, grey = false;
};

// What each mode changes, from the modes' table.
ModeCase Expected(int mode) {
    ModeCase c{mode};
    c.conesHidden = mode == 3 || mode == 4 || mode == 9 || mode == 10;
    c.cameraBlocked = mode >= 7 && mode <= 10;
    c.tuned = mode == 11 || mode == 12;
    c.delivery = mode == 13 || mode == 14 || mode == 16;
    c.layersReset = mode == 17;
    c.viewToggled = mode == 20;
    c.vortex = mode == 18;
    c.grey = mode == 19;
    return c;
}

class LevelOneModes : public LevelOneRun {
  protected:
    // Level 1 again in `mode`.
    void Replay(int mode) {
        GameManager::Instance()->SetMode(mode);
        engine::SceneManager::LoadSceneImmediate(kLevelOne);
        Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    }
    // A guard brought into the level after its start, with a day and a night reaction, and a
    // marked object on the walls' layer.
    GuardController* PlaceGuardAndMarker() {
        engine::GameObject* prefab = engine::Resources::LoadPrefab("prefabs/Guard.json");
        auto* guard = engine::Object::Instantiate(prefab)->GetComponent<GuardController>();
        guard->ModeValue = 5.0f;
        auto* variant = guard->gameObject()->AddComponent<DayNightVariant>();
        variant->OnDay.AddPersistentListener(guard->gameObject(), GuardModeTuning::CutReactionMethod);
        variant->OnNight.AddPersistentListener(guard->gameObject(), GuardModeTuning::CutReactionMethod);
        engine::GameObject* marker = engine::GameObject::Create("Marked");
        marker->SetLayer(8);
        marker->AddComponent<LayerReset>();
        return guard;
    }
    static bool ListenerOn(const engine::UnityEvent& reaction) {
        return reaction.persistentListeners().front().state != engine::UnityEventCallState::Off;
    }
};

TEST_F(LevelOneModes, EachModeChangesWhatItListsWhenLevelOneStarts) {
    const int normalMask = [&] {
        Replay(0);
        return engine::Camera::main()->cullingMask();
    }();
    for (int mode = 0; mode <= 20; ++mode) {
        const ModeCase c = Expected(mode);
        const std::string what = "mode " + std::to_string(mode);
        Replay(mode);
        GuardController* guard = PlaceGuardAndMarker();
        Step(60);

        // Conversations only in story mode.
        EXPECT_EQ(DialogueWatcher::Instance()->enabled(), mode == 0) << what;
        EXPECT_EQ(engine::Object::FindObjectOfType<DialogueTrigger>() != nullptr, mode == 0) << what;
        // The camera view.
        auto* view = Player().GetComponent<CameraTransition>();
        EXPECT_EQ(view->IsBlocked(), c.cameraBlocked) << what;
        // The guard: its cone drawn or not, its tuning and the reaction it lost.
        auto* cone = guard->transform()->Find("Cone")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(cone, nullptr) << what;
        EXPECT_EQ(cone->enabled(), !c.conesHidden) << what;
        EXPECT_EQ(guard->FloatSetting() == std::numeric_limits<float>::max(), c.tuned) << what;
        EXPECT_EQ(guard->ModeValue, mode == 11 ? 0.0f : 5.0f) << what;
        auto* variant = guard->GetComponent<DayNightVariant>();
        EXPECT_EQ(ListenerOn(variant->OnDay), mode != 11) << what;
        EXPECT_EQ(ListenerOn(variant->OnNight), mode != 12) << what;
        // The delivery target: the level's one carriable, shown where it lay.
        auto* targets = engine::Object::FindObjectOfType<DeliveryTargets>();
        EXPECT_EQ(targets != nullptr, c.delivery) << what;
        if (targets != nullptr) {
            ASSERT_NE(targets->Target(), nullptr) << what;
            EXPECT_TRUE(targets->Target()->gameObject()->activeSelf()) << what;
            EXPECT_EQ(targets->Target()->transform()->position(), targets->Target()->StartPosition) << what;
        }
        // Layers and the sensor.
        EXPECT_EQ(engine::GameObject::Find("Marked")->layer(), c.layersReset ? 0 : 8) << what;
        EXPECT_EQ(engine::Camera::main()->cullingMask() != normalMask, c.viewToggled) << what;
        const InteractionSensor& sensor = *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
        EXPECT_EQ(sensor.ClearWantedOnLoss && sensor.DeactivateOnLoss, c.viewToggled) << what;
        // The image effects on the main camera: the vortex follows the player, kept off the edges.
        engine::GameObject& camera = *engine::Camera::main()->gameObject();
        auto* vortex = camera.GetComponent<VortexEffect>();
        EXPECT_EQ(vortex != nullptr, c.vortex) << what;
        if (vortex != nullptr) {
            EXPECT_EQ(vortex->Angle, 27.0f);
            EXPECT_EQ(vortex->Follow.get(), Player().transform());
            EXPECT_TRUE(vortex->Center.x >= 0.3f && vortex->Center.x <= 0.7f) << vortex->Center.x;
            EXPECT_TRUE(vortex->Center.y >= 0.3f && vortex->Center.y <= 0.7f) << vortex->Center.y;
            EXPECT_EQ(vortex->EffectMaterial->GetFloat("_CenterX"), vortex->Center.x);
        }
        auto* grey = camera.GetComponent<ColorCorrectionEffect>();
        EXPECT_EQ(grey != nullptr, c.grey) << what;
        if (grey != nullptr) {
            EXPECT_EQ(grey->EffectMaterial->GetFloat("_Saturation"), 0.0f);
        }
        // The timer: none in story mode, 45 s counting down per delivery in mode 16, else up.
        const float timer = GameManager::Instance()->CurrentMode->Timer;
        if (mode == 0)
            EXPECT_EQ(timer, 0.0f) << what;
        else if (mode == 16)
            EXPECT_NEAR(timer, 45.0f - 1.0f, 0.1f) << what;
        else
            EXPECT_NEAR(timer, 1.0f, 0.1f) << what;
    }
}

TEST_F(LevelOneModes, InTheEndlessDeliveryModeTheCrateComesBackAfterEachDeliveryUntilAKnockDownEndsTheRun) {
    Play(13);
    SendGuardsOff();
    auto* crate = engine::GameObject::Find("Crate")->GetComponent<CarriableObject>();
    auto* bin = engine::GameObject::Find("Bin")->GetComponent<CarryInteractable>();
    auto& mode = dynamic_cast<DeliveryMode&>(*GameManager::Instance()->CurrentMode);
    InteractionSensor& sensor = *Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    auto tap = [&](engine::GamepadButton button) {
        input_->Hold(button);
        Step();
        input_->Release(button);
        Step();
    };
    for (int round = 1; round <= 2; ++round) {
        const std::string what = "delivery " + std::to_string(round);
        ASSERT_TRUE(crate->gameObject()->activeSelf()) << what;
        EXPECT_EQ(crate->transform()->position(), crate->StartPosition) << what;
        Body().SetPosition(engine::Vector2(-5.8f, 3.3f));
        Step();
        ASSERT_TRUE(WalkUntil(1, 0, [&] { return sensor.CarrySlot.get() == crate; })) << what;
        tap(engine::GamepadButton::X);
        ASSERT_EQ(CarriedObjectHolder::Current.get(), crate) << what;
        ASSERT_TRUE(WalkUntil(1, 0, [&] { return sensor.UseSlot.get() == bin; })) << what;
        tap(engine::GamepadButton::X);
        EXPECT_EQ(mode.DeliveredCount, round) << what;
        EXPECT_FALSE(CarriedObjectHolder::IsCarrying()) << what;
        Step(2);
        EXPECT_EQ(engine::GameObject::Find("Crate"), crate->gameObject())
            << what << ": kept for the next round";
    }
    EXPECT_EQ(mode.GetTimeText().substr(mode.GetTimeText().size() - 3), "  2");
    // A knock-down ends the run with its count as the level's result.
    GameEvents::RaisePlayerDown();
    EXPECT_EQ(GameManager::LevelManager()->Progress->Levels.at(0).GetResult(13), 2);
}

TEST_F(LevelOneModes, EachModeKeepsItsOwnBestResultForLevelOne) {
    LevelManager& levels = *GameManager::LevelManager();
    auto finish = [&](int mode, int frames) {
        Replay(mode);
        Step(frames);
        levels.CompleteLevel();
    };
    finish(0, 30);
    finish(1, 60);
    finish(3, 120);
    finish(1, 120); // slower: the first time stays
    const LevelProgress& entry = levels.Progress->Levels.at(0);
    EXPECT_TRUE(entry.Completed);
    EXPECT_NEAR(entry.GetResult(1), 1000, 60);
    EXPECT_NEAR(entry.GetResult(3), 2000, 60);
    for (int mode : {2, 4, 13})
        EXPECT_EQ(entry.GetResult(mode), -1) << "mode " << mode << " not played";
    // Story mode keeps no time; it opens level 2.
    EXPECT_TRUE(levels.Progress->IsLevelUnlocked(1));
}

} // namespace
} // namespace gloamwick::testing
