// The two object pools: free copies, refilling a fixed pool, growing, and destroyed copies.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "game/core/ComponentPool.h"
#include "game/core/PrefabPool.h"

#include <algorithm>

using namespace gloamwick;
using engine::GameObject;

namespace {

class Bubble : public engine::MonoBehaviour {};
class BubblePool : public ComponentPool<Bubble> {};
GLOAMWICK_CLASS(Bubble, engine::MonoBehaviour) {}
GLOAMWICK_CLASS(BubblePool, engine::MonoBehaviour) {}

class Pools : public gloamwick::testing::TestWorld {
  protected:
    // The prefab is switched off before any pool copies it, so its copies start inactive, and
    // inactive is what the pool counts as free.
    Pools() {
        prefab = Make("Bubble");
        prefab->AddComponent<Bubble>();
        prefab->SetActive(false);
    }
    template <class Pool> Pool* MakePool(bool growable, int size = 3) {
        auto* pool = Make("Pool")->AddComponent<Pool>();
        // The three settings must be in place before the step below, since the fill reads them.
        pool->Prefab = prefab;
        pool->Size = size;
        pool->Growable = growable;
        Step(); // the pool fills itself when it starts
        return pool;
    }
    GameObject* prefab = nullptr;
};

TEST_F(Pools, AFixedPoolHandsOutFreeCopiesAndRefillsWhatWasDestroyed) {
    auto* pool = MakePool<PrefabPool>(false);
    ASSERT_EQ(pool->Items.size(), 3u);
    for (auto& item : pool->Items)
        EXPECT_FALSE(item->activeSelf());

    GameObject* first = pool->Get();
    EXPECT_EQ(first, pool->Items[0].get());
    // Get does not switch the copy on. Until the caller does, the copy still counts as free and
    // may be handed out again.
    first->SetActive(true);
    pool->Items[1]->SetActive(true);
    pool->Items[2]->SetActive(true);
    EXPECT_EQ(pool->Get(), nullptr) << "all copies taken";

    engine::Object::DestroyImmediate(pool->Items[1].get());
    // The destroyed entry is dropped from the list and a new copy is appended to reach 3 again.
    // The other two copies are still active, so the new last one is the only free one.
    GameObject* refilled = pool->Get();
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(pool->Items.size(), 3u);
    EXPECT_EQ(pool->Items.back().get(), refilled);
}

TEST_F(Pools, AGrowablePoolMakesCopiesOnDemandAndDoesNotRefill) {
    auto* pool = MakePool<PrefabPool>(true, 1);
    pool->Get()->SetActive(true);
    GameObject* extra = pool->Get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->Items.size(), 2u);
    engine::Object::DestroyImmediate(pool->Items[0].get());
    // The extra copy was never switched on, so it is still free; the list shrinks from 2 to 1
    // because the dead entry is pruned.
    EXPECT_EQ(pool->Get(), extra);
    EXPECT_EQ(pool->Items.size(), 1u);
}

TEST_F(Pools, ACopyUnderAnInactiveParentIsFree) {
    GameObject* parent = Make("Parent");
    auto* pool = Make("Pool")->AddComponent<PrefabPool>();
    pool->Prefab = prefab;
    pool->Parent = parent->transform();
    pool->Size = 2;
    pool->Growable = false;
    Step();
    for (auto& item : pool->Items)
        item->SetActive(true);
    EXPECT_EQ(pool->Get(), nullptr);
    // The copies keep their own active flag, yet switching off the parent frees them: the pool
    // looks at the state in the hierarchy, not at activeSelf.
    parent->SetActive(false);
    EXPECT_EQ(pool->Get(), pool->Items[0].get());
}

TEST_F(Pools, AComponentPoolPrunesDestroyedCopiesLikeThePrefabPool) {
    auto* pool = MakePool<BubblePool>(false, 2);
    ASSERT_EQ(pool->Items.size(), 2u);
    engine::Object::DestroyImmediate(pool->Items[0]->gameObject());
    Bubble* free = pool->GetFree();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free, pool->Items[0].get()) << "the survivor, now first";
    EXPECT_EQ(pool->Items.size(), 2u) << "refilled to its size";
    for (auto& item : pool->Items)
        item->gameObject()->SetActive(true);
    EXPECT_EQ(pool->GetFree(), nullptr);
}

TEST_F(Pools, AComponentPoolWhosePrefabLacksTheComponentRefusesItOnce) {
    GameObject* plain = Make("Plain");
    plain->SetActive(false);
    auto* pool = Make("Pool")->AddComponent<BubblePool>();
    pool->Prefab = plain;
    pool->Size = 2;
    pool->Growable = false;
    // Counts the live slots in the engine's object table, so that a copy made and then abandoned
    // shows up even though the pool does not list it.
    const auto objects = [] {
        return std::count_if(engine::detail::objectSlots.begin(), engine::detail::objectSlots.end(),
                             [](const engine::detail::ObjectSlot& slot) { return slot.object != nullptr; });
    };
    const auto before = objects();
    Step();
    // The fill and both requests meet the unsuitable prefab, but the refusal is remembered and
    // logged once.
    EXPECT_EQ(pool->GetFree(), nullptr);
    EXPECT_EQ(pool->GetFree(), nullptr);
    EXPECT_EQ(objects(), before) << "no copies made and lost";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("'Plain' has no Bubble"));
}

} // namespace
