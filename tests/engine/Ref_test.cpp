// Handles that outlive their objects, and the message boundary that catches what they throw.
#include "tests/support/TestWorld.h"

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

class Target : public MonoBehaviour {};

class Reacher : public MonoBehaviour {
  public:
    Ref<Target> target;
    int updates = 0;
    // The count goes up before the dereference, so an update that throws is counted as well.
    void Update() override {
        ++updates;
        target->SetEnabled(true); // throws once the target is gone
    }
};

class Counter : public MonoBehaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

using RefTest = gloamwick::testing::TestWorld;

TEST_F(RefTest, ReadsNullOnceTheObjectIsDestroyedAndThrowsOnDereference) {
    auto* target = Make("T")->AddComponent<Target>();
    Ref<Target> ref(target);
    Ref<Component> asComponent(ref);
    EXPECT_TRUE(ref);
    // Handles of a base and a derived type compare equal when they refer to the same object.
    EXPECT_EQ(ref, asComponent);
    Object::Destroy(target->gameObject());
    EXPECT_TRUE(ref) << "deferred: still alive until the end of the update phase";
    // Step runs a whole frame, which carries out the deferred destruction.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref, Ref<Target>()) << "a dead handle equals a null one";
    EXPECT_THROW(ref->enabled(), NullReferenceException);
    // A handle that was never set throws in the same way as one whose object has died.
    EXPECT_THROW(Ref<Target>()->enabled(), NullReferenceException);
}

TEST_F(RefTest, ASlotReusedByANewObjectDoesNotReviveAnOldHandle) {
    GameObject* first = Make("First");
    Ref<GameObject> old(first);
    Object::DestroyImmediate(first);
    GameObject* second = Make("Second");
    // The new object may sit in the storage the first one left, so a handle that checked just the
    // slot would read as alive here.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(second));
}

TEST_F(RefTest, AnExceptionInAMessageIsLoggedOnceAndTheFrameGoesOn) {
    auto* target = Make("T")->AddComponent<Target>();
    auto* reacher = Make("Reacher")->AddComponent<Reacher>();
    auto* counter = Make("Counter")->AddComponent<Counter>();
    reacher->target = target;
    Step();
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    Object::DestroyImmediate(target->gameObject());
    Step();
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("NullReferenceException"));
    EXPECT_TRUE(log.Contains("(Reacher)"));
    // One update for each of the two frames so far; the exception thrown in Reacher must end
    // Reacher's message and not the loop over the components.
    EXPECT_EQ(counter->updates, 2) << "the components after the failing one still run";
    Step();
    EXPECT_EQ(reacher->updates, 3) << "a failing component keeps getting its messages";
}

} // namespace
