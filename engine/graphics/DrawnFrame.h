#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/DrawnTransform.h"
#include "engine/scene/Camera.h"

namespace engine {

class Scene;

// The world as one frame draws it: what the main camera sees, and every sprite and line strip
// in drawing order, each where and as it is drawn. The live frame is collected from the scene;
// an instant replay keeps the frames it saw and gives them back to be drawn the same way.
struct DrawnFrame {
    struct Picture {
        const Sprite* sprite = nullptr;  // held by its renderer, or by the replay
        Color color;
        DrawnTransform place;
        HandleId key;  // the sprite renderer: the same thing from one frame to the next
    };
    struct Line {
        size_t before = 0;  // drawn just before pictures[before]; after them all at the end
        size_t firstPoint = 0;
        size_t pointCount = 0;
        float startWidth = 0;
        float endWidth = 0;
        Color startColor;
        Color endColor;
        HandleId key;  // the line strip
    };

    bool seen = false;  // false without a main camera: nothing of the world is drawn
    CameraView view;
    Color background;
    std::vector<Picture> pictures;
    std::vector<Line> lines;   // by `before`
    std::vector<Vec2> points;  // every line's points, one line after another

    // Empties the frame and keeps its storage.
    void clear();
};

// What the scene's main camera sees now, bodies `fraction` of the way from their last physics
// state but one to the last (as the game stands, when `interpolate` is off). Lower sorting
// layers first, then lower orders, then greater depth; equal keys keep the scene's order.
void collectDrawnFrame(const Scene& scene, float fraction, bool interpolate, DrawnFrame& out);

}  // namespace engine
