/*
 * Cuts an outline into convex, counter-clockwise pieces for the simulation. Decompose cleans the
 * corners, sets the winding, returns a small convex outline whole, and otherwise clips it into
 * triangles and joins neighbours again. Triangles and joined pieces are lists of indices into the
 * cleaned points, so shared edges match exactly instead of by float comparison. The winding has to
 * be settled before the convexity and ear tests, which accept left turns only.
 */
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Corners closer than this are one corner to the simulation (it welds at half of it).
constexpr float kWeld = 0.005f;
// Well above the simulation's own floor for a piece's area, so float noise never takes a piece below it.
constexpr float kMinArea = 1e-5f;

// Twice the signed area of the triangle o, a, b, positive when b lies left of the line from o to
// a: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float DistanceSquared(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude();
}

// Turns left at b, by more than float noise relative to the edge lengths.
bool TurnsLeft(Vector2 a, Vector2 b, Vector2 c) {
    // Cross divided by scale is the sine of the turn, so the tolerance means the same for tiny and
    // huge outlines. A zero-length edge gives 0 > 0 and counts as no turn.
    const float cross = Cross(a, b, c);
    const float scale = std::sqrt(DistanceSquared(a, b) * DistanceSquared(b, c));
    return cross > 1e-6f * scale;
}

bool Collinear(Vector2 a, Vector2 b, Vector2 c) {
    // A path that doubles straight back also has a sine of zero, so spikes count as collinear and
    // are removed too.
    const float cross = Cross(a, b, c);
    const float scale = std::sqrt(DistanceSquared(a, b) * DistanceSquared(b, c));
    return std::fabs(cross) <= 1e-6f * scale;
}

std::vector<Vector2> Clean(const std::vector<Vector2>& outline) {
    std::vector<Vector2> points;
    points.reserve(outline.size());
    for (Vector2 p : outline) {
        // One non-finite corner rejects the whole outline; Decompose then sees fewer than three
        // points and returns nothing.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // Measured from the last corner kept, not the last one read: at x = 0, 0.003 and 0.006 the
        // second is dropped and the third stays.
        if (!points.empty() && DistanceSquared(points.back(), p) < kWeld * kWeld) continue;
        points.push_back(p);
    }
    // Handles outlines that repeat their first corner to close the path.
    while (points.size() > 1 && DistanceSquared(points.front(), points.back()) < kWeld * kWeld)
        points.pop_back();
    // Drop straight-through corners until none is left.
    bool removed = true;
    // Removing a corner can straighten its neighbours, including ones already passed, hence
    // another pass after each removal.
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Vector2 prev = points[(i + points.size() - 1) % points.size()];
            const Vector2 next = points[(i + 1) % points.size()];
            if (Collinear(prev, points[i], next)) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // At i = 0 this wraps to the largest value and the loop's increment brings it back
                // to 0, which is well defined for unsigned types.
                --i;
            }
        }
    }
    return points;
}

bool IsConvex(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!TurnsLeft(p[i], p[(i + 1) % n], p[(i + 2) % n])) return false;
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Expects a counter-clockwise triangle. Points on its border count as inside, so a corner
    // lying on the cut blocks the ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise outline into triangles of indices.
std::vector<std::vector<int>> Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Vector2 a = points[ia], b = points[ib], c = points[ic];
            // A corner that does not turn left is no ear: its triangle would lie outside the
            // outline or have no area.
            if (!TurnsLeft(a, b, c)) continue;
            bool empty = true;
            for (int other : ring) {
                if (other == ia || other == ib || other == ic) continue;
                if (InTriangle(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The ring has shrunk, so n and the index are out of date and the search begins again.
            break;
        }
        // No ear: the outline crosses itself. Keep what could be cut.
        if (!clipped) return triangles;
    }
    if (ring.size() == 3 && TurnsLeft(points[ring[0]], points[ring[1]], points[ring[2]]))
        triangles.push_back(ring);
    return triangles;
}

std::vector<Vector2> ToPoints(const std::vector<int>& indices, const std::vector<Vector2>& points) {
    std::vector<Vector2> out;
    out.reserve(indices.size());
    for (int i : indices)
        out.push_back(points[i]);
    return out;
}

// Joins p and q along an edge they share (p has u->v, q has v->u), or returns empty.
std::vector<int> Join(const std::vector<int>& p, const std::vector<int>& q) {
    const std::size_t np = p.size(), nq = q.size();
    for (std::size_t i = 0; i < np; ++i) {
        const int u = p[i], v = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            if (q[j] != v || q[(j + 1) % nq] != u) continue;
            // With p = {0,1,2} and q = {0,2,3} the shared edge is 2 to 0 in p, and the result is
            // {0,1,2,3}. The two shared corners appear once, hence the size np + nq - 2.
            std::vector<int> joined;
            joined.reserve(np + nq - 2);
            for (std::size_t k = 0; k < np; ++k)
                joined.push_back(p[(i + 1 + k) % np]); // v ... u
            for (std::size_t k = 2; k < nq; ++k)
                joined.push_back(q[(j + k) % nq]); // after u ... before v
            return joined;
        }
    }
    return {};
}

} // namespace

float ConvexDecomposition::SignedArea(const std::vector<Vector2>& points) {
    // Summed in double because the products can nearly cancel far from the origin.
    // Counter-clockwise outlines come out positive: the unit square sums to 2 and returns 1.
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool ConvexDecomposition::IsUsableConvex(const std::vector<Vector2>& piece) {
    // Holds whatever limit Decompose was given, so callers must keep maxVertices at 8 or less.
    if (piece.size() < 3 || piece.size() > 8) return false;
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (DistanceSquared(piece[i], piece[(i + 1) % piece.size()]) < kWeld * kWeld) return false;
    return IsConvex(piece) && SignedArea(piece) > kMinArea;
}

std::vector<std::vector<Vector2>> ConvexDecomposition::Decompose(const std::vector<Vector2>& outline,
                                                                 int maxVertices) {
    std::vector<Vector2> points = Clean(outline);
    if (points.size() < 3) return {};
    const float area = SignedArea(points);
    if (std::fabs(area) <= kMinArea) return {};
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    // A convex outline with too many corners goes on to be cut like a concave one.
    if (IsConvex(points) && static_cast<int>(points.size()) <= maxVertices) {
        if (IsUsableConvex(points)) return {points};
        return {};
    }

    // Triangles, then merged greedily while the union stays convex and small enough.
    std::vector<std::vector<int>> pieces = Triangulate(points);
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The union loses the two corners counted twice: two triangles make 3 + 3 - 2 = 4.
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxVertices) continue;
                std::vector<int> joined = Join(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(ToPoints(joined, points))) continue;
                pieces[i] = std::move(joined);
                // Since j is greater than i, erasing it leaves pieces[i] in place. Both loops then
                // stop and start over, because the new piece may fit ones it was not tried with.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vector2>> result;
    for (const auto& piece : pieces) {
        std::vector<Vector2> convex = ToPoints(piece, points);
        // Slivers are left out, so the pieces may cover slightly less than the outline.
        if (IsUsableConvex(convex)) result.push_back(std::move(convex));
    }
    return result;
}

} // namespace engine::detail
