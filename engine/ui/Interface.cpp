/*
 * Flattens the scene's canvases into one back-to-front list and works out how far masks cut an
 * object. Both rest on the parent chain: the list walks down from each outermost canvas, the clip
 * walks up from the object.
 */
#include "engine/ui/Interface.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMask.h"

namespace engine {
namespace {

void collectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    // Leaving here drops the whole subtree, while an object that merely lacks a UiRect is left out
    // and its children are still visited.
    if (!object.activeInHierarchy() || object.destroyed()) return;
    if (object.getComponent<UiRect>()) out.push_back(&object);
    for (SceneObject* child : object.children()) collectTree(*child, out);
}

bool hasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

std::optional<UiRect::ScreenRect> clipOf(const SceneObject& object) {
    std::optional<UiRect::ScreenRect> clip;
    // Starts at the parent, so a mask does not clip its own object.
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        const UiRect* rect = p->getComponent<UiRect>();
        if (!rect || !p->getComponent<UiMask>()) continue;
        UiRect::ScreenRect window = rect->screenRect();
        clip = clip ? clip->intersect(window) : window;
    }
    return clip;
}

std::vector<SceneObject*> interfaceDrawOrder(const Scene& scene) {
    std::vector<std::pair<const Canvas*, SceneObject*>> roots;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        const Canvas* canvas = object->getComponent<Canvas>();
        // A nested canvas is already reached through the outer one's tree; taking it as a root too
        // would list its objects twice. Its own sortingOrder therefore has no effect here.
        if (canvas && !hasCanvasAbove(*object)) roots.emplace_back(canvas, object.get());
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    std::vector<SceneObject*> order;
    for (const auto& root : roots) collectTree(*root.second, order);
    return order;
}

}  // namespace engine
