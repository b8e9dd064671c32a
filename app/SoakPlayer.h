#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Options.h"
#include "app/RoomCheck.h"
#include "app/Scenario.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace app {

// Plays a random game from a seed through a scenario host, the way a restless player would:
// presses every button the scene shows (control bar, pages, cards, action buttons, pause,
// replay and undo, menu), taps and drags objects and empty points across and beyond the view and
// onto the bin, ties and cuts ropes, pinches, turns the wheel and drags the view with the pan
// button, waits, goes back to the menu and now and then deletes everything. It finds buttons and
// objects in the running scene, so every new item is played the day it lands.
//
// After every step it checks that nothing left the room, and after every delete-all that the
// room is back to its own (RoomCheck). Each action is a scenario line, so the
// game so far is a scenario that replays it: same seed, same game.
class SoakPlayer {
  public:
    SoakPlayer(ScenarioHost& host, uint32_t seed);
    // Writes the game to the file as it goes, instead of keeping it in recording(), so that a
    // crash leaves the game up to it. A crash or a sanitizer report also names the seed and the
    // step on stderr. False when the file cannot be written; a write that fails later ends the
    // game with a failure.
    bool keepGameIn(const std::string& path);
    // Plays for the given game minutes. The first failure as "seed S step N: what", else "".
    std::string play(double gameMinutes);
    // The game so far as a scenario file, seed and start scene first (unless kept in a file).
    const std::string& recording() const { return recording_; }
    int steps() const { return step_; }
    int deleteAlls() const { return deleteAlls_; }
    // Memory in use after the first delete-all, in bytes; 0 before it.
    size_t memoryAfterFirstDeleteAll() const { return firstMemory_; }
    // Resident memory but the most the replay ring has held.
    size_t memoryInUse() const;
    // The most memory in use after any delete-all: a room back to its own holds no more than
    // it did the first time.
    size_t largestMemoryAfterDeleteAll() const { return largestMemory_; }

  private:
    std::string act();
    std::string run(const std::string& line);
    void record(const std::string& line);
    std::vector<engine::SceneObject*> shownButtons();
    std::vector<engine::SceneObject*> newlyShownButtons();
    std::string pressAnyButton();
    std::string pressOneOf(const std::vector<engine::SceneObject*>& buttons);
    std::string tapObject();
    std::string tieTwoObjects();
    std::string drag();
    std::string zoomOrPan();
    std::string waitAWhile();
    std::string deleteAll();
    std::string resume();
    std::string settleAndCheck();
    std::string checkNothingLeftTheRoom();
    void takeBaselineWhenNew();

    // A point across and beyond the view: in pixels, as scenario text in the world or on screen.
    engine::Vec2 pixelSpot();
    std::string viewPoint();
    std::string objectPoint();
    std::string binPoint();
    std::string screenPoint();
    std::string pixels(int from, int to);
    std::string worldPoint(engine::Vec2 world) const;
    std::string seconds(float from, float to);
    int below(int count);
    bool chance(float probability);
    double gameSeconds() const;

    ScenarioHost& host_;
    uint32_t seed_;
    std::mt19937 draws_;
    ScenarioRunner runner_;
    std::string recording_;
    std::ofstream gameFile_;
    std::string gameFilePath_;
    int lines_ = 0;
    int step_ = 0;
    int deleteAlls_ = 0;
    size_t firstMemory_ = 0;
    size_t largestMemory_ = 0;
    std::optional<RoomCheck> baseline_;
    std::unordered_set<engine::Ref<engine::SceneObject>> shownBefore_;
};

// Resident memory of this process in bytes; 0 where unknown.
size_t residentBytes();

// --soak: plays headless from --seed (default 1) for --minutes (default 1); a failing game is
// written as a scenario to --record, else to soak-SEED.txt. The exit status.
int runSoak(const Options& options);

}  // namespace app
