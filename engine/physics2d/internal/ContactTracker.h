#pragma once
// Which colliders touch, and the enter, stay and exit messages that follow from it. The physics step
// reports the pairs it finds touching; the tracker compares them with the last step's and queues the
// messages, which are delivered after the step, outside the simulation.
//
// Messages go to the collider's object and, when the collider belongs to a body on another object, to
// that body's object as well. An object hears about another collider once, however many of its own
// colliders touch it: its enter comes with the first of them, its exit with the last. So a body whose
// two colliders both lie in one trigger zone enters the zone once.
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace engine::detail {

// Where a collision pair touches, oriented from the pair's first collider to its second.
struct ContactData {
    std::vector<Vector2> points;
    std::vector<float> separations;
    Vector2 normal;
    Vector2 relativeVelocity; // second body's velocity less the first's
};

class ContactTracker {
  public:
    void BeginStep() { ++stamp_; }
    // The pair touches in this step (order of a and b does not matter).
    void Touch(Collider2D& a, Collider2D& b, bool trigger, const ContactData* data);
    // Pairs not reported in this step end, unless `stillTouching` says they do touch (a contact the
    // simulation dropped and will find again, as when a body changes type). Queues the messages.
    void EndStep(const std::function<bool(Collider2D&, Collider2D&, bool)>& stillTouching);
    void Deliver();
    // The collider leaves the world: its contacts end now; with `sendExits`, their exit messages are
    // delivered at once, while both colliders can still be read.
    void RemoveCollider(const Collider2D& collider, bool sendExits);
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    void Clear();

  private:
    struct PairKey {
        int a = 0, b = 0; // instance ids, a < b
        bool trigger = false;
        bool operator==(const PairKey&) const = default;
    };
    struct LinkKey {
        int recipient = 0, other = 0;
        bool trigger = false;
        bool operator==(const LinkKey&) const = default;
    };
    struct Hash {
        std::size_t operator()(const PairKey& k) const;
        std::size_t operator()(const LinkKey& k) const;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        std::uint64_t stamp = 0;
        ContactData data;
        std::vector<LinkKey> links;
    };
    // One object hearing about one other collider.
    struct Link {
        Ref<GameObject> recipient;
        Ref<Collider2D> other;
        Ref<Collider2D> self; // the recipient's collider that made the link
        PairKey source;
        int count = 0;
        bool entered = false; // its enter message has gone out
        std::uint64_t serial = 0;
        std::uint64_t born = 0;
    };
    enum class Kind { Exit, Enter, Stay };
    struct Message {
        Kind kind = Kind::Stay;
        LinkKey key;
        std::uint64_t serial = 0;
        // Exits carry what they need: their link is already gone.
        Ref<GameObject> recipient;
        Ref<Collider2D> other, self;
        Vector2 relativeVelocity;
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b, bool trigger);
    void AddLink(Pair& pair, GameObject* recipient, Collider2D& self, Collider2D& other, const PairKey& key);
    void EndPair(Pair& pair, std::vector<Message>& out);
    void Dispatch(const Message& message, const Link* link);

    std::unordered_map<PairKey, Pair, Hash> pairs_;
    std::unordered_map<LinkKey, Link, Hash> links_;
    std::vector<Message> queue_;
    std::uint64_t stamp_ = 0;
    std::uint64_t nextSerial_ = 0;
};

} // namespace engine::detail
