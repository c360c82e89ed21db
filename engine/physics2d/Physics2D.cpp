/*
 * Answers ray, circle and overlap queries against the physics world, and passes its settings
 * through. A query rejects unusable input, syncs the world so that recent changes count, lets the
 * broad phase propose fixtures, and then tests their real shapes, trigger flag and layer. Results
 * are gathered per collider and ordered by distance or instance ID, so they do not depend on the
 * order in which the broad phase reports. Ray casts and overlaps gather into shared static
 * buffers, so results are copied out before the next query reuses them.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/internal/Box2DTypes.h"
#include "engine/physics2d/internal/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using detail::ColliderState;
using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

// An infinite cast goes this far.
constexpr float kLongestCast = 100000.0f;
// Beyond this length a hit is measured again over a short segment, for a distance as exact as a short
// cast's.
constexpr float kRefineBeyond = 1000.0f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = *PhysicsWorld::Get();
    // Fixtures and body transforms are read straight from the simulation afterwards, so pending
    // changes must be applied first.
    world.Sync();
    return world;
}

// The collider's layer is read live (a layer set just now counts), so it is looked up last, for
// shapes the query really meets.
bool OnLayers(const ColliderState* state, int layerMask) {
    // A fixture without a collider state matches no mask.
    if (state == nullptr) return false;
    const int layer = state->object->layer();
    // The range test comes before the shift, which is undefined for counts outside 0 to 31. The
    // mask is made unsigned so that layer 31 works like the others: layer 3 with mask 8 shifts
    // down to 1 and passes.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool Passes(const ColliderState* state, const b2Fixture* fixture, int layerMask, bool hitTriggers) {
    // The trigger flag is the cheaper test, so it can spare the layer lookup.
    return (hitTriggers || !fixture->IsSensor()) && OnLayers(state, layerMask);
}

bool Earlier(const ColliderState* a, const ColliderState* b) {
    // Instance IDs break ties the same way whatever order the fixtures were reported in.
    return a->owner->GetInstanceID() < b->owner->GetInstanceID();
}

// One candidate result. A hit for a shape already touched at the start of a cast keeps fraction 0;
// for ray casts it also has no fixture, which tells the later re-measuring to skip it.
struct Hit {
    ColliderState* state = nullptr;
    b2Fixture* fixture = nullptr;
    float fraction = 0.0f;
    Vector2 point, normal, centroid;
};

template <class F> class QueryAdapter : public b2QueryCallback {
  public:
    explicit QueryAdapter(F f) : f_(std::move(f)) {}
    // Returning true tells Box2D to go on with the next fixture, false would end the query.
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

  private:
    F f_;
};

// Keeps each collider's nearest hit, ordered nearest first (ties by the colliders' age).
void NearestPerCollider(std::vector<Hit>& hits) {
    // With the nearest hits in front, the first appearance of a collider is also its nearest, so
    // the pass below can drop later ones.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return Earlier(a.state, b.state);
    });
    // Casts hit a handful of colliders: a quadratic pass beats any bookkeeping.
    std::size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread hit is overwritten. Colliders A at 0.2,
    // B at 0.3 and A again at 0.5 leave A at 0.2 and B at 0.3.
    for (std::size_t i = 0; i < hits.size(); ++i) {
        bool repeat = false;
        for (std::size_t j = 0; j < kept && !repeat; ++j)
            repeat = hits[j].state == hits[i].state;
        if (!repeat) hits[kept++] = hits[i];
    }
    hits.resize(kept);
}

// The colliders containing the point (edges contain nothing).
void CollidersAt(PhysicsWorld& world, Vector2 point, int layerMask, std::vector<ColliderState*>& out) {
    const b2Vec2 p = ToB2(point);
    const bool triggers = world.queriesHitTriggers;
    auto report = [&](b2Fixture* fixture) {
        ColliderState* state = PhysicsWorld::StateOf(fixture);
        // A collider with several fixtures around the point is added once for each of them;
        // callers have to cope with the repeats.
        if ((triggers || !fixture->IsSensor()) && fixture->TestPoint(p) && OnLayers(state, layerMask))
            out.push_back(state);
        return true;
    };
    QueryAdapter<decltype(report)> query(report);
    b2AABB box;
    // The small margin only widens the broad-phase search. TestPoint still decides with the exact
    // point.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.simulation().QueryAABB(&query, box);
}

// Walks the broad phase along the ray: fixtures that contain the ray's start are noted apart, the
// others are cast against.
class RayWalk {
  public:
    RayWalk(const b2BroadPhase& broadPhase, int layerMask, bool hitTriggers, bool clip,
            std::vector<Hit>& hits, std::vector<ColliderState*>& inside)
        : broadPhase_(broadPhase), layerMask_(layerMask), hitTriggers_(hitTriggers), clip_(clip), hits_(hits),
          inside_(inside) {}

    // The returned fraction tells the broad phase how much of the ray still matters. Returning
    // input.maxFraction ignores this fixture and goes on, while a smaller value shortens the rest
    // of the walk.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        if (fixture->IsSensor() && !hitTriggers_) return input.maxFraction;
        const b2AABB& box = proxy->aabb;
        const b2Vec2& p = input.p1;
        // The bounding box is a quick rejection before the exact test. Shapes around the start are
        // handled here because Box2D's circle and polygon ray casts report no hit from inside.
        if (p.x >= box.lowerBound.x && p.y >= box.lowerBound.y && p.x <= box.upperBound.x &&
            p.y <= box.upperBound.y && fixture->TestPoint(p)) {
            ColliderState* state = PhysicsWorld::StateOf(fixture);
            if (OnLayers(state, layerMask_)) inside_.push_back(state);
            return input.maxFraction;
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        ColliderState* state = PhysicsWorld::StateOf(fixture);
        // The layer check must come before any clipping, or a shape outside the mask would hide
        // those behind it.
        if (!OnLayers(state, layerMask_)) return input.maxFraction;
        Hit hit;
        hit.state = state;
        hit.fixture = fixture;
        hit.fraction = output.fraction;
        hit.point = FromB2(input.p1 + output.fraction * (input.p2 - input.p1));
        hit.normal = FromB2(output.normal);
        // A ray has no width, so its centre at the moment of contact is the contact point.
        hit.centroid = hit.point;
        hits_.push_back(hit);
        // After a hit at 0.4, a clipped walk looks at the first 40 percent of the ray only;
        // otherwise it keeps collecting to the end.
        return clip_ ? output.fraction : input.maxFraction;
    }

  private:
    const b2BroadPhase& broadPhase_;
    int layerMask_;
    bool hitTriggers_;
    bool clip_;
    std::vector<Hit>& hits_;
    std::vector<ColliderState*>& inside_;
};

struct Cast {
    std::vector<Hit> hits;
    // The length actually used after clamping, needed to turn fractions back into distances.
    float length = 0.0f;
};

// Scratch space: queries run on the main thread and never inside one another.
std::vector<ColliderState*>& ScratchStates() {
    static std::vector<ColliderState*> states;
    // Clearing keeps the capacity, so repeated queries can avoid allocating. It also empties any
    // result still held from an earlier call.
    states.clear();
    return states;
}

// Fills the cast with at most one hit per collider, nearest first. The walk gathers raw hits and
// start colliders, which are then added or removed as the setting demands, reduced to one per
// collider, and measured again on long casts.
void CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask, bool nearestOnly, Cast& cast) {
    // Emptied before the input checks, so a rejected query cannot return the previous query's
    // hits.
    cast.hits.clear();
    cast.length = 0.0f;
    // An infinite distance is accepted and shortened below; NaN has no usable meaning.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return;
    PhysicsWorld& world = SyncedWorld();
    const Vector2 unit = direction.normalized();
    // Negative distances become 0 and infinity becomes 100000.
    const float length = std::min(std::max(distance, 0.0f), kLongestCast);
    const bool startInside = world.queriesStartInColliders;
    std::vector<ColliderState*>& inside = ScratchStates();
    cast.length = length;

    const b2Vec2 start = ToB2(origin), end = ToB2(origin + unit * length);
    // A length too short to move the end point off the start counts as none (the simulation's ray
    // needs a direction).
    if (unit == Vector2::zero() || length <= 0.0f || (end - start).LengthSquared() <= 0.0f) {
        // No length to travel: only what the start lies in.
        if (!startInside) return;
        CollidersAt(world, origin, layerMask, inside);
    } else {
        b2RayCastInput input;
        input.p1 = start;
        input.p2 = end;
        input.maxFraction = 1.0f;
        // Clipping the ray at the nearest hit is safe only when nothing is taken out afterwards.
        RayWalk walk(world.simulation().GetContactManager().m_broadPhase, layerMask, world.queriesHitTriggers,
                     nearestOnly && startInside, cast.hits, inside);
        world.simulation().GetContactManager().m_broadPhase.RayCast(&walk, input);
    }

    if (startInside) {
        // These hits keep fraction 0, so they sort to the front. With no surface crossed, the
        // normal simply opposes the ray and the point is its origin.
        for (ColliderState* state : inside) {
            Hit hit;
            hit.state = state;
            hit.point = hit.centroid = origin;
            hit.normal = -unit;
            cast.hits.push_back(hit);
        }
    } else {
        // A collider goes out as a whole: if one fixture contains the start, hits on its other
        // fixtures are dropped too. On a clipped walk such a dropped hit could already have hidden
        // a farther collider.
        std::erase_if(cast.hits, [&](const Hit& h) {
            return std::find(inside.begin(), inside.end(), h.state) != inside.end();
        });
    }
    NearestPerCollider(cast.hits);
    // Several colliders can remain even for a nearest-only cast, for example when the start lies
    // in more than one or the walk was not clipped.
    if (nearestOnly && cast.hits.size() > 1) cast.hits.resize(1);

    if (length > kRefineBeyond) {
        for (Hit& hit : cast.hits) {
            if (hit.fixture == nullptr) continue;
            // A fraction of 0.05 on a length of 100000 gives 5000, so the second cast runs 5001
            // units. The extra unit keeps the surface from falling just beyond the end.
            const float near = hit.fraction * length;
            b2RayCastInput input;
            input.p1 = ToB2(origin);
            input.p2 = ToB2(origin + unit * (near + 1.0f));
            input.maxFraction = 1.0f;
            b2RayCastOutput output;
            // If the shorter ray misses, the first measurement stands.
            if (!hit.fixture->RayCast(&output, input, 0)) continue;
            // Converts back to a fraction of the full cast, so that ToHit can still multiply by
            // the full length.
            hit.fraction = output.fraction * (near + 1.0f) / length;
            hit.point = hit.centroid = FromB2(input.p1 + output.fraction * (input.p2 - input.p1));
        }
    }
}

RaycastHit2D ToHit(const Hit& hit, float length) {
    return RaycastHit2D(hit.state->owner, hit.point, hit.normal, hit.fraction * length, hit.fraction,
                        hit.centroid);
}

Cast& ScratchCast() {
    // Reusing one object keeps the capacity of its hit list between casts. The next cast
    // overwrites it.
    static Cast cast;
    return cast;
}

std::vector<RaycastHit2D> AllHits(const Cast& cast) {
    std::vector<RaycastHit2D> result;
    result.reserve(cast.hits.size());
    for (const Hit& hit : cast.hits)
        result.push_back(ToHit(hit, cast.length));
    return result;
}

int CopyHits(const Cast& cast, std::span<RaycastHit2D> results) {
    // Hits are sorted, so a buffer that is too small loses the farthest ones. The return value
    // counts what was written, and slots beyond it keep their old contents.
    const std::size_t count = std::min(cast.hits.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = ToHit(cast.hits[i], cast.length);
    return static_cast<int>(count);
}

// The colliders whose shapes overlap the query shape, in the order the colliders were made.
void Overlapping(const b2Shape& shape, const b2Transform& where, int layerMask,
                 std::vector<ColliderState*>& out) {
    PhysicsWorld& world = SyncedWorld();
    const bool triggers = world.queriesHitTriggers;
    auto report = [&](b2Fixture* fixture) {
        ColliderState* state = PhysicsWorld::StateOf(fixture);
        // Tests run from a flag check through the exact overlap to the layer lookup, so box-only
        // neighbours are dropped before their layer is read.
        if ((triggers || !fixture->IsSensor()) &&
            b2TestOverlap(&shape, 0, fixture->GetShape(), 0, where, fixture->GetBody()->GetTransform()) &&
            OnLayers(state, layerMask))
            out.push_back(state);
        return true;
    };
    QueryAdapter<decltype(report)> query(report);
    b2AABB box;
    // Bounds the query shape at its placed position and rotation, so the broad phase returns
    // nearby fixtures for the exact test.
    shape.ComputeAABB(&box, where, 0);
    world.simulation().QueryAABB(&query, box);
    // Sorting puts repeats of a multi-fixture collider side by side, as unique requires: IDs 7, 3,
    // 7 become 3, 7.
    std::sort(out.begin(), out.end(), Earlier);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void OverlappingCircle(Vector2 point, float radius, int layerMask, std::vector<ColliderState*>& out) {
    // Unusable input leaves the output list as it came, which is empty for the callers here.
    // Radius 0 is allowed.
    if (!Finite(point) || !std::isfinite(radius) || radius < 0.0f) return;
    b2CircleShape circle;
    circle.m_radius = radius;
    // The circle's own centre stays at its local origin; the transform places it in the world.
    b2Transform where;
    where.Set(ToB2(point), 0.0f);
    Overlapping(circle, where, layerMask, out);
}

} // namespace

// ---- settings ------------------------------------------------------------------------------------

Vector2 Physics2D::gravity() {
    return PhysicsWorld::Get()->gravity();
}
void Physics2D::SetGravity(Vector2 gravity) {
    // A NaN or infinite gravity is ignored and the current one stays.
    if (Finite(gravity)) PhysicsWorld::Get()->SetGravity(gravity);
}
bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get()->queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get()->queriesHitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return PhysicsWorld::Get()->queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool hit) {
    PhysicsWorld::Get()->queriesStartInColliders = hit;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !ProjectSettings::LayersCollide(layer1, layer2);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    ProjectSettings::SetLayersCollide(layer1, layer2, !ignore);
    // Runs after the settings change so that the refiltering works from the new rule.
    PhysicsWorld::Get()->RefilterAll();
}

// ---- casts ---------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Cast& cast = ScratchCast();
    CastRay(origin, direction, distance, layerMask, true, cast);
    // The list holds one hit at most here; an empty one becomes a default RaycastHit2D.
    return cast.hits.empty() ? RaycastHit2D() : ToHit(cast.hits.front(), cast.length);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    Cast& cast = ScratchCast();
    CastRay(origin, direction, distance, layerMask, false, cast);
    return AllHits(cast);
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, int layerMask) {
    Cast& cast = ScratchCast();
    CastRay(origin, direction, distance, layerMask, false, cast);
    return CopyHits(cast, results);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The direction may be any length because CastRay normalizes it; the real length goes in
    // separately. Equal ends give length 0, which asks what lies at that point.
    return Raycast(start, end - start, (end - start).magnitude(), layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    return RaycastAll(start, end - start, (end - start).magnitude(), layerMask);
}

int Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, int layerMask) {
    return RaycastNonAlloc(start, end - start, results, (end - start).magnitude(), layerMask);
}

// Sweeps a circle and returns the first collider met. One box query covers the whole path, and the
// best hit so far is kept as fixtures are reported, so no list or sort is needed.
RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || radius < 0.0f ||
        std::isnan(distance))
        return RaycastHit2D();
    PhysicsWorld& world = SyncedWorld();
    const Vector2 unit = direction.normalized();
    // Without a direction the circle stays put, leaving just the overlap test at the start.
    const float length = unit == Vector2::zero() ? 0.0f : std::min(std::max(distance, 0.0f), kLongestCast);
    const b2Vec2 translation = ToB2(unit * length);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform start;
    start.Set(ToB2(origin), 0.0f);
    const bool startInside = world.queriesStartInColliders;
    const bool triggers = world.queriesHitTriggers;

    Hit best;
    auto consider = [&](const Hit& hit) {
        // A null state means nothing has been found yet. Equal fractions go to the lower instance
        // ID, so the result does not depend on report order.
        if (best.state == nullptr || hit.fraction < best.fraction ||
            (hit.fraction == best.fraction && Earlier(hit.state, best.state)))
            best = hit;
    };
    auto report = [&](b2Fixture* fixture) {
        ColliderState* state = PhysicsWorld::StateOf(fixture);
        if (!Passes(state, fixture, layerMask, triggers)) return true;
        const b2Transform& at = fixture->GetBody()->GetTransform();
        Hit hit;
        hit.state = state;
        hit.fixture = fixture;
        // Overlap at the start is settled separately from the sweep. Its fraction stays 0, which
        // beats any contact made farther along.
        if (b2TestOverlap(fixture->GetShape(), 0, &circle, 0, at, start)) {
            if (!startInside) return true;
            hit.point = hit.centroid = origin;
            hit.normal = -unit;
            consider(hit);
            return true;
        }
        if (length <= 0.0f) return true;
        b2ShapeCastInput input;
        // The fixture stands still as shape A and the circle moves as shape B, so lambda is the
        // share of the translation covered at contact.
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&circle, 0);
        input.transformA = at;
        input.transformB = start;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input) || output.lambda > 1.0f) return true;
        hit.fraction = output.lambda;
        hit.point = FromB2(output.point);
        hit.normal = FromB2(output.normal);
        // The circle's centre at contact, not the touching point: from (0, 0) moving right over 10
        // units, lambda 0.3 gives (3, 0).
        hit.centroid = origin + unit * (length * output.lambda);
        consider(hit);
        return true;
    };
    QueryAdapter<decltype(report)> query(report);
    b2AABB box;
    const b2Vec2 end = start.p + translation;
    // The box encloses the circle at both ends and so the whole sweep: radius 1 from (0, 0) to
    // (10, 0) spans (-1, -1) to (11, 1). A slanted path takes in extra fixtures, which the shape
    // cast then rejects.
    box.lowerBound = b2Min(start.p, end) - b2Vec2(radius, radius);
    box.upperBound = b2Max(start.p, end) + b2Vec2(radius, radius);
    world.simulation().QueryAABB(&query, box);
    if (best.state == nullptr) return RaycastHit2D();
    return RaycastHit2D(best.state->owner, best.point, best.normal, best.fraction * length, best.fraction,
                        best.centroid);
}

// ---- overlaps ------------------------------------------------------------------------------------

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    if (!Finite(point)) return nullptr;
    std::vector<ColliderState*>& found = ScratchStates();
    CollidersAt(SyncedWorld(), point, layerMask, found);
    if (found.empty()) return nullptr;
    // The list is unsorted and may repeat a collider; taking the minimum by instance ID needs
    // neither sorting nor removal of repeats.
    return (*std::min_element(found.begin(), found.end(), Earlier))->owner;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    std::vector<ColliderState*>& found = ScratchStates();
    OverlappingCircle(point, radius, layerMask, found);
    // The list is ordered by instance ID, so this is the lowest one, not the collider closest to
    // the centre.
    return found.empty() ? nullptr : found.front()->owner;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<ColliderState*>& found = ScratchStates();
    OverlappingCircle(point, radius, layerMask, found);
    // The pointers are copied into a list of the caller's own because the scratch list is reused.
    std::vector<Collider2D*> result;
    result.reserve(found.size());
    for (ColliderState* state : found)
        result.push_back(state->owner);
    return result;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Ref<Collider2D>> results,
                                     int layerMask) {
    std::vector<ColliderState*>& found = ScratchStates();
    OverlappingCircle(point, radius, layerMask, found);
    // When the buffer is too small, colliders with the highest instance IDs are left out. Entries
    // past the returned count are not cleared.
    const std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = found[i]->owner;
    return static_cast<int>(count);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    if (!Finite(point) || !Finite(size) || !std::isfinite(angle)) return nullptr;
    // Negative sizes count as positive. SetAsBox takes half extents, so a size of (2, 1) becomes 1
    // and 0.5.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (hx < 0.0025f || hy < 0.0025f) return nullptr; // thinner than the simulation can hold
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    // The angle arrives in degrees, while Box2D rotations are in radians.
    b2Transform where;
    where.Set(ToB2(point), angle * Mathf::Deg2Rad);
    std::vector<ColliderState*>& found = ScratchStates();
    Overlapping(box, where, layerMask, found);
    return found.empty() ? nullptr : found.front()->owner;
}

} // namespace engine
