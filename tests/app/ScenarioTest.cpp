/*
 * Checks the scenario language from text to effect: parsing into commands, the wording of its
 * errors, the loading of files, and the running of commands against a small engine without a
 * window. Parsing and loading give a ParsedScenario whose error is empty on success; running gives
 * a string with the same meaning, so "" is the good result throughout. Errors have the form
 * file:line: reason, and the tests compare them whole, so a change of wording must be made here
 * too. The run tests share a host that builds a tiny scene and counts its frames, which lets them
 * state the cost of a command in frames.
 */
#include "app/Scenario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Quote.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceInput.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {

// Comments and blank lines yield no command but still count as lines, so that an error points at
// the right place in the file.
TEST(ScenarioParseTest, ReadsEveryCommand) {
    ParsedScenario parsed = parseScenario(
        "# a comment line\n"
        "wait 0.5   # half a second\n"
        "frames 3\n"
        "down 1.5 -2\n"
        "move @Stick2(Clone)\n"
        "drag @Bin 0.25\n"
        "drag -1 2 0\n"
        "up\n"
        "\n"
        "press Inventory Button\n"
        "screenshot out/shot one.png\n"
        "dump state.json\n"
        "quit\n",
        "demo.txt");
    ASSERT_EQ(parsed.error, "");
    using Kind = ScenarioCommand::Kind;
    const auto& c = parsed.scenario.commands;
    // The 13 lines less one comment and one blank line. The indexing below relies on this count,
    // hence the assertion that stops the test.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    // Seconds become frames at 60 a second while parsing: 0.5 s is 30 frames, and the drag of 0.25
    // s below is 15.
    EXPECT_EQ(c[0].frames, 30);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].kind, Kind::Down);
    EXPECT_EQ(c[2].point.world, (engine::Vec2{1.5f, -2}));
    EXPECT_EQ(c[3].point.name, "Stick2(Clone)");
    EXPECT_EQ(c[4].kind, Kind::Drag);
    EXPECT_EQ(c[4].point.name, "Bin");
    EXPECT_EQ(c[4].frames, 15);
    EXPECT_EQ(c[5].point.world, (engine::Vec2{-1, 2}));
    // A drag of no duration is allowed and keeps 0 frames rather than being refused or rounded up.
    EXPECT_EQ(c[5].frames, 0);
    EXPECT_EQ(c[6].kind, Kind::Up);
    // A name or path runs to the end of the line, so it may hold spaces without quotes.
    EXPECT_EQ(c[7].text, "Inventory Button");
    EXPECT_EQ(c[8].text, "out/shot one.png");
    EXPECT_EQ(c[9].kind, Kind::Dump);
    EXPECT_EQ(c[10].kind, Kind::Quit);
    EXPECT_EQ(c[10].line, 13);
}

TEST(ScenarioParseTest, BadLinesStopWithFileLineAndReason) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The limits keep the numbers usable: 3600 s at 60 frames a second is the 216000 allowed for
    // "frames". A drag takes its last word as SECONDS and the rest as the point, which is why
    // "drag 1 2" complains of the point '1', while "drag @Bin" has too few words to split.
    const Case cases[] = {
        {"jump 3", "s.txt:2: unknown command 'jump'"},
        {"wait", "s.txt:2: wait: SECONDS must be a number from 0 to 3600, not ''"},
        {"wait soon", "s.txt:2: wait: SECONDS must be a number from 0 to 3600, not 'soon'"},
        {"wait -1", "s.txt:2: wait: SECONDS must be a number from 0 to 3600, not '-1'"},
        {"wait 1e30", "s.txt:2: wait: SECONDS must be a number from 0 to 3600, not '1e30'"},
        {"wait nan", "s.txt:2: wait: SECONDS must be a number from 0 to 3600, not 'nan'"},
        {"frames 2.5", "s.txt:2: frames: N must be a whole number from 0 to 216000"},
        {"frames -4", "s.txt:2: frames: N must be a whole number from 0 to 216000"},
        {"down",
         "s.txt:2: down: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not ''"},
        {"down 1",
         "s.txt:2: down: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '1'"},
        {"down 1 2 3",
         "s.txt:2: down: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '1 2 3'"},
        {"down 0 -3e38",
         "s.txt:2: down: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '0 -3e38'"},
        {"move 100000.1 0",
         "s.txt:2: move: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '100000.1 "
         "0'"},
        {"move inf 0",
         "s.txt:2: move: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not 'inf 0'"},
        {"move @", "s.txt:2: move: @NAME needs a name"},
        {"drag 1 2",
         "s.txt:2: drag: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '1'"},
        {"drag 3e38 3e38 0.1",
         "s.txt:2: drag: a point is 'X Y' (each from -100000 to 100000) or '@NAME', not '3e38 "
         "3e38'"},
        {"drag @Bin", "s.txt:2: drag: needs a point and SECONDS"},
        {"drag @Bin later", "s.txt:2: drag: SECONDS must be a number from 0 to 3600, not 'later'"},
        {"up now", "s.txt:2: up: takes no arguments"},
        {"press", "s.txt:2: press: needs a name"},
        {"dump", "s.txt:2: dump: needs a name"},
        {"quit 1", "s.txt:2: quit: takes no arguments"},
        {"frame", "s.txt:2: frame: SECONDS must be a number from 0 to 3600, not ''"},
        {"frame -0.1", "s.txt:2: frame: SECONDS must be a number from 0 to 3600, not '-0.1'"},
        {"touch press 0 1 2",
         "s.txt:2: touch: is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not "
         "'touch press 0 1 2'"},
        {"touch down -1 1 2",
         "s.txt:2: touch: is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not "
         "'touch down -1 1 2'"},
        {"touch up 0 1",
         "s.txt:2: touch: is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not "
         "'touch up 0 1'"},
        {"touch move 0 -3e38 3e38",
         "s.txt:2: touch: is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not "
         "'touch move 0 -3e38 3e38'"},
        {"touch move 0 1 -100001",
         "s.txt:2: touch: is 'touch down|move|up FINGER X Y' (X and Y from -100000 to 100000), not "
         "'touch move 0 1 -100001'"},
        {"back now", "s.txt:2: back: takes no arguments"},
        {"seed 4", "s.txt:2: seed: comes before every command"},
        {"scene 1", "s.txt:2: scene: comes before every command"},
        {"downloads listed", "s.txt:2: downloads: comes before every command"},
        {"arrive 0", "s.txt:2: arrive: N must be a download's number, 1 or more"},
        {"arrive soon", "s.txt:2: arrive: N must be a download's number, 1 or more"},
    };
    for (const Case& c : cases) {
        ParsedScenario parsed =
            parseScenario(std::string("frames 1\n") + c.line + "\nquit\n", "s.txt");
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

// What --record writes: the run's seed and scene first, then touches, downloads and frame lengths.
TEST(ScenarioParseTest, ReadsARecording) {
    ParsedScenario parsed = parseScenario(
        "# recorded\nseed 4294967295\nscene 1\ndownloads listed\ntouch down 0 640.5 -2\n"
        "frame 0.0171\ntouch move 2 1e3 3\nback\nframe 0\narrive 2\n",
        "rec.txt");
    ASSERT_EQ(parsed.error, "");
    // The largest value of 32 unsigned bits, which a signed reading would lose.
    EXPECT_EQ(parsed.scenario.seed, 4294967295u);
    EXPECT_EQ(parsed.scenario.scene, 1);
    EXPECT_TRUE(parsed.scenario.downloadsListed);
    // Without the header line the flag stays false, as in a scenario typed by hand.
    EXPECT_FALSE(parseScenario("frames 1\n", "typed.txt").scenario.downloadsListed);
    using Kind = ScenarioCommand::Kind;
    const auto& c = parsed.scenario.commands;
    // The comment and the three header lines set fields of the scenario and add no commands,
    // leaving 6 of the 10 lines.
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, Kind::Touch);
    EXPECT_EQ(c[0].event.kind, engine::PointerEvent::Kind::Down);
    // A touch carries its position in the event, whereas a typed "down" keeps a point in world
    // units or a name, to be resolved when it runs.
    EXPECT_EQ(c[0].event.position, (engine::Vec2{640.5f, -2}));
    EXPECT_EQ(c[1].kind, Kind::Frame);
    // A recorded frame keeps its exact length; turned into 60ths of a second, 0.0171 would come
    // back as another number and the playback would drift from the play.
    EXPECT_EQ(c[1].seconds, 0.0171f);
    EXPECT_EQ(c[2].event.fingerId, 2);
    EXPECT_EQ(c[2].event.kind, engine::PointerEvent::Kind::Move);
    EXPECT_EQ(c[3].kind, Kind::Back);
    // A frame of length zero is valid, as the range for SECONDS includes 0.
    EXPECT_EQ(c[4].seconds, 0);
    EXPECT_EQ(c[5].kind, Kind::Arrive);
    EXPECT_EQ(c[5].download, 2);

    // Headers with a negative number, a word for a number, no argument and an unknown argument.
    // Just the presence of an error is checked, not its text.
    for (const char* bad :
         {"seed -1\n", "seed x\n", "scene -2\n", "downloads\n", "downloads all\n"})
        EXPECT_NE(parseScenario(bad, "r.txt").error, "") << bad;
}

// Two fingers, the wheel and the pan button, as a test plays them and --record writes them.
TEST(ScenarioParseTest, ReadsTheWheelThePanButtonAndAPinch) {
    ParsedScenario parsed = parseScenario(
        "wheel 640 360 -1.5\npan down 10 20\npan move 30 40\npan up 30 40\npinch 300 150 0.5\n",
        "g.txt");
    ASSERT_EQ(parsed.error, "");
    using Kind = ScenarioCommand::Kind;
    const auto& c = parsed.scenario.commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Kind::Wheel);
    EXPECT_EQ(c[0].wheel.position, (engine::Vec2{640, 360}));
    // Notches are signed and may be fractions.
    EXPECT_EQ(c[0].wheel.notches, -1.5f);
    EXPECT_EQ(c[1].kind, Kind::Pan);
    EXPECT_EQ(c[1].event.kind, engine::PointerEvent::Kind::Down);
    EXPECT_EQ(c[2].event.position, (engine::Vec2{30, 40}));
    EXPECT_EQ(c[3].event.kind, engine::PointerEvent::Kind::Up);
    EXPECT_EQ(c[4].kind, Kind::Pinch);
    // The two distances between the fingers, at the start and at the end, share one vector: x is
    // FROM and y is TO.
    EXPECT_EQ(c[4].apart, (engine::Vec2{300, 150}));
    EXPECT_EQ(c[4].frames, 30);

    const std::string wheel =
        "b.txt:1: wheel: is 'wheel X Y NOTCHES' (X and Y from -100000 to "
        "100000, NOTCHES from -1000 to 1000), not ";
    const std::string pan =
        "b.txt:1: pan: is 'pan down|move|up X Y' (X and Y from -100000 to 100000), not ";
    const std::pair<std::string, std::string> bad[] = {
        {"wheel 1 2", wheel + "'wheel 1 2'"},
        {"wheel 1 2 many", wheel + "'wheel 1 2 many'"},
        {"wheel 1 2 5000", wheel + "'wheel 1 2 5000'"},
        {"wheel 1e6 2 1", wheel + "'wheel 1e6 2 1'"},
        {"pan press 1 2", pan + "'pan press 1 2'"},
        {"pan down 1", pan + "'pan down 1'"},
        {"pinch -3 100 1",
         "b.txt:1: pinch: is 'pinch FROM TO SECONDS' (FROM and TO pixels from 0 to 100000), not "
         "'pinch -3 100 1'"},
        {"pinch 300 150", "b.txt:1: pinch: SECONDS must be a number from 0 to 3600, not ''"},
    };
    for (const auto& [line, error] : bad) EXPECT_EQ(parseScenario(line, "b.txt").error, error);
}

TEST(ScenarioParseTest, NumbersWrittenForAScenarioReadBackTheSame) {
    // Values that a short decimal would spoil: a 60th of a second, a very small number, and one
    // just inside the limit of -100000, which rounding could push onto it.
    for (float value : {0.016666668f, 1e-7f, -123.456f, -99999.992f, 0.0f}) {
        ParsedScenario parsed =
            parseScenario("frame 1\ntouch move 0 " + scenarioNumber(value) + " 0\n", "n");
        ASSERT_EQ(parsed.error, "") << value;
        // Compared exactly, not within a tolerance: a recording must replay the same bits. Index 1
        // is the touch, after the leading "frame".
        EXPECT_EQ(parsed.scenario.commands[1].event.position.x, value);
    }
}

TEST(ScenarioParseTest, AMissingFileIsAnError) {
    EXPECT_EQ(loadScenario("/nonexistent/s.txt").error,
              "/nonexistent/s.txt: cannot read the scenario file");
}

// The kind and size of a file must be checked before it is read: /dev/zero never ends, and a pipe
// without a writer would hang the test instead of failing it.
TEST(ScenarioParseTest, FoldersDevicesPipesAndHugeFilesAreRefusedUnread) {
    namespace fs = std::filesystem;
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("scenario-refusals-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The file at the limit holds the 7 bytes of "wait 1" with its line break and is filled up
    // with '#', so it has exactly the largest size and still parses.
    const std::string atLimit = (folder / "limit.txt").string();
    const std::string overLimit = (folder / "over.txt").string();
    // Comments only: as large as a scenario may be, and one byte more.
    std::ofstream(atLimit) << "wait 1\n" << std::string(kLargestScenarioBytes - 7, '#');
    std::ofstream(overLimit) << std::string(kLargestScenarioBytes + 1, '#');

    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {(folder / "sub").string(),
         (folder / "sub").string() + ": is a folder, not a scenario file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {"/dev/null", "/dev/null: is not a regular file"},
        {pipe, pipe + ": is not a regular file"},  // reading it would wait for a writer
        {overLimit, overLimit + ": is larger than 1 MiB, too big for a scenario file"},
        {atLimit, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(loadScenario(c.path).error, c.error) << c.path;
    // The single command is the "wait", which shows that the largest file is really read and not
    // merely let through.
    EXPECT_EQ(loadScenario(atLimit).scenario.commands.size(), 1u);
    fs::remove_all(folder);
}

// Counts a handler's calls.
class Counter : public engine::Component {
  public:
    int calls = 0;
    void count() { ++calls; }
};

// A bare engine as the host: frames of 1/60 s, no drawing.
class EngineHost : public ScenarioHost {
  public:
    // Builds the scene that the tests name: "Go" is a button 200 by 200 on the canvas, and
    // "Target" is a plain object in the world, which can be touched by name but not pressed.
    EngineHost() {
        engine_.setViewportSize({1920, 1080});
        engine::installInterfaceInput(engine_);
        engine::Scene& scene = engine_.scene();
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>().setOrthographicSize(5);
        engine::SceneObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& button = scene.createObject("Go", &canvas);
        button.addComponent<engine::UiRect>().sizeDelta = {200, 200};
        button.addComponent<engine::UiImage>();
        // The counter is added before the button because bind takes a reference to it.
        counter = &button.addComponent<Counter>();
        button.addComponent<engine::UiButton>().bind(*counter, &Counter::count);
        scene.createObject("Target").setPosition({2, 1});
    }
    engine::Engine& engine() override { return engine_; }
    // Returns false once the limit is reached, which the runner treats as a closed window. With a
    // limit of 3 the third frame still runs and is counted.
    bool frame(float seconds) override {
        engine_.runFrame(seconds);
        ++frames;
        return frames < frameLimit;
    }
    // There is nothing to draw, so it reports failure; the test of failures uses this for its
    // "cannot write" message.
    bool screenshot(const std::string&) override { return false; }

    engine::Engine engine_;
    // Refers to a component in the scene of engine_, so it must not be used after the host is
    // gone.
    Counter* counter = nullptr;
    int frames = 0;
    int frameLimit = 1000;
};

// A text that does not parse fails the test here, so that it is not mistaken for a run that went
// well. A host can be passed again to go on from where the last run left its scene.
std::string play(EngineHost& host, const std::string& text) {
    ParsedScenario parsed = parseScenario(text, "run.txt");
    EXPECT_EQ(parsed.error, "");
    return runScenario(parsed.scenario, host);
}

TEST(ScenarioRunTest, CommandsDriveFramesTouchesAndButtons) {
    EngineHost host;
    EXPECT_EQ(play(host, "wait 1\nframes 2\npress Go\ndown @Go\nup\n"), "");
    // The wait takes 60 frames, "frames 2" two, and the press, the down and the up one each.
    EXPECT_EQ(host.frames, 60 + 2 + 1 + 1 + 1);
    EXPECT_EQ(host.counter->calls, 2);  // pressed by name, then tapped on screen

    EXPECT_EQ(play(host, "down @Target\ndrag 0 0 0.1\nmove 1 1\nup\n"), "");
    // The count goes on from the 65 of the first run: one for the down, six for a drag of 0.1 s,
    // one for the move and one for the up.
    EXPECT_EQ(host.frames, 65 + 1 + 6 + 1 + 1);
    // The drag ends on the screen point of the world origin, then the move goes on from there.
    const engine::Camera& cam = *host.engine().scene().mainCamera();
    // World (1, 1) is compared through the camera because the input holds screen pixels. The
    // position remains readable after the finger is lifted.
    EXPECT_EQ(host.engine().input().pointerPosition(), cam.worldToScreen({1, 1}));
}

TEST(ScenarioRunTest, RecordedTouchesWaitForTheirFrameAndFramesKeepTheirLength) {
    EngineHost host;
    // Recorded touches are in screen pixels and not world units, so the button's centre is taken
    // from its rectangle on the screen.
    engine::Vec2 go =
        host.engine().scene().find("Go")->getComponent<engine::UiRect>()->screenRect().centre();
    std::string at = scenarioNumber(go.x) + " " + scenarioNumber(go.y);
    EXPECT_EQ(
        play(host, "touch down 0 " + at + "\ntouch up 0 " + at + "\nframe 0.25\nframe 0.05\n"), "");
    // Two touches and two frames make two frames: unlike a typed "down" or "up", a recorded touch
    // runs none of its own.
    EXPECT_EQ(host.frames, 2);
    // Both the down and the up arrive in the first frame, and they must still amount to one tap.
    EXPECT_EQ(host.counter->calls, 1);
    // The engine's clock advances by the lengths given, 0.25 + 0.05, whatever the usual frame
    // length is.
    EXPECT_FLOAT_EQ(host.engine().time().time, 0.3f);
    // A recorded touch leaves touch 0 down for the typed commands that follow.
    EXPECT_EQ(play(host, "touch down 0 1 1\nframe 0.02\ndrag 0 0 0\nup\n"), "");
}

TEST(ScenarioRunTest, APinchIsASecondFingerBesideTouchZeroAndTheWheelAndPanWaitForAFrame) {
    EngineHost host;
    std::vector<engine::PointerEvent> seen;
    int wheels = 0, pans = 0;
    // The observer writes into the locals above by reference, so they must live as long as the
    // host goes on playing.
    host.engine().input().setObserver(
        {.pointer = [&](const engine::PointerEvent& e) { seen.push_back(e); },
         .back = {},
         .wheel = [&](const engine::WheelEvent&) { ++wheels; },
         .pan = [&](const engine::PointerEvent&) { ++pans; }});
    EXPECT_EQ(play(host, "touch down 0 100 200\npinch 300 150 0.05\nwheel 1 2 3\npan down 1 2\n"),
              "");
    // A pinch of 0.05 s is three steps at 60 frames a second.
    EXPECT_EQ(host.frames, 1 + 3 + 1);  // down, three steps, up; the rest waits
    // Touch 0 going down, then the second finger's down, three moves and up.
    ASSERT_EQ(seen.size(), 1u + 1 + 3 + 1);
    EXPECT_EQ(seen[1].fingerId, 1);
    // The second finger lies to the right of touch 0 at the given distance: 100 + 300 = 400 at
    // first, and 100 + 150 = 250 after the last step, both at the same height.
    EXPECT_EQ(seen[1].position, (engine::Vec2{400, 200}));
    EXPECT_EQ(seen[4].position, (engine::Vec2{250, 200}));
    EXPECT_EQ(seen[5].kind, engine::PointerEvent::Kind::Up);
    // No frame follows the wheel and the pan, yet the observer has seen them: it is told when the
    // input comes in, not when a frame uses it.
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(pans, 1);
    // The run before left the finger down, but a new run keeps its own account of touch 0 and
    // starts with it up.
    EXPECT_EQ(play(host, "pinch 1 2 0\n"), "run.txt:1: touch 0 is not down");
    // The start, 99950 + 10, is within the limit; the end, 99950 + 100 = 100050, is not, so both
    // distances have to be checked.
    EXPECT_EQ(play(host, "touch down 0 99950 10\npinch 10 100 0\n"),
              "run.txt:2: the second finger lies more than 100000 pixels off the screen");
}

TEST(ScenarioRunTest, FailuresStopTheRunWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // These lines parse well and fail when run, because the answer depends on the scene or the
    // disk. "Target" exists but has no button, and 99999 is a valid world coordinate that lands
    // too many pixels away once the camera has projected it.
    const Case cases[] = {
        {"frames 1\ndown @Nobody\n", "run.txt:2: no active object named 'Nobody'"},
        {"press Target\n", "run.txt:1: no active button named 'Target'"},
        {"up\n", "run.txt:1: touch 0 is not down"},
        {"drag 1 1 1\n", "run.txt:1: touch 0 is not down"},
        {"down 0 0\ndown 0 0\n", "run.txt:2: touch 0 is already down"},
        {"down 99999 0\n", "run.txt:1: the point lies more than 100000 pixels off the screen"},
        {"screenshot shot.png\n", "run.txt:1: cannot write 'shot.png'"},
        {"dump /nonexistent/folder/state.json\n",
         "run.txt:1: cannot write '/nonexistent/folder/state.json'"},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so that a touch left down by one cannot change the error of
        // the next.
        EngineHost host;
        EXPECT_EQ(play(host, c.text), c.error) << c.text;
    }
}

// A message shows a short excerpt of the input, and what would not show as itself escaped.
TEST(ScenarioRunTest, MessagesQuoteAShortExcerptWithInvisibleBytesEscaped) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // Bytes that would not show are written as \x and two hex digits, and a backslash is doubled
    // so that it cannot be taken for the start of such an escape. The long name of 1048576 letters
    // is cut to kQuotedLength, with the dots after the closing quote to show that they are not
    // part of the input.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFseed 1\n",
         "s.txt:1: unknown command '\\xEF\\xBB\\xBFseed'"},
        {"control bytes and a backslash", "wait \x01\x7F\\\n",
         "s.txt:1: wait: SECONDS must be a number from 0 to 3600, not '\\x01\\x7F\\\\'"},
        {"a very long line", "press " + std::string(1 << 20, 'x') + "\n",
         "s.txt:1: no active button named '" + std::string(kQuotedLength, 'x') + "'..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedScenario parsed = parseScenario(c.text, "s.txt");
        // The first two texts already fail in the parser. The long name is a valid command, so its
        // message comes from running it, and both ways must quote alike.
        if (parsed.error.empty()) {
            EngineHost host;
            // The runner takes the file name itself, since a single command carries just its line
            // number.
            ScenarioRunner runner("s.txt", host);
            parsed.error = runner.execute(parsed.scenario.commands.at(0));
        }
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(ScenarioRunTest, QuitAndAClosedWindowEndTheRunQuietly) {
    EngineHost host;
    EXPECT_EQ(play(host, "frames 2\nquit\nframes 50\n"), "");
    // The 50 frames after "quit" never run, and stopping early is no error.
    EXPECT_EQ(host.frames, 2);

    EngineHost closing;
    closing.frameLimit = 3;
    // The window closes at the third of ten frames. The "down" after it would fail for want of an
    // object, so the empty result shows that it was not tried.
    EXPECT_EQ(play(closing, "frames 10\ndown @Nobody\n"), "");
    EXPECT_EQ(closing.frames, 3);
}

}  // namespace
}  // namespace app
