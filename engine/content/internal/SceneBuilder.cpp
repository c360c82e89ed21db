/*
 * Builds detached GameObject trees from scene and prefab documents in two passes. The first,
 * started by Builder::Root, creates objects, children and components, sets their transforms,
 * records ids and queues each component. The second, ReadFields, fills in the queued components. A
 * prefab used inside a file gets a nested Builder with its own ids and error paths, which the
 * outer one keeps until the second pass. BuildSceneObjects and BuildPrefabObject run both passes,
 * and LoadPrefabFile wraps the second of them to make a PrefabAsset.
 */
#include "engine/content/internal/SceneBuilder.h"

#include "engine/ClassRegistry.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ISerializationCallbackReceiver.h"
#include "engine/content/internal/ContentReferences.h"
#include "engine/content/internal/PrefabAsset.h"
#include "engine/internal/World.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace engine::content {

namespace {

// Deeper than any scene needs, and shallow enough that a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 256;

// Declared here because Builder checks nested prefab documents with it, ahead of its definition
// below.
void OnlyMember(const Json& document, const std::string& file, const char* member, const char* what);

// Serves a single file, within which ids must be unique. The document given to Root must stay
// alive and unchanged until ReadFields returns, since the queued components point into it.
class Builder {
  public:
    // ids_ is still empty here and fills up as Register runs, which is why its address is passed.
    explicit Builder(const std::string& file) : file_(file), references_(&ids_) {}

    // NameOf also refuses an entry that is not an object, before Fill looks up members in it. If
    // Fill throws, `root` frees the unfinished object.
    std::unique_ptr<GameObject> Root(const Json& entry, const std::string& path) {
        auto root = World::CreateDetached(NameOf(entry, path));
        Fill(*root, entry, path, 1);
        return root;
    }

    // Fields are read once every object and id exists, so references may point forwards.
    void ReadFields() {
        // Prefab copies go first, and each does its own nested copies first: if this file uses B
        // and B uses C, the order is C, B, this file.
        for (const auto& instance : instances_)
            instance->ReadFields();
        for (const Pending& p : pending_) {
            Component& c = *p.component;
            // A component without "fields" has nothing to read but still gets its callback below.
            if (p.fields != nullptr) {
                JsonFieldReader reader(references_, true, file_, p.path + ".fields");
                try {
                    reader.ReadRecord(
                        *p.fields, [&c](FieldVisitor& v) { c.VisitFields(v); }, c.classInfo().name);
                } catch (const ContentException&) {
                    // Already carries its own file and place; going through Fail would replace
                    // them with the component's path.
                    throw;
                } catch (const std::exception& e) {
                    Fail(p.path, "reading the fields of " + c.classInfo().name + " failed: " + e.what());
                }
            }
            // Runs as soon as this component's own fields are read. Components later in pending_
            // have not been read yet, so a receiver cannot count on their values.
            if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(&c))
                receiver->OnAfterDeserialize();
        }
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw ContentException(file_, path, reason);
    }

  private:
    // `component` is not owned. `fields` points into the parsed document and is null when the
    // entry gives no fields.
    struct Pending {
        Component* component;
        const Json* fields;
        std::string path;
    };

    // A missing name becomes "GameObject", while an empty string is taken as given.
    std::string NameOf(const Json& entry, const std::string& path) const {
        if (!entry.is_object()) Fail(path, "expected an object, found " + KindOf(entry));
        auto it = entry.find("name");
        if (it == entry.end()) return "GameObject";
        if (!it->is_string()) Fail(path + ".name", "expected a string, found " + KindOf(*it));
        return it->get<std::string>();
    }

    // The key is the id's JSON text, so the number 1 and the string "1" are different ids: the
    // second keeps its quotes. The path is stored too, so that a duplicate can be reported with
    // the place of its first use.
    void Register(const Json& id, Object* object, const std::string& path) {
        if (!ContentReferences::IsId(id))
            Fail(path, "an id is a string or a whole number, not " + KindOf(id));
        const std::string key = id.dump();
        if (auto it = places_.find(key); it != places_.end())
            Fail(path, "the id " + key + " is already used at " + it->second);
        ids_[key] = object;
        places_[key] = path;
    }

    void Fill(GameObject& go, const Json& entry, const std::string& path, int depth) {
        // The root is level 1, so level 256 is accepted and 257 fails. Children and prefab copies
        // both add a level, so this also ends a prefab that includes itself, directly or through
        // others.
        if (depth > kMaxDepth)
            Fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        // A prefab's copy is built first, as its own file builds it; the entry's other members then
        // change or add to it.
        if (auto prefab = entry.find("prefab"); prefab != entry.end())
            FillFromPrefab(go, *prefab, entry.contains("name"), path + ".prefab", depth);
        for (const auto& [key, value] : entry.items()) {
            const std::string at = path + "." + key;
            if (key == "prefab") {
                // built above
            } else if (key == "name") {
                // read when the object was made
            } else if (key == "id") {
                Register(value, &go, at);
            } else if (key == "tag") {
                if (!value.is_string()) Fail(at, "expected a tag name, found " + KindOf(value));
                // The tags come from ProjectSettings, so the project file must have been applied
                // before a scene can use the tags it adds.
                const auto& tags = ProjectSettings::tags();
                const std::string tag = value.get<std::string>();
                if (std::find(tags.begin(), tags.end(), tag) == tags.end())
                    Fail(at, "unknown tag '" + tag + "' (tags are listed in project.json)");
                go.SetTag(tag);
            } else if (key == "layer") {
                go.SetLayer(Layer(value, at));
            } else if (key == "active") {
                if (!value.is_boolean()) Fail(at, "expected true or false, found " + KindOf(value));
                if (!value.get<bool>()) go.SetActive(false);
            } else if (key == "transform") {
                ReadTransform(*go.transform(), value, at);
            } else if (key == "components") {
                if (!value.is_array()) Fail(at, "expected an array of components, found " + KindOf(value));
                for (std::size_t i = 0; i < value.size(); ++i)
                    AddComponent(go, value[i], at + "[" + std::to_string(i) + "]");
            } else if (key == "children") {
                if (!value.is_array()) Fail(at, "expected an array of objects, found " + KindOf(value));
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const std::string childPath = at + "[" + std::to_string(i) + "]";
                    GameObject* child = GameObject::Create(NameOf(value[i], childPath), go.transform());
                    Fill(*child, value[i], childPath, depth + 1);
                }
            } else {
                Fail(at, "unknown member '" + key +
                             "' of an object (it has id, name, prefab, tag, layer, active, transform, "
                             "components, children)");
            }
        }
    }

    // {"asset": "prefabs/X.json"}: the prefab's root, with its components and children, made anew into
    // `go`. Its ids are its own: the scene refers to the copy only by the entry's own id.
    void FillFromPrefab(GameObject& go, const Json& value, bool named, const std::string& at, int depth) {
        // Anything but an object gives end(), so one test covers a wrong type and a missing
        // "asset". That test must come before `asset` is dereferenced.
        auto asset = value.is_object() ? value.find("asset") : value.end();
        if (asset == value.end() || !asset->is_string() || value.size() != 1)
            Fail(at, "expected {\"asset\": \"prefabs/...json\"}, found " + KindOf(value));
        const std::string prefabFile = asset->get<std::string>();
        if (!ContentFolder::IsContentPath(prefabFile) || !ContentFolder::Exists(prefabFile))
            Fail(at, "missing prefab '" + prefabFile + "'");
        // Kept with the builder: its pending fields point into the document.
        const Json& document =
            prefabJson_.emplace_back(ParseJson(ContentFolder::ReadText(prefabFile), prefabFile, true));
        // Guarantees that "root" exists; operator[] on a const document must not be given a
        // missing key.
        OnlyMember(document, prefabFile, "root", "a prefab file");
        // The nested builder reports errors against the prefab's file, with paths starting at
        // "root", not at the entry that used it.
        auto instance = std::make_unique<Builder>(documents_.emplace_back(prefabFile));
        // Fills `go` itself, so the prefab's root becomes this object and not a child of it. The
        // depth carries on from the outer file.
        instance->Fill(go, document["root"], "root", depth + 1);
        // Without a name in the entry, `go` was created as "GameObject" and now takes the name of
        // the prefab's root. A name in the entry wins.
        if (!named) go.SetName(instance->NameOf(document["root"], "root"));
        // Only the pointer moves. The Builder stays where it is, so the address of ids_ given to
        // its references_ remains right.
        instances_.push_back(std::move(instance));
    }

    // Takes the same forms as the project file's layer pairs, but looks names up in
    // ProjectSettings, so the project file must be applied first.
    int Layer(const Json& value, const std::string& at) const {
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n >= 0 && n < ProjectSettings::kLayerCount) return static_cast<int>(n);
            Fail(at, "a layer is a number from 0 to 31 or a layer name, not " + value.dump());
        }
        if (value.is_string()) {
            const int layer = ProjectSettings::NameToLayer(value.get<std::string>());
            if (layer < 0)
                Fail(at,
                     "unknown layer '" + value.get<std::string>() + "' (layers are named in project.json)");
            return layer;
        }
        Fail(at, "expected a layer name or number, found " + KindOf(value));
    }

    // Runs in the first pass, while later ids are still unknown; the four values read here hold no
    // references.
    void ReadTransform(Transform& t, const Json& value, const std::string& at) {
        if (value.is_object() && value.contains("localRotation") && value.contains("localEulerAngles"))
            Fail(at, "give localRotation or localEulerAngles, not both");
        // The locals start from the transform's present values, which after a prefab copy are
        // those of the prefab's root.
        Vector3 position = t.localPosition(), euler = t.localEulerAngles(), scale = t.localScale();
        Quaternion rotation = t.localRotation();
        JsonFieldReader reader(references_, true, file_, at);
        reader.ReadRecord(
            value,
            [&](FieldVisitor& v) {
                v.Value("localPosition", position);
                v.Value("localRotation", rotation);
                v.Value("localEulerAngles", euler);
                v.Value("localScale", scale);
            },
            "Transform");
        t.SetLocalPosition(position);
        // Angles are written only when the file gives them. Otherwise the quaternion is set, so an
        // untouched rotation is not rebuilt from Euler angles.
        if (value.contains("localEulerAngles"))
            t.SetLocalEulerAngles(euler);
        else
            t.SetLocalRotation(rotation);
        t.SetLocalScale(scale);
    }

    // Creates the component and applies "id" and "enabled" at once, but only queues its fields,
    // because they may refer to ids registered later.
    void AddComponent(GameObject& go, const Json& entry, const std::string& path) {
        if (!entry.is_object())
            Fail(path, "expected a component {\"type\": ..., \"fields\": {...}}, found " + KindOf(entry));
        auto type = entry.find("type");
        if (type == entry.end()) Fail(path, "a component needs a \"type\"");
        if (!type->is_string()) Fail(path + ".type", "expected a class name, found " + KindOf(*type));
        const std::string name = type->get<std::string>();
        ClassInfo* info = ClassRegistry::FindByName(name);
        if (info == nullptr) Fail(path + ".type", "unknown component type '" + name + "'");
        if (info->type == typeid(Transform))
            Fail(path + ".type",
                 "every object has its Transform; give its values as the object's \"transform\"");
        if (!info->addTo)
            Fail(path + ".type",
                 "'" + name + "' is not a component class content can add (it needs GLOAMWICK_CLASS)");
        Component* component = nullptr;
        // Whatever the class throws while being added is reported with the place in the file.
        try {
            component = info->addTo(go);
        } catch (const std::exception& e) {
            Fail(path, "making the " + name + " failed: " + e.what());
        }
        if (component == nullptr) Fail(path, "the " + name + " could not be added");
        Pending pending{component, nullptr, path};
        for (const auto& [key, value] : entry.items()) {
            const std::string at = path + "." + key;
            if (key == "type") continue;
            if (key == "id") {
                Register(value, component, at);
            } else if (key == "enabled") {
                if (!value.is_boolean()) Fail(at, "expected true or false, found " + KindOf(value));
                // Only components derived from Behaviour can be switched on and off; for others
                // even "enabled": true is an error.
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                if (behaviour == nullptr) Fail(at, name + " has no enabled switch");
                behaviour->SetEnabled(value.get<bool>());
            } else if (key == "fields") {
                if (!value.is_object()) Fail(at, "expected an object of fields, found " + KindOf(value));
                pending.fields = &value;
            } else {
                Fail(at, "unknown member '" + key + "' of a component (it has type, id, enabled, fields)");
            }
        }
        // Queued even without fields, so that ReadFields still makes the OnAfterDeserialize call.
        pending_.push_back(pending);
    }

    // A reference: the caller's string must outlive the builder. For a nested builder it is an
    // element of the outer one's documents_.
    const std::string& file_;
    std::map<std::string, Object*> ids_;
    std::map<std::string, std::string> places_;
    ContentReferences references_;
    std::vector<Pending> pending_;
    // The builders of the prefab copies in this file, and their files' names (kept for their errors).
    std::vector<std::unique_ptr<Builder>> instances_;
    // Deques, because adding at the end leaves references to earlier elements valid. Nested
    // builders refer to these names, and their queued fields point into the documents below.
    std::deque<std::string> documents_;
    std::deque<Json> prefabJson_;
};

// Once this returns, the document is an object holding exactly `member`, so callers may index it
// without another check.
void OnlyMember(const Json& document, const std::string& file, const char* member, const char* what) {
    if (!document.is_object())
        throw ContentException(file, "", std::string(what) + " is an object, not " + KindOf(document));
    for (const auto& [key, value] : document.items())
        if (key != member)
            throw ContentException(file, key,
                                   "unknown member '" + key + "' (" + what + " has \"" + member + "\")");
    if (!document.contains(member))
        throw ContentException(file, "", std::string(what) + " needs \"" + member + "\"");
}

// The parsed document is a temporary that lives until the end of this statement. That is long
// enough, as BuildPrefabObject finishes reading fields before it returns.
std::shared_ptr<PrefabAsset> LoadPrefabFile(const AssetFile& file) {
    return std::make_shared<PrefabAsset>(
        BuildPrefabObject(ParseJson(file.text(), file.path(), true), file.path()));
}

} // namespace

GLOAMWICK_ASSET_KIND(PrefabAsset, ".json", LoadPrefabFile);

std::vector<std::unique_ptr<GameObject>> BuildSceneObjects(const Json& document, const std::string& file) {
    OnlyMember(document, file, "objects", "a scene file");
    const Json& objects = document["objects"];
    if (!objects.is_array())
        throw ContentException(file, "objects", "expected an array of objects, found " + KindOf(objects));
    // One builder for all roots, so ids are shared across the whole scene and a repeat under
    // another root is an error.
    Builder builder(file);
    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < objects.size(); ++i)
        roots.push_back(builder.Root(objects[i], "objects[" + std::to_string(i) + "]"));
    // Must wait until the loop is done: a component in objects[0] may refer to an id in
    // objects[3]. If it throws, `roots` frees the objects already built.
    builder.ReadFields();
    return roots;
}

std::unique_ptr<GameObject> BuildPrefabObject(const Json& document, const std::string& file) {
    OnlyMember(document, file, "root", "a prefab file");
    Builder builder(file);
    std::unique_ptr<GameObject> root = builder.Root(document["root"], "root");
    builder.ReadFields();
    return root;
}

} // namespace engine::content
