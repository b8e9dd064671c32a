#include "app/SoakPlayer.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Game.h"
#include "app/Quote.h"
#include "content/kit/SoundRecipes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/graphics/InstantReplay.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/core/RoomGuard.h"
#include "game/core/bin.h"
#include "game/core/display.h"

namespace app {
namespace {

constexpr const char* kDeleteAllButton = "deleteAllButton";
// The room's checks need its world running: a replay and a pause end first.
constexpr const char* kLiveButton = "liveButton";
constexpr const char* kPauseButton = "pauseButton";
// Touches land this far beyond the view's edges too, as a finger sliding off the screen does.
constexpr float kBeyondView = 0.1f;
// Effects, projectiles and slow motion run out within this after a delete-all...
constexpr float kSettleSeconds = 2.5f;
// ...and anything still there this much later was left behind.
constexpr int kMoreSettleSeconds = 8;
constexpr double kDefaultMinutes = 1;
// Long soaks also check that memory stays flat; not under AddressSanitizer, whose quarantine
// holds freed memory back by design.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
constexpr double kMemoryCheckMinutes = 10;
constexpr double kMemoryGrowthAllowed = 1.10;

template <class Fn>
std::vector<engine::SceneObject*> liveObjects(engine::Scene& scene, Fn keep) {
    std::vector<engine::SceneObject*> found;
    for (const auto& object : scene.objects()) {
        if (!object->destroyed() && object->activeInHierarchy() && keep(*object))
            found.push_back(object.get());
    }
    return found;
}

// A name a scenario line can carry whole.
bool writableName(const std::string& name) {
    return !name.empty() && name.find_first_of("#\n\r") == std::string::npos &&
           name.front() != ' ' && name.back() != ' ';
}

// What a crash report names: the game being played when the process dies.
struct CrashNote {
    char text[512] = "";
} crashNote;

void sayWhereItCrashed() {
    if (crashNote.text[0]) ::write(2, crashNote.text, std::strlen(crashNote.text));
}

extern "C" void onCrash(int signal) {
    sayWhereItCrashed();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Installed while a soak plays: crashes and sanitizer reports name the seed and the step.
class CrashReporter {
  public:
    CrashReporter() {
        for (int signal : kSignals) std::signal(signal, onCrash);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(sayWhereItCrashed);
#endif
    }
    ~CrashReporter() {
        for (int signal : kSignals) std::signal(signal, SIG_DFL);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
        crashNote.text[0] = '\0';
    }
    void note(uint32_t seed, int step, const std::string& file) {
        std::snprintf(crashNote.text, sizeof crashNote.text,
                      "soak seed %u step %d crashed; the game is in %s\n", seed, step,
                      file.empty() ? "(not kept)" : file.c_str());
    }

  private:
    static constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
};

}  // namespace

SoakPlayer::SoakPlayer(ScenarioHost& host, uint32_t seed)
    : host_(host), seed_(seed), draws_(seed), runner_("soak", host) {
    recording_ = "# a soak game; replay it with --headless --script FILE\nseed " +
                 std::to_string(seed) + "\nscene " + std::to_string(host.engine().sceneIndex()) +
                 '\n';
    lines_ = 3;
}

bool SoakPlayer::keepGameIn(const std::string& path) {
    gameFile_.open(path, std::ios::binary | std::ios::trunc);
    gameFile_ << recording_;
    gameFile_.flush();
    gameFilePath_ = path;
    // From now on the file holds the game: a long soak's memory stays the game's own.
    recording_.clear();
    return gameFile_.good();
}

std::string SoakPlayer::play(double gameMinutes) {
    CrashReporter crashes;
    const double end = gameSeconds() + gameMinutes * 60;
    std::string failure;
    while (failure.empty() && gameSeconds() < end && !runner_.closed()) {
        ++step_;
        crashes.note(seed_, step_, gameFilePath_);
        record("# step " + std::to_string(step_));
        failure = act();
        if (failure.empty()) failure = checkNothingLeftTheRoom();
        if (failure.empty() && gameFile_.is_open() && !gameFile_)
            failure = "cannot write " + quote(gameFilePath_);
    }
    // The game ends as it began: with the room back to its own.
    if (failure.empty() && !runner_.closed()) {
        ++step_;
        failure = deleteAll();
    }
    if (failure.empty() && runner_.closed()) failure = "the game stopped";
    if (failure.empty()) return "";
    return "seed " + std::to_string(seed_) + " step " + std::to_string(step_) + ": " + failure;
}

std::string SoakPlayer::act() {
    takeBaselineWhenNew();
    std::vector<engine::SceneObject*> fresh = newlyShownButtons();
    if (!fresh.empty() && chance(0.5f)) return pressOneOf(fresh);
    int roll = below(100);
    if (roll < 30) return pressAnyButton();
    if (roll < 52) return drag();
    if (roll < 64) return tapObject();
    if (roll < 72) return tieTwoObjects();
    if (roll < 86) return waitAWhile();
    if (roll < 92) return deleteAll();
    if (roll < 94) return run("back");  // Escape or Back: to the menu, or nothing there
    if (roll < 97) return zoomOrPan();
    return run("move " + viewPoint());  // the mouse hovering
}

void SoakPlayer::record(const std::string& line) {
    ++lines_;
    if (!gameFile_.is_open()) {
        recording_ += line + '\n';
        return;
    }
    gameFile_ << line << '\n';
    gameFile_.flush();
}

// Runs one scenario line and keeps it in the recording.
std::string SoakPlayer::run(const std::string& line) {
    record(line);
    ParsedScenario parsed = parseScenario(line, "soak");
    if (!parsed.error.empty()) return "the soak wrote a bad line: " + parsed.error;
    for (ScenarioCommand& command : parsed.scenario.commands) {
        command.line = lines_;
        std::string failure = runner_.execute(command);
        if (!failure.empty()) return failure;
    }
    return "";
}

std::vector<engine::SceneObject*> SoakPlayer::shownButtons() {
    return liveObjects(host_.engine().scene(), [](const engine::SceneObject& o) {
        auto* button = o.getComponent<engine::UiButton>();
        return button && button->isActiveAndEnabled() && button->interactable &&
               writableName(o.name());
    });
}

// Buttons that came up since the last look, as a device's action button does when it is
// grabbed: they may be gone soon, so they are pressed before the rest.
std::vector<engine::SceneObject*> SoakPlayer::newlyShownButtons() {
    std::vector<engine::SceneObject*> shown = shownButtons();
    std::vector<engine::SceneObject*> fresh;
    std::unordered_set<engine::Ref<engine::SceneObject>> now;
    for (engine::SceneObject* button : shown) {
        if (!shownBefore_.contains(*button)) fresh.push_back(button);
        now.insert(*button);
    }
    shownBefore_ = std::move(now);
    return fresh;
}

std::string SoakPlayer::pressAnyButton() {
    return pressOneOf(shownButtons());
}

std::string SoakPlayer::pressOneOf(const std::vector<engine::SceneObject*>& buttons) {
    if (buttons.empty()) return waitAWhile();
    const std::string& name =
        buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]->name();
    if (name == kDeleteAllButton) return deleteAll();  // always followed by the checks
    // Half the presses go through the touch, so that what covers a button is played too.
    if (chance(0.5f)) return run("press " + name);
    std::string failure = run("down @" + name);
    return failure.empty() ? run("up") : failure;
}

std::string SoakPlayer::tapObject() {
    std::string failure = run("down " + objectPoint());
    return failure.empty() ? run("up") : failure;
}

// In the rope's tie mode two taps tie the objects; in its cut mode a tap cuts their ropes.
std::string SoakPlayer::tieTwoObjects() {
    std::string failure = tapObject();
    return failure.empty() ? tapObject() : failure;
}

std::string SoakPlayer::drag() {
    std::string failure = run("down " + (chance(0.7f) ? objectPoint() : viewPoint()));
    int legs = 1 + below(3);
    for (int leg = 0; leg < legs && failure.empty(); ++leg) {
        int roll = below(10);
        std::string to = roll < 5 ? viewPoint() : roll < 7 ? objectPoint() : binPoint();
        failure = run("drag " + to + " " + seconds(0, 1.5f));
        if (failure.empty() && chance(0.3f)) failure = run("wait " + seconds(0, 1));
    }
    return failure.empty() ? run("up") : failure;
}

// Two fingers, the wheel or the pan button, over and beyond the view.
std::string SoakPlayer::zoomOrPan() {
    int roll = below(3);
    if (roll == 0) {
        std::string failure = run("down " + (chance(0.5f) ? objectPoint() : viewPoint()));
        if (failure.empty())
            failure = run("pinch " + pixels(0, 600) + " " + pixels(0, 600) + " " + seconds(0, 1));
        return failure.empty() ? run("up") : failure;
    }
    if (roll == 1) {
        std::string failure = run("wheel " + screenPoint() + " " + std::to_string(below(9) - 4));
        return failure.empty() ? run("frames 1") : failure;
    }
    std::string failure = run("pan down " + screenPoint());
    for (int step = 0, steps = 1 + below(30); step < steps && failure.empty(); ++step) {
        failure = run("pan move " + screenPoint());
        if (failure.empty()) failure = run("frames 1");
    }
    return failure.empty() ? run("pan up " + screenPoint()) : failure;
}

std::string SoakPlayer::waitAWhile() {
    return run("wait " + seconds(0, 3));
}

// Frames may run first (a replay or a pause ends, a new room settles), and a Back queued before
// leaves the room in them: the button is looked for after them.
std::string SoakPlayer::deleteAll() {
    std::string failure = resume();
    if (!failure.empty()) return failure;
    takeBaselineWhenNew();
    engine::SceneObject* button = host_.engine().scene().find(kDeleteAllButton);
    if (!button || !button->getComponent<engine::UiButton>()) return waitAWhile();
    failure = run(std::string("press ") + kDeleteAllButton);
    if (failure.empty()) failure = settleAndCheck();
    ++deleteAlls_;
    if (failure.empty()) {
        const size_t memory = memoryInUse();
        if (firstMemory_ == 0) firstMemory_ = memory;
        largestMemory_ = std::max(largestMemory_, memory);
    }
    return failure;
}

std::string SoakPlayer::resume() {
    const engine::Time& time = host_.engine().time();
    std::string failure;
    if (time.replaying) failure = run(std::string("press ") + kLiveButton);
    if (failure.empty() && time.paused) failure = run(std::string("press ") + kPauseButton);
    return failure;
}

std::string SoakPlayer::settleAndCheck() {
    std::string failure = run("wait " + scenarioNumber(kSettleSeconds));
    // Back may have left the room in the same frame: a new scene has nothing to compare.
    if (!failure.empty() || !baseline_ || !baseline_->stillLoaded()) return failure;
    for (int i = 0; i < kMoreSettleSeconds; ++i) {
        if (baseline_->compare(host_.engine()).empty()) return "";
        failure = run("wait 1");
        if (!failure.empty()) return failure;
    }
    std::string wrong = baseline_->compare(host_.engine());
    return wrong.empty() ? "" : "after delete-all: " + wrong;
}

// After every step: no body outside the room's box or not a number, and none that the room's
// guard had to bring back (each room loaded has a guard of its own).
std::string SoakPlayer::checkNothingLeftTheRoom() {
    engine::SceneObject* room = host_.engine().scene().find("Room");
    auto* guard = room ? room->getComponent<game::RoomGuard>() : nullptr;
    if (!guard) return "";  // the menu
    std::vector<engine::RigidBody*> out =
        game::bodiesOutside(host_.engine().scene(), guard->inside);
    if (!out.empty())
        return "'" + out[0]->object().name() + "' is outside the room at " +
               worldPoint(out[0]->position());
    return guard->strays > 0 ? guard->lastStray + " had left the room" : "";
}

// The room as it stands right after it was (re)loaded is the room's own.
void SoakPlayer::takeBaselineWhenNew() {
    if (baseline_ && baseline_->stillLoaded()) return;
    baseline_.reset();
    if (!game::display::find()) return;
    if (run("wait 1").empty()) baseline_ = RoomCheck::take(host_.engine());
}

std::string SoakPlayer::viewPoint() {
    engine::Camera* camera = host_.engine().scene().mainCamera();
    if (!camera) return "0 0";
    return worldPoint(camera->screenToWorld(pixelSpot()));
}

std::string SoakPlayer::objectPoint() {
    engine::Camera* camera = host_.engine().scene().mainCamera();
    // Something fallen far out of the room lies beyond what a scenario line can name.
    auto touchable = liveObjects(host_.engine().scene(), [camera](const engine::SceneObject& o) {
        return camera && o.getComponent<engine::Collider>() != nullptr &&
               isScenarioCoordinate(o.position()) &&
               isScenarioCoordinate(camera->worldToScreen(o.position()));
    });
    if (touchable.empty()) return viewPoint();
    return worldPoint(
        touchable[static_cast<size_t>(below(static_cast<int>(touchable.size())))]->position());
}

std::string SoakPlayer::binPoint() {
    auto bins = liveObjects(host_.engine().scene(), [](const engine::SceneObject& o) {
        return o.getComponent<game::bin>() != nullptr && writableName(o.name());
    });
    if (bins.empty()) return viewPoint();
    return "@" + bins[static_cast<size_t>(below(static_cast<int>(bins.size())))]->name();
}

engine::Vec2 SoakPlayer::pixelSpot() {
    engine::Vec2 size = host_.engine().viewportSize();
    auto along = [&](float length) {
        return std::uniform_real_distribution<float>(-kBeyondView, 1 + kBeyondView)(draws_) *
               length;
    };
    float x = along(size.x);
    return {x, along(size.y)};
}

std::string SoakPlayer::screenPoint() {
    engine::Vec2 at = pixelSpot();
    return scenarioNumber(at.x) + " " + scenarioNumber(at.y);
}

std::string SoakPlayer::pixels(int from, int to) {
    return std::to_string(from + below(to - from + 1));
}

std::string SoakPlayer::worldPoint(engine::Vec2 world) const {
    return scenarioNumber(world.x) + " " + scenarioNumber(world.y);
}

// A time in whole frames, so the recording reads back to the same frames.
std::string SoakPlayer::seconds(float from, float to) {
    int first = static_cast<int>(from / kScenarioFrameSeconds);
    int last = static_cast<int>(to / kScenarioFrameSeconds);
    int frames = first + below(last - first + 1);
    return scenarioNumber(static_cast<float>(frames) * kScenarioFrameSeconds);
}

// Draws of their own, apart from the game's: the soak must not change the game's numbers.
int SoakPlayer::below(int count) {
    return count <= 1 ? 0 : static_cast<int>(draws_() % static_cast<uint32_t>(count));
}

bool SoakPlayer::chance(float probability) {
    return std::uniform_real_distribution<float>(0, 1)(draws_) < probability;
}

double SoakPlayer::gameSeconds() const {
    return host_.engine().time().unscaledTime;
}

// The replay ring holds the room's last ten seconds, so it grows with the room, up to its budget,
// and what it took at its largest the process may keep: a cache by design, not a leak.
size_t SoakPlayer::memoryInUse() const {
    size_t resident = residentBytes();
    const engine::InstantReplay* replay = engine::InstantReplay::find(host_.engine().scene());
    size_t ring = replay ? replay->ring().peakBytes() : 0;
    return resident > ring ? resident - ring : 0;
}

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

namespace {

std::string megabytes(size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// Soak games press the background and mode controls: they keep their settings to themselves.
std::filesystem::path privateSettingsFolder(uint32_t seed) {
    return std::filesystem::temp_directory_path() /
           ("winter-sandbox-soak-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
}

}  // namespace

int runSoak(const Options& options) {
    Options soak = options;
    soak.headless = true;
    soak.soak = false;
    soak.record.clear();
    const uint32_t seed = options.seed.value_or(1);
    soak.seed = seed;
    const std::filesystem::path settings = privateSettingsFolder(seed);
    if (soak.settingsDir.empty()) soak.settingsDir = settings.string();

    std::string error;
    std::unique_ptr<Game> game = Game::create(soak, error);
    if (!game) {
        std::fprintf(stderr, "winter-sandbox: %s\n", error.c_str());
        return 1;
    }
    // The speaker's tunes are rendered when first played, about a megabyte each and once only:
    // rendered before play here, so that the memory check sees what play keeps, not them.
    for (const game::NamedSound& named : game::soundRecipes())
        engine::renderIfDeferred(engine::sound(named.name));
    const double minutes = options.minutes.value_or(kDefaultMinutes);
    // --record keeps any soak game; without it only a failing one is kept.
    const std::string file =
        options.record.empty() ? "soak-" + std::to_string(seed) + ".txt" : options.record;
    SoakPlayer player(*game, seed);
    if (!player.keepGameIn(file)) {
        std::filesystem::remove_all(settings);
        std::fprintf(stderr, "winter-sandbox: cannot write %s\n", quote(file).c_str());
        return 1;
    }
    std::string failure = player.play(minutes);
    const size_t first = player.memoryAfterFirstDeleteAll();
    const size_t largest = player.largestMemoryAfterDeleteAll();
    const size_t last = residentBytes();
    if (failure.empty() && kMemoryIsMeasurable && minutes >= kMemoryCheckMinutes && first > 0 &&
        static_cast<double>(largest) > static_cast<double>(first) * kMemoryGrowthAllowed)
        failure = "seed " + std::to_string(seed) + ": memory grew from " + megabytes(first) +
                  " after the first delete-all to " + megabytes(largest) + " after a later one";
    std::filesystem::remove_all(settings);
    if (failure.empty() && options.record.empty()) std::filesystem::remove(file);
    if (failure.empty()) {
        std::printf(
            "soak seed %u: %g game minutes, %d steps, %d delete-alls, memory %s after the first, "
            "at most %s after any, %s at the end\n",
            seed, minutes, player.steps(), player.deleteAlls(), megabytes(first).c_str(),
            megabytes(largest).c_str(), megabytes(last).c_str());
        return 0;
    }
    std::fprintf(stderr, "winter-sandbox: soak %s; the game is in %s\n", failure.c_str(),
                 file.c_str());
    return 1;
}

}  // namespace app
