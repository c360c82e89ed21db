#pragma once
#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
class Transform : public Component {
  public:
    ~Transform() override;

    Transform* parent() const;
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const; // throws std::out_of_range for a bad index
    // A direct child by name, or a path "a/b/c" through children; inactive ones included.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale as the product of the scales up the hierarchy.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulers) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }

    // Grows whenever this transform or any other changes; the physics layer reads it to follow
    // moved objects before a query.
    static std::uint64_t changeCount() { return changeCount_; }
    // The change count when this transform's own pose or parent last changed (0: never). What is
    // carried into the world is unchanged while no transform up the hierarchy changed after it was
    // worked out; renderers keep their world corners by it.
    std::uint64_t changedAt() const { return changedAt_; }
    // The latest changedAt of this transform and its ancestors.
    std::uint64_t hierarchyChangedAt() const;

    // Who follows moved transforms: the physics layer and the draw list each keep a queue of their own.
    enum class Watcher : std::uint8_t { Physics = 0, Drawing = 1 };

    // The physics layer watches the transforms that carry its bodies and colliders, and their
    // ancestors; the draw list the ones that carry renderers, and theirs. A watched transform that
    // changes (its pose or its parent) queues itself once in each watcher's queue, until that
    // watcher takes its queue; the others cost nothing more.
    void WatchWithAncestors(Watcher watcher = Watcher::Physics);
    bool watched(Watcher watcher = Watcher::Physics) const { return watched_[Index(watcher)]; }
    // The watched transforms changed since the queue was last cleared, in order; a destroyed one
    // leaves nullptr in its place.
    static std::span<Transform* const> changedWatched(Watcher watcher = Watcher::Physics) {
        return changedWatched_[Index(watcher)];
    }
    static void ClearChangedWatched(Watcher watcher = Watcher::Physics);

  private:
    static constexpr std::size_t kWatchers = 2;
    static constexpr std::size_t Index(Watcher watcher) { return static_cast<std::size_t>(watcher); }
    void Changed() {
        changedAt_ = ++changeCount_;
        for (std::size_t w = 0; w < kWatchers; ++w)
            if (watched_[w] && queuedAt_[w] < 0) {
                queuedAt_[w] = static_cast<int>(changedWatched_[w].size());
                changedWatched_[w].push_back(this);
            }
    }

    Vector3 localPosition_ = Vector3(0, 0, 0);
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3(1, 1, 1);
    std::array<bool, kWatchers> watched_{};
    std::array<int, kWatchers> queuedAt_{-1, -1}; // place in each changedWatched_, or -1
    std::uint64_t changedAt_ = 0;
    static inline std::uint64_t changeCount_ = 0;
    static inline std::array<std::vector<Transform*>, kWatchers> changedWatched_;
};

} // namespace engine
