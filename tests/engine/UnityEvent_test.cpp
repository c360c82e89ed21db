/*
 * Checks event listeners bound by object and method name, next to one added as a callable at run
 * time. Door registers Open and Close so that the names resolve, and notes its calls in a list
 * that the tests compare with the expected order. TestWorld supplies the objects and the log in
 * which warnings and exceptions are counted.
 */
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/UnityEvent.h"

using namespace engine;

namespace {
class Door : public MonoBehaviour {
  public:
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Close() { calls.push_back("Close"); }
};
} // namespace

// Makes the two methods callable by name; the strings given to AddPersistentListener are looked up
// among them.
GLOAMWICK_CLASS(Door, MonoBehaviour) {
    GLOAMWICK_METHOD(Open);
    GLOAMWICK_METHOD(Close);
}

namespace {
using PersistentEvents = gloamwick::testing::TestWorld;

TEST_F(PersistentEvents, ListenersRunInOrderAndCanBeSwitchedOff) {
    Door* door = Make("Door")->AddComponent<Door>();
    UnityEvent onUse;
    onUse.AddPersistentListener(door, "Open");
    onUse.AddPersistentListener(door, "Close");
    onUse.AddListener([&] { door->calls.push_back("runtime"); });
    onUse.Invoke();
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "Close", "runtime"}));

    // The runtime listener is not counted here: 2, not 3. Indexes follow the order of adding, so 1
    // is Close.
    ASSERT_EQ(onUse.GetPersistentEventCount(), 2);
    EXPECT_EQ(onUse.GetPersistentMethodName(1), "Close");
    onUse.SetPersistentListenerState(1, UnityEventCallState::Off);
    door->calls.clear();
    onUse.Invoke();
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "runtime"}));
}

TEST_F(PersistentEvents, AListenerWhoseObjectIsGoneIsSkipped) {
    GameObject* go = Make("Door");
    UnityEvent onUse;
    onUse.AddPersistentListener(go->AddComponent<Door>(), "Open");
    Object::DestroyImmediate(go);
    onUse.Invoke();
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}
// A listener with an argument calls the method that takes one: an object switched off and on again.
// The same name without its argument, or an argument for a method without one, only warns.
TEST_F(PersistentEvents, AListenersArgumentGoesToTheMethodThatTakesOne) {
    GameObject* lamp = Make("Lamp");
    Door* door = Make("Door")->AddComponent<Door>();
    UnityEvent atDusk;
    atDusk.AddPersistentListener(lamp, "SetActive", false);
    atDusk.Invoke();
    EXPECT_FALSE(lamp->activeSelf());
    UnityEvent atDawn;
    atDawn.AddPersistentListener(lamp, "SetActive", true);
    atDawn.AddPersistentListener(lamp, "SetActive");
    atDawn.AddPersistentListener(door, "Open", true);
    atDawn.Invoke();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(door->calls.empty());
    // One warning for SetActive without its argument and one for Open with an argument it does not
    // take; the valid call before them still goes through.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_EQ(atDawn.GetPersistentMethodName(0), "SetActive");
}
} // namespace
