// Runs the built game headless, as a player's bug report or a demo would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "content/scenes/Room.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::VirtualDisplay;
using Json = nlohmann::json;

// What a run leaves behind: its exit status and the whole text of its stderr, which the failure
// tests compare word for word.
struct Outcome {
    int status = -1;
    std::string errors;
};

// Gives each test a folder of its own, which is also the game's working folder, so the relative
// names in a scenario (dumps, screenshots, settings) land there. The helpers build on one another:
// run() starts a program through the shell, game() picks the built one, playScript() adds the
// headless options, and play() also demands success and reads a dump back.
class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name and the process id go into the folder's name, so tests running side by
        // side in separate processes do not share files.
        folder =
            fs::temp_directory_path() /
            ("e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const std::string& name, const std::string& text) {
        fs::path file = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a game is started on it.
        std::ofstream(file) << text;
        return file;
    }
    std::string read(const fs::path& file) {
        // Binary, so that the bytes come back as written and two dumps can be compared exactly. A
        // file that cannot be opened reads as an empty text.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs the game from the folder with the given environment prefix and arguments.
    Outcome game(const std::string& arguments, const std::string& environment = "") {
        return run(GAME_BINARY, folder, arguments, environment);
    }
    Outcome run(const fs::path& program, const fs::path& from, const std::string& arguments,
                const std::string& environment = "") {
        fs::path errors = folder / "stderr.txt";
        // The paths are quoted, but the arguments and the environment prefix go in as they are,
        // for the shell to split into words. Changing into the folder happens in that shell alone,
        // so the test's own working folder stays put.
        std::string command = "cd '" + from.string() + "' && " + environment + " '" +
                              program.string() + "' " + arguments + " > /dev/null 2> '" +
                              errors.string() + "'";
        int raw = std::system(command.c_str());
        // The status is the shell's, which passes on the program's exit code. A program killed by
        // a signal comes back as a code above 128 or as -1, so it cannot pass for a 0.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(errors)};
    }
    // The result refers into the dump, so the dump has to be a named variable that outlives it. A
    // missing object is recorded as a failure and a static null value is returned, which stays
    // valid after the call.
    const Json& objectNamed(const Json& dump, const std::string& name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name) return o;
        static const Json none;
        ADD_FAILURE() << "no object " << name;
        return none;
    }
    // Gives the fields of the object's first component of that type. Calling it without using the
    // result still tests something, because a missing component fails the test.
    const Json& component(const Json& object, const std::string& type) {
        for (const Json& c : object["components"])
            if (c["type"] == type) return c["fields"];
        static const Json none;
        ADD_FAILURE() << "no component " << type;
        return none;
    }

    // The first object of the dump with the name, or null.
    const Json* find(const Json& dump, const std::string& name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    // Matches the parent's id as well as the name, since several figures can have parts of the
    // same name, such as a glava each.
    const Json& childNamed(const Json& dump, const Json& parent, const std::string& name) {
        for (const Json& o : dump["objects"])
            if (o["name"] == name && o["parent"] == parent["id"]) return o;
        static const Json none;
        ADD_FAILURE() << "no child " << name;
        return none;
    }
    // The display component on the camera holds the state that many tests look at: the inventory
    // page, the rope mode, the held object and the slots of items that have a button.
    const Json& hub(const Json& dump) {
        return component(objectNamed(dump, "Main Camera"), "display");
    }
    Json dumped(const std::string& dumpFile) { return Json::parse(read(folder / dumpFile)); }
    // Plays the scenario headless with the given options and a settings folder of its own.
    Outcome playScript(const std::string& script, const std::string& options = "--seed 7") {
        write("play.txt", script);
        // The settings folder lies in the test's folder and is not cleared between runs, so a
        // second run in the same test starts with the choices of the first. Options given by the
        // caller replace the default seed: "--platform android" alone runs without --seed.
        return game("--headless " + options + " --settings-dir settings --script play.txt");
    }
    Json play(const std::string& script, const std::string& dumpFile,
              const std::string& seed = "7") {
        Outcome run = playScript(script, "--seed " + seed);
        // A failed run is recorded with its stderr, but the dump is read regardless; if it was not
        // written, the parser throws on the empty text and ends the test.
        EXPECT_EQ(run.status, 0) << run.errors;
        return dumped(dumpFile);
    }
    // Plays the scenario, which ends with "dump played.json", in the display's real window with
    // --record, then the recording headless into replayed.json. The recording, as written.
    std::string recordInWindowAndReplay(const VirtualDisplay& display, const std::string& script) {
        write("play.txt", script);
        Outcome played = game(
            "--script play.txt --record recorded.txt --seed 9 --settings-dir s1",
            // SDL's X11 and D-Bus back ends leave allocations at exit that the
            // leak checker cannot trace; the headless replay checks for leaks.
            "env DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(played.status, 0) << played.errors;
        // Read before the extra dump line is appended, so the caller gets what the game itself
        // wrote.
        std::string recording = read(folder / "recorded.txt");
        std::ofstream(folder / "recorded.txt", std::ios::app) << "dump replayed.json\n";
        // No seed is passed, because the recording carries it. The settings folder is another one
        // than the window's run had, so choices saved there cannot leak into the replay.
        Outcome replayed = game("--headless --script recorded.txt --settings-dir s2");
        EXPECT_EQ(replayed.status, 0) << replayed.errors;
        return recording;
    }

    fs::path folder;
};

TEST_F(EndToEndTest, PlayFromTheMenuOpensTheRoomWithItsStandingFigure) {
    Json room = play(
        "wait 0.5\n"
        "screenshot menu.png\n"
        "press PlayButton\n"
        "wait 3\n"
        "screenshot room.png\n"
        "dump room.json\n",
        "room.json");
    EXPECT_EQ(room["scene"], 1);
    // A figure that stays, with health 10, is the untouched one; later tests recognise a fall by
    // stay turning false.
    const Json& figure = component(objectNamed(room, "Stick(Clone)"), "stick");
    EXPECT_EQ(figure["stay"], true);
    EXPECT_EQ(figure["health"], 10);
    EXPECT_EQ(hub(room)["invPage"], 1);
    EXPECT_EQ(hub(room)["bannerHiden"], false);
    // The size tells that a picture of some substance was written; what it shows is not compared.
    EXPECT_GT(fs::file_size(folder / "menu.png"), 1000u);
    EXPECT_GT(fs::file_size(folder / "room.png"), 1000u);
}

TEST_F(EndToEndTest, TheFigureDraggedByItsHeadIntoTheBinIsGone) {
    // The finger rests over the bin for 0.3 s before it lifts, and another 0.3 s pass before the
    // dump, so the removal has frames to happen in.
    Json gone = play(
        "press PlayButton\n"
        "wait 1\n"
        "down @glava   # the head of the standing figure\n"
        "drag @bin 1\n"
        "wait 0.3\n"
        "up\n"
        "wait 0.3\n"
        "dump gone.json\n",
        "gone.json");
    EXPECT_EQ(find(gone, "Stick(Clone)"), nullptr);
    for (const Json& o : gone["objects"]) {  // only the zombie models' parts, out of play
        if (o["tag"] == "glava") {
            EXPECT_EQ(o["activeInHierarchy"], false);
        }
    }
    // The hub must let go of the figure too, or it would still name an object that is gone.
    EXPECT_TRUE(hub(gone)["pressedInst"].is_null());
}

TEST_F(EndToEndTest, ACardMakesAGiftBagThatTheRopeTiesToTheFigure) {
    // In join mode the first tap picks the bag and the second the torso. The dump shows them
    // apart: the bag's id in ropeList, the torso's in ropeList2.
    Json tied = play(
        "press PlayButton\n"
        "wait 0.5\n"
        "press card:kesa   # the gift bag\n"
        "wait 3\n"
        "press ropeButton   # join mode\n"
        "down @kesa(Clone)\n"
        "up\n"
        "down @telo\n"
        "up\n"
        "wait 0.5\n"
        "dump tied.json\n",
        "tied.json");
    const Json& bag = objectNamed(tied, "kesa(Clone)");
    const Json& torso = childNamed(tied, objectNamed(tied, "Stick(Clone)"), "telo");
    EXPECT_EQ(hub(tied)["ropeMode"], 1);
    EXPECT_EQ(hub(tied)["globalList"], Json::array({bag["id"]}));
    EXPECT_EQ(hub(tied)["ropeList"], Json::array({bag["id"]}));
    EXPECT_EQ(hub(tied)["ropeList2"], Json::array({torso["id"]}));
    EXPECT_EQ(component(bag, "LineStrip")["sortingLayer"], "ui");
    // The joint's fields do not matter here; the call fails the test if the bag has no such
    // component.
    component(bag, "DistanceJoint");
}

TEST_F(EndToEndTest, TheChosenBackgroundIsKeptAcrossARestart) {
    Json first =
        play("press PlayButton\nwait 0.2\npress bgButton\ndump first.json\n", "first.json");
    EXPECT_EQ(objectNamed(first, "bg2")["active"], true);
    // The second run does not touch the background button, so bg2 can be active only because the
    // settings folder of the first run was read again.
    Json again = play("press PlayButton\nwait 0.2\ndump again.json\n", "again.json");
    EXPECT_EQ(objectNamed(again, "bg1")["active"], false);
    EXPECT_EQ(objectNamed(again, "bg2")["active"], true);
    EXPECT_NE(read(folder / "settings" / "settings.txt").find("bg=2"), std::string::npos);
}

// A settings folder that cannot be made (a file stands in its way, which stops root too) fails
// every write; the menu and the room still share what the player chose.
TEST_F(EndToEndTest, ChoicesHoldForTheRunWhenSettingsCannotBeWritten) {
    write("settings", "not a folder");
    // One press turns the menu's mode to the b picture. In the room two presses go from bg1 over
    // bg2 to bg3, which shows that the second press starts from the first one's choice although
    // nothing could be saved.
    Outcome run = playScript(
        "press ModeButton\n"
        "dump menu.json\n"
        "press PlayButton\n"
        "wait 0.2\n"
        "press bgButton\n"
        "press bgButton\n"
        "dump room.json\n",
        "");
    ASSERT_EQ(run.status, 0) << run.errors;
    Json menu = dumped("menu.json");
    EXPECT_EQ(objectNamed(menu, "ModeButton")["sprite"], "ui/mode_b");
    Json room = dumped("room.json");
    EXPECT_EQ(objectNamed(room, "bg2")["active"], false);
    EXPECT_EQ(objectNamed(room, "bg3")["active"], true);
    EXPECT_EQ(read(folder / "settings"), "not a folder");
}

TEST_F(EndToEndTest, PosingAsAPhoneTheInterstitialComesAfter50SecondsOfPlay) {
    // The first press comes after 30 s of play and the second after 30 + 21 = 51 s, one on each
    // side of the 50 s mark. The same button is used for both, so the time makes the difference.
    Outcome run = playScript(
        "press PlayButton\n"
        "wait 30\n"
        "press deleteAllButton   # too early: nothing shows\n"
        "dump early.json\n"
        "wait 21\n"
        "press deleteAllButton\n"
        "dump shown.json\n"
        "press AdInterstitialClose\n"
        "dump closed.json\n",
        "--platform android");
    ASSERT_EQ(run.status, 0) << run.errors;
    Json early = dumped("early.json");
    EXPECT_EQ(find(early, "AdInterstitial"), nullptr);
    EXPECT_NE(find(early, "AdBanner"), nullptr);
    Json shown = dumped("shown.json");
    ASSERT_NE(find(shown, "AdInterstitial"), nullptr);
    EXPECT_EQ(hub(shown)["adReady"], false);
    Json closed = dumped("closed.json");
    const Json* gone = find(closed, "AdInterstitial");
    // Closing may remove the object or merely hide it; both count as closed.
    EXPECT_TRUE(gone == nullptr || (*gone)["activeInHierarchy"] == false);
}

// Shared by two tests. The pistol is held beside the figure for 6 s, in which its shots have to
// bring the health from 10 down to 0 or less.
const char* kShootout =
    "press PlayButton\n"
    "wait 0.5\n"
    "press page2Button\n"
    "press card:puska1\n"
    "wait 2\n"
    "down @puska1(Clone)\n"
    "drag 0.5 -3.7 0.5   # beside the figure, at head height\n"
    "wait 6\n"
    "up\n"
    "wait 1\n"
    "dump shot.json\n";

TEST_F(EndToEndTest, AHeldGunShootsTheFigureDown) {
    Json shot = play(kShootout, "shot.json");
    const Json& figure = component(objectNamed(shot, "Stick(Clone)"), "stick");
    EXPECT_EQ(figure["stay"], false);
    // At most 0 rather than exactly 0, as the last hit may take more than was left.
    EXPECT_LE(figure["health"], 0);
    EXPECT_NE(find(shot, "puska1(Clone)"), nullptr);
}

TEST_F(EndToEndTest, TheSameSeedAndScenarioDumpTheSameBytes) {
    std::string dumps[3];
    const char* seeds[] = {"7", "7", "8"};
    for (int i = 0; i < 3; ++i) {
        // Saved settings are an input as well. Without this the first run would start from none
        // and the later ones from whatever it had left behind.
        fs::remove_all(folder / "settings");
        play(kShootout, "shot.json", seeds[i]);
        dumps[i] = read(folder / "shot.json");
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    // A different seed has to give a different dump; otherwise the equality above could hold
    // merely because the seed has no effect.
    EXPECT_NE(dumps[0], dumps[2]) << "the seed scatters the blood";
}

// At each screen shape the open item overlay takes every tap meant for the controls behind it.
TEST_F(EndToEndTest, AtEveryScreenShapeTheOverlayCoversTheControls) {
    std::string script = "press PlayButton\nwait 0.5\npress thingsButton\nwait 0.2\n";
    const char* behind[] = {
        "inventoryButton", "page2Button", "page3Button", "thingsButton", "bgButton",
        "deleteAllButton", "ropeButton",  "moveButton",  "zoomOut",      "bin"};
    // Touches the place where each control lies instead of pressing the button by name, so that
    // the overlay in front gets the chance to take the tap.
    for (const char* control : behind) script += "down @" + std::string(control) + "\nup\n";
    script += "wait 0.5\nscreenshot overlay.png\ndump overlay.json\n";
    write("overlay.txt", script);
    // The shapes run from wide to narrow, with width to height of about 1.78, 2.17 and 1.33. The
    // layout follows the shape, so a gap at an edge could show at one and not at the others.
    for (const char* shape : {"1920x1080", "2340x1080", "2048x1536"}) {
        SCOPED_TRACE(shape);
        Outcome run = game("--headless --seed 3 --settings-dir settings --screen " +
                           std::string(shape) + " --script overlay.txt");
        ASSERT_EQ(run.status, 0) << run.errors;
        Json dump = dumped("overlay.json");
        const Json& state = hub(dump);
        // Each value belongs to a control that was tapped: a page button would change invPage,
        // inventoryButton would close the inventory, ropeButton and moveButton would switch their
        // modes, zoomOut would change the 5, and bgButton would replace bg1.
        EXPECT_EQ(state["invPage"], 1);
        EXPECT_EQ(state["inventoryIsEnabled"], true);
        EXPECT_EQ(state["ropeMode"], 0);
        EXPECT_EQ(state["move"], false);
        EXPECT_EQ(dump["camera"]["orthographicSize"], 5);
        EXPECT_EQ(objectNamed(dump, "bg1")["active"], true);
        EXPECT_EQ(objectNamed(dump, "invBG")["active"], true);
        EXPECT_GT(fs::file_size(folder / "overlay.png"), 1000u);
    }
}

TEST_F(EndToEndTest, AChargeSetOffBesideTheFigureKnocksItDownInSlowMotionAndIsGone) {
    Outcome run = playScript(
        "press PlayButton\n"
        "wait 0.5\n"
        "press card:box\n"
        "wait 2\n"
        "down @box(Clone)\n"
        "drag -2.3 -5.5 0.5   # beside the figure's feet\n"
        "wait 0.3\n"
        "up\n"
        "wait 0.5\n"
        "dump before.json\n"
        "press detonateButton\n"
        "dump blast.json\n"
        "wait 1\n"
        "dump after.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    Json before = dumped("before.json");
    Json blast = dumped("blast.json");
    Json after = dumped("after.json");
    const Json& charge = objectNamed(before, "box(Clone)");
    // Taking hold of the charge with the finger puts its id into the hub's slot, and the filled
    // slot goes with a visible detonate button. After the blast both have to be cleared.
    EXPECT_EQ(hub(before)["globalDetonate"], charge["id"]);
    EXPECT_EQ(objectNamed(before, "detonateButton")["active"], true);
    EXPECT_EQ(find(blast, "box(Clone)"), nullptr);
    EXPECT_TRUE(hub(blast)["globalDetonate"].is_null());
    EXPECT_EQ(objectNamed(blast, "detonateButton")["active"], false);
    EXPECT_EQ(blast["timeScale"], 0.25);
    // The physics step shrinks with the time scale: 0.02 at full speed times 0.25 is 0.005.
    // Physics thus takes as many steps in a real second as it does at full speed.
    EXPECT_EQ(blast["physicsStep"], 0.005);
    EXPECT_EQ(hub(blast)["slowMotionGo"], true);
    EXPECT_NE(find(blast, "explosionBig(Clone)"), nullptr);
    const Json& figure = objectNamed(after, "Stick(Clone)");
    EXPECT_EQ(component(figure, "stick")["stay"], false);
    // Taken from the dump before the blast, since the charge is missing from the later ones.
    double centre = charge["position"][0];
    for (const Json& o : after["objects"]) {
        // Looks at the direct children of the figure that carry one of these three tags; its other
        // children may be anywhere.
        bool part = o["tag"] == "telo1" || o["tag"] == "glava" || o["tag"] == "stick";
        if (o["parent"] != figure["id"] || !part) continue;
        SCOPED_TRACE(o["name"].get<std::string>());
        EXPECT_LT(o["position"][0].get<double>(), centre - 1) << "thrown away from the charge";
        EXPECT_GT(o["position"][1].get<double>(), -5.9) << "still above the floor";
        EXPECT_GT(o["position"][0].get<double>(), -30) << "still inside the walls";
    }
}

TEST_F(EndToEndTest, AChargeSetsOffARowOfBarrelsOneAfterAnother) {
    // Each item is lifted over the ones already placed, so that none is knocked away.
    auto place = [](const std::string& card, const std::string& x, const std::string& y) {
        // For "-12" and "-5.4" the finger goes down at 0 -5.4, lifts the item to 0 -3, carries it
        // to -12 -3 and lowers it to -12 -5.4. It starts at x 0 because that is where the new item
        // lies.
        return "press card:" + card + "\nwait 1.5\ndown 0 " + y + "\ndrag 0 -3 0.3\ndrag " + x +
               " -3 0.5\ndrag " + x + " " + y + " 0.3\nwait 0.3\nup\n";
    };
    std::string script =
        "press PlayButton\n"
        "wait 0.5\n"
        "down @glava   # the figure goes into the bin, out of the way\n"
        "drag @bin 1\n"
        "wait 0.3\n"
        "up\n";
    // At the height of each item's middle as it lies on the floor.
    for (const char* x : {"-12", "-7", "-2", "3", "8"}) script += place("bure2", x, "-5.4");
    // The charge stands 2.5 units left of the first barrel, and the barrels stand 5 apart, so the
    // blast has to travel along the row from the left.
    script += place("box", "-14.5", "-5.5");
    script +=
        "wait 0.5\n"
        "dump placed.json\n"
        "press detonateButton\n"
        "wait 1\n"
        "dump first.json\n"
        "wait 9\n"
        "dump last.json\n";
    Outcome run = playScript(script);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Gives the exp value of each barrel still in the dump, in the dump's order, which the checks
    // below take as the order of placing. A barrel reads 0 both while it waits and when it is
    // spent, and 1 while its fuse burns.
    auto barrels = [&](const std::string& file) {
        std::vector<int> states;
        Json dump = dumped(file);
        for (const Json& o : dump["objects"])
            if (o["name"] == "bure2(Clone)") states.push_back(component(o, "bureExplode")["exp"]);
        return states;
    };
    EXPECT_EQ(barrels("placed.json"), (std::vector<int>{0, 0, 0, 0, 0}));
    std::vector<int> first = barrels("first.json");
    // Stops the test if a barrel is missing, as the lines below index the list.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], 0) << "the first is spent";
    EXPECT_EQ(first[1], 1) << "its fuse burns";
    EXPECT_EQ(first[4], 0) << "the last waits";
    EXPECT_TRUE(barrels("last.json").empty()) << "every barrel has gone off";
}

TEST_F(EndToEndTest, TheLaunchersVolleyBlowsUpBesideTheFigureAndKnocksItDown) {
    // The launcher is carried round by way of y -1.2, then lowered beside the figure until its
    // first missile is level with the head. The figure must still stand in the first dump, so that
    // its fall can be put down to the volley.
    Outcome run = playScript(
        "press PlayButton\n"
        "wait 0.5\n"
        "press card:raketniSistem1\n"
        "press inventoryButton\n"
        "wait 2\n"
        "down @raketniSistem1(Clone)\n"
        "drag 0 -1.2 0.5\n"
        "drag -1.45 -1.2 0.5   # its first missile starts at the figure's head\n"
        "drag -1.45 -4.7 0.5\n"
        "wait 0.5\n"
        "up\n"
        "wait 1\n"
        "dump placed.json\n"
        "press raketniSistemButton\n"
        "wait 2\n"
        "dump after.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    Json placed = dumped("placed.json");
    Json after = dumped("after.json");
    EXPECT_EQ(component(objectNamed(placed, "Stick(Clone)"), "stick")["stay"], true);
    EXPECT_EQ(hub(placed)["globalRaketniSistem"],
              objectNamed(placed, "raketniSistem1(Clone)")["id"]);
    EXPECT_EQ(component(objectNamed(after, "Stick(Clone)"), "stick")["stay"], false);
    int missiles = 0, spent = 0;
    for (const Json& o : after["objects"]) {
        if (o["name"] != "raketa(Clone)") continue;
        ++missiles;
        // A missile that has gone off hides and stops colliding until it is removed.
        for (const Json& c : o["components"])
            spent += c["type"] == "BoxCollider" && c["enabled"] == false;
    }
    // Five missiles at 0.4 s have four gaps between them, so the last one leaves 1.6 s after the
    // first, inside the 2 s that the scenario waits.
    EXPECT_EQ(missiles, 5) << "the whole volley, 0.4 s apart";
    EXPECT_GE(spent, 1) << "blown up at the figure";
    EXPECT_EQ(objectNamed(after, "raketniSistemButton")["active"], true) << "the volley keeps it";
}

TEST_F(EndToEndTest, TheBusDrivesTowardsPlusXOnItsButton) {
    // The figure is carried to x -10 first, away from where the bus appears and from the way it
    // drives. The inventory is closed so that the finger reaches the bus and not a card.
    Outcome run = playScript(
        "press PlayButton\n"
        "wait 0.5\n"
        "down 0 -4.55   # the figure steps aside\n"
        "drag -10 -4.55 1.5\n"
        "wait 0.5\n"
        "up\n"
        "wait 1.5\n"
        "press card:bus1\n"
        "press inventoryButton\n"
        "wait 2\n"
        "down @bus1(Clone)\n"
        "up\n"
        "wait 0.5\n"
        "dump parked.json\n"
        "press busButton\n"
        "dump pressed.json\n"
        "wait 6\n"
        "dump driven.json\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    Json parked = dumped("parked.json");
    Json pressed = dumped("pressed.json");
    Json driven = dumped("driven.json");
    EXPECT_EQ(objectNamed(parked, "busButton")["active"], true);
    // The press uses the slot up at once: the button is hidden and the hub's reference is null in
    // the very next dump, long before the drive is over.
    EXPECT_EQ(objectNamed(pressed, "busButton")["active"], false);
    EXPECT_TRUE(hub(pressed)["globalbusGo"].is_null());
    const Json& start = objectNamed(parked, "bus1(Clone)");
    const Json& end = objectNamed(driven, "bus1(Clone)");
    // More than 4 units to the right is clearly a drive, not the bus settling on its wheels; the
    // angle below makes sure that it did not tip over on the way.
    EXPECT_GT(end["position"][0].get<double>(), start["position"][0].get<double>() + 4);
    EXPECT_NEAR(end["rotation"].get<double>(), 0, 5) << "on its wheels";
    EXPECT_EQ(component(end, "Auto")["go"], false) << "the push is over";
}

// Played in a real window with --record, the game's recording replays headless to the same
// state: a player's bug becomes a file that reproduces it.
TEST_F(EndToEndTest, APlayRecordedInTheWindowReplaysHeadlessToTheSameState) {
    VirtualDisplay display(folder);
    if (display.name().empty())
        GTEST_SKIP()
            << "Xvfb is missing (scripts/install-deps.sh installs it): no window to record";
    // Touches only: they go through the window's input the way a player's do.
    const char* script =
        "down @PlayButton\n"
        "up\n"
        "wait 0.5\n"
        "down @card:box\n"
        "up\n"
        "wait 1\n"
        "down @box(Clone)\n"
        "drag 2 -3 0.5\n"
        "drag @bin 0.5\n"
        "up\n"
        "down 0 -4.55   # the figure's head\n"
        "drag -3 -1 0.4\n"
        "up\n"
        "wait 1.5\n"
        "dump played.json\n";
    std::string recording = recordInWindowAndReplay(display, script);
    // The recording opens with the seed, the scene and the state of the downloads, which is why
    // the replay can be started without those options.
    EXPECT_NE(recording.find("seed 9\nscene 0\ndownloads listed\n"), std::string::npos);
    EXPECT_NE(recording.find("touch down 0 "), std::string::npos);
    Json play = dumped("played.json");
    Json replay = dumped("replayed.json");
    // The frame, the number of objects and then each object are compared before the whole, so that
    // a difference is reported by the first object that has it and not as two complete dumps.
    EXPECT_EQ(replay["frame"], play["frame"]);
    ASSERT_EQ(replay["objects"].size(), play["objects"].size());
    for (size_t i = 0; i < play["objects"].size(); ++i)
        ASSERT_EQ(replay["objects"][i], play["objects"][i]) << "object " << i;
    EXPECT_EQ(replay, play);
}

// A replay watched and scrubbed in the middle of a blast changes nothing of what follows: the
// same live frames after it end in the same world as without it.
TEST_F(EndToEndTest, AfterAReplayTheGameGoesOnAsIfItHadNotBeenWatched) {
    const std::string before =
        "press PlayButton\n"
        "wait 0.5\n"
        "press card:box2\n"
        "press card:sef1\n"
        "wait 1.5\n"
        "down @box2(Clone)\n"
        "up\n"
        "press detonate2Button\n"
        "wait 0.5\n";
    const std::string after = "wait 2\ndump end.json\n";
    // The frame of the press that leaves the replay runs live.
    Json plain = play(before + "frames 1\n" + after, "end.json");
    // The same frames as the plain run with a replay in between. The press of liveButton takes the
    // place of the plain run's "frames 1", so both worlds have lived equally long when the last
    // dump is made.
    Json watched = play(before +
                            "press replayButton\n"
                            "wait 2\n"
                            "down @replayTrack\n"
                            "drag @liveButton 0.5   # scrubbed back to the start\n"
                            "up\n"
                            "dump replaying.json\n"
                            "press liveButton\n" +
                            after,
                        "end.json");
    Json replaying = dumped("replaying.json");
    EXPECT_EQ(replaying["replaying"], true);
    double position = component(objectNamed(replaying, "Main Camera"), "InstantReplay")["position"];
    EXPECT_LT(position, 0.05);  // where the finger let go, near the start
    EXPECT_EQ(watched["replaying"], false);
    // Time and scale come first: had the replay moved the game's clock, the worlds below would
    // differ too, and these lines say why.
    EXPECT_EQ(watched["time"], plain["time"]);
    EXPECT_EQ(watched["timeScale"], plain["timeScale"]);
    EXPECT_EQ(watched["camera"], plain["camera"]);
    EXPECT_EQ(hub(watched), hub(plain));
    // The world: everything but the interface, whose replay bar and pulse went on meanwhile.
    auto world = [](const Json& dump) {
        std::map<Json, Json> ids;  // an object's id to its root's name
        Json kept = Json::array();
        for (const Json& o : dump["objects"]) {
            // A child takes over its parent's root name, so a label deep inside a canvas is still
            // filed under the canvas. This needs parents to stand before their children in the
            // dump.
            ids[o["id"]] = o["parent"].is_null() ? o["name"] : ids[o["parent"]];
            std::string root = ids[o["id"]];
            if (root.find("Canvas") != std::string::npos) continue;
            // Ids are left out, so a mismatch means that something looks or lies differently. An
            // object without a sprite or colour gets null in that place.
            kept.push_back({o["name"], o["position"], o["rotation"], o["scale"], o["active"],
                            o.value("sprite", Json()), o.value("color", Json())});
        }
        return kept;
    };
    Json plainWorld = world(plain), watchedWorld = world(watched);
    // The loop walks both lists by one index, so their lengths must agree before it starts.
    ASSERT_EQ(watchedWorld.size(), plainWorld.size());
    for (size_t i = 0; i < plainWorld.size(); ++i) EXPECT_EQ(watchedWorld[i], plainWorld[i]) << i;
}

// Pause, replay, undo, two fingers, the wheel and the pan button, played in a real window with
// --record, replay headless to the same state.
TEST_F(EndToEndTest, TheNewControlsAndGesturesRecordedInTheWindowReplayHeadless) {
    VirtualDisplay display(folder);
    if (display.name().empty())
        GTEST_SKIP()
            << "Xvfb is missing (scripts/install-deps.sh installs it): no window to record";
    const char* script =
        "down @PlayButton\n"
        "up\n"
        "wait 0.5\n"
        "down @card:box\n"
        "up\n"
        "down @card:box2\n"
        "up\n"
        "wait 1\n"
        "down @undoButton   # the second charge goes\n"
        "up\n"
        "down @box(Clone)\n"
        "pinch 300 150 0.3\n"
        "up\n"
        "wheel 900 300 2\n"
        "frames 1\n"
        "pan down 600 400\n"
        "pan move 500 350\n"
        "frames 1\n"
        "pan up 500 350\n"
        "frames 1\n"
        "down @pauseButton\n"
        "up\n"
        "wait 0.5\n"
        "down @pauseButton\n"
        "up\n"
        "down @replayButton\n"
        "up\n"
        "wait 0.5\n"
        "down @replayTrack\n"
        "drag @liveButton 0.3\n"
        "up\n"
        "down @liveButton\n"
        "up\n"
        "wait 0.5\n"
        "dump played.json\n";
    std::string recording = recordInWindowAndReplay(display, script);
    // The second finger of the pinch, the wheel and the pan button must each have a line in the
    // recording; otherwise the replay could agree with the play simply because a gesture did
    // nothing in either.
    for (const char* line : {"touch down 1 ", "wheel 900 300 2\n", "pan down 600 400\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;
    Json play = dumped("played.json");
    // The box2 was placed last, so undo takes that one and leaves the box, which the pinch then
    // starts on.
    EXPECT_EQ(find(play, "box2(Clone)"), nullptr);
    // The view's size is 5 when a room opens, so a larger value shows that the gestures did change
    // the zoom.
    EXPECT_GT(play["camera"]["orthographicSize"].get<double>(), 5);
    EXPECT_EQ(dumped("replayed.json"), play);
}

// Found by the soak (seed 308): Back to the menu while a charge's slow motion ran kept every
// later room at a quarter of its speed.
TEST_F(EndToEndTest, BackToTheMenuInSlowMotionLeavesTheNextRoomAtFullSpeed) {
    Json after = play(
        "press PlayButton\n"
        "wait 0.5\n"
        "press card:box2\n"
        "wait 1.5\n"
        "down @box2(Clone)   # grabbed, the charge takes its slot\n"
        "up\n"
        "press detonate2Button\n"
        "frames 2\n"
        "dump blast.json\n"
        "back\n"
        "wait 0.2\n"
        "press PlayButton\n"
        "wait 3\n"
        "dump after.json\n",
        "after.json");
    Json blast = dumped("blast.json");
    // Makes sure that slow motion was running when Back was pressed; without this the checks on
    // the next room would hold even if nothing had needed resetting.
    EXPECT_EQ(blast["timeScale"], 0.25);
    EXPECT_EQ(after["scene"], 1);
    EXPECT_EQ(after["timeScale"], 1);
    EXPECT_EQ(after["physicsStep"], 0.02);
}

// One byte over 1 MiB, 1048577 in all, so it is the smallest file that the limit has to turn away.
constexpr size_t kHugeScenarioBytes = 1024 * 1024 + 1;

TEST_F(EndToEndTest, FailuresEndWithAReasonAndAnErrorStatus) {
    // An empty error text marks the runs without a display, where the wording is checked in parts;
    // the others must match the whole of stderr, including the line end.
    struct Case {
        std::string arguments;
        std::string environment;
        std::string error;
    };
    // The unknown command stands on the second line, so the message has to count lines from 1 and
    // say bad.txt:2.
    write("bad.txt", "wait 1\njump\n");
    write("lost.txt", "press Nobody\n");
    // A full disk takes the first bytes and fails later: nothing may pass for a whole picture.
    write("full.txt", "wait 0.1\nscreenshot /dev/full\n");
    write("fulldump.txt", "dump /dev/full\n");
    write("huge.txt", std::string(kHugeScenarioBytes, '#'));
    // The three bytes stick to the first word, so the command read is not "seed". The message
    // prints them as escapes, which is why the expected text has doubled backslashes.
    write("bom.txt", "\xEF\xBB\xBFseed 1\nwait 1\n");  // as some editors save it
    fs::create_directories(folder / "scripts");
    // The cases with a folder and with /dev/zero need a check of the kind of file before any
    // reading: /dev/zero has no end, so a plain read of it would not finish.
    const Case cases[] = {
        {"--headless --script bad.txt", "", "bad.txt:2: unknown command 'jump'\n"},
        {"--headless --script bom.txt", "", "bom.txt:1: unknown command '\\xEF\\xBB\\xBFseed'\n"},
        {"--headless --script lost.txt", "", "lost.txt:1: no active button named 'Nobody'\n"},
        {"--headless --script full.txt", "", "full.txt:2: cannot write '/dev/full'\n"},
        {"--headless --script fulldump.txt", "", "fulldump.txt:1: cannot write '/dev/full'\n"},
        {"--headless --script scripts", "", "scripts: is a folder, not a scenario file\n"},
        {"--headless --script /dev/zero", "", "/dev/zero: is not a regular file\n"},
        {"--headless --script huge.txt", "",
         "huge.txt: is larger than 1 MiB, too big for a scenario file\n"},
        {"--headless --scene 99", "", "winter-sandbox: there is no scene 99\n"},
        {"--seed lots", "",
         "winter-sandbox: --seed takes a whole number from 0 to 4294967295 (try --help)\n"},
        {"--headless --screen 640", "",
         "winter-sandbox: --screen takes WIDTHxHEIGHT in pixels, up to 8192x8192 (try --help)\n"},
        // No display: one line that names the way out, never a crash. A machine without one
        // leaves SDL its off-screen driver, or an X11 that cannot connect.
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", ""},
        {"", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome run = game(c.arguments, c.environment);
        // Above 0 also rules out the -1 that stands for a run without a normal exit.
        EXPECT_GT(run.status, 0);
        if (!c.error.empty()) {
            EXPECT_EQ(run.errors, c.error);
        } else {
            EXPECT_NE(run.errors.find("there is no display"), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
            // The first line end is the last character, so there is exactly one line.
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line";
        }
    }
}

// A recording that cannot be kept is said at once, before any play is lost.
TEST_F(EndToEndTest, RecordingToAPlaceThatTakesNothingFailsAtTheStart) {
    write("short.txt", "wait 0.1\n");
    const char* const commandLines[] = {
        "--headless --soak --minutes 0.1 --record /dev/full",
        "--headless --script short.txt --record /dev/full",
    };
    // The soak and the scenario are two ways of playing that can both record, and each must refuse
    // with the same single line. The soak would otherwise play for 0.1 minutes, 6 s.
    for (const char* arguments : commandLines) {
        SCOPED_TRACE(arguments);
        Outcome run = game(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "winter-sandbox: cannot write '/dev/full'\n");
    }
}

// A world point of a scenario: x, and a height above the room's floor.
std::string aboveFloor(float x, float height) {
    // Heights count from the floor's top, so the scenarios stay right if the floor is moved: a
    // height of 1.9 becomes kFloorTop + 1.9.
    return std::to_string(x) + " " + std::to_string(game::kFloorTop + height);
}

// Takes an item from the open inventory page with the inventory closed, so that nothing covers
// it, presses it onto the point and lets go.
std::string pressOnto(const std::string& item, const std::string& target, int page) {
    // Expects the inventory to be open and leaves it open again, so calls can be strung together.
    // The button toggles: started with a closed inventory, the first press would open it over the
    // item and the last would close it.
    return "press page" + std::to_string(page) + "Button\n" + "press card:" + item +
           "\nwait 1.5\npress inventoryButton\nwait 0.2\ndown @" + item + "(Clone)\ndrag " +
           target + " 0.4\nwait 0.1\nup\nwait 0.3\npress inventoryButton\nwait 0.2\n";
}

TEST_F(EndToEndTest, TheFigureWearsEveryWearableAndTheHatAndTheMaskGoesOnASecondFigure) {
    // The inventory is shut while the figure is carried to x -4 and opened again afterwards, as
    // pressOnto() needs it open.
    std::string script =
        "press PlayButton\nwait 0.5\npress inventoryButton\nwait 0.2\n"
        "down @telo\ndrag " +
        aboveFloor(-4, 1.9f) + " 1\nwait 0.3\nup\nwait 2\npress inventoryButton\nwait 0.2\n";
    for (const char* item : {"naocare1", "kapa", "beard", "sesir"})
        script += pressOnto(item, "@glava", 3);
    script += pressOnto("kravata", "@telo", 3);
    // The beard took the face, so the mask stays in the hand; it is put down aside.
    script += pressOnto("maska", "@glava", 3);
    script += "press inventoryButton\nwait 0.2\ndown @maska(Clone)\ndrag " + aboveFloor(5, 0.4f) +
              " 0.5\nwait 0.2\nup\n"
              "press inventoryButton\nwait 0.2\npress page1Button\npress card:Stick2\nwait 3\n"
              "press inventoryButton\nwait 0.2\ndown @maska(Clone)\ndrag " +
              aboveFloor(0, 2.05f) +  // the second figure's head
              " 0.6\nwait 0.2\nup\nwait 1\nscreenshot dressed.png\ndump dressed.json\n";
    Json dressed = play(script, "dressed.json");
    const Json& first = objectNamed(dressed, "Stick(Clone)");
    const Json& head = childNamed(dressed, first, "glava");
    // These are the names of the parts on the head, which differ from those of the items: naocare1
    // shows naocare, and beard shows brada.
    for (const char* look : {"naocare", "kapa", "brada", "sesir"}) {
        SCOPED_TRACE(look);
        EXPECT_EQ(childNamed(dressed, head, look)["activeInHierarchy"], true);
    }
    EXPECT_EQ(
        childNamed(dressed, childNamed(dressed, first, "telo"), "kravata")["activeInHierarchy"],
        true);
    // The mask was offered to this head as well but must not show on it, because the beard was
    // there first.
    EXPECT_EQ(childNamed(dressed, head, "maska")["activeInHierarchy"], false);
    const Json& worn = component(first, "stick");
    // The mask flag is true here although the maska part is hidden, so the flag alone does not
    // tell that a mask is worn.
    for (const char* flag : {"naocare", "mask", "beard", "kravata"}) EXPECT_EQ(worn[flag], true);
    const Json& second = objectNamed(dressed, "Stick2(Clone)");
    EXPECT_EQ(
        childNamed(dressed, childNamed(dressed, second, "glava"), "maska")["activeInHierarchy"],
        true);
    for (const char* item : {"naocare1(Clone)", "kapa(Clone)", "beard(Clone)", "sesir(Clone)",
                             "kravata(Clone)", "maska(Clone)"})
        EXPECT_EQ(find(dressed, item), nullptr) << item << " is used up";
}

TEST_F(EndToEndTest, TheMagnetPullsAPistolUpOffTheFloorAndLetsItFallWhenSwitchedOff) {
    auto positionOf = [&](const Json& dump, const std::string& name) {
        const Json& p = objectNamed(dump, name)["position"];
        return std::pair<float, float>{p[0].get<float>(), p[1].get<float>()};
    };
    // The figure is taken to x -20, out of the magnet's way. The first dump is made with the
    // magnet in place but still off, so the pistol's resting place is known before the pull.
    std::string start =
        "press PlayButton\nwait 0.5\npress inventoryButton\nwait 0.2\n"
        "down @telo\ndrag " +
        aboveFloor(-20, 1.9f) +
        " 1.5\nwait 0.3\nup\nwait 1\npress inventoryButton\n"
        "press page2Button\npress card:puska1\nwait 2\npress page1Button\npress card:magnet1\n"
        "wait 0.5\npress inventoryButton\nwait 0.2\ndown @magnet1(Clone)\nup\nwait 0.5\n"
        "dump off.json\npress magnetButton\nwait 2\nscreenshot pulled.png\ndump on.json\n";
    Json on = play(start, "on.json");
    Json off = dumped("off.json");
    auto [restX, restY] = positionOf(off, "puska1(Clone)");
    auto [magnetX, magnetY] = positionOf(on, "magnet1(Clone)");
    auto [pulledX, pulledY] = positionOf(on, "puska1(Clone)");
    // A pistol lying down has its centre less than 0.6 above the floor; the same bound serves for
    // the start and for the fall at the end.
    const float onTheFloor = game::kFloorTop + 0.6f;
    EXPECT_LT(restY, onTheFloor) << "it lay on the floor";
    EXPECT_GT(magnetY - restY, 5) << "well above it";
    EXPECT_LT(std::hypot(pulledX - magnetX, pulledY - magnetY), 1.2f) << "up at the magnet";
    EXPECT_EQ(component(objectNamed(on, "magnet1(Clone)"), "magnet")["magnetOn"], true);

    // Plays the whole scenario again from the start with two more steps. With the same seed it
    // reaches the same state, so the magnet's place can be compared exactly with that of the first
    // run.
    Json dropped = play(start + "press magnetButton\nwait 2\ndump dropped.json\n", "dropped.json");
    EXPECT_LT(positionOf(dropped, "puska1(Clone)").second, onTheFloor) << "back on the floor";
    EXPECT_EQ(positionOf(dropped, "magnet1(Clone)"), (std::pair{magnetX, magnetY}))
        << "the magnet hangs where it was";
}

// Played by the build tree's program and by an installed one, the same cards and sizes.
constexpr const char* kCards =
    "press PlayButton\nwait 0.5\npress page2Button\nwait 0.5\ndump cards.json\n";

// Installed into a prefix of its own, the game finds its art from where it is, whatever folder it
// starts in; a folder with art of its own changes nothing.
TEST_F(EndToEndTest, TheInstalledGameRunsFromAnotherFolderWithItsOwnArt) {
    fs::path prefix = folder / "prefix";
    // The two macros are string literals joined to their neighbours at compile time. The install
    // goes into a prefix inside the test's folder, so it disappears with it.
    std::string install = "'" CMAKE_COMMAND "' --install '" BUILD_ROOT "' --prefix '" +
                          prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    ASSERT_TRUE(fs::is_regular_file(prefix / "bin" / "winter-sandbox"));
    ASSERT_TRUE(fs::is_directory(prefix / "share" / "winter-sandbox" / "assets" / "sprites"));
    Json built = play(kCards, "cards.json");

    fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere / "assets" / "sprites" / "ui");
    // A decoy: a card background 9000 wide in the working folder. If the installed game took its
    // art from there, the cards in its dump would come out with other sizes.
    std::ofstream(elsewhere / "assets" / "sprites" / "ui" / "card_bg.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='9000' height='20'/>";
    std::ofstream(elsewhere / "play.txt") << kCards;
    // The same seed and kind of settings folder as play() uses, as the two dumps are compared
    // whole.
    Outcome installed = run(prefix / "bin" / "winter-sandbox", elsewhere,
                            "--headless --seed 7 --settings-dir settings --script play.txt");
    ASSERT_EQ(installed.status, 0) << installed.errors;
    EXPECT_EQ(Json::parse(read(elsewhere / "cards.json")), built);
}

// A copied program without its art stops with one line that says where it looked.
TEST_F(EndToEndTest, WithoutItsArtTheGameSaysWhereItLookedAndStops) {
    fs::path alone = folder / "alone";
    fs::create_directories(alone);
    fs::copy_file(GAME_BINARY, alone / "winter-sandbox");
    // An empty sprites folder where the game is started: it must not be taken for the art, and the
    // message must name the program's own folder instead.
    fs::create_directories(folder / "assets" / "sprites");  // the working folder's is no art
    Outcome lost = run(alone / "winter-sandbox", folder, "--headless --scene 1");
    EXPECT_EQ(lost.status, 1);
    // Position 0 means that stderr begins with this text; what follows the folder's name is left
    // open.
    EXPECT_EQ(
        lost.errors.find("winter-sandbox: cannot find the art: looked for assets/sprites in " +
                         alone.string()),
        0u)
        << lost.errors;
    EXPECT_EQ(lost.errors.find('\n'), lost.errors.size() - 1) << "one line";
    write("short.txt", "wait 0.1\n");
    // The same lone program runs once it is told where the art is, which shows that nothing else
    // was missing beside it.
    const std::string withArt = "--headless --assets '" SOURCE_ROOT "' --script short.txt";
    Outcome named = run(alone / "winter-sandbox", folder, withArt + " --settings-dir settings");
    EXPECT_EQ(named.status, 0) << named.errors;
}

// The closed room and the devices that play fair, each as a player would try them.

struct Point {
    float x, y;
};
Point pointOf(const Json& object) {
    return {object["position"][0].get<float>(), object["position"][1].get<float>()};
}
// Whether a body's centre lies in the room: between the walls, from the floor to the ceiling.
bool inTheRoom(Point p) {
    // A centre may lie up to half a unit below the floor's top and still count as inside; the
    // walls and the ceiling allow no such slack.
    return std::abs(p.x) <= game::kWallInnerX && p.y >= game::kFloorTop - 0.5f &&
           p.y <= game::kCeilingHeight;
}
// The parts of the active figure of that name, or none.
std::vector<Point> figureParts(const Json& dump, const std::string& name = "Stick(Clone)") {
    // Takes the direct children of each active root of that name, so two figures of one name would
    // be counted together. The points are copies, so the dump passed in may be a temporary.
    std::vector<Point> parts;
    for (const Json& root : dump["objects"]) {
        if (root["name"] != name || root["activeInHierarchy"] != true) continue;
        for (const Json& o : dump["objects"])
            if (o["parent"] == root["id"]) parts.push_back(pointOf(o));
    }
    return parts;
}
std::string dumpName(const std::string& name, int i) {
    char file[64];
    // Two digits with a leading zero: "bounce" and 7 make bounce07.json. The writing scenario and
    // the reading test both get the name from here, so they cannot drift apart.
    std::snprintf(file, sizeof file, "%s%02d.json", name.c_str(), i);
    return file;
}
// Dumps NAME01.json, NAME02.json ... every `seconds`.
std::string dumpsEvery(float seconds, int count, const std::string& name) {
    std::string lines;
    // The wait comes before each dump, so the first one is made after one interval: 0.1 s and 40
    // dumps cover 4 s of play, from 0.1 to 4.0.
    for (int i = 1; i <= count; ++i)
        lines += "wait " + std::to_string(seconds) + "\ndump " + dumpName(name, i) + "\n";
    return lines;
}

TEST_F(EndToEndTest, CoinsPushedByASafeIntoTheCornerOfAWallStayInTheRoom) {
    // Move mode is switched on for a single drag and off again, so that the following drags take
    // hold of the safe and not of the view.
    std::string script =
        "press PlayButton\nwait 1\n"
        "press moveButton\ndown 0 -2\ndrag -25 -2 0.5\nup\npress moveButton\nwait 0.5\n"
        "press card:sef1\nwait 2\n"
        "down @sef1(Clone)\ndrag 28.5 -5 0.5\nup\nwait 1\n";
    for (int spill = 0; spill < 10; ++spill)  // three taps spill a few coins
        script += "down @sef1(Clone)\nup\ndown @sef1(Clone)\nup\ndown @sef1(Clone)\nup\nwait 0.3\n";
    script += "wait 1\ndown @sef1(Clone)\n";
    // Each push draws the safe back to x 24 and drives it to 29.6 in 0.3 s, which squeezes the
    // coins between it and the corner.
    for (int push = 0; push < 3; ++push)  // back and forth into the coins in the corner
        script += "drag 24 -4 0.5\ndrag 29.6 -5.4 0.3\n";
    script += "wait 0.5\nup\nwait 2\ndump pushed.json\n";
    Json pushed = play(script, "pushed.json", "2");
    int coins = 0;
    for (const Json& o : pushed["objects"]) {
        if (o["name"] != "novcic(Clone)") continue;
        ++coins;
        EXPECT_TRUE(inTheRoom(pointOf(o))) << pointOf(o).x << " " << pointOf(o).y;
    }
    // Without enough coins the loop above would have had little or nothing to check and would pass
    // all the same.
    EXPECT_GT(coins, 10);
    // The positions are those of the last moment alone, so the guard's own count has to be 0 as
    // well.
    EXPECT_EQ(component(objectNamed(pushed, "Room"), "RoomGuard")["strays"], 0);
}

TEST_F(EndToEndTest, ALimpFigureDroppedOnTheJumpPadBouncesFarBelowTheWallsTops) {
    // The firecracker comes first because a figure on its feet would not fall limp; stay must
    // still be false at the end, or it has stood up in between.
    std::string script =
        "press PlayButton\nwait 1\npress card:skakaonica\nwait 1.5\n"
        "press card:petarda1\nwait 1.5\n"
        "down @petarda1(Clone)\ndrag -3 -5.4 0.3\nup\nwait 0.5\n"
        "press petardaButton   # it fells the figure\nwait 3\n"
        "down @telo\ndrag 0.2 -1 1\nwait 1\nup   # dropped limp onto the pad\n" +
        dumpsEvery(0.1f, 40, "bounce");
    Json last = play(script, dumpName("bounce", 40));
    EXPECT_EQ(component(objectNamed(last, "Stick(Clone)"), "stick")["stay"], false);
    // Both start far outside the room, so the first part seen replaces them. Had no part been
    // found, the difference would be -200 and the last check would fail.
    float highest = -100, lowest = 100;
    for (int i = 1; i <= 40; ++i) {
        for (Point p : figureParts(dumped(dumpName("bounce", i)))) {
            highest = std::max(highest, p.y);
            lowest = std::min(lowest, p.y);
        }
    }
    EXPECT_LT(highest, game::kFloorTop + 8) << "about as high as a standing figure bounces";
    EXPECT_GT(highest - lowest, 2) << "yet it bounces";
}

TEST_F(EndToEndTest, ThreeBarrelsGoingOffUnderAFigureLeaveItInTheRoom) {
    // Two barrels go to x -0.85 and 0.85 and the third stays where it appears, between them. The
    // figure is set down on top before the charge is placed and set off.
    std::string script =
        "press PlayButton\nwait 1\n"
        "press card:bure2\nwait 1.5\ndown @bure2(Clone)\ndrag -0.85 -5.2 0.4\nup\nwait 0.5\n"
        "press card:bure2\nwait 1.5\ndown 0 -5.2\ndrag 0.85 -5.2 0.4\nup\nwait 0.5\n"
        "press card:bure2\nwait 1.5\n"
        "down @glava\ndrag 0 -2.2 1\nwait 1\nup   # standing on the three\nwait 1\n"
        "press card:box\nwait 1.5\ndown @box(Clone)\nup\npress detonateButton\n" +
        dumpsEvery(0.2f, 40, "thrown");
    Json last = play(script, dumpName("thrown", 40));
    for (int i = 1; i <= 40; ++i) {
        std::vector<Point> parts = figureParts(dumped(dumpName("thrown", i)));
        // Eleven parts in each of the 40 dumps, 8 s of flight at 0.2 s apiece. An empty list would
        // otherwise let the position check pass without looking at anything.
        ASSERT_EQ(parts.size(), 11u) << "the figure is still there at " << i;
        for (Point p : parts) EXPECT_TRUE(inTheRoom(p)) << i << ": " << p.x << " " << p.y;
    }
    EXPECT_EQ(find(last, "bure2(Clone)"), nullptr) << "all three went off";
    EXPECT_EQ(component(objectNamed(last, "Room"), "RoomGuard")["strays"], 0);
}

TEST_F(EndToEndTest, TheSawTurns300DegreesInTheSecondAfterAFigureHasLandedOnIt) {
    // The figure is moved to x 6 before the saw appears, then lifted back and dropped on the
    // blade. The first dump follows 0.5 s after that drop, so the measurement starts with the
    // figure already on the blade.
    std::string script =
        "press PlayButton\nwait 1\n"
        "down @glava\ndrag 6 -3.7 0.5\nwait 0.5\nup   # aside, for the saw\nwait 1\n"
        "press card:cirkular\nwait 2\n"
        "down @glava\ndrag 0.2 -2.4 1\nwait 0.3\nup   # dropped onto the blade\nwait 0.5\n"
        "dump landed.json\n" +
        dumpsEvery(0.25f, 4, "turned");
    Json landed = play(script, "landed.json");
    EXPECT_EQ(component(objectNamed(landed, "Stick(Clone)"), "stick")["joint"], false) << "torn";
    auto blade = [&](const Json& dump) {
        // The angle is copied out before the call ends, so a dump passed as a temporary does no
        // harm.
        return childNamed(dump, objectNamed(dump, "cirkular(Clone)"), "drobilica1")["rotation"]
            .get<float>();
    };
    float turned = 0, before = blade(landed);
    for (int i = 1; i <= 4; ++i) {
        float now = blade(dumped(dumpName("turned", i)));
        // Brings the difference into the half turn to either side of 0: from 10 to 295 degrees is
        // 285, and the remainder is -75, the real turn through 0.
        float quarter = std::remainder(now - before, 360.0f);
        EXPECT_NEAR(quarter, -75, 4) << "steadily, in quarter " << i;
        turned += quarter;
        before = now;
    }
    // At 300 degrees a second a quarter of a second is 75, and four make 300. The total is held to
    // 5 degrees although each quarter may be off by 4, so small errors must not add up.
    EXPECT_NEAR(turned, -300, 5);
}

TEST_F(EndToEndTest, DeleteAllWithAMortarShellInFlightLeavesTheFigureUnharmed) {
    // Everything is deleted 0.6 s after firing, with the shells in the air; the 3 s that follow
    // leave time for any harm to show on the figure.
    Json after = play(
        "press PlayButton\nwait 1\npress card:minobacac1\nwait 1.5\n"
        "down @minobacac1(Clone)\nup\npress minobacacButton\n"
        "wait 0.6   # both shells are up\npress deleteAllButton\nwait 3\ndump after.json\n",
        "after.json");
    EXPECT_EQ(find(after, "minobacacRaketa(Clone)"), nullptr);
    const Json& figure = component(objectNamed(after, "Stick(Clone)"), "stick");
    EXPECT_EQ(figure["stay"], true);
    EXPECT_EQ(figure["health"], 10);
}

TEST_F(EndToEndTest, ATapOnAWheelGrabsTheBusAndShowsItsButton) {
    Json held =
        play("press PlayButton\nwait 1\npress card:bus1\nwait 2\ndown @wheel\ndump held.json\nup\n",
             "held.json");
    const Json& bus = objectNamed(held, "bus1(Clone)");
    // The finger touched a wheel, yet the hub has to name the bus itself, both as the object held
    // and in the slot of its button.
    EXPECT_EQ(hub(held)["pressedInst"], bus["id"]);
    EXPECT_EQ(hub(held)["globalbusGo"], bus["id"]);
    EXPECT_EQ(objectNamed(held, "busButton")["active"], true);
}

// The start view's top edge lies at 2.46; a rocket from the floor bursts some 13 units up.
TEST_F(EndToEndTest, AFireworksBurstIsSeenFromTheStartViewAndTheViewComesBack) {
    // The first dump is made 0.7 s after the launch, while the burst exists; the 6 s after it give
    // the view time to travel back.
    Json burst = play(
        "press PlayButton\nwait 1\npress card:vatromet\nwait 2\n"
        "down @vatromet(Clone)\nup\nwait 0.2\npress vatrometButton\n"
        "wait 0.7\ndump burst.json\nwait 6\ndump after.json\n",
        "burst.json");
    Point at = pointOf(objectNamed(burst, "vatrometBurst(Clone)"));
    Point view = pointOf(objectNamed(burst, "Main Camera"));
    // The hub keeps the full width and height of the view, while distances from its middle need
    // the halves.
    float halfHeight = hub(burst)["camHeight"].get<float>() / 2;
    float halfWidth = hub(burst)["camWidth"].get<float>() / 2;
    // The start view's middle is at -2.54 and it reaches 5 up, so its top is at 2.46 and the burst
    // must lie above that, or the view would not have needed to move.
    EXPECT_GT(at.y, -2.54f + 5) << "above the start view";
    EXPECT_LT(std::abs(at.x - view.x), halfWidth);
    EXPECT_LT(std::abs(at.y - view.y), 1) << "in the middle of the view";
    // The ring reaches 5 units above the burst's middle, so that much must still fit under the top
    // edge of the view.
    EXPECT_LE(at.y + 5, view.y + halfHeight) << "with the top of its ring";
    Point back = pointOf(objectNamed(dumped("after.json"), "Main Camera"));
    EXPECT_FLOAT_EQ(back.y, -2.54f);
}

}  // namespace
