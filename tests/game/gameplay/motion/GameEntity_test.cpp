// Level entities: the active flag, where an entity is, and entities made without a scene object.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/motion/PlacementHandler.h"

#include <memory>

using namespace engine;
using gloamwick::GameEntity;
using gloamwick::PlacementHandler;

namespace {

// Switches the entity on its object off while it wakes, as an animated prop does with its linked one.
class SwitchesEntityOff : public MonoBehaviour {
  public:
    void Awake() override { GetComponent<GameEntity>()->SetActive(false); }
};

// An animated prop that switches its linked entity, on another object, off while it wakes.
class SwitchesLinkedOff : public MonoBehaviour {
  public:
    GameEntity* linked = nullptr;
    void Awake() override { linked->SetActive(false); }
};

using Entities = gloamwick::testing::TestWorld;

TEST_F(Entities, AnEntityWhoseObjectWakesLaterKeepsAnEarlierSwitchOff) {
    GameObject* spot = Make("Spot");
    spot->SetActive(false); // wakes later
    auto* entity = spot->AddComponent<GameEntity>();
    GameObject* prop = Make("Prop");
    prop->SetActive(false);
    prop->AddComponent<SwitchesLinkedOff>()->linked = entity;
    prop->SetActive(true);
    ASSERT_FALSE(entity->IsActive());
    spot->SetActive(true);
    EXPECT_FALSE(entity->IsActive()) << "the prop's switch-off stands";
}

TEST_F(Entities, AnEntityWithoutASceneObjectIsMissingButKeepsItsPosition) {
    auto loose = std::make_unique<GameEntity>();
    EXPECT_TRUE(GameEntity::IsMissing(loose.get()));
    EXPECT_TRUE(GameEntity::IsMissing(nullptr));
    EXPECT_EQ(loose->GetPosition(), Vector3(0, 0, 0));
    loose->SetCachedPosition({1, 2, 3});
    EXPECT_EQ(loose->GetPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(loose->IsActive()) << "no Awake, no activation";

    auto* placed = Make("Waypoint")->AddComponent<GameEntity>();
    placed->transform()->SetPosition({4, 5, 0});
    placed->SetCachedPosition({9, 9, 9});
    EXPECT_FALSE(GameEntity::IsMissing(placed));
    EXPECT_EQ(placed->GetPosition(), Vector3(4, 5, 0)) << "the transform wins while there is one";
}

TEST_F(Entities, ActivationComesBeforeTheScriptsThatSwitchItOff) {
    GameEntity* entity = nullptr;
    {
        Engine::ActivationBatch scene; // as a scene loads: everything wakes together
        GameObject* prop = Make("Prop");
        prop->AddComponent<SwitchesEntityOff>();
        entity = prop->AddComponent<GameEntity>();
    }
    EXPECT_FALSE(entity->IsActive());

    auto* plain = Make("Spot")->AddComponent<GameEntity>();
    EXPECT_TRUE(plain->IsActive());
    plain->ToggleActive();
    EXPECT_FALSE(plain->IsActive());
    plain->SnapToNearestNode(); // SnapToGraph is off: nothing moves
    EXPECT_EQ(plain->transform()->position(), Vector3(0, 0, 0));

    EXPECT_TRUE(Make("Handler")->AddComponent<PlacementHandler>()->Armed);
}

} // namespace
