/*
 * Makes five syringe templates that share one build function and differ in a kind number from 1 to
 * 5. That number picks the template name and the sprite, and is handed to the behaviour component.
 * The templates are made once, on first use, and the cards reuse pointers to them.
 */
#include "content/items/Syringes.h"

#include <string>
#include <vector>

#include "content/kit/ItemParts.h"
#include "content/kit/MachineParts.h"
#include "engine/audio/SoundLibrary.h"
#include "game/core/spric.h"
#include "game/core/spricAndWeapons.h"

namespace game {
namespace {

constexpr engine::Vec2 kSize{0.3f, 0.95f};
constexpr float kMass = 0.5f;

void buildSyringe(engine::SceneObject& root, int kind) {
    root.setTag("spric");
    std::string sprite = "items/spric" + std::to_string(kind);
    buildGrabbableItem(root, sprite.c_str(), kSize, kMass);
    addSource(root);
    auto& syringe = root.addComponent<spric>();
    syringe.spricNumber = kind;
    syringe.spricSound = engine::sound("syringe");
    root.addComponent<spricAndWeapons>();
}

std::vector<engine::Template> makeSyringes() {
    std::vector<engine::Template> made;
    for (int kind = 1; kind <= 5; ++kind) {
        // The kind is captured by value, since the loop variable is gone by the time a template
        // builds anything.
        made.push_back({"spric" + std::to_string(kind),
                        [kind](engine::SceneObject& root) { buildSyringe(root, kind); }});
    }
    return made;
}

}  // namespace

std::span<const engine::Template* const> syringeTemplates() {
    static const std::vector<engine::Template> templates = makeSyringes();
    // Pointers are taken only after the vector is complete, because growing it could move its
    // elements.
    static const std::vector<const engine::Template*> pointers = pointersTo(templates);
    return pointers;
}

std::vector<CatalogEntry> syringeCards(int page) {
    std::vector<CatalogEntry> rows;
    for (const engine::Template* t : syringeTemplates())
        rows.push_back({t, page, "items/" + t->name});
    return rows;
}

}  // namespace game
