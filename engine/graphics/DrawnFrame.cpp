/*
 * Turns a scene into a flat, ordered list of what to draw. gather picks the visible components and
 * sorts them, then collectDrawnFrame walks that order once, sending sprites to pictures and strips
 * to lines. The two lists stay in step through each line's `before`, so the order between them
 * survives the split.
 */
#include "engine/graphics/DrawnFrame.h"

#include <algorithm>

#include "engine/graphics/LineStrip.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// One entry to sort; exactly one of sprite and line is set, and collectDrawnFrame tells the kinds
// apart by line.
struct Drawable {
    int layer = 0;
    int order = 0;
    float depth = 0;
    uint64_t objectId = 0;
    const SpriteRenderer* sprite = nullptr;
    const LineStrip* line = nullptr;
};

// Every enabled sprite with a picture and every line with a segment, on active objects.
void gather(const Scene& scene, std::vector<Drawable>& out) {
    for (const Component* component : scene.drawnInWorld()) {
        if (!component->enabled() || component->destroyed()) continue;
        const SceneObject& object = component->object();
        if (!object.activeInHierarchy() || object.destroyed()) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(component)) {
            if (s->sprite)
                out.push_back({sortingLayerRank(s->sortingLayer), s->sortingOrder, object.depth(),
                               object.id(), s, nullptr});
        } else if (auto* l = dynamic_cast<const LineStrip*>(component)) {
            if (l->points.size() >= 2)
                out.push_back({sortingLayerRank(l->sortingLayer), l->sortingOrder, object.depth(),
                               object.id(), nullptr, l});
        }
    }
    // Stable, with the objects' age last, so that equal keys keep the scene's order (and an
    // object's own components theirs) and every run draws the same.
    std::stable_sort(out.begin(), out.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // further away first
        return a.objectId < b.objectId;
    });
}

void addLine(const LineStrip& line, DrawnFrame& out) {
    // Both sizes are read before anything is appended. After two pictures and an earlier line of
    // three points, a line of four gets before 2, firstPoint 3 and pointCount 4.
    out.lines.push_back({out.pictures.size(), out.points.size(), line.points.size(),
                         line.startWidth, line.endWidth, line.startColor, line.endColor,
                         line.handleId()});
    out.points.insert(out.points.end(), line.points.begin(), line.points.end());
}

}  // namespace

void DrawnFrame::clear() {
    seen = false;
    pictures.clear();
    lines.clear();
    points.clear();
}

void collectDrawnFrame(const Scene& scene, float fraction, bool interpolate, DrawnFrame& out) {
    // Cleared ahead of the camera check, so that without a camera the caller gets an empty frame
    // with seen false, not the previous one.
    out.clear();
    const Camera* camera = scene.mainCamera();
    if (!camera) return;
    out.seen = true;
    out.view = camera->view();
    out.background = camera->background();
    thread_local std::vector<Drawable> drawables;  // kept between frames to spare allocations
    drawables.clear();
    gather(scene, drawables);
    for (const Drawable& d : drawables) {
        if (d.line) {
            addLine(*d.line, out);
            continue;
        }
        const SceneObject& object = d.sprite->object();
        // Only sprites are interpolated; a line's points are already in world coordinates and are
        // copied as they stand.
        DrawnTransform place =
            interpolate ? drawnTransform(object, fraction)
                        : DrawnTransform{object.position(), object.rotation(), object.lossyScale()};
        // Points at the renderer's own sprite, so the picture must not be used after the renderer
        // is gone.
        out.pictures.push_back({&d.sprite->sprite, d.sprite->color, place, d.sprite->handleId()});
    }
}

}  // namespace engine
