/*
 * Keeps each object's pose relative to its parent and works out world values on demand by walking
 * up the hierarchy; no world pose is cached. The tree itself belongs to GameObject and the scene
 * records, so parent, child and sibling calls go through those. Each pose or parent change ends in
 * Changed(), which stamps the transform from a shared counter and queues it for its watchers. That
 * state is static and unlocked, so changes must come from one thread at a time.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/internal/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
// A zero scale axis cannot be undone, so it yields 0 rather than infinity or NaN.
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto safe = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return Vector3(safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z));
}
} // namespace

Transform::~Transform() {
    // The slot is emptied, not erased: erasing would shift later entries and make their stored
    // queuedAt_ places wrong.
    for (std::size_t w = 0; w < kWatchers; ++w)
        if (queuedAt_[w] >= 0) changedWatched_[w][queuedAt_[w]] = nullptr;
}

// Ancestors are marked as well because moving a parent calls Changed() on the parent alone, not on
// its children.
void Transform::WatchWithAncestors(Watcher watcher) {
    for (Transform* t = this; t != nullptr; t = t->parent())
        t->watched_[Index(watcher)] = true;
}

// Each place goes back to -1 before the queue empties. A leftover place would keep the transform
// from queueing again and have its destructor write outside the cleared queue.
void Transform::ClearChangedWatched(Watcher watcher) {
    const std::size_t w = Index(watcher);
    for (Transform* t : changedWatched_[w])
        if (t != nullptr) t->queuedAt_[w] = -1;
    changedWatched_[w].clear();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parentObject();
    return p != nullptr ? p->transform() : nullptr;
}

// A parent's move leaves the child's own stamp alone, so the whole chain must be checked.
std::uint64_t Transform::hierarchyChangedAt() const {
    std::uint64_t latest = changedAt_;
    for (const Transform* t = parent(); t != nullptr; t = t->parent())
        latest = std::max(latest, t->changedAt_);
    return latest;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw std::out_of_range("Transform child out of bounds");
    return children[index]->transform();
}

// For "a/b" the first pass matches "a" and leaves "b"; the second finds no slash and stops. The
// first child with a matching name wins, with no return to a later namesake if the rest of the
// path fails. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (auto& child : current->gameObject()->children()) {
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    const auto* siblings = go->parentObject() != nullptr ? &go->parentObject()->children() : nullptr;
    std::vector<GameObject*> roots;
    // An object without a parent takes its place from its scene's root list.
    if (siblings == nullptr) {
        if (SceneRecord* scene = World::FindScene(go->scene().handle()))
            for (std::size_t i = 0; i < scene->Roots().size(); ++i)
                if (scene->Roots()[i].get() == go) return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == go) return static_cast<int>(i);
    return 0;
}

// The index counts places after the object is taken out: in [A, B, C], moving A to 2 first leaves
// [B, C], then gives [B, C, A]. Sibling order is not part of the pose, so Changed() is not called.
void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go->parentObject() != nullptr) {
        go->parentObject()->children(); // without holes
        list = &go->parentObject()->children_;
    } else if (SceneRecord* scene = World::FindScene(go->scene().handle())) {
        list = &scene->Roots();
    }
    if (list == nullptr) return;
    const int from = GetSiblingIndex();
    std::unique_ptr<GameObject> moving = std::move((*list)[from]);
    list->erase(list->begin() + from);
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(moving));
    // Both the removal and the insertion shift neighbours, so every stored slot is renumbered.
    for (std::size_t i = 0; i < list->size(); ++i)
        (*list)[i]->ownerSlot_ = static_cast<int>(i);
}

void Transform::SetAsLastSibling() {
    // Clamped to the end of the list by SetSiblingIndex.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent != nullptr && newParent->IsChildOf(this)) return; // no loops
    // The world pose must be read before the move, while parent() still leads to the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    const int scene = go->scene().handle();
    // Ownership passes through this pointer, so go stays valid between the two owners. If nothing
    // could be taken, the pose is left untouched.
    std::unique_ptr<GameObject> owned = World::TakeFromOwner(*go);
    if (!owned) return;
    World::GiveToOwner(std::move(owned), newParent != nullptr ? newParent->gameObject() : nullptr, scene);
    if (worldPositionStays) {
        // parent() is the new parent from here on. World x 5 under an unrotated root parent at x 2
        // with scale 2 becomes local (5 - 2) / 2 = 1.5.
        Transform* p = parent();
        localPosition_ = p != nullptr ? p->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = p != nullptr ? Quaternion::Inverse(p->rotation()) * worldRotation : worldRotation;
        localScale_ = p != nullptr ? Div(worldScale, p->lossyScale()) : worldScale;
    }
    // Needed even when the local values are kept, since the new parent alone can change the world
    // pose.
    Changed();
    World::RefreshActiveInHierarchy(*go);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    // Each level scales, then rotates, then moves, from this transform up to the root. Without
    // rotation, x 1 in a child at x 0 with scale 2, under a parent at x 10 with scale 2, goes 1,
    // 2, 14.
    for (const Transform* t = this; t != nullptr; t = t->parent())
        p = t->localRotation_ * Mul(t->localScale_, p) + t->localPosition_;
    return p;
}

// Undoes TransformPoint in reverse: the recursion reaches the root first, then each level on the
// way back removes position, rotation and scale.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Transform* p = parent();
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    return Div(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// localPosition_ is already in the parent's space, so this transform's own rotation and scale play
// no part.
Vector3 Transform::position() const {
    Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    Transform* p = parent();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
    Changed();
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* p = parent();
    localRotation_ = p != nullptr ? Quaternion::Inverse(p->rotation()) * world : world;
    Changed();
}

// Both setters count as a change, but a watched transform still takes only one place in each
// queue.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Scales multiply axis by axis and rotations are left out, so under a rotated child with uneven
// parent scale this only approximates the true stretch.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p != nullptr ? Mul(p->lossyScale(), localScale_) : localScale_;
}

} // namespace engine
