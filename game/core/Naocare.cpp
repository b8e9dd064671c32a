#include "game/core/Naocare.h"

#include <string_view>

#include "engine/physics/Contact.h"
#include "game/core/figures.h"
#include "game/core/stick.h"
#include "game/core/stickPress.h"
#include "game/core/wearing.h"

namespace game {
namespace {

// Each wearable: the flag that stops the figure wearing it twice, and where its look hangs (the
// root's child, then that part's child). The beard and the mask share a flag: one face, one of
// the two.
struct Wearable {
    std::string_view item;
    bool stick::*flag;
    size_t part;
    size_t look;
};
constexpr size_t kHead = 0, kTorso = 1;
constexpr Wearable kWearables[] = {
    {"naocare1(Clone)", &stick::naocare, kHead, 1}, {"kapa(Clone)", &stick::mask, kHead, 2},
    {"beard(Clone)", &stick::beard, kHead, 4},      {"maska(Clone)", &stick::beard, kHead, 6},
    {"kravata(Clone)", &stick::kravata, kTorso, 0},
};

const Wearable* wearableNamed(std::string_view name) {
    for (const Wearable& w : kWearables)
        if (w.item == name) return &w;
    return nullptr;
}

engine::SceneObject* lookOn(const engine::SceneObject& root, const Wearable& w) {
    engine::SceneObject* part = root.child(w.part);
    return part ? part->child(w.look) : nullptr;
}

}  // namespace

void Naocare::onContactBegin(const engine::Contact& contact) {
    const Wearable* worn = wearableNamed(object().name());
    if (!worn || !stickPress::isHeld(object())) return;
    stick* figure = figureOfPart(*contact.otherObject);
    if (!figure || figure->*worn->flag) return;
    if (engine::SceneObject* look = lookOn(figure->object(), *worn)) look->setActive(true);
    figure->*worn->flag = true;
    useUp(object());
}

}  // namespace game
