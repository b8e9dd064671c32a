/*
 * Turns scenario text into commands and plays them against a ScenarioHost. loadScenario reads a
 * file within the size limit and passes its text to parseScenario, which looks up each line's
 * first word and lets the parser found there fill a ScenarioCommand, stopping at the first bad
 * line. runScenario feeds the commands in order to a ScenarioRunner, which queues input on the
 * engine and plays frames through the host. Between commands the runner keeps touch 0's place and
 * state, and whether the host has stopped. Problems travel as strings, where an empty one means
 * success.
 */
#include "app/Scenario.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "app/Quote.h"
#include "app/StateDump.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

using Kind = ScenarioCommand::Kind;
// The error texts of the parsers below spell these limits out as digits, so a changed limit needs
// its messages changed too.
constexpr float kLongestWaitSeconds = 3600;
// As many frames as the longest wait lasts: 3600 * 60 = 216000.
constexpr int kMostFrames = static_cast<int>(kLongestWaitSeconds * 60);
constexpr float kMostNotches = 1000;

// The result is a view into the caller's text, not a copy. The carriage return counts as blank, so
// files with Windows line ends read the same; a text of blanks alone gives an empty view.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// The first word and the trimmed rest of the line.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
    // Trimming first means the text starts with a word, so a blank found next ends that word. "
    // wait   2 " gives "wait" and "2"; empty text gives two empty views.
    s = trim(s);
    size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), trim(s.substr(space))};
}

// A number from low to high; NaN and the infinities are never within.
std::optional<float> parseNumberWithin(std::string_view text, float low, float high) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "1.5s" stops early at the "s" and is refused, as is
    // empty text. The range test is written as a negation because comparisons with NaN are false,
    // which makes NaN fail here.
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= low && value <= high))
        return std::nullopt;
    return value;
}

std::optional<float> parseCoordinate(std::string_view text) {
    return parseNumberWithin(text, -kLargestCoordinate, kLargestCoordinate);
}

// Parsers of each command's arguments: fill the command, or say what is wrong.
using ArgumentParser = std::function<std::string(std::string_view args, ScenarioCommand&)>;

// Leaves seconds untouched when the text is refused.
std::string parseSeconds(std::string_view text, float& seconds) {
    auto parsed = parseNumberWithin(text, 0, kLongestWaitSeconds);
    if (!parsed) return "SECONDS must be a number from 0 to 3600, not " + quote(text);
    seconds = *parsed;
    return "";
}

std::string parseFrameCount(std::string_view text, int& frames) {
    float seconds = 0;
    std::string error = parseSeconds(text, seconds);
    // Rounds to the nearest frame instead of cutting off, since a whole number of frames written
    // as seconds may read back slightly short. 0.5 gives 30 frames, 0.01 gives 1 (from 0.6) and
    // 0.005 gives 0. After an error seconds is still 0, so frames becomes 0.
    frames = static_cast<int>(std::lround(seconds / kScenarioFrameSeconds));
    return error;
}

// A non-empty name is what later marks the point as "@NAME"; world is then left at its default.
std::string parsePoint(std::string_view text, ScenarioPoint& point) {
    if (text.starts_with('@')) {
        // The rest of the text is the name, so names may contain blanks. It is copied into the
        // command, because the view ends with the line it came from.
        point.name = trim(text.substr(1));
        return point.name.empty() ? "@NAME needs a name" : "";
    }
    // The second part is all that follows the first word, so "1 2 3" is refused: "2 3" is not one
    // number.
    auto [first, second] = splitWord(text);
    auto x = parseCoordinate(first);
    auto y = parseCoordinate(second);
    if (!x || !y)
        return "a point is 'X Y' (each from -100000 to 100000) or '@NAME', not " + quote(text);
    point.world = {*x, *y};
    return "";
}

// Reads a whole number of the given type, with nothing before or after it. A value too large for
// the type is refused rather than wrapped, and so is a minus sign when the type is unsigned: for
// uint32_t both "4294967296" and "-1" give none.
template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shared by `touch` and `pan`, which use the same three words; other words give none.
std::optional<engine::PointerEvent::Kind> pointerKind(std::string_view word) {
    static const std::map<std::string_view, engine::PointerEvent::Kind> kKinds{
        {"down", engine::PointerEvent::Kind::Down},
        {"move", engine::PointerEvent::Kind::Move},
        {"up", engine::PointerEvent::Kind::Up}};
    auto kind = kKinds.find(word);
    if (kind == kKinds.end()) return std::nullopt;
    return kind->second;
}

// Two coordinates, and the rest of the line after them.
struct Coordinates {
    std::optional<float> x, y;
    std::string_view rest;
};
// Missing words arrive as empty views and so become empty coordinates. What follows the two
// numbers is not judged here: `touch` and `pan` demand that it is empty, while `wheel` reads its
// notches from it.
Coordinates twoCoordinates(std::string_view text) {
    auto [xWord, rest] = splitWord(text);
    auto [yWord, after] = splitWord(rest);
    return {parseCoordinate(xWord), parseCoordinate(yWord), after};
}

// touch down|move|up FINGER X Y, at screen pixels.
std::string parseTouch(std::string_view text, ScenarioCommand& command) {
    auto [kindWord, rest] = splitWord(text);
    auto [fingerWord, point] = splitWord(rest);
    auto kind = pointerKind(kindWord);
    auto finger = parseWhole<int>(fingerWord);
    Coordinates at = twoCoordinates(point);
    if (!kind || !finger || *finger < 0 || !at.x || !at.y || !at.rest.empty())
        return "is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not " +
               quote("touch " + std::string(text));
    command.event = {*kind, *finger, {*at.x, *at.y}};
    return "";
}

// pan down|move|up X Y: the middle or right mouse button, at screen pixels.
std::string parsePan(std::string_view text, ScenarioCommand& command) {
    auto [kindWord, point] = splitWord(text);
    auto kind = pointerKind(kindWord);
    Coordinates at = twoCoordinates(point);
    if (!kind || !at.x || !at.y || !at.rest.empty())
        return "is 'pan down|move|up X Y' (X and Y from -100000 to 100000), not " +
               quote("pan " + std::string(text));
    // The finger number is just a filler: pan events go to the input's own pan queue and leave the
    // runner's record of touch 0 alone.
    command.event = {*kind, 0, {*at.x, *at.y}};
    return "";
}

// wheel X Y NOTCHES, at screen pixels; notches away from the player are positive.
std::string parseWheel(std::string_view text, ScenarioCommand& command) {
    Coordinates at = twoCoordinates(text);
    auto notches = parseNumberWithin(at.rest, -kMostNotches, kMostNotches);
    if (!at.x || !at.y || !notches)
        return "is 'wheel X Y NOTCHES' (X and Y from -100000 to 100000, NOTCHES from -1000 to "
               "1000), not " +
               quote("wheel " + std::string(text));
    command.wheel = {{*at.x, *at.y}, *notches};
    return "";
}

// pinch FROM TO SECONDS: pixels between the fingers at the start and at the end.
std::string parsePinch(std::string_view text, ScenarioCommand& command) {
    auto [fromWord, rest] = splitWord(text);
    auto [toWord, seconds] = splitWord(rest);
    auto from = parseNumberWithin(fromWord, 0, kLargestCoordinate);
    auto to = parseNumberWithin(toWord, 0, kLargestCoordinate);
    if (!from || !to)
        return "is 'pinch FROM TO SECONDS' (FROM and TO pixels from 0 to 100000), not " +
               quote("pinch " + std::string(text));
    // x holds the first distance and y the last; this is a pair of lengths, not a point.
    command.apart = {*from, *to};
    return parseFrameCount(seconds, command.frames);
}

std::string noArguments(std::string_view args, ScenarioCommand&) {
    return args.empty() ? "" : "takes no arguments";
}

// Takes the whole rest of the line, so button and file names may contain blanks.
std::string oneText(std::string_view args, ScenarioCommand& command) {
    command.text = args;
    return args.empty() ? "needs a name" : "";
}

// Each command word with its kind and its argument parser. The table is built at the first call
// and then shared; its keys are views of string literals, which last as long as the program.
// Parsers leave the command's word out of their reasons, as parseScenario puts it in front.
const std::map<std::string_view, std::pair<Kind, ArgumentParser>>& commandTable() {
    static const std::map<std::string_view, std::pair<Kind, ArgumentParser>> kTable{
        {"wait",
         {Kind::Wait,
          [](std::string_view a, ScenarioCommand& c) { return parseFrameCount(a, c.frames); }}},
        {"frames",
         {Kind::Frames,
          [](std::string_view a, ScenarioCommand& c) -> std::string {
              auto n = parseWhole<int>(a);
              // A number that does not parse is stored as -1, but that command is never played:
              // the reason returned below ends the parse.
              c.frames = n.value_or(-1);
              bool good = n && *n >= 0 && *n <= kMostFrames;
              return good ? "" : "N must be a whole number from 0 to 216000";
          }}},
        {"down",
         {Kind::Down,
          [](std::string_view a, ScenarioCommand& c) { return parsePoint(a, c.point); }}},
        {"move",
         {Kind::Move,
          [](std::string_view a, ScenarioCommand& c) { return parsePoint(a, c.point); }}},
        {"up", {Kind::Up, noArguments}},
        {"frame",
         {Kind::Frame,
          [](std::string_view a, ScenarioCommand& c) { return parseSeconds(a, c.seconds); }}},
        {"touch", {Kind::Touch, parseTouch}},
        {"wheel", {Kind::Wheel, parseWheel}},
        {"pan", {Kind::Pan, parsePan}},
        {"pinch", {Kind::Pinch, parsePinch}},
        {"back", {Kind::Back, noArguments}},
        {"drag",
         {Kind::Drag,
          [](std::string_view a, ScenarioCommand& c) -> std::string {
              // Splits at the last blank, since a name may hold blanks itself: "@Big Ball 0.5" is
              // the point "@Big Ball" and 0.5 seconds. The arguments come in trimmed, so something
              // follows that blank.
              size_t last = a.find_last_of(" \t");
              if (last == std::string_view::npos) return "needs a point and SECONDS";
              std::string error = parsePoint(trim(a.substr(0, last)), c.point);
              return error.empty() ? parseFrameCount(a.substr(last + 1), c.frames) : error;
          }}},
        {"press", {Kind::Press, oneText}},
        {"arrive",
         {Kind::Arrive,
          [](std::string_view a, ScenarioCommand& c) -> std::string {
              auto n = parseWhole<int>(a);
              // Text that is no number becomes 0, so it fails the same test as a typed 0 or a
              // negative number.
              c.download = n.value_or(0);
              return c.download > 0 ? "" : "N must be a download's number, 1 or more";
          }}},
        {"screenshot", {Kind::Screenshot, oneText}},
        {"dump", {Kind::Dump, oneText}},
        {"quit", {Kind::Quit, noArguments}},
    };
    return kTable;
}

std::string located(const std::string& file, int line, const std::string& reason) {
    return file + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

// Once the host has stopped, a reason is dropped: a command cut short by the closing window is not
// reported as a failure.
std::string ScenarioRunner::execute(const ScenarioCommand& command) {
    std::string reason = carryOut(command);
    if (closed_ || reason.empty()) return "";
    return located(file_, command.line, reason);
}

std::string ScenarioRunner::carryOut(const ScenarioCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
        case Kind::Frames:
            runFrames(command.frames);
            return "";
        case Kind::Frame:
            runFrames(1, command.seconds);
            return "";
        case Kind::Down:
            return touch(command.point, engine::PointerEvent::Kind::Down);
        case Kind::Move:
            return touch(command.point, engine::PointerEvent::Kind::Move);
        case Kind::Up:
            return release();
        case Kind::Drag:
            return drag(command.point, command.frames);
        // Touch, wheel, pan, back and arrive play no frame of their own, so several can fall into
        // the same frame; a later command has to run it. Down, move and up each play one frame.
        case Kind::Touch:
            send(command.event);
            return "";
        case Kind::Wheel:
            host_.engine().input().pushWheel(command.wheel);
            return "";
        case Kind::Pan:
            host_.engine().input().pushPan(command.event);
            return "";
        case Kind::Pinch:
            return pinch(command.apart, command.frames);
        case Kind::Back:
            host_.engine().input().pushBack();
            return "";
        case Kind::Press:
            return press(command.text);
        case Kind::Arrive:
            host_.arriveAtNextFrame(command.download);
            return "";
        case Kind::Screenshot:
            return host_.screenshot(command.text) ? "" : "cannot write " + quote(command.text);
        case Kind::Dump:
            return writeDump(host_.engine(), command.text) ? ""
                                                           : "cannot write " + quote(command.text);
        // Nothing to do here: runScenario ends the run before a quit reaches the runner.
        case Kind::Quit:
            return "";
    }
    return "";
}

void ScenarioRunner::runFrames(int count, float seconds) {
    // Once frame() has returned false, closed_ stays set and the host is asked for no more frames,
    // in this command or a later one. A count of 0 plays none.
    for (int i = 0; i < count && !closed_; ++i) closed_ = !host_.frame(seconds);
}

// Where the point is on screen now, or why it has none.
std::optional<engine::Vec2> ScenarioRunner::screenPoint(const ScenarioPoint& point,
                                                        std::string& reason) {
    std::optional<engine::Vec2> screen = screenPointOf(host_.engine().scene(), point, reason);
    // Every touch a scenario makes can be recorded, and a recording must read back.
    if (screen && !isScenarioCoordinate(*screen)) {
        reason = "the point lies more than 100000 pixels off the screen";
        return std::nullopt;
    }
    return screen;
}

std::optional<engine::Vec2> screenPointOf(engine::Scene& scene, const ScenarioPoint& point,
                                          std::string& reason) {
    engine::Vec2 world = point.world;
    if (!point.name.empty()) {
        engine::SceneObject* object = scene.find(point.name);
        if (!object) {
            reason = "no active object named " + quote(point.name);
            return std::nullopt;
        }
        // An interface rectangle is already in screen pixels, so it needs no camera and works in a
        // scene without one.
        if (auto* rect = object->getComponent<engine::UiRect>()) return rect->screenRect().centre();
        // Read afresh at each call, so a moving object is found where it is now.
        world = object->position();
    }
    if (engine::Camera* camera = scene.mainCamera()) return camera->worldToScreen(world);
    reason = "the scene has no main camera";
    return std::nullopt;
}

std::string ScenarioRunner::touch(const ScenarioPoint& point, engine::PointerEvent::Kind kind) {
    // A move without a touch is the mouse hovering.
    bool down = kind == engine::PointerEvent::Kind::Down;
    // Just a second down is refused; a move is let through with or without a touch.
    if (down && touching_) return "touch 0 is already down";
    std::string reason;
    auto screen = screenPoint(point, reason);
    if (!screen) return reason;
    send({kind, 0, *screen});
    runFrames(1);
    return "";
}

std::string ScenarioRunner::release() {
    if (!touching_) return "touch 0 is not down";
    // Lifts where touch 0 last was, which may have been set by a `touch` line as well as by a
    // drag.
    send({engine::PointerEvent::Kind::Up, 0, at_});
    runFrames(1);
    return "";
}

std::string ScenarioRunner::drag(const ScenarioPoint& point, int frames) {
    if (!touching_) return "touch 0 is not down";
    std::string reason;
    // The target is worked out once, before the first frame. If the object or the camera moves
    // during the drag, the path does not follow.
    auto target = screenPoint(point, reason);
    if (!target) return reason;
    // A copy is needed because send() moves at_ with each step.
    engine::Vec2 from = at_;
    // Even a drag of 0 frames takes one step, so the finger still reaches the target.
    int steps = std::max(frames, 1);
    for (int i = 1; i <= steps && !closed_; ++i) {
        // Equal steps that end exactly on the target's fraction 1: from x 100 to 200 in 4 frames,
        // the finger is at 125, 150, 175 and 200.
        send({engine::PointerEvent::Kind::Move, 0, from + (*target - from) * (float(i) / steps)});
        runFrames(1);
    }
    return "";
}

// A second finger beside touch 0, to its right, that slides towards or away from it and lifts.
std::string ScenarioRunner::pinch(engine::Vec2 apart, int frames) {
    if (!touching_) return "touch 0 is not down";
    // Measured from at_, which stays put during the pinch because send() follows finger 0 alone.
    auto beside = [this](float pixels) { return at_ + engine::Vec2{pixels, 0}; };
    // Every touch a scenario makes can be recorded, and a recording must read back.
    if (!isScenarioCoordinate(beside(apart.x)) || !isScenarioCoordinate(beside(apart.y)))
        return "the second finger lies more than 100000 pixels off the screen";
    // The second finger's landing and its lift get a frame each, so a pinch of 30 frames plays 32.
    send({engine::PointerEvent::Kind::Down, 1, beside(apart.x)});
    runFrames(1);
    int steps = std::max(frames, 1);
    for (int i = 1; i <= steps && !closed_; ++i) {
        // From 100 to 300 pixels in 4 frames the distances are 150, 200, 250 and 300.
        float pixels = apart.x + (apart.y - apart.x) * (float(i) / steps);
        send({engine::PointerEvent::Kind::Move, 1, beside(pixels)});
        runFrames(1);
    }
    send({engine::PointerEvent::Kind::Up, 1, beside(apart.y)});
    runFrames(1);
    return "";
}

// Clicks the button directly, without a touch, so what lies over it on screen makes no difference
// and touch 0 keeps its state.
std::string ScenarioRunner::press(const std::string& name) {
    for (const auto& object : host_.engine().scene().objects()) {
        // An object that has the name but no button does not end the search; a later one with the
        // same name may have it.
        if (object->destroyed() || !object->activeInHierarchy() || object->name() != name) continue;
        if (auto* button = object->getComponent<engine::UiButton>()) {
            button->click();
            runFrames(1);
            // Leaving at once also means the object list is not walked on after the click and the
            // frame, which may have changed it.
            return "";
        }
    }
    return "no active button named " + quote(name);
}

// Touch 0's state follows every event, so that a recorded touch and a typed drag mix.
void ScenarioRunner::send(const engine::PointerEvent& event) {
    // Other fingers pass through unrecorded. A move updates the place but not the state, so
    // hovering never counts as a touch, while `touch down 0 10 20` lets a following `drag` start
    // from 10, 20.
    if (event.fingerId == 0) {
        at_ = event.position;
        if (event.kind != engine::PointerEvent::Kind::Move)
            touching_ = event.kind == engine::PointerEvent::Kind::Down;
    }
    host_.engine().input().push(event);
}

namespace {

// `seed N`, `scene N` and `downloads listed` set up the run before its first frame, so they lead
// the file.
std::string parseHeader(std::string_view word, std::string_view args, Scenario& scenario) {
    // Commands are stored as they are parsed, so a non-empty list means that one came before this
    // line.
    if (!scenario.commands.empty()) return std::string(word) + ": comes before every command";
    if (word == "downloads") {
        scenario.downloadsListed = args == "listed";
        return scenario.downloadsListed ? "" : "downloads: is 'downloads listed'";
    }
    if (word == "seed") {
        scenario.seed = parseWhole<uint32_t>(args);
        return scenario.seed ? "" : "seed: N must be a whole number from 0 to 4294967295";
    }
    // What remains is `scene`, as parseScenario sends no other word here. If a header line is
    // repeated, the later value replaces the earlier one.
    scenario.scene = parseWhole<int>(args);
    bool good = scenario.scene && *scenario.scene >= 0;
    return good ? "" : "scene: N must be a build index (0 or more)";
}

}  // namespace

// On an error the scenario still holds the commands read before the bad line, so callers must look
// at error first.
ParsedScenario parseScenario(std::string_view text, const std::string& fileName) {
    ParsedScenario parsed;
    parsed.scenario.file = fileName;
    std::istringstream lines{std::string(text)};
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        // A '#' starts a comment wherever it stands, so no name or path in a scenario can contain
        // one. The views made from here on point into raw and end with the next getline; what a
        // command keeps has to be copied.
        std::string_view line = std::string_view(raw).substr(0, raw.find('#'));
        auto [word, args] = splitWord(line);
        // Blank and comment lines are skipped but still counted, so reported line numbers match
        // the file.
        if (word.empty()) continue;
        if (word == "seed" || word == "scene" || word == "downloads") {
            std::string reason = parseHeader(word, args, parsed.scenario);
            if (!reason.empty()) {
                parsed.error = located(fileName, number, reason);
                return parsed;
            }
            continue;
        }
        auto found = commandTable().find(word);
        if (found == commandTable().end()) {
            parsed.error = located(fileName, number, "unknown command " + quote(word));
            return parsed;
        }
        ScenarioCommand command;
        command.kind = found->second.first;
        command.line = number;
        std::string reason = found->second.second(args, command);
        if (!reason.empty()) {
            parsed.error = located(fileName, number, std::string(word) + ": " + reason);
            return parsed;
        }
        parsed.scenario.commands.push_back(std::move(command));
    }
    return parsed;
}

namespace {

// Used by the check before reading and the one after it. The size in the text has to agree with
// kLargestScenarioBytes.
constexpr const char* kTooLarge = "is larger than 1 MiB, too big for a scenario file";

// Why the path cannot be a scenario, checked before anything is read: reading a device or a
// pipe could block or never end.
std::string refusalOf(const std::filesystem::path& path) {
    std::error_code error;
    // Follows symbolic links, so a link is judged by what it points to.
    const auto status = std::filesystem::status(path, error);
    if (error) return "cannot read the scenario file";
    if (std::filesystem::is_directory(status)) return "is a folder, not a scenario file";
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "cannot read the scenario file";
    if (size > kLargestScenarioBytes) return kTooLarge;
    return "";
}

// Without a line number, because the failure concerns the file as a whole.
ParsedScenario failedLoad(const std::string& path, const std::string& reason) {
    ParsedScenario failed;
    failed.scenario.file = path;
    failed.error = path + ": " + reason;
    return failed;
}

}  // namespace

ParsedScenario loadScenario(const std::string& path) {
    std::string refusal = refusalOf(path);
    if (!refusal.empty()) return failedLoad(path, refusal);
    // Binary mode keeps the bytes as they are, so the count read can be held against the limit;
    // trim drops the carriage returns later.
    std::ifstream in(path, std::ios::binary);
    if (!in) return failedLoad(path, "cannot read the scenario file");
    // The size was checked, but the file may grow while it is read.
    std::string text(kLargestScenarioBytes + 1, '\0');
    // Asks for one byte more than allowed, which tells a file at the limit from a larger one:
    // 1048576 bytes pass, while 1048577 are refused below.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Tests bad() and not fail(), because a file shorter than the buffer ends the read with the
    // fail bit set, and that is the normal case.
    if (in.bad()) return failedLoad(path, "cannot read the scenario file");
    // Cuts off the unused zeros, which would otherwise be parsed as text.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kLargestScenarioBytes) return failedLoad(path, kTooLarge);
    return parseScenario(text, path);
}

std::string runScenario(const Scenario& scenario, ScenarioHost& host) {
    // A new runner for each run, so a touch left down by an earlier scenario is not remembered
    // here.
    ScenarioRunner runner(scenario.file, host);
    for (const ScenarioCommand& command : scenario.commands) {
        if (command.kind == Kind::Quit) return "";
        std::string failure = runner.execute(command);
        if (runner.closed()) return "";  // the player closed the window: not a failure
        if (!failure.empty()) return failure;
    }
    return "";
}

// The limits themselves are allowed. NaN and the infinities fail the comparisons and are refused.
bool isScenarioCoordinate(engine::Vec2 point) {
    return std::abs(point.x) <= kLargestCoordinate && std::abs(point.y) <= kLargestCoordinate;
}

std::string scenarioNumber(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same float,
    // whatever the locale: 0.1f becomes "0.1", and 100000 becomes "1e+05", which the number parser
    // accepts. It adds no terminating zero, so the string's end comes from written.ptr; 32
    // characters are ample for a float.
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace app
