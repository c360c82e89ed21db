// Content files are read strictly: every error names the file and the place in it, and a scene
// with an error leaves nothing of itself behind.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/Asset.h"
#include "engine/ClassRegistry.h"
#include "engine/MonoBehaviour.h"
#include "engine/Serialization.h"
#include "engine/content/ContentException.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Texture2D.h"

using namespace engine;
using gloamwick::testing::ScratchFolder;

namespace {

// JSON for scenes, prefabs and the project is written into a scratch folder and loaded, and the
// tests check either the values that arrive or the text of the ContentException. StrictProbe, with
// Waypoint as the element of its Route, offers numbers, an array, references, an asset and an
// event, so a single component can reach many kinds of field error. Its static counters tell
// whether a failed load left a probe behind or woke one. ErrorOf() rewrites scenes/Broken.json and
// loads it while "Good" is the scene that must survive a failure. The last test does the same with
// project.json over settings that are already loaded.
struct Waypoint {
    Vector2 Position;
    float Wait = 0.0f;
    void VisitFields(FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Wait", Wait);
    }
};

class StrictProbe : public MonoBehaviour {
  public:
    // Counts the probes that exist now, woken or not: the constructor adds one and the destructor
    // takes it off again.
    static inline int alive = 0;
    // Only ever grows and is shared by all tests of the process, so the fixture sets it back to 0.
    static inline int awakes = 0;
    StrictProbe() { ++alive; }
    ~StrictProbe() override { --alive; }
    void Awake() override { ++awakes; }
    // Does nothing; it gives listeners a method to name. It takes no parameter, which is why a
    // listener that passes "argument": true to it is refused.
    void Ping() {}

    float Speed = 1.0f;
    int Lives = 3;
    std::vector<Waypoint> Route;
    // Holds a component, yet the "ref" may name either the component's id or its object's id. For
    // an object, the StrictProbe on it is used, and an object without one is an error.
    Ref<StrictProbe> Target;
    // Accepts a "ref" to an object of the same file or an "asset" that names a prefab file.
    Ref<GameObject> Spawn;
    std::shared_ptr<Texture2D> Look;
    UnityEvent OnHit;
    // The names given here are the keys accepted under "fields". A key that matches none, such as
    // "Sped", is an error and is not skipped.
    void VisitFields(FieldVisitor& v) override {
        MonoBehaviour::VisitFields(v);
        v.Field("Speed", Speed);
        v.Field("Lives", Lives);
        v.Field("Route", Route);
        v.Field("Target", Target);
        v.Field("Spawn", Spawn);
        v.Field("Look", Look);
        v.Field("OnHit", OnHit);
    }
};

GLOAMWICK_CLASS(StrictProbe, MonoBehaviour) {
    // Listeners find their method by its registered name; a name that is not registered, such as
    // "Pong", is reported as missing.
    GLOAMWICK_METHOD(Ping);
}

class StrictLoading : public gloamwick::testing::TestWorld {
  protected:
    StrictLoading() {
        folder.Write("project.json", R"({"tags": ["Enemy"], "layers": {"8": "Walls"},)"
                                     R"( "scenes": ["scenes/Good.json", "scenes/Broken.json"]})");
        folder.Write("scenes/Good.json", R"({"objects": [{"name": "Marker"}]})");
        // A placeholder: the project file lists this scene, and LoadProject refuses a listed scene
        // whose file does not exist. ErrorOf() overwrites it later.
        folder.Write("scenes/Broken.json", "{}");
        // The root comes first because LoadProject looks for project.json under it, and the scene
        // can be loaded by name only once the project has filled the build list.
        ContentFolder::SetRoot(folder.path());
        ContentFolder::LoadProject();
        SceneManager::LoadSceneImmediate("Good");
        StrictProbe::awakes = 0;
    }
    // The content root and the settings are global, so they are put back for the tests that
    // follow. This body runs before the member folder is destroyed, so the engine lets go of the
    // scratch content while the folder still exists.
    ~StrictLoading() override {
        Engine::Reset();
        ProjectSettings::Reset();
        ContentFolder::SetRoot(GLOAMWICK_SOURCE_DIR "/content");
    }

    // The error a scene file gives, or "" when it loads.
    std::string ErrorOf(const std::string& sceneText) {
        // The scene is read from disk at each load, so new text under the same path is enough and
        // the build list stays as it is.
        folder.Write("scenes/Broken.json", sceneText);
        try {
            // On success the loaded scene replaces "Good" and remains for the test to inspect.
            // Exceptions other than ContentException are not caught and fail the test.
            SceneManager::LoadSceneImmediate("Broken");
        } catch (const ContentException& e) {
            return e.what();
        }
        return "";
    }

    ScratchFolder folder;
};

// Puts the fields on one component with the id "p" on object "P", so their errors lie under
// objects[0].components[0].fields. The extra text is placed right after that object and must start
// with its own comma, as in ", {"id": "b", "name": "B"}".
std::string Probe(const std::string& fields, const std::string& extra = "") {
    return R"({"objects": [{"name": "P", "components": [{"id": "p", "type": "StrictProbe", "fields": )" +
           fields + "}]}" + extra + "]}";
}

// `depth` arrays inside each other with a member after them: the shape that once overflowed the stack.
std::string DeepValue(int depth) {
    // A depth of 3 gives [[[]]]. The member after it comes from the caller, so the reader has to
    // get past the deep value to reach it.
    return std::string(depth, '[') + std::string(depth, ']');
}

// A depth of 2 gives {"objects": [{"children": [{"children": []}]}]}, which is two objects, one
// inside the other. The test asks for 300, beyond the limit of 256.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

TEST_F(StrictLoading, EachBrokenSceneFileNamesTheFileThePlaceAndTheFault) {
    folder.Write("prefabs/Bad.json", R"({"root": {"components": [{"type": "Nope"}]}})");
    struct Case {
        const char* what;
        std::string text;
        // Searched for as a part of the message, so some cases give it from the file name on and
        // others only the end of the path and the fault.
        std::string expected;
    };
    // Places in the paths count from 0: in the Route case the stray 5 is the second element and is
    // reported as Route[1]. For the reference of the wrong type, "b" is a real id, so the lookup
    // succeeds and only the type fails. 1e400 is well-formed JSON, but a double ends near 1.8e308,
    // and the error still has to name the field. A broken prefab is reported with the prefab's own
    // file and path, not the scene's.
    const Case cases[] = {
        {"not JSON", R"({"objects": [)", "scenes/Broken.json: not valid JSON: "},
        {"a member twice", R"({"objects": [{"name": "a", "name": "b"}]})",
         "scenes/Broken.json: objects[0].name: the member 'name' is given twice"},
        {"unknown top-level member", R"({"objects": [], "lights": []})",
         "scenes/Broken.json: lights: unknown member"},
        {"unknown object member", R"({"objects": [{"colour": 1}]})",
         "objects[0].colour: unknown member 'colour'"},
        {"unknown type", R"({"objects": [{"children": [{"components": [{"type": "Nope"}]}]}]})",
         "scenes/Broken.json: objects[0].children[0].components[0].type: unknown component type 'Nope'"},
        {"the Transform as a component", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
         "objects[0].components[0].type: every object has its Transform"},
        {"unknown field", Probe(R"({"Sped": 2})"),
         "scenes/Broken.json: objects[0].components[0].fields.Sped: StrictProbe has no field 'Sped'"},
        {"wrong kind", Probe(R"({"Speed": "fast"})"), "fields.Speed: expected a number, found a string"},
        {"a fraction for an int", Probe(R"({"Lives": 1.5})"), "fields.Lives: expected a whole number"},
        {"wrong kind in an array", Probe(R"({"Route": [{"Position": {"x": 1, "y": 2}}, 5]})"),
         "fields.Route[1]: expected an object, found a whole number"},
        {"unknown member of a vector", Probe(R"({"Route": [{"Position": {"x": 1, "q": 2}}]})"),
         "fields.Route[0].Position.q: unknown member 'q'"},
        {"dangling reference", Probe(R"({"Target": {"ref": "ghost"}})"),
         "fields.Target.ref: no object or component of this file has the id \"ghost\""},
        {"reference of the wrong type", Probe(R"({"Target": {"ref": "b"}})", R"(, {"id": "b", "name": "B"})"),
         "fields.Target: the object \"b\" has no StrictProbe"},
        {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         "objects[1].id: the id \"a\" is already used at objects[0].id"},
        {"missing asset", Probe(R"({"Look": {"asset": "textures/none.png"}})"),
         "fields.Look.asset: missing asset 'textures/none.png'"},
        {"missing prefab", Probe(R"({"Spawn": {"asset": "prefabs/none.json"}})"),
         "fields.Spawn.asset: missing prefab 'prefabs/none.json'"},
        {"broken prefab", Probe(R"({"Spawn": {"asset": "prefabs/Bad.json"}})"),
         "prefabs/Bad.json: root.components[0].type: unknown component type 'Nope'"},
        {"a listener's unknown method", Probe(R"({"OnHit": [{"target": {"ref": "p"}, "method": "Pong"}]})"),
         "fields.OnHit[0].method: StrictProbe has no method 'Pong'"},
        {"a listener's argument that is no bool",
         Probe(R"({"OnHit": [{"target": {"ref": "p"}, "method": "Ping", "argument": 1}]})"),
         "fields.OnHit[0].argument: expected true or false, found a whole number"},
        {"an argument for a method without one",
         Probe(R"({"OnHit": [{"target": {"ref": "p"}, "method": "Ping", "argument": true}]})"),
         "fields.OnHit[0].method: StrictProbe has no method 'Ping' taking a bool"},
        {"unknown tag", R"({"objects": [{"tag": "Boss"}]})", "objects[0].tag: unknown tag 'Boss'"},
        {"unknown layer", R"({"objects": [{"layer": "Sky"}]})", "objects[0].layer: unknown layer 'Sky'"},
        {"rotation twice",
         R"({"objects": [{"transform": {"localRotation": {"w": 1}, "localEulerAngles": {}}}]})",
         "objects[0].transform: give localRotation or localEulerAngles, not both"},
        {"objects nested without end", Nested(300), "objects nest deeper than 256 levels"},
        {"a number beyond a double", Probe(R"({"Speed": 1e400})"),
         "scenes/Broken.json: objects[0].components[0].fields.Speed: not valid JSON: number overflow"},
        {"a field nested without end", Probe(R"({"Route": )" + DeepValue(100000) + R"(, "Lives": 2})"),
         "values nest deeper than 1024 levels"},
    };
    // All cases run in one world, so each also shows that the failed loads before it left the
    // engine able to load again.
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // A scene that loads by mistake gives "", in which no expected text is found, so it fails
        // here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << "\n  got: " << error;
        // Nothing of the broken scene stays, and nothing of it woke.
        EXPECT_EQ(StrictProbe::alive, 0) << c.what;
        // A probe that woke and was then destroyed would bring alive back to 0; only this count
        // shows that none woke before the error was found.
        EXPECT_EQ(StrictProbe::awakes, 0) << c.what;
        // A successful load would replace "Good", so the old scene may be given up only after the
        // new one has been read without error.
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good") << c.what;
        EXPECT_NE(GameObject::Find("Marker"), nullptr) << c.what;
    }
}

// An object may be a copy of a prefab: built as the prefab file builds it (its own ids and
// references), then changed and added to by the scene's entry; a broken one names where it is.
TEST_F(StrictLoading, APrefabCopyInASceneIsThePrefabWithTheEntrysChanges) {
    // The root refers to itself through "me", and Speed 4 differs from the default of 1, so both
    // show whether the prefab's data reached the copy.
    folder.Write("prefabs/Guard.json",
                 R"({"root": {"id": "me", "name": "Guard", "layer": "Walls", "components": [)"
                 R"({"type": "StrictProbe", "fields": {"Speed": 4, "Spawn": {"ref": "me"}}}],)"
                 R"( "children": [{"name": "Eyes"}]}})");
    // The first entry gives no name and keeps "Guard", while the second is renamed, so Find can
    // tell the copies apart. "me" is an id in the prefab and again in the scene without a clash,
    // because the prefab's ids count only inside each copy. Boss uses the scene's "me" and so
    // reaches the first copy.
    EXPECT_EQ(
        ErrorOf(
            R"({"objects": [)"
            R"({"id": "me", "prefab": {"asset": "prefabs/Guard.json"},)"
            R"( "transform": {"localPosition": {"x": 3, "y": 0, "z": 0}}},)"
            R"({"name": "Second", "prefab": {"asset": "prefabs/Guard.json"}, "children": [{"name": "Hat"}]},)"
            R"({"name": "Boss", "components": [{"type": "StrictProbe", "fields": {"Target": {"ref": "me"}}}]}]})"),
        "");
    GameObject* first = GameObject::Find("Guard");
    GameObject* second = GameObject::Find("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->layer(), 8);
    EXPECT_EQ(first->transform()->position(), Vector3(3, 0, 0));
    auto* probe = first->GetComponent<StrictProbe>();
    EXPECT_FLOAT_EQ(probe->Speed, 4.0f);
    EXPECT_EQ(probe->Spawn.get(), first) << "the prefab's own reference points into its copy";
    // Both copies come from the same file with the same inner id, so a reference shared between
    // them would make this one point at the first.
    EXPECT_EQ(second->GetComponent<StrictProbe>()->Spawn.get(), second);
    EXPECT_EQ(second->transform()->childCount(), 2) << "its own child and the entry's";
    EXPECT_EQ(GameObject::Find("Boss")->GetComponent<StrictProbe>()->Target.get(), probe)
        << "the scene refers to the copy by the entry's id";

    folder.Write("prefabs/Bad.json", R"({"root": {"components": [{"type": "Nope"}]}})");
    // A prefab that cannot be found is a fault of the scene's entry, so the scene's place is
    // named. One that is found but broken, as in the next check, is named by its own file.
    EXPECT_NE(ErrorOf(R"({"objects": [{"prefab": {"asset": "prefabs/None.json"}}]})")
                  .find("scenes/Broken.json: objects[0].prefab: missing prefab 'prefabs/None.json'"),
              std::string::npos);
    EXPECT_NE(ErrorOf(R"({"objects": [{"prefab": {"asset": "prefabs/Bad.json"}}]})")
                  .find("prefabs/Bad.json: root.components[0].type: unknown component type 'Nope'"),
              std::string::npos);
    // A bare path is refused where an object with "asset" is expected. The prefab named here is
    // itself broken, yet the error is about the entry, so the shape is checked before the prefab
    // is read.
    EXPECT_NE(ErrorOf(R"({"objects": [{"prefab": "prefabs/Bad.json"}]})").find("objects[0].prefab: expected"),
              std::string::npos);
}

TEST_F(StrictLoading, ASoundFileWithEveryKindOfFieldLoads) {
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(folder.path() / "textures");
    std::filesystem::copy_file(gloamwick::testing::TestContent() / "textures/quad.png",
                               folder.path() / "textures/look.png",
                               std::filesystem::copy_options::overwrite_existing);
    // P refers to "q" and "lamp", which come later in the text, so references can be settled only
    // after all the objects have been read. The listener with the state "Off" still takes place 0
    // in the event, which puts the lamp's listener at 1.
    const std::string error = ErrorOf(
        Probe(R"({"Speed": 2.5, "Lives": 4, "Route": [{"Position": {"x": 1, "y": 2}, "Wait": 0.5}],)"
              R"( "Target": {"ref": "q"}, "Look": {"asset": "textures/look.png"},)"
              R"( "OnHit": [{"target": {"ref": "q"}, "method": "Ping", "state": "Off"},)"
              R"( {"target": {"ref": "lamp"}, "method": "SetActive", "argument": true}]})",
              R"(, {"name": "Q", "components": [{"id": "q", "type": "StrictProbe", "enabled": false}]})"
              R"(, {"id": "lamp", "name": "Lamp", "active": false})"));
    ASSERT_EQ(error, "");
    auto* p = GameObject::Find("P")->GetComponent<StrictProbe>();
    auto* q = GameObject::Find("Q")->GetComponent<StrictProbe>();
    EXPECT_FLOAT_EQ(p->Speed, 2.5f);
    EXPECT_EQ(p->Lives, 4);
    ASSERT_EQ(p->Route.size(), 1u);
    EXPECT_FLOAT_EQ(p->Route[0].Position.y, 2.0f);
    EXPECT_EQ(p->Target.get(), q);
    ASSERT_NE(p->Look, nullptr);
    EXPECT_EQ(p->Look->width(), 2);
    EXPECT_EQ(p->OnHit.GetPersistentTarget(0), q);
    EXPECT_FALSE(q->enabled());
    // An object switched on by a listener that carries its argument.
    auto* lamp = dynamic_cast<GameObject*>(p->OnHit.GetPersistentTarget(1));
    ASSERT_NE(lamp, nullptr);
    // Checked before the Invoke, so that finding the lamp active afterwards can only be the
    // listener's doing.
    ASSERT_FALSE(lamp->activeSelf());
    // An optional keeps a listener that passes false apart from one that passes nothing.
    EXPECT_EQ(p->OnHit.persistentListeners().at(1).boolArgument, std::optional<bool>(true));
    p->OnHit.Invoke();
    EXPECT_TRUE(lamp->activeSelf());
    // One probe on P and one on Q; "Good" has none, and the count was set to 0 after it loaded.
    EXPECT_EQ(StrictProbe::awakes, 2) << "a disabled component still wakes";
}

TEST_F(StrictLoading, ABrokenProjectFileNamesThePlaceAndLeavesTheSettingsAlone) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // "8" and "08" are different JSON keys but the same layer, so duplicates are judged by number.
    // "Enemy" is already loaded by the fixture, yet only tags[1] is refused, so a file's tags are
    // checked among themselves and not against the old settings. In ignoredCollisions the first
    // index is the pair and the second the name within it; when both names are unknown, as with
    // "Rocks" and "Clouds", the first is reported.
    const Case cases[] = {
        {R"({"scenes": ["scenes/Good.json"], "music": 1})", "project.json: music: unknown member"},
        {R"({"layers": {"8": "Walls", "08": "Rocks"}})", "project.json: layers.08: layer 8 is given twice"},
        {R"({"layers": {"8": 1e400}})", "project.json: layers.8: not valid JSON: number overflow"},
        {R"({"music": )" + DeepValue(100000) + R"(, "tags": []})", "values nest deeper than 1024 levels"},
        {R"({"tags": ["Enemy", "Enemy"]})", "project.json: tags[1]: the tag 'Enemy' is already defined"},
        {R"({"layers": {"40": "Sky"}})", "project.json: layers.40: a layer is a number from 0 to 31"},
        {R"({"layers": {"4": "Sea"}})", "project.json: layers.4: layer 4 is the engine's 'Water'"},
        {R"({"layers": {"8": "Walls"}, "ignoredCollisions": [["Walls", "Clouds"]]})",
         "project.json: ignoredCollisions[0][1]: no layer is named 'Clouds'"},
        {R"({"ignoredCollisions": [["Rocks", "Clouds"]]})",
         "project.json: ignoredCollisions[0][0]: no layer is named 'Rocks'"},
        {R"({"scenes": ["scenes/Missing.json"]})",
         "project.json: scenes[0]: the scene file 'scenes/Missing.json' does not exist"},
        {R"({"scenes": ["../outside.json"]})",
         "project.json: scenes[0]: '../outside.json' is not a path inside"},
    };
    for (const Case& c : cases) {
        folder.Write("project.json", c.text);
        try {
            ContentFolder::LoadProject();
            // Reached only when nothing was thrown. ADD_FAILURE records the fault and lets the
            // remaining cases run. The text is cut to 80 characters because the deeply nested case
            // holds 200000 brackets.
            ADD_FAILURE() << c.text.substr(0, 80) << " loaded";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.text.substr(0, 80) << "\n  got: " << e.what();
        }
        EXPECT_EQ(ProjectSettings::NameToLayer("Walls"), 8) << c.expected;
        // The first case has a valid list of one scene before its fault, so a file applied piece
        // by piece would leave a count of 1 instead of 2.
        EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2) << c.expected;
    }
}

} // namespace
