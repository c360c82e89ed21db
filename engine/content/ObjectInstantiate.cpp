// Object::Instantiate: a copy made through the serialized fields, with the references inside the
// copy turned to the copy's own parts.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/ISerializationCallbackReceiver.h"
#include "engine/content/internal/JsonFieldReader.h"
#include "engine/content/internal/JsonFieldWriter.h"
#include "engine/internal/World.h"

#include <map>

namespace engine {

namespace {

using content::Json;

// Writes references as indices into its own tables, and reads them back turned to the copy.
class CloneReferences final : public content::ReferenceWriting, public content::ReferenceReading {
  public:
    // Keeps a reference to the map, so the map must outlive this object.
    explicit CloneReferences(const std::map<Object*, Object*>& copies) : copies_(copies) {}

    // Indices start again at 0 for each component. Text must be read back against the tables
    // filled while it was written, so this may run before a write but not between the write and
    // its read.
    void Clear() {
        objects_.clear();
        assets_.clear();
    }

    std::string ObjectText(Object* object) override {
        if (object == nullptr) return "null";
        // An object referenced twice gets two entries; both lead to the same object when read.
        objects_.push_back(object);
        return "{\"ref\":" + std::to_string(objects_.size() - 1) + "}";
    }
    std::string AssetText(const std::shared_ptr<Asset>& asset) override {
        if (asset == nullptr) return "null";
        assets_.push_back(asset);
        return "{\"asset\":" + std::to_string(assets_.size() - 1) + "}";
    }

    void ReadObject(content::JsonFieldReader&, const Json& node, const ObjectReferenceSlot& slot) override {
        slot.set(Resolve(node));
    }
    void ReadAsset(content::JsonFieldReader&, const Json& node, const AssetReferenceSlot& slot) override {
        const std::size_t index = Index(node, "asset");
        slot.set(index < assets_.size() ? assets_[index] : nullptr);
    }
    Object* ReadEventTarget(content::JsonFieldReader&, const Json& node) override { return Resolve(node); }

  private:
    // A missing member gives the largest size_t, which fails the callers' bounds checks and so
    // ends as null.
    static std::size_t Index(const Json& node, const char* member) {
        if (!node.is_object() || !node.contains(member)) return static_cast<std::size_t>(-1);
        return node[member].get<std::size_t>();
    }
    // Copying A with its child B, a reference to B becomes B's copy, while a reference to some C
    // outside the tree is not in the map and stays C.
    Object* Resolve(const Json& node) const {
        const std::size_t index = Index(node, "ref");
        if (index >= objects_.size()) return nullptr;
        Object* original = objects_[index];
        auto it = copies_.find(original);
        return it != copies_.end() ? it->second : original;
    }

    const std::map<Object*, Object*>& copies_;
    std::vector<Object*> objects_;
    std::vector<std::shared_ptr<Asset>> assets_;
};

// Filled by CopyTree, then used by CopyFields. Transforms are in the map but not in the list,
// since their values are copied directly.
struct Copy {
    std::map<Object*, Object*> copies; // original -> copy, objects and components
    std::vector<std::pair<Component*, Component*>> components;
};

// The objects and components of `original` again, under `parent` (or as a detached root).
GameObject* CopyTree(GameObject& original, GameObject* parent, std::unique_ptr<GameObject>* root,
                     Copy& copy) {
    // Only the outermost call has no parent. It puts the new root into *root, which owns it;
    // children are created under their parent and pass no owner.
    GameObject* go = nullptr;
    if (parent == nullptr) {
        *root = World::CreateDetached(original.name() + "(Clone)");
        go = root->get();
    } else {
        go = GameObject::Create(original.name(), parent->transform());
    }
    go->SetTag(original.tag());
    go->SetLayer(original.layer());
    if (!original.activeSelf()) go->SetActive(false);
    Transform& from = *original.transform();
    Transform& to = *go->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    copy.copies[&original] = go;
    copy.copies[&from] = &to;
    const auto& components = original.components();
    // Starts at 1 because the new object already has its transform, whose values were copied
    // above.
    for (std::size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        const ClassInfo& info = c->classInfo();
        if (!info.addTo)
            throw ArgumentException("Cannot instantiate '" + original.name() + "': its " + info.name +
                                    " is not a registered component class (GLOAMWICK_CLASS)");
        Component* made = info.addTo(*go);
        if (made == nullptr)
            throw ArgumentException("Cannot instantiate '" + original.name() + "': its " + info.name +
                                    " could not be made");
        // The enabled flag is carried over by hand. The cast relies on addTo having made the same
        // class as the original.
        if (auto* behaviour = dynamic_cast<Behaviour*>(c))
            static_cast<Behaviour*>(made)->SetEnabled(behaviour->enabled());
        copy.copies[c] = made;
        copy.components.emplace_back(c, made);
    }
    for (const auto& child : original.children())
        CopyTree(*child, go, nullptr, copy);
    return go;
}

// Runs after the whole tree exists, so a field may refer to a component or child that comes later
// and still be turned to its copy.
void CopyFields(Copy& copy) {
    CloneReferences references(copy.copies);
    for (const auto& entry : copy.components) {
        // Named copies: lambdas cannot capture structured bindings on every compiler we build with.
        auto* const from = entry.first;
        auto* const to = entry.second;
        references.Clear();
        if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(from))
            receiver->OnBeforeSerialize();
        // Writing fills the tables in references through ObjectText and AssetText; the text itself
        // holds only indices into them.
        const std::string text = content::JsonFieldWriter::WriteRecord(
            references, [from](FieldVisitor& v) { from->VisitFields(v); });
        const Json fields = content::ParseJson(text, from->classInfo().name, false);
        content::JsonFieldReader reader(references, false, from->classInfo().name, "");
        reader.ReadRecord(
            fields, [to](FieldVisitor& v) { to->VisitFields(v); }, "");
        // Called straight after this component's own fields are read, so components later in the
        // list may still have their defaults.
        if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(to))
            receiver->OnAfterDeserialize();
    }
}

} // namespace

// Copies the whole game object even when given one of its components, and returns the counterpart
// of what was passed in. The tree comes first, then the fields, the owner, the placement and last
// the activation.
Object* Object::InstantiateObject(Object* original, const Vector3* position, const Quaternion* rotation,
                                  Transform* parent, bool worldSpace) {
    if (original == nullptr || ResolveHandle(original->handle()) == nullptr)
        throw ArgumentException("The Object you want to instantiate is null.");
    auto* source = dynamic_cast<GameObject*>(original);
    if (source == nullptr)
        if (auto* component = dynamic_cast<Component*>(original)) source = component->gameObject();
    if (source == nullptr)
        throw ArgumentException("Instantiate copies game objects and components; '" + original->name() +
                                "' is neither");

    Copy copy;
    std::unique_ptr<GameObject> owned;
    GameObject* root = CopyTree(*source, nullptr, &owned, copy);
    CopyFields(copy);

    // Placed, then woken: the copy's Awake sees itself complete and where it belongs.
    const Vector3 worldPosition = source->transform()->position();
    const Quaternion worldRotation = source->transform()->rotation();
    // Handed over before it is placed, because a world position has to be worked out against the
    // final parent.
    World::GiveToOwner(std::move(owned), parent != nullptr ? parent->gameObject() : nullptr,
                       World::ActiveScene().handle);
    if (position != nullptr) {
        root->transform()->SetPosition(*position);
        // A caller that passes a position must pass a rotation too; only the position is tested.
        root->transform()->SetRotation(*rotation);
    } else if (parent == nullptr || worldSpace) {
        // With a parent and worldSpace false neither branch runs, and the local values from
        // CopyTree stand. A root at (5,0,0) copied under an unrotated, unscaled parent at (10,0,0)
        // lands at (15,0,0); with worldSpace true it stays at (5,0,0).
        root->transform()->SetPosition(worldPosition);
        root->transform()->SetRotation(worldRotation);
    }
    // The lookup cannot miss for a component: CopyTree entered each one of the source, its
    // transform included.
    Object* result = original == source ? static_cast<Object*>(root) : copy.copies.at(original);
    // Taken before activation, since result may point to a destroyed object afterwards.
    const ObjectHandle handle = result->handle();
    {
        // The inner block ends the batch before the handle is resolved for the return.
        Engine::ActivationBatch batch;
        World::RefreshActiveInHierarchy(*root);
    }
    // Its own Awake may have destroyed it.
    return ResolveHandle(handle);
}

} // namespace engine
