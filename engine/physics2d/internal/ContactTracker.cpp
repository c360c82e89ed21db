/*
 * Turns the touching pairs reported during a physics step into enter, stay and exit calls on game
 * scripts. Two maps share the work: pairs_ holds two colliders and their kind of contact, links_
 * holds an object that hears about another collider, counted by the pairs that feed it. BeginStep
 * comes first, then Touch for the pairs found, then EndStep, which ends stale pairs and sorts the
 * queue; Deliver later passes that queue to Dispatch. Scripts run from Deliver and RemoveCollider
 * and may change the maps, so both loop over local message lists.
 */
#include "engine/physics2d/internal/ContactTracker.h"

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/internal/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/PhysicsWorld.h"

#include <algorithm>
#include <optional>

namespace engine::detail {

namespace {
// The shifted seed makes the result depend on the order of the calls, so keys with their two ids
// exchanged generally hash apart.
std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The objects that hear about a collider's contacts: its own, and its body's when that is another.
void RecipientsOf(Collider2D& collider, GameObject* out[2], int& count) {
    count = 0;
    GameObject* own = collider.gameObject();
    if (own != nullptr) out[count++] = own;
    // Without an attached body the collider's own object is the sole recipient.
    const ColliderState* state = collider.physicsState();
    if (state != nullptr && state->attached != nullptr && state->attached->owner != nullptr) {
        GameObject* bodyObject = state->attached->owner->gameObject();
        if (bodyObject != nullptr && bodyObject != own) out[count++] = bodyObject;
    }
}
} // namespace

std::size_t ContactTracker::Hash::operator()(const PairKey& k) const {
    return Mix(Mix(static_cast<std::size_t>(k.a), static_cast<std::size_t>(k.b)), k.trigger ? 1u : 0u);
}

std::size_t ContactTracker::Hash::operator()(const LinkKey& k) const {
    return Mix(Mix(static_cast<std::size_t>(k.recipient), static_cast<std::size_t>(k.other)),
               k.trigger ? 1u : 0u);
}

ContactTracker::PairKey ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b, bool trigger) {
    // The smaller id goes first, so both argument orders find the same entry: ids 9 and 4 give {4,
    // 9} either way.
    const int ia = a.GetInstanceID(), ib = b.GetInstanceID();
    return ia < ib ? PairKey{ia, ib, trigger} : PairKey{ib, ia, trigger};
}

void ContactTracker::Touch(Collider2D& a, Collider2D& b, bool trigger, const ContactData* data) {
    const PairKey key = KeyOf(a, b, trigger);
    // Must agree with the order KeyOf picks, because the stored normal and velocity are oriented
    // from the key's first collider to its second.
    const bool swapped = a.GetInstanceID() > b.GetInstanceID();
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (data != nullptr) {
        // Several pieces of one collider may touch the other: their points add up.
        if (pair.stamp != stamp_) {
            // First report of this pair in the step, so the last step's points go. A second report
            // finds the stamp current and appends: two pieces with two points each leave four.
            pair.data.points.clear();
            pair.data.separations.clear();
        }
        pair.data.points.insert(pair.data.points.end(), data->points.begin(), data->points.end());
        pair.data.separations.insert(pair.data.separations.end(), data->separations.begin(),
                                     data->separations.end());
        // Unlike the points, normal and velocity are overwritten, so the last piece reported
        // decides them.
        pair.data.normal = swapped ? -data->normal : data->normal;
        pair.data.relativeVelocity = swapped ? -data->relativeVelocity : data->relativeVelocity;
    }
    // Written after the comparison above; any earlier and old points would pile up from step to
    // step.
    pair.stamp = stamp_;
    // A known pair already has its links, and adding them again would raise their counts beyond
    // what EndPair takes off.
    if (!inserted) return;

    Collider2D& first = swapped ? b : a;
    Collider2D& second = swapped ? a : b;
    pair.a = &first;
    pair.b = &second;
    GameObject* recipients[2];
    int count = 0;
    RecipientsOf(first, recipients, count);
    for (int i = 0; i < count; ++i)
        AddLink(pair, recipients[i], first, second, key);
    RecipientsOf(second, recipients, count);
    for (int i = 0; i < count; ++i)
        AddLink(pair, recipients[i], second, first, key);
}

void ContactTracker::AddLink(Pair& pair, GameObject* recipient, Collider2D& self, Collider2D& other,
                             const PairKey& key) {
    // The key leaves out the recipient's own collider, which is how several of its colliders
    // touching the same other one come to share a link.
    const LinkKey linkKey{recipient->GetInstanceID(), other.GetInstanceID(), key.trigger};
    auto [it, inserted] = links_.try_emplace(linkKey);
    Link& link = it->second;
    if (inserted) {
        link.recipient = recipient;
        link.other = &other;
        link.self = &self;
        link.source = key;
        // Tells this link from a later one under the same key, so that Deliver can drop messages
        // queued for a link that has since ended.
        link.serial = ++nextSerial_;
        // Keeps EndStep from queueing a stay in the step that queued the enter.
        link.born = stamp_;
        queue_.push_back(Message{Kind::Enter, linkKey, link.serial, {}, {}, {}, {}});
    }
    // One count for each pair feeding the link: colliders A and B of one body in zone Z make pairs
    // A-Z and B-Z, so the body's link to Z stands at 2.
    ++link.count;
    pair.links.push_back(linkKey);
}

// Releases the pair's links and appends the exits that result to `out`. The pair itself stays in
// pairs_, and the caller erases it afterwards.
void ContactTracker::EndPair(Pair& pair, std::vector<Message>& out) {
    for (const LinkKey& linkKey : pair.links) {
        auto it = links_.find(linkKey);
        if (it == links_.end()) continue;
        Link& link = it->second;
        if (--link.count > 0) {
            // Another of the recipient's colliders still touches: the link lives on through it.
            for (auto& [key, other] : pairs_) {
                // The ending pair is still in the map and must not be chosen as the link's new
                // source.
                if (&other == &pair) continue;
                if (std::find(other.links.begin(), other.links.end(), linkKey) != other.links.end()) {
                    link.source = key;
                    // Of the surviving pair, the side that is not the link's other collider
                    // belongs to the recipient.
                    link.self = other.a.get() == link.other.get() ? other.b : other.a;
                    break;
                }
            }
            continue;
        }
        // A link whose enter was not delivered ends without an exit, so scripts see the two in
        // matching numbers; the enter still queued is dropped by Deliver.
        if (link.entered) {
            Message exit{Kind::Exit, linkKey, link.serial, link.recipient, link.other, link.self, {}};
            const bool selfFirst = link.self.get() != nullptr && link.self.get() == pair.a.get();
            exit.relativeVelocity = selfFirst ? pair.data.relativeVelocity : -pair.data.relativeVelocity;
            out.push_back(std::move(exit));
        }
        links_.erase(it);
    }
}

void ContactTracker::EndStep(const std::function<bool(Collider2D&, Collider2D&, bool)>& stillTouching) {
    std::vector<Message> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.stamp == stamp_) {
            ++it;
            continue;
        }
        Collider2D* a = pair.a.get();
        Collider2D* b = pair.b.get();
        if (a != nullptr && b != nullptr && stillTouching(*a, *b, it->first.trigger)) {
            // Refreshing the stamp carries the pair into the next step with its old contact
            // points.
            pair.stamp = stamp_;
            ++it;
            continue;
        }
        EndPair(pair, ended);
        it = pairs_.erase(it);
    }
    // Runs after the stale pairs are gone, so links that ended in this step get no stay.
    for (auto& [key, link] : links_)
        if (link.born != stamp_) queue_.push_back(Message{Kind::Stay, key, link.serial, {}, {}, {}, {}});
    queue_.insert(queue_.end(), std::make_move_iterator(ended.begin()), std::make_move_iterator(ended.end()));
    // Exits first, so that an object never counts more contacts than it has; then a fixed order.
    std::stable_sort(queue_.begin(), queue_.end(), [](const Message& x, const Message& y) {
        // Relies on Kind being declared in the order Exit, Enter, Stay.
        if (x.kind != y.kind) return x.kind < y.kind;
        if (x.key.recipient != y.key.recipient) return x.key.recipient < y.key.recipient;
        if (x.key.other != y.key.other) return x.key.other < y.key.other;
        return x.key.trigger < y.key.trigger;
    });
}

void ContactTracker::Deliver() {
    std::vector<Message> messages;
    // Scripts called below may clear the queue; the swap keeps this loop's list out of their
    // reach.
    messages.swap(queue_);
    for (const Message& message : messages) {
        if (message.kind == Kind::Exit) {
            Dispatch(message, nullptr);
            continue;
        }
        // A message whose link ended meanwhile (a collider went away in an earlier message) is dropped.
        auto it = links_.find(message.key);
        if (it == links_.end() || it->second.serial != message.serial) continue;
        // Marked before the script runs, so that a collider removed inside its own enter handler
        // still produces an exit. A stay whose enter has not gone out is skipped.
        if (message.kind == Kind::Enter)
            it->second.entered = true;
        else if (!it->second.entered)
            continue;
        const Link link = it->second; // a message may end the link
        Dispatch(message, &link);
    }
}

void ContactTracker::RemoveCollider(const Collider2D& collider, bool sendExits) {
    const int id = collider.GetInstanceID();
    std::vector<Message> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == id || it->first.b == id) {
            EndPair(it->second, exits);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // The pairs and links are gone in either case; the flag decides just whether scripts hear of
    // it.
    if (!sendExits) return;
    std::stable_sort(exits.begin(), exits.end(), [](const Message& x, const Message& y) {
        if (x.key.recipient != y.key.recipient) return x.key.recipient < y.key.recipient;
        return x.key.other < y.key.other;
    });
    for (const Message& exit : exits)
        Dispatch(exit, nullptr);
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    // The trigger flag is part of the key, so both kinds are looked up.
    return pairs_.contains(KeyOf(a, b, false)) || pairs_.contains(KeyOf(a, b, true));
}

void ContactTracker::Clear() {
    pairs_.clear();
    links_.clear();
    queue_.clear();
}

void ContactTracker::Dispatch(const Message& message, const Link* link) {
    // Exits come with a null link and bring their own references, while enter and stay read them
    // from the link.
    const Ref<GameObject> recipientRef = link != nullptr ? link->recipient : message.recipient;
    const Ref<Collider2D> otherRef = link != nullptr ? link->other : message.other;
    const Ref<Collider2D> selfRef = link != nullptr ? link->self : message.self;
    GameObject* recipient = recipientRef.get();
    if (recipient == nullptr || recipient->IsDestroyPending() || otherRef.get() == nullptr) return;

    std::optional<Collision2D> collision;
    if (!message.key.trigger) {
        std::vector<ContactPoint2D> points;
        Vector2 relative = message.relativeVelocity;
        if (link != nullptr) {
            // Points are read at delivery from the pair that now feeds the link. An exit has no
            // pair left, so its collision has an empty point list.
            auto pairIt = pairs_.find(link->source);
            if (pairIt != pairs_.end()) {
                const ContactData& data = pairIt->second.data;
                const bool selfFirst = selfRef.get() == pairIt->second.a.get();
                // The stored normal runs from first to second. After the flip it points from the
                // other collider towards the recipient's, and the relative velocity is the other's
                // less the recipient's, whichever came first in the key.
                const Vector2 normal = selfFirst ? -data.normal : data.normal;
                relative = selfFirst ? data.relativeVelocity : -data.relativeVelocity;
                for (std::size_t i = 0; i < data.points.size(); ++i)
                    points.emplace_back(data.points[i], normal, data.separations[i], otherRef.get(),
                                        selfRef.get());
            }
        }
        collision.emplace(otherRef.get(), selfRef.get(), relative, std::move(points));
    }

    // The scripts of the object, those switched off included, as the engine does: a script can switch
    // itself back on when something touches it.
    std::vector<Ref<MonoBehaviour>> receivers;
    // Collected up front because a script may add or remove components while the messages go out.
    for (const auto& component : recipient->components())
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component.get()))
            receivers.emplace_back(behaviour);
    for (const Ref<MonoBehaviour>& receiverRef : receivers) {
        MonoBehaviour* receiver = receiverRef.get();
        Collider2D* other = otherRef.get();
        // Checked again before each script, as the previous one may have destroyed something.
        // Losing the other collider or the recipient ends the message for the rest; losing one
        // script skips that script alone.
        if (other == nullptr || recipientRef.get() == nullptr || recipient->IsDestroyPending()) return;
        if (receiver == nullptr || !receiver->isAwake() || receiver->IsDestroyPending()) continue;
        World::Guard(receiver, [&] {
            if (message.key.trigger) {
                switch (message.kind) {
                case Kind::Enter:
                    receiver->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    receiver->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    receiver->OnTriggerExit2D(other);
                    break;
                }
            } else {
                switch (message.kind) {
                case Kind::Enter:
                    // The collision is local to this function and shared by the receivers, so a
                    // script must not keep the pointer after its call.
                    receiver->OnCollisionEnter2D(&*collision);
                    break;
                case Kind::Stay:
                    receiver->OnCollisionStay2D(&*collision);
                    break;
                case Kind::Exit:
                    receiver->OnCollisionExit2D(&*collision);
                    break;
                }
            }
        });
    }
}

} // namespace engine::detail
