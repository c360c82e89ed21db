// The type registry's interface table and searches, and the messenger's broadcast order.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "game/core/Messenger.h"
#include "game/core/StaticRegistry.h"
#include "game/core/TypeRegistry.h"

using namespace gloamwick;
using gloamwick::testing::Trace;
using Lines = std::vector<std::string>;

namespace {

// The game's kind of interface: implemented by components, named among their bases.
class IResettable {
  public:
    virtual ~IResettable() = default;
    virtual void ResetState() = 0;
};
class Door : public engine::MonoBehaviour, public IResettable {
  public:
    void ResetState() override {}
};
class Lamp : public engine::MonoBehaviour, public IResettable {
  public:
    void ResetState() override {}
};
class FancyDoor : public Door {};
GLOAMWICK_CLASS(Door, engine::MonoBehaviour, IResettable) {}
GLOAMWICK_CLASS(Lamp, engine::MonoBehaviour, IResettable) {}
// Names only Door as its base; the registry must reach IResettable through it and still list
// FancyDoor in the table.
GLOAMWICK_CLASS(FancyDoor, Door) {}

} // namespace

namespace gloamwick::testing {
// An interface of the tests' own namespace: left out of the table by its name.
class IProbe {
  public:
    virtual ~IProbe() = default;
};
class Probed : public engine::MonoBehaviour, public IProbe {};
GLOAMWICK_CLASS(Probed, engine::MonoBehaviour, IProbe) {}
} // namespace gloamwick::testing

namespace {

using RegistryTest = gloamwick::testing::TestWorld;

TEST_F(RegistryTest, FindsEveryComponentThatImplementsAnInterface) {
    const auto& table = TypeRegistry::AssignableTypes();
    ASSERT_TRUE(table.contains(typeid(IResettable)));
    // The comparison includes the order, which follows the registrations above.
    EXPECT_EQ(table.at(typeid(IResettable)),
              (std::vector<std::type_index>{typeid(Door), typeid(Lamp), typeid(FancyDoor)}));
    EXPECT_FALSE(table.contains(typeid(gloamwick::testing::IProbe))) << "skipped by its name";

    Door* door = Make("Door")->AddComponent<Door>();
    Lamp* lamp = Make("Lamp")->AddComponent<Lamp>();
    Lamp* second = Make("Lamp2")->AddComponent<Lamp>();
    // With false every component comes back, grouped in the order of the table's classes. With
    // true the search gives one component per class, so the second Lamp is left out.
    auto all = TypeRegistry::FindAllOfType<IResettable>(false);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, (std::vector<IResettable*>{door, lamp, second}));
    auto single = TypeRegistry::FindAllOfType<IResettable>(true);
    EXPECT_EQ(*single, (std::vector<IResettable*>{door, lamp}));

    auto on = TypeRegistry::FindAllOfTypeOn<IResettable>(*lamp, false);
    EXPECT_EQ(*on, (std::vector<IResettable*>{lamp}));

    // An interface without a table entry gives no value and a log line, which a caller can tell
    // apart from an empty list.
    EXPECT_FALSE(TypeRegistry::FindAllOfType<gloamwick::testing::IProbe>(false).has_value());
    EXPECT_TRUE(log.Contains("no component class implements"));
}

TEST_F(RegistryTest, AComponentOfADerivedClassIsFoundOnce) {
    Door* door = Make("Door")->AddComponent<Door>();
    FancyDoor* fancy = Make("Fancy")->AddComponent<FancyDoor>();
    // Door and FancyDoor are both in the table and the fancy door fits both, so a search that goes
    // class by class must not list it twice.
    auto all = TypeRegistry::FindAllOfType<IResettable>(false);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, (std::vector<IResettable*>{door, fancy})) << "a FancyDoor is a Door, but one object";
    auto on = TypeRegistry::FindAllOfTypeOn<IResettable>(*fancy, false);
    EXPECT_EQ(*on, (std::vector<IResettable*>{fancy}));
}

struct Listener {
    std::string name;
    std::function<void()> then;
    // The value is traced before the hook runs, so the trace keeps the true order even when the
    // hook changes the listener list during a broadcast.
    void Heard(int value) {
        Trace().push_back(name + std::to_string(value));
        if (then) then();
    }
};

TEST_F(RegistryTest, MessengerBroadcastsLastAddedFirstAndKeepsNoDuplicates) {
    Trace().clear();
    using M = Messenger<int>;
    Listener first{"first"}, last{"last"};
    M::AddListener(7, {&first, &Listener::Heard});
    // An equal pair of object and method is added once; otherwise first1 would appear twice in the
    // trace.
    M::AddListener(7, {&first, &Listener::Heard});
    M::AddListener(7, {&last, &Listener::Heard});
    // A newly built delegate removes the stored one because they compare equal by object and
    // method. In the second broadcast the same removal finds nothing and must do no harm.
    first.then = [&] { M::RemoveListener(7, {&last, &Listener::Heard}); };
    M::Broadcast(7, 1); // last runs first, then first removes it: both ran
    M::Broadcast(7, 2);
    M::Broadcast(8, 3); // no list: nothing
    EXPECT_EQ(Trace(), (Lines{"last1", "first1", "first2"}));

    // The listeners are local objects, so clearing also drops the pointers to them before they go
    // out of scope.
    StaticRegistry::ClearAll();
    Trace().clear();
    M::Broadcast(7, 4);
    EXPECT_TRUE(Trace().empty()) << "every messenger table is registered and emptied";
}

} // namespace
