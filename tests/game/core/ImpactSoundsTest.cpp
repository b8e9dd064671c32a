/*
 * Drops items into a loaded room and checks which contact sounds start, how loud they are and how
 * many start in one frame. A recording audio backend takes the place of a real one, so each play
 * call lands in a list that the fixture owns and the tests read after running frames. The three
 * sounds are registered before the room loads, and whatever the settling room plays is thrown away
 * before a test begins.
 */
#include "game/core/ImpactSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/items/Figures.h"
#include "content/items/Toys.h"
#include "content/kit/SoundRecipes.h"
#include "engine/audio/SoundLibrary.h"
#include "tests/support/RoomFixture.h"

namespace game::testing {
namespace {

// Notes every clip that starts, and its volume, frame by frame.
class HeardAudio : public engine::AudioBackend {
  public:
    struct Heard {
        std::string clip;
        float volume;
        long long frame;
    };
    // Keeps only a reference: the engine takes ownership of the backend, while the tests go on
    // reading and clearing the list in the fixture.
    explicit HeardAudio(std::vector<Heard>& heard) : heard_(heard) {}
    int play(const engine::SoundClip& clip, bool, float volume) override {
        // A null clip is noted under an empty name, so it still counts towards its frame but
        // matches none of the names the tests look up.
        heard_.push_back({clip ? clip->name : "", volume, engine::time().frameCount});
        return static_cast<int>(heard_.size());
    }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void setMuted(bool) override {}
    bool muted() const override { return false; }

  private:
    std::vector<Heard>& heard_;
};

class ImpactSoundsTest : public RoomTest {
  protected:
    ImpactSoundsTest() {
        for (const NamedSound& s : soundRecipes()) {
            if (s.name == "thud" || s.name == "knock" || s.name == "clink")
                engine::addSound(s.name, s.recipe);
        }
        engine.setAudio(std::make_unique<HeardAudio>(heard));
        loadRoom();
        runFrames(60);  // the room's figure settles
        heard.clear();
    }
    // What was heard of the clip, loudest first.
    std::vector<HeardAudio::Heard> heardOf(const std::string& clip) {
        std::vector<HeardAudio::Heard> of;
        for (const auto& h : heard)
            if (h.clip == clip) of.push_back(h);
        std::sort(of.begin(), of.end(), [](auto& a, auto& b) { return a.volume > b.volume; });
        return of;
    }
    void drop(const engine::Template& item, float height) {
        scene().instantiate(item, {6, kFloorTop + height});
        runFrames(120);
    }

    std::vector<HeardAudio::Heard> heard;
};

TEST_F(ImpactSoundsTest, ASafeKnocksLouderTheFartherItFalls) {
    drop(templateNamed(toyTemplates(), "sef1"), 1.2f);
    std::vector<HeardAudio::Heard> low = heardOf("knock");
    // Cleared so that the second list holds only what is played after the higher drop.
    heard.clear();
    drop(templateNamed(toyTemplates(), "sef1"), 8);
    std::vector<HeardAudio::Heard> high = heardOf("knock");
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_GT(high.front().volume, low.front().volume + 0.3f);
    EXPECT_TRUE(heardOf("thud").empty());
}

TEST_F(ImpactSoundsTest, AFigureThudsAndTheBottleClinks) {
    drop(figureTemplate(2), 5);
    EXPECT_FALSE(heardOf("thud").empty());
    drop(templateNamed(toyTemplates(), "flasa"), 3);
    EXPECT_FALSE(heardOf("clink").empty());
}

TEST_F(ImpactSoundsTest, AHeapLandingAtOnceIsHeardAFewHitsAFrame) {
    for (int i = 0; i < 12; ++i) {
        // Twelve safes start at one height, from x = -9 to x = 7.5 in steps of 1.5, so their
        // landings fall close together in time.
        scene().instantiate(templateNamed(toyTemplates(), "sef1"),
                            {-9 + 1.5f * static_cast<float>(i), kFloorTop + 4});
    }
    runFrames(120);
    std::map<long long, int> perFrame;
    for (const auto& h : heard) ++perFrame[h.frame];
    // With nothing heard, the loop below would check nothing and still pass.
    ASSERT_FALSE(perFrame.empty());
    for (const auto& [frame, count] : perFrame) EXPECT_LE(count, ImpactSounds::kPerFrame) << frame;
}

}  // namespace
}  // namespace game::testing
