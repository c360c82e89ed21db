// Object::Instantiate: deep copies whose references point at their own parts.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Texture2D.h"

using namespace engine;
using gloamwick::testing::Trace;

namespace {

// The flicker count is how the tests see whose flame an event reached: the copy's or the prefab's.
class LanternFlame : public MonoBehaviour {
  public:
    int flickers = 0;
    void Flicker() { ++flickers; }
};

// Holds one member for each thing a copy has to treat in its own way: references to its own parts,
// a reference to an object outside, a shared asset, an event with a target, and a value that is
// not a field.
class LanternLight : public MonoBehaviour {
  public:
    float Range = 1.0f;
    Ref<LanternFlame> Flame;
    Ref<GameObject> Holder;
    Ref<Transform> Elsewhere;
    std::shared_ptr<Texture2D> Glow;
    UnityEvent OnLit;
    int runtimeOnly = 0; // not a field: a copy starts without it

    void Awake() override { Trace().push_back(name() + ".Awake"); }
    void OnEnable() override { Trace().push_back(name() + ".OnEnable"); }
    void Start() override { Trace().push_back(name() + ".Start"); }
    void Update() override { Trace().push_back(name() + ".Update"); }
    // What is named here is what a copy carries over. A member left out, such as runtimeOnly,
    // keeps its initial value in the copy. The base call comes first so that the fields of
    // MonoBehaviour go along.
    void VisitFields(FieldVisitor& v) override {
        MonoBehaviour::VisitFields(v);
        v.Field("Range", Range);
        v.Field("Flame", Flame);
        v.Field("Holder", Holder);
        v.Field("Elsewhere", Elsewhere);
        v.Field("Glow", Glow);
        v.Field("OnLit", OnLit);
    }
};

GLOAMWICK_CLASS(LanternFlame, MonoBehaviour) {
    GLOAMWICK_METHOD(Flicker);
}
GLOAMWICK_CLASS(LanternLight, MonoBehaviour) {}

// Not registered: the engine cannot make another one.
class Unlisted : public MonoBehaviour {};

class Instantiating : public gloamwick::testing::ContentWorld {
  protected:
    // The trace is shared between tests, so entries from an earlier one must go before the exact
    // comparisons below.
    Instantiating() { Trace().clear(); }
};

TEST_F(Instantiating, APrefabCopyPointsAtItsOwnPartsAndWakesInsideTheCall) {
    GameObject* prefab = Resources::Load<GameObject>("prefabs/Lantern");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("prefabs/Lantern.json"), prefab) << "loaded once";
    EXPECT_EQ(Object::FindObjectOfType<LanternLight>(), nullptr) << "a prefab is not part of any scene";
    EXPECT_TRUE(Trace().empty()) << "a prefab never wakes";

    // Awake and OnEnable have run by the time Instantiate returns, while Start waits for the Step
    // further down.
    GameObject* a = Object::Instantiate(prefab);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Lantern(Clone).Awake", "Lantern(Clone).OnEnable"}));
    GameObject* b = Object::Instantiate(prefab, Vector3(5, 6, 0), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    auto* light = a->GetComponent<LanternLight>();
    // Found by walking down from the copy itself, so the comparison with light->Flame shows that
    // the reference was turned to the copy's own child and not left on the prefab's.
    auto* flame = a->transform()->Find("Flame")->gameObject()->GetComponent<LanternFlame>();
    EXPECT_EQ(a->name(), "Lantern(Clone)");
    EXPECT_EQ(a->scene(), SceneManager::GetActiveScene());
    EXPECT_FLOAT_EQ(light->Range, 2.5f);
    EXPECT_EQ(light->Flame.get(), flame);
    EXPECT_EQ(light->Holder.get(), a);
    EXPECT_FALSE(flame->enabled()) << "the switch is copied";
    EXPECT_EQ(light->Glow, prefab->GetComponent<LanternLight>()->Glow) << "assets are shared, not copied";
    // The target of the event is turned to the copy as well: its flame counts one flicker and the
    // prefab's stays at zero.
    light->OnLit.Invoke();
    EXPECT_EQ(flame->flickers, 1);
    EXPECT_EQ(prefab->GetComponentInChildren<LanternFlame>(true)->flickers, 0);

    EXPECT_NE(b->GetComponent<LanternLight>()->Flame.get(), flame);
    // Without a position the copy keeps the prefab's own (1, 2, 0) and its turn of 90 degrees; the
    // second copy stands where the call put it.
    EXPECT_TRUE(Vector3::Distance(a->transform()->position(), Vector3(1, 2, 0)) < 1e-5f);
    EXPECT_TRUE(Vector3::Distance(b->transform()->position(), Vector3(5, 6, 0)) < 1e-5f);
    EXPECT_NEAR(a->transform()->eulerAngles().z, 90.0f, 1e-3f);

    Trace().clear();
    Step();
    // Both Starts come before either Update: the step starts all new components first. The flames
    // leave no entries because LanternFlame overrides none of these methods.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Lantern(Clone).Start", "Lantern(Clone).Start",
                                                 "Lantern(Clone).Update", "Lantern(Clone).Update"}));
}

TEST_F(Instantiating, ASceneObjectCopyKeepsItsReferencesOutsideAndStaysUnderItsNewParent) {
    GameObject* outside = Make("Outside");
    GameObject* parent = Make("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* original = Make("Original");
    // The parent stands at x 10, so a copy that keeps this local position ends at x 11 in the
    // world. Keeping the world position would leave it at x 1.
    original->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* light = original->AddComponent<LanternLight>();
    light->Elsewhere = outside->transform();
    light->Holder = original;
    light->runtimeOnly = 9;

    // Copying a component copies its whole GameObject and returns the matching component of the
    // copy, which is why Holder can point at copy->gameObject().
    auto* copy = Object::Instantiate(light, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, light);
    EXPECT_EQ(copy->Elsewhere.get(), outside->transform()) << "a reference out of the copied objects stays";
    EXPECT_EQ(copy->Holder.get(), copy->gameObject());
    EXPECT_EQ(copy->runtimeOnly, 0);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_TRUE(Vector3::Distance(copy->transform()->position(), Vector3(11, 0, 0)) < 1e-5f)
        << "local values kept";

    // Under an inactive parent the copy does not wake.
    parent->SetActive(false);
    // Adding the light and making the first copy have left entries; without this the check for an
    // empty trace would fail on those.
    Trace().clear();
    Object::Instantiate(original, parent->transform());
    EXPECT_TRUE(Trace().empty());
}

TEST_F(Instantiating, WhatCannotBeCopiedIsRefused) {
    // The cast gives the null pointer a type, which a bare nullptr lacks, so the GameObject form
    // of the call is chosen.
    EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), ArgumentException);
    GameObject* odd = Make("Odd");
    // Adding by type works without registration, as the compiler knows the class. Copying is what
    // needs the registry.
    odd->AddComponent<Unlisted>();
    EXPECT_THROW(Object::Instantiate(odd), ArgumentException);
    EXPECT_EQ(GameObject::Find("Odd(Clone)"), nullptr) << "nothing of a refused copy stays";
}

} // namespace
