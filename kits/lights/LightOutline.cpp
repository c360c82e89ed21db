#include "kits/lights/LightOutline.h"

#include <algorithm>
#include <cmath>

namespace lights {

namespace {

using engine::Vector2;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// How far beside a corner the two extra rays pass, in degrees: close enough that a shadow's border
// starts at the corner, far enough that float rounding keeps the rays on their sides.
constexpr float kCornerOffset = 1e-2f;
// How far past its ends an edge still catches a ray, in world units: the ray aimed exactly at a
// corner must not slip past it by rounding.
constexpr float kEndSlack = 1e-5f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Edges in reach that face the origin, as start and direction.
struct Candidate {
    Vector2 start;
    Vector2 along;
    float slack; // kEndSlack as a share of the edge
};

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSq = Vector2::Dot(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

float Nearest(Vector2 origin, Vector2 dir, float radius, std::span<const Candidate> candidates) {
    float best = radius;
    for (const Candidate& c : candidates) {
        const float denom = Cross(dir, c.along);
        if (denom >= 0.0f) continue; // parallel, or crossed from behind
        const Vector2 w = c.start - origin;
        const float t = Cross(w, c.along) / denom;
        if (t < 0.0f || t >= best) continue;
        const float u = Cross(w, dir) / denom;
        if (u < -c.slack || u > 1.0f + c.slack) continue;
        best = t;
    }
    return best;
}

// The edges in reach that face the light. With borders (a cone of at most 180 degrees, its two
// border directions), edges wholly beyond either border are left out too.
void Gather(Vector2 origin, float radius, std::span<const LightEdge> edges, std::vector<Candidate>& out,
            const Vector2* borders = nullptr) {
    out.clear();
    for (const LightEdge& e : edges) {
        const Vector2 a(e.start.x, e.start.y), b(e.end.x, e.end.y);
        const Vector2 along = b - a;
        if (std::max(a.x, b.x) <= origin.x - radius || std::min(a.x, b.x) >= origin.x + radius ||
            std::max(a.y, b.y) <= origin.y - radius || std::min(a.y, b.y) >= origin.y + radius)
            continue;
        if (Cross(a - origin, along) >= 0.0f) continue; // its back (or its line) faces the light
        if (borders != nullptr &&
            ((Cross(borders[0], a - origin) < 0.0f && Cross(borders[0], b - origin) < 0.0f) ||
             (Cross(borders[1], a - origin) > 0.0f && Cross(borders[1], b - origin) > 0.0f)))
            continue;
        if (DistanceToSegment(origin, a, b) >= radius) continue;
        const float length = along.magnitude();
        if (length <= 0.0f) continue;
        out.push_back({a, along, kEndSlack / length});
    }
}

} // namespace

float LightOutline::ArcStep(float radius) {
    if (!(radius > kRimTolerance)) return 5.0f;
    const float step = 2.0f * std::acos(1.0f - kRimTolerance / radius) / kDegToRad;
    return std::clamp(step, 0.5f, 5.0f);
}

float LightOutline::CastRay(Vector2 origin, Vector2 dir, float radius, std::span<const LightEdge> edges) {
    thread_local std::vector<Candidate> candidates;
    Gather(origin, radius, edges, candidates);
    return Nearest(origin, dir, radius, candidates);
}

void LightOutline::Compute(Vector2 origin, float facing, float coneAngle, float radius,
                           std::span<const LightEdge> edges, std::vector<Vector2>& outline) {
    outline.clear();
    if (!(radius > 0.0f) || !(coneAngle > 0.0f)) return;
    const bool full = coneAngle >= 360.0f;
    const float span = full ? 360.0f : coneAngle;
    const float start = full ? 0.0f : facing - coneAngle * 0.5f;

    thread_local std::vector<Candidate> candidates;
    thread_local std::vector<float> angles; // degrees from `start`, within [0, span]
    const Vector2 borders[2] = {{std::cos(start * kDegToRad), std::sin(start * kDegToRad)},
                                {std::cos((start + span) * kDegToRad), std::sin((start + span) * kDegToRad)}};
    Gather(origin, radius, edges, candidates, span <= 180.0f ? borders : nullptr);
    angles.clear();

    const int steps = std::max(1, static_cast<int>(std::ceil(span / ArcStep(radius))));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(span * static_cast<float>(i) / static_cast<float>(steps));
    auto addCorner = [&](Vector2 point) {
        const Vector2 d = point - origin;
        if (d.x == 0.0f && d.y == 0.0f) return;
        float rel = std::atan2(d.y, d.x) / kDegToRad - start;
        rel = rel - 360.0f * std::floor(rel / 360.0f);
        for (float a : {rel - kCornerOffset, rel, rel + kCornerOffset}) {
            if (full)
                a = a - 360.0f * std::floor(a / 360.0f);
            else if (a < 0.0f || a > span)
                continue;
            angles.push_back(a);
        }
    };
    const float radiusSq = radius * radius;
    for (const Candidate& c : candidates) {
        const Vector2 a = c.start, b = c.start + c.along;
        for (Vector2 p : {a, b})
            if ((p - origin).sqrMagnitude() < radiusSq) addCorner(p);
        // Where the edge leaves the circle its shadow border meets the rim.
        const Vector2 w = a - origin;
        const float qa = Vector2::Dot(c.along, c.along), qb = 2.0f * Vector2::Dot(w, c.along),
                    qc = Vector2::Dot(w, w) - radiusSq;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (qa > 0.0f && disc > 0.0f) {
            const float root = std::sqrt(disc);
            for (float u : {(-qb - root) / (2.0f * qa), (-qb + root) / (2.0f * qa)})
                if (u > 0.0f && u < 1.0f) addCorner(a + c.along * u);
        }
    }
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end(), [](float x, float y) { return y - x < 1e-5f; }),
                 angles.end());
    if (full && angles.size() > 1 && angles.back() >= 360.0f - 1e-5f) angles.pop_back(); // 360 is 0

    outline.reserve(angles.size());
    for (float a : angles) {
        const float rad = (start + a) * kDegToRad;
        const Vector2 dir(std::cos(rad), std::sin(rad));
        outline.push_back(origin + dir * Nearest(origin, dir, radius, candidates));
    }
}

} // namespace lights
