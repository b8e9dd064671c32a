/*
 * Counts touches and starts a timed routine for each payout. The routine sounds at once, waits,
 * then creates the banknote and lists it with the hub.
 */
#include "game/toys/ATM.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "game/core/display.h"

namespace game {
namespace {

constexpr int kTouchesPerPayout = 4;
constexpr float kPayoutDelay = 1.2f;

}  // namespace

void ATM::IncreaseClick() {
    if (++clicks < kTouchesPerPayout) return;
    startRoutine(DropMoney());
    // The count restarts without waiting for the note, so touches made during the 1.2 s already
    // count towards the next payout.
    clicks = 0;
}

engine::Task ATM::DropMoney() {
    if (auto* voice = object().getComponent<engine::SoundSource>()) voice->play();
    co_await engine::wait(kPayoutDelay);
    // Tested after the sound and the wait, so a machine with no banknote template still sounds.
    if (!money) co_return;
    engine::Random& rng = engine::random();
    // The note appears up to 0.3 to either side and 0 to 1 above the machine.
    float dx = rng.range(-0.3f, 0.3f);
    float dy = rng.range(0.0f, 1.0f);
    engine::SceneObject& note =
        scene().instantiate(*money, object().position() + engine::Vec2{dx, dy}, 0, true);
    // Listed like the safe's coins, so that delete-all clears the banknotes too.
    if (display* hub = display::find()) hub->globalList.emplace_back(note);
}

void ATM::inspect(engine::FieldVisitor& v) const {
    engine::show(v, "money", money);
    engine::show(v, "clicks", clicks);
}

}  // namespace game
