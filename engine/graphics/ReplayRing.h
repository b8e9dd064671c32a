#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/graphics/DrawnFrame.h"

namespace engine {

// The last ten seconds of drawn frames, to be drawn again: every picture's place, turn, scale
// and look, every line's points, and the view. Nothing is simulated again.
//
// Frames are kept a second at a time. Within a second each drawn thing's look (sprite, colour,
// scale) is kept once, so that a frame costs 16 bytes a picture; a second that has fallen out of
// the ten goes whole, looks and all, and its storage takes the next second's frames.
class ReplayRing {
  public:
    static constexpr double kSeconds = 10;
    // Frames closer together than this are not kept, so that a fast display keeps no more than
    // 80 a second; at 60 a second a frame a little early, as real frame times wander, still is.
    static constexpr double kShortestGap = 0.75 / 60;
    // A room too crowded for ten seconds in this keeps fewer.
    static constexpr size_t kBudgetBytes = size_t(32) << 20;

    // Whether a frame drawn at `seconds` (on the recording's own clock) would be kept.
    bool due(double seconds) const;
    // Keeps the frame, unless it is not due.
    void record(const DrawnFrame& frame, double seconds);
    void clear();

    bool empty() const { return segments_.empty(); }
    // From the first frame kept for playing back (at most kSeconds before the last) to the last.
    double length() const;
    // The frame `seconds` after the first (0 to length()). Between two kept frames each picture
    // and line is placed between its two places as drawing places a body between two physics
    // steps; a thing that is not in the later frame stays where the earlier one shows it.
    void frameAt(double seconds, DrawnFrame& out) const;
    // What the kept frames take, their storage included; and the most they ever took, which the
    // process may keep hold of after they went.
    size_t bytes() const;
    size_t peakBytes() const { return peakBytes_; }
    size_t frames() const;

  private:
    struct Look {
        Sprite sprite;
        Color color;
        Vec2 scale;
        HandleId key;
        bool operator==(const Look& other) const;
    };
    struct LineLook {
        float startWidth = 0;
        float endWidth = 0;
        Color startColor;
        Color endColor;
        HandleId key;
        bool operator==(const LineLook& other) const;
    };
    struct Placed {
        uint32_t look;
        Vec2 position;
        float rotation;
    };
    struct PlacedLine {
        uint32_t look;
        uint32_t before;
        uint32_t firstPoint;
        uint32_t pointCount;
    };
    struct Frame {
        double seconds;
        bool seen;
        CameraView view;
        Color background;
        uint32_t firstPicture, pictureCount;
        uint32_t firstLine, lineCount;
    };
    struct LookHash {
        size_t operator()(const Look& look) const;
        size_t operator()(const LineLook& look) const;
    };
    // Frames of one second, with the looks they share.
    struct Segment {
        std::vector<Look> looks;
        std::vector<LineLook> lineLooks;
        std::vector<Placed> placed;
        std::vector<PlacedLine> lines;
        std::vector<Vec2> points;
        std::vector<Frame> frames;
        size_t bytes() const;
        // Empty, with its storage kept.
        void clear();
        // Frames the second may still take, when a second takes `expected`.
        size_t framesLeft(size_t expected) const;
    };
    struct At {
        const Segment* segment;
        const Frame* frame;
    };

    Segment& segmentFor(double seconds);
    Segment freshSegment();
    void keepPictures(const DrawnFrame& frame, Segment& segment);
    void keepLines(const DrawnFrame& frame, Segment& segment);
    void dropOutOfTime();
    void dropOverBudget();
    size_t firstShown() const;  // the index of the first frame played back, over all segments
    At frame(size_t index) const;
    static void unpack(At at, DrawnFrame& out);
    static void blendTowards(At later, float t, DrawnFrame& out);

    std::deque<Segment> segments_;
    std::optional<Segment> spare_;  // a second gone, whose storage the next one takes
    // The looks of the second being written.
    std::unordered_map<Look, uint32_t, LookHash> lookIndex_;
    std::unordered_map<LineLook, uint32_t, LookHash> lineLookIndex_;
    double last_ = 0;
    size_t lastSecondFrames_ = 0;  // how many frames the last whole second took
    size_t peakBytes_ = 0;
};

}  // namespace engine
