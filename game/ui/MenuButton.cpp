/*
 * Serves the menu's buttons: one click handler loads the sandbox, the other flips the stored mode
 * and updates the picture. The setting is the only record of the mode, read again at each click.
 */
#include "game/ui/MenuButton.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Settings.h"
#include "engine/ui/UiImage.h"

namespace game {
namespace {

constexpr int kSandboxScene = 1;

}  // namespace

void MenuButton::onCreate() {
    // Other buttons share this component, so only the one with this name takes the mode's picture.
    if (object().name() == "ModeButton")
        showMode(engine::SettingsStore::shared().getInt("mode", 0));
}

void MenuButton::showMode(int mode) {
    size_t entry = mode != 0 ? 1 : 0;
    auto* image = object().getComponent<engine::UiImage>();
    if (image && entry < sprites.size()) image->sprite = sprites[entry];
}

void MenuButton::OnClickMode() {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // Any nonzero mode counts as on: a stored 5 shows sprite 1, and the next click stores 0.
    int next = settings.getInt("mode", 0) != 0 ? 0 : 1;
    settings.setInt("mode", next);
    showMode(next);
}

void MenuButton::OnClickPlay() {
    engine::current().loadScene(kSandboxScene);
}

void MenuButton::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "sprites", sprites);
}

}  // namespace game
