/*
 * Cuts an outline into convex point lists using nothing but the sign of cross products.
 * convexPieces first rejects flat outlines and turns clockwise ones round, because the ear test
 * reads a positive cross product as an outward corner. An outline that is already convex and small
 * enough is returned whole; earClip cuts the others down one corner at a time until three points
 * are left.
 */
#include "engine/core/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Compared with twice the area, so a triangle smaller than 5e-7 counts as flat.
constexpr float kMinArea2 = 1e-6f;

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Holds for counter-clockwise a, b, c only. A point on an edge counts as inside and so blocks
    // the ear.
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

bool isEar(const std::vector<Vec2>& ring, size_t prev, size_t cur, size_t next) {
    Vec2 a = ring[prev], b = ring[cur], c = ring[next];
    if (cross(b - a, c - b) <= 0) return false;  // reflex corner
    for (size_t i = 0; i < ring.size(); ++i) {
        if (i == prev || i == cur || i == next) continue;
        if (pointInTriangle(ring[i], a, b, c)) return false;
    }
    return true;
}

std::vector<std::vector<Vec2>> earClip(std::vector<Vec2> ring) {
    std::vector<std::vector<Vec2>> triangles;
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from wrapping: with n = 5 and i = 0, prev is
            // 4.
            size_t prev = (i + n - 1) % n, next = (i + 1) % n;
            if (!isEar(ring, prev, i, next)) continue;
            triangles.push_back({ring[prev], ring[i], ring[next]});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return triangles;  // self-intersecting outline: keep what we have
    }
    if (std::fabs(signedArea2(ring)) > kMinArea2) triangles.push_back(ring);
    return triangles;
}

}  // namespace

float signedArea2(const std::vector<Vec2>& outline) {
    float sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        sum += cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return sum;
}

bool isConvex(const std::vector<Vec2>& outline) {
    size_t n = outline.size();
    if (n < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float turn =
            cross(outline[(i + 1) % n] - outline[i], outline[(i + 2) % n] - outline[(i + 1) % n]);
        // Points along a straight edge neither set the sign nor contradict it.
        if (std::fabs(turn) < 1e-9f) continue;
        if (sign == 0)
            sign = turn;
        else if ((turn > 0) != (sign > 0))
            return false;
    }
    // Still zero when every turn was straight, so a flat outline is not convex.
    return sign != 0;
}

std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, size_t maxPoints) {
    if (outline.size() < 3 || std::fabs(signedArea2(outline)) < kMinArea2) return {};
    if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (outline.size() <= maxPoints && isConvex(outline)) return {outline};
    return earClip(std::move(outline));
}

}  // namespace engine
