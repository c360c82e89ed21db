// The field list a class declares reaches a visitor in declaration order, with its kinds.
#include "tests/support/TestWorld.h"

#include "engine/Asset.h"
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"

using namespace engine;

namespace {

// Alert is 2 although it is the second entry, so the expected "int 2" proves that the visitor gets
// the enum's value and not its position.
enum class Mood { Calm = 0, Alert = 2 };

// A plain struct with no base class: having a VisitFields method is enough for it to arrive as a
// record, also inside a vector.
struct Waypoint {
    Vector2 Position;
    float Wait = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Wait", Wait);
    }
};

class Sprite2 : public Asset {};

// Has one field for each kind the test wants to see: number, enum, array of records, object
// reference, asset, event and array of bools. The order of the calls in VisitFields is the order
// the test expects.
class Guard : public MonoBehaviour {
  public:
    int Lives = 3;
    Mood Mood_ = Mood::Alert;
    std::vector<Waypoint> Route{{}, {}};
    Ref<Transform> Eyes;
    std::shared_ptr<Sprite2> Look;
    UnityEvent OnSeen;
    // vector<bool> packs its elements and cannot hand out a bool&, which the visitor's Value
    // takes, so this field covers a case that other vectors do not.
    std::vector<bool> Doors{true, false};
    void VisitFields(FieldVisitor& v) override {
        MonoBehaviour::VisitFields(v);
        v.Field("Lives", Lives);
        // The name a visitor sees is the string given here, so the member's trailing underscore
        // does not reach it.
        v.Field("Mood", Mood_);
        v.Field("Route", Route);
        v.Field("Eyes", Eyes);
        v.Field("Look", Look);
        v.Field("OnSeen", OnSeen);
        v.Field("Doors", Doors);
    }
};

// Writes down what it is shown.
class Lister : public FieldVisitor {
  public:
    std::vector<std::string> seen;
    void Value(std::string_view n, bool&) override { Note(n, "bool"); }
    // The value is noted along with the kind, so that the enum's number shows in the list.
    void Value(std::string_view n, std::int32_t& v) override { Note(n, "int " + std::to_string(v)); }
    void Value(std::string_view n, float&) override { Note(n, "float"); }
    void Value(std::string_view n, std::string&) override { Note(n, "string"); }
    void Value(std::string_view n, Vector2&) override { Note(n, "Vector2"); }
    void Value(std::string_view n, Vector3&) override { Note(n, "Vector3"); }
    void Value(std::string_view n, Quaternion&) override { Note(n, "Quaternion"); }
    void Value(std::string_view n, Color&) override { Note(n, "Color"); }
    void Value(std::string_view n, Color32&) override { Note(n, "Color32"); }
    void Value(std::string_view n, Rect&) override { Note(n, "Rect"); }
    void Value(std::string_view n, Bounds&) override { Note(n, "Bounds"); }
    void Array(std::string_view n, std::size_t size, const std::function<void(std::size_t)>&,
               const ElementVisit& element) override {
        Note(n, "array " + std::to_string(size));
        // Passing this visitor on puts the elements' lines into the same list, right after the
        // array's own. Elements come with an empty name, hence entries such as ":bool".
        for (std::size_t i = 0; i < size; ++i)
            element(*this, i);
    }
    void Record(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override {
        Note(n, "record");
        fields(*this);
    }
    void Reference(std::string_view n, const ObjectReferenceSlot& slot) override {
        Note(n, slot.get() ? "ref set" : "ref null");
        // The note above is taken before this call changes the field, so it shows the old state.
        // The result tells whether the slot took the object, and a later reference would overwrite
        // it.
        refSlotAcceptsTransform = slot.set(transformToSet);
    }
    void AssetReference(std::string_view n, const AssetReferenceSlot&) override { Note(n, "asset"); }
    void Event(std::string_view n, UnityEvent&) override { Note(n, "event"); }

    Object* transformToSet = nullptr;
    bool refSlotAcceptsTransform = false;

  private:
    void Note(std::string_view n, const std::string& what) { seen.push_back(std::string(n) + ":" + what); }
};

using FieldVisitorTest = gloamwick::testing::TestWorld;

TEST_F(FieldVisitorTest, FieldsArriveInDeclarationOrderWithTheirKinds) {
    GameObject* go = Make("Guard");
    auto* guard = go->AddComponent<Guard>();
    Lister lister;
    lister.transformToSet = go->transform();
    guard->VisitFields(lister);
    // Route holds two default waypoints, so after "Route:array 2" the group of ":record",
    // "Position:Vector2" and "Wait:float" appears twice.
    EXPECT_EQ(lister.seen, (std::vector<std::string>{
                               "Lives:int 3", "Mood:int 2", "Route:array 2", ":record", "Position:Vector2",
                               "Wait:float", ":record", "Position:Vector2", "Wait:float", "Eyes:ref null",
                               "Look:asset", "OnSeen:event", "Doors:array 2", ":bool", ":bool"}));
    EXPECT_TRUE(lister.refSlotAcceptsTransform);
    // The slot writes through to the component: Eyes was listed as null and now points to the
    // transform.
    EXPECT_EQ(guard->Eyes.get(), go->transform());
}

TEST_F(FieldVisitorTest, AReferenceSlotRefusesAnObjectOfAnotherType) {
    GameObject* go = Make("Guard");
    auto* guard = go->AddComponent<Guard>();
    Lister lister;
    lister.transformToSet = guard; // a Guard is not a Transform
    guard->VisitFields(lister);
    EXPECT_FALSE(lister.refSlotAcceptsTransform);
    // A refused object leaves the field as it was, here still null.
    EXPECT_FALSE(guard->Eyes);
}

} // namespace
