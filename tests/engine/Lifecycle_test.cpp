// The order of an object's messages: creation, activation, enabling, destruction.
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <functional>

using namespace engine;
using gloamwick::testing::Trace;

namespace {

// Adds a line such as "X.Awake" to the shared trace for each message it gets, so a test can
// compare the whole order across objects. The two optional callbacks run after their message is
// noted, so whatever they set off comes later in the trace.
class Recorder : public MonoBehaviour {
  public:
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* message) { Trace().push_back(name() + "." + message); }
};

// Each Order makes a distinct type with its own ExecutionOrder. A plain Recorder sorts between -10
// and 5, as the first test shows.
template <int Order> class Ordered : public Recorder {
  public:
    static constexpr int ExecutionOrder = Order;
};

// Only Awake: the engine keeps it off the run lists.
class AwakeOnly : public MonoBehaviour {
  public:
    // The line uses a fixed text and not the object's name, so it can be told apart when both
    // components sit on one object.
    void Awake() override { Trace().push_back("AwakeOnly.Awake"); }
};

class Lifecycle : public gloamwick::testing::TestWorld {
  protected:
    // The trace is shared between tests, so lines left by an earlier one are dropped before the
    // body runs.
    Lifecycle() { Trace().clear(); }
    // Swapping hands over the lines and leaves the trace empty, so each check sees only what was
    // added since the last one.
    std::vector<std::string> Take() {
        std::vector<std::string> t;
        t.swap(Trace());
        return t;
    }
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, BatchWakesByExecutionOrderThenStartsAndUpdatesInTheSameOrder) {
    {
        // Components made while this is alive wait, and its end at the closing brace wakes them.
        // Without it each AddComponent would wake its component at once, in the order A, B, C.
        Engine::ActivationBatch batch;
        Make("A")->AddComponent<Recorder>();
        Make("B")->AddComponent<Ordered<-10>>();
        Make("C")->AddComponent<Ordered<5>>();
        EXPECT_TRUE(Take().empty()) << "nothing wakes while the batch is held";
    }
    // The two messages stay paired: B gets Awake and OnEnable before A gets Awake, unlike the
    // frame below, where one message goes to all before the next begins.
    EXPECT_EQ(Take(), (Lines{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"B.Start", "A.Start", "C.Start", "B.Update", "A.Update", "C.Update",
                             "B.LateUpdate", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, Table) {
    // Each case acts on the fixture and is judged by the full trace it leaves, so an extra message
    // fails it just as a missing one does.
    struct Case {
        const char* what;
        std::function<void(Lifecycle&)> act;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"AddComponent on an active object wakes inside the call; Start comes before the first Update",
         [](Lifecycle& t) {
             t.Make("X")->AddComponent<Recorder>();
             // The marker splits the trace: what stands before it happened inside AddComponent,
             // what follows belongs to the frame.
             Trace().push_back("--");
             t.Step();
         },
         {"X.Awake", "X.OnEnable", "--", "X.Start", "X.Update", "X.LateUpdate"}},
        {"AddComponent on an inactive object waits for activation",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             go->SetActive(false);
             go->AddComponent<Recorder>();
             // This frame adds no line before the marker, so a component on an inactive object
             // gets neither Awake nor Update.
             t.Step();
             Trace().push_back("--");
             go->SetActive(true);
         },
         {"--", "X.Awake", "X.OnEnable"}},
        {"deactivate and reactivate: no second Awake or Start",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             go->AddComponent<Recorder>();
             t.Step();
             go->SetActive(false);
             // The frame spent inactive leaves no line, so OnDisable is followed directly by
             // OnEnable.
             t.Step();
             go->SetActive(true);
             t.Step();
         },
         {"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate", "X.OnDisable", "X.OnEnable",
          "X.Update", "X.LateUpdate"}},
        {"a disabled component gets no Update; enabling again does not Start again",
         [](Lifecycle& t) {
             auto* r = t.Make("X")->AddComponent<Recorder>();
             t.Step();
             r->SetEnabled(false);
             t.Step();
             r->SetEnabled(true);
             t.Step();
         },
         {"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate", "X.OnDisable", "X.OnEnable",
          "X.Update", "X.LateUpdate"}},
        {"a component disabled before its first frame starts when enabled",
         [](Lifecycle& t) {
             auto* r = t.Make("X")->AddComponent<Recorder>();
             // Awake and OnEnable have already run inside AddComponent, but Start has not. The
             // next frame passes without a line, and Start is still owed once the component is
             // enabled again.
             r->SetEnabled(false);
             t.Step();
             r->SetEnabled(true);
             t.Step();
         },
         {"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}},
        {"deactivating a parent disables its children",
         [](Lifecycle& t) {
             GameObject* parent = t.Make("P");
             parent->AddComponent<Recorder>();
             t.Make("C", parent->transform())->AddComponent<Recorder>();
             Trace().clear();
             // One call reaches the whole subtree, the parent before its child. Destruction goes
             // the other way round, as the next case shows.
             parent->SetActive(false);
         },
         {"P.OnDisable", "C.OnDisable"}},
        {"Destroy during Update: the object answers until the end of the update phase, children go first",
         [](Lifecycle& t) {
             GameObject* parent = t.Make("P");
             auto* killer = parent->AddComponent<Recorder>();
             t.Make("C", parent->transform())->AddComponent<Recorder>();
             t.Step();
             Trace().clear();
             // Destroy only marks the object here. C.Update and both LateUpdate calls still follow
             // in the same Step, and only then do the OnDisable and OnDestroy messages arrive.
             killer->onUpdate = [](Recorder& self) { Object::Destroy(self.gameObject()); };
             // Taken before the frame that destroys the object; afterwards the Ref tests false,
             // where a raw pointer would dangle.
             Ref<GameObject> ref(parent);
             t.Step();
             Trace().push_back(ref ? "alive" : "gone");
         },
         {"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "C.OnDisable", "C.OnDestroy", "P.OnDisable",
          "P.OnDestroy", "gone"}},
        {"DestroyImmediate: gone before the next statement",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             go->AddComponent<Recorder>();
             Ref<GameObject> ref(go);
             // No Step is needed: both closing messages are in the trace when the call returns,
             // and the Ref already tests false.
             Object::DestroyImmediate(go);
             Trace().push_back(ref ? "alive" : "gone");
         },
         {"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnDestroy", "gone"}},
        {"double destroy is harmless",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             go->AddComponent<Recorder>();
             Ref<GameObject> ref(go);
             Object::Destroy(go);
             // Marking the object twice still gives one OnDisable and one OnDestroy. As it is
             // marked before its first frame, the Step brings no Start or Update either.
             Object::Destroy(go);
             t.Step();
             Object::Destroy(ref.get()); // already gone: a dead handle gives nullptr
         },
         {"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnDestroy"}},
        {"destroying one component leaves the others",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             auto* a = go->AddComponent<Recorder>();
             go->AddComponent<AwakeOnly>();
             // Passing the component and not its GameObject removes that component alone; the
             // object stays usable, so GetComponent can be called on it after the Step.
             Object::Destroy(a);
             t.Step();
             Trace().push_back(go->GetComponent<AwakeOnly>() ? "kept" : "lost");
             Trace().push_back(go->GetComponent<Recorder>() ? "still there" : "removed");
         },
         {"X.Awake", "X.OnEnable", "AwakeOnly.Awake", "X.OnDisable", "X.OnDestroy", "kept", "removed"}},
        {"an object that never woke gets no OnDestroy",
         [](Lifecycle& t) {
             GameObject* go = t.Make("X");
             // Going inactive before the component is added means Awake never runs, and without
             // Awake there is no OnDisable or OnDestroy to match, so the trace stays empty.
             go->SetActive(false);
             go->AddComponent<Recorder>();
             Object::DestroyImmediate(go);
         },
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture and reuse names such as "X", so the world is reset between
        // them. The trace is cleared after that, which drops lines the reset itself may cause.
        Engine::Reset();
        Trace().clear();
        c.act(*this);
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
}

TEST_F(Lifecycle, FindSeesComponentsThatHaveNotWokenYet) {
    Recorder* seen = nullptr;
    {
        Engine::ActivationBatch batch;
        auto* early = Make("Early")->AddComponent<Ordered<-100>>();
        // Order -100 wakes before 50, so this search runs while Late exists but has not had its
        // Awake. The callback must be set before the batch ends, or it would miss the only Awake.
        early->onAwake = [&](Recorder&) { seen = Object::FindObjectOfType<Ordered<50>>(); };
        Make("Late")->AddComponent<Ordered<50>>();
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->name(), "Late");
    // Being found does not wake Late early: its Awake comes after Early's OnEnable.
    EXPECT_EQ(Take(), (Lines{"Early.Awake", "Early.OnEnable", "Late.Awake", "Late.OnEnable"}));
}

TEST_F(Lifecycle, FindsSkipInactiveObjectsAndKeepCreationOrder) {
    Make("One")->AddComponent<Recorder>();
    GameObject* off = Make("Off");
    off->AddComponent<Recorder>();
    // Off did wake and was enabled first, so its absence below comes from being inactive now, not
    // from never having woken.
    off->SetActive(false);
    Make("Two")->AddComponent<Recorder>();
    std::vector<std::string> names;
    for (Recorder* r : Object::FindObjectsOfType<Recorder>())
        names.push_back(r->name());
    EXPECT_EQ(names, (Lines{"One", "Two"}));
    EXPECT_EQ(GameObject::Find("Off"), nullptr);
    EXPECT_EQ(GameObject::Find("Two")->name(), "Two");
}

// A kept find answers as a fresh one would after each change to what the finds see.
TEST_F(Lifecycle, ACachedFindFollowsObjectsComingGoingAndSwitching) {
    // The same object is asked throughout, so each answer must notice what changed since the one
    // before, including an earlier answer of null.
    CachedFind<Recorder> find;
    EXPECT_EQ(find.Get(), nullptr);
    GameObject* parent = Make("Parent");
    auto* first = Make("First", parent->transform())->AddComponent<Recorder>();
    EXPECT_EQ(find.Get(), first);
    auto* second = Make("Second")->AddComponent<Recorder>();
    EXPECT_EQ(find.Get(), first) << "creation order";
    parent->SetActive(false); // the parent, not the found object itself
    EXPECT_EQ(find.Get(), second);
    parent->SetActive(true);
    EXPECT_EQ(find.Get(), first);
    Object::DestroyImmediate(first);
    EXPECT_EQ(find.Get(), second);
    // Destroy is deferred, so the Step below has to run before the find can be expected to return
    // null. The DestroyImmediate above needed none.
    Object::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(find.Get(), nullptr);
}

TEST_F(Lifecycle, GetComponentInChildrenFollowsTheIncludeInactiveRule) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root->transform());
    child->AddComponent<AwakeOnly>();
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<AwakeOnly>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<AwakeOnly>(true), nullptr);
    // A lookup by name through the parent's transform does return an inactive child, unlike
    // GameObject::Find, which gives null for one.
    EXPECT_EQ(root->transform()->Find("Child"), child->transform());
    // The search upwards begins at the object itself, so it returns the child's own transform and
    // not Root's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(true), child->transform());
}

TEST_F(Lifecycle, DontDestroyOnLoadMovesTheObjectToThePersistentScene) {
    GameObject* keep = Make("Keep");
    // Held by value, so it still names the old scene after the object has moved.
    const Scene before = keep->scene();
    Object::DontDestroyOnLoad(keep);
    EXPECT_NE(keep->scene(), before);
    EXPECT_EQ(keep->scene().name(), "DontDestroyOnLoad");
}

TEST_F(Lifecycle, SetParentKeepsTheWorldPositionUnlessAsked) {
    GameObject* parent = Make("P");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetLocalScale(Vector3(2, 2, 1));
    GameObject* child = Make("C");
    child->transform()->SetPosition(Vector3(12, 4, 0));
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(12, 4, 0));
    // The world position is kept by working out a new local one: the offset (12 - 10, 4 - 0)
    // divided by the parent's scale of 2 gives (1, 2).
    EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 2, 0));
    // With false the local values are kept instead, so (1, 2, 0) now counts from the world's
    // origin and the object jumps there.
    child->transform()->SetParent(nullptr, false);
    EXPECT_EQ(child->transform()->position(), Vector3(1, 2, 0));
    parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    child->transform()->SetParent(parent->transform(), false);
    // Local (1, 2) is scaled by 2 to (2, 4), turned 90 degrees to (-4, 2) and moved by the
    // parent's (10, 0), which gives (6, 2). Another order of these steps would give another
    // result.
    EXPECT_EQ(child->transform()->position(), Vector3(6, 2, 0));
}

} // namespace

namespace {
// Joins the names without a separator. With one-letter names a whole order of siblings can be
// compared as a short string such as "bdf".
std::string Names(const std::vector<GameObject*>& objects) {
    std::string names;
    for (GameObject* go : objects)
        names += go->name();
    return names;
}
// The parent's list owns its children; the raw pointers collected here serve only while the names
// are being read.
std::string ChildNames(const GameObject& parent) {
    std::vector<GameObject*> children;
    for (const auto& child : parent.children())
        children.push_back(child.get());
    return Names(children);
}
} // namespace

// Destroying many siblings in one pass leaves the survivors in order, with the right indices, and an
// OnDestroy that looks at the parent mid-pass sees only live children.
TEST_F(Lifecycle, DestroyedSiblingsLeaveTheOthersInOrder) {
    GameObject* parent = Make("P");
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        Make(name, parent->transform());
    std::string seen;
    Step();
    struct Peek : MonoBehaviour {
        std::string* seen = nullptr;
        // Relies on the link to the parent still being there during OnDestroy, and reads the
        // sibling list in the middle of the pass.
        void OnDestroy() override { *seen = ChildNames(*transform()->parent()->gameObject()); }
    };
    parent->transform()->Find("e")->gameObject()->AddComponent<Peek>()->seen = &seen;
    for (const char* name : {"a", "c", "e"})
        Object::Destroy(parent->transform()->Find(name)->gameObject());
    // Carries out the three marked destroys right away, without running a frame.
    Engine::FlushDestroyed();
    EXPECT_EQ(seen, "bdef") << "a and c are gone, e goes after its OnDestroy";
    EXPECT_EQ(ChildNames(*parent), "bdf");
    EXPECT_EQ(parent->transform()->childCount(), 3);
    // f was at index 5 and moves to 2 once a, c and e are gone, so the stored indices must follow
    // the shortened list.
    EXPECT_EQ(parent->transform()->Find("f")->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1)->gameObject()->name(), "d");

    // Immediate destroys and moves between owners, roots included.
    Transform* d = parent->transform()->Find("d");
    Object::DestroyImmediate(parent->transform()->Find("b")->gameObject());
    // A null parent makes d a root, placed after P. Z is created later and comes last, hence "PdZ"
    // below.
    d->SetParent(nullptr);
    GameObject* last = Make("Z");
    EXPECT_EQ(ChildNames(*parent), "f");
    EXPECT_EQ(Names(parent->scene().GetRootGameObjects()), "PdZ");
    Object::DestroyImmediate(d->gameObject());
    EXPECT_EQ(Names(parent->scene().GetRootGameObjects()), "PZ");
    // Removing d closes the gap among the roots as well, so Z goes from index 2 to 1.
    EXPECT_EQ(last->transform()->GetSiblingIndex(), 1);
    last->transform()->SetAsFirstSibling();
    EXPECT_EQ(Names(parent->scene().GetRootGameObjects()), "ZP");
    Object::DestroyImmediate(last);
    EXPECT_EQ(parent->scene().rootCount(), 1);
}
