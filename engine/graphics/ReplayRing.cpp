/*
 * Keeps recent frames in segments of about a second and rebuilds the picture at a given moment
 * from them. record() stores each picture as a position, a rotation and an index into its
 * segment's table of looks, so an unchanged look is stored once per segment. Old segments are then
 * dropped whole, by age and by memory used. frameAt() unpacks the frame at or before the moment
 * asked for and blends it towards the next. Ages and the length are measured back from last_, the
 * stamp of the newest frame.
 */
#include "engine/graphics/ReplayRing.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>

namespace engine {
namespace {

// Stamps are sums of frame times: a frame exactly ten seconds back may read a hair later.
constexpr double kStampSlack = 1e-6;
constexpr double kSegmentSeconds = 1;
// The fewest frames a second's storage grows by once it is full.
constexpr size_t kFramesAtLeast = 8;

// Index 3 with generation 2 becomes 3 * 2^32 + 2, so two different handles never share a key.
uint64_t keyBits(HandleId id) {
    return uint64_t(id.index) << 32 | id.generation;
}

// The shifted seed makes the result depend on the order of the values, so callers must mix the
// fields in a fixed order.
size_t mixed(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

size_t hashOf(const Color& c) {
    size_t h = 0;
    for (float channel : {c.r, c.g, c.b, c.a}) h = mixed(h, std::bit_cast<uint32_t>(channel));
    return h;
}

// Counts capacity, not size: reserved room takes memory too and has to count against the budget.
template <class T>
size_t vectorBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

// Room for `more` now and as much for each frame left in the second, so that a second's storage
// is about what a second takes rather than the next power of two.
template <class T>
void makeRoom(std::vector<T>& v, size_t more, size_t framesLeft) {
    // A full vector of 100 that needs 20 more with 60 frames left reserves 1300. When nothing is
    // added, nothing is reserved.
    if (v.size() + more > v.capacity()) v.reserve(v.size() + more * framesLeft);
}

template <class Map>
size_t mapBytes(const Map& m) {
    // A bucket is a pointer; a node holds the pair and a link, rounded up by the allocator.
    return m.bucket_count() * sizeof(void*) + m.size() * (sizeof(typename Map::value_type) + 16);
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Where the thing with the key is among `count` things starting at `first`, looked up by
// `keyAt`: at `guess` when the order has not changed, which is nearly always; else by a map made
// the first time it is needed.
template <class KeyAt>
class Matcher {
  public:
    Matcher(uint32_t count, KeyAt keyAt) : count_(count), keyAt_(keyAt) {}
    std::optional<uint32_t> find(HandleId key, size_t guess) {
        // The guess is checked against the key, so a wrong one costs a lookup but never gives a
        // wrong match.
        if (guess < count_ && keyAt_(static_cast<uint32_t>(guess)) == key)
            return static_cast<uint32_t>(guess);
        if (where_.empty()) {
            // emplace keeps the first entry, so if a key occurs twice the map answers with the
            // earlier position.
            for (uint32_t i = 0; i < count_; ++i) where_.emplace(keyBits(keyAt_(i)), i);
        }
        auto found = where_.find(keyBits(key));
        if (found == where_.end()) return std::nullopt;
        return found->second;
    }

  private:
    uint32_t count_;
    KeyAt keyAt_;
    std::unordered_map<uint64_t, uint32_t> where_;
};

}  // namespace

// The key is part of the look, so two renderers showing the same sprite get separate entries.
// blendTowards depends on that, as it reads a picture's key from its look.
bool ReplayRing::Look::operator==(const Look& other) const {
    return sprite == other.sprite && color == other.color && scale == other.scale &&
           key == other.key;
}

bool ReplayRing::LineLook::operator==(const LineLook& other) const {
    return startWidth == other.startWidth && endWidth == other.endWidth &&
           startColor == other.startColor && endColor == other.endColor && key == other.key;
}

size_t ReplayRing::LookHash::operator()(const Look& look) const {
    // Hashes the sprite by the address that get() returns, not by its contents.
    size_t h = std::hash<const void*>{}(look.sprite.get());
    h = mixed(h, keyBits(look.key));
    h = mixed(h, hashOf(look.color));
    h = mixed(h, std::bit_cast<uint32_t>(look.scale.x));
    return mixed(h, std::bit_cast<uint32_t>(look.scale.y));
}

size_t ReplayRing::LookHash::operator()(const LineLook& look) const {
    size_t h = mixed(keyBits(look.key), hashOf(look.startColor));
    h = mixed(h, hashOf(look.endColor));
    h = mixed(h, std::bit_cast<uint32_t>(look.startWidth));
    return mixed(h, std::bit_cast<uint32_t>(look.endWidth));
}

size_t ReplayRing::Segment::bytes() const {
    return vectorBytes(looks) + vectorBytes(lineLooks) + vectorBytes(placed) + vectorBytes(lines) +
           vectorBytes(points) + vectorBytes(frames);
}

// Clearing a vector keeps its capacity, which is what makes a spare segment worth holding on to.
void ReplayRing::Segment::clear() {
    looks.clear();
    lineLooks.clear();
    placed.clear();
    lines.clear();
    points.clear();
    frames.clear();
}

size_t ReplayRing::Segment::framesLeft(size_t expected) const {
    // The inner min stops the unsigned subtraction from wrapping. With 60 expected, 45 frames held
    // leave 15; 57 held, or 70, give the minimum of 8.
    return std::max(expected - std::min(frames.size(), expected), kFramesAtLeast);
}

bool ReplayRing::due(double seconds) const {
    // The first frame is due whatever its stamp, since last_ means nothing while the ring is
    // empty.
    return empty() || seconds - last_ >= kShortestGap;
}

void ReplayRing::record(const DrawnFrame& frame, double seconds) {
    if (!due(seconds)) return;
    // Set before dropOutOfTime, which measures age from it. A frame refused above leaves it alone,
    // so gaps run from the last frame kept.
    last_ = seconds;
    dropOutOfTime();  // first, so that the second it lets go of can take this frame
    Segment& segment = segmentFor(seconds);
    // Built before the pictures and lines are appended, because the current table sizes are where
    // this frame's entries will start.
    Frame kept{seconds,
               frame.seen,
               frame.view,
               frame.background,
               static_cast<uint32_t>(segment.placed.size()),
               static_cast<uint32_t>(frame.pictures.size()),
               static_cast<uint32_t>(segment.lines.size()),
               static_cast<uint32_t>(frame.lines.size())};
    keepPictures(frame, segment);
    keepLines(frame, segment);
    // Added only now: keepPictures takes the last entry of frames as the previous frame. It also
    // means every segment holds a frame by the time the next record() looks at it.
    segment.frames.push_back(kept);
    dropOverBudget();
    peakBytes_ = std::max(peakBytes_, bytes());
}

// peakBytes_ is left as it is, so the peak carries on across a clear.
void ReplayRing::clear() {
    segments_.clear();
    spare_.reset();
    lastSecondFrames_ = 0;
    lookIndex_.clear();
    lineLookIndex_.clear();
    last_ = 0;
}

ReplayRing::Segment& ReplayRing::segmentFor(double seconds) {
    // Measured from the segment's first frame: one that starts at 12.3 takes frames stamped before
    // 13.3.
    if (!segments_.empty() && seconds - segments_.back().frames.front().seconds < kSegmentSeconds)
        return segments_.back();
    // The indexes hold positions in the previous segment's tables, which would name the wrong
    // looks in the new one.
    lookIndex_.clear();
    lineLookIndex_.clear();
    // The finished segment's frame count is the forecast for how much room the new one needs. It
    // must be read before push_back changes what back() is.
    if (!segments_.empty()) lastSecondFrames_ = segments_.back().frames.size();
    segments_.push_back(freshSegment());
    return segments_.back();
}

// The next second goes in the storage of a second gone, when there is one: storage taken and
// given back every second scatters memory that the process then keeps.
ReplayRing::Segment ReplayRing::freshSegment() {
    if (!spare_) return {};
    // Already emptied by dropOutOfTime, so only its capacity carries over.
    Segment next = std::move(*spare_);
    spare_.reset();
    return next;
}

void ReplayRing::keepPictures(const DrawnFrame& frame, Segment& segment) {
    makeRoom(segment.placed, frame.pictures.size(), segment.framesLeft(lastSecondFrames_));
    // Stays null for a segment's first frame, since look indexes mean nothing across segments. The
    // pointer holds throughout the loop because frames is not changed here.
    const Frame* before = segment.frames.empty() ? nullptr : &segment.frames.back();
    for (size_t i = 0; i < frame.pictures.size(); ++i) {
        const DrawnFrame::Picture& p = frame.pictures[i];
        // Most things look as they did a frame ago, at the same place in the drawing order.
        if (before && i < before->pictureCount) {
            // Comparing with the same place in the previous frame avoids hashing the look and
            // searching the map.
            uint32_t earlier = segment.placed[before->firstPicture + i].look;
            const Look& look = segment.looks[earlier];
            if (look.sprite == *p.sprite && look.color == p.color && look.scale == p.place.scale &&
                look.key == p.key) {
                segment.placed.push_back({earlier, p.place.position, p.place.rotation});
                continue;
            }
        }
        // Reached when the look or the drawing order changed. The map still finds a look used
        // earlier in this segment, such as a colour that blinks back.
        Look look{*p.sprite, p.color, p.place.scale, p.key};
        auto [found, added] =
            lookIndex_.try_emplace(look, static_cast<uint32_t>(segment.looks.size()));
        // The map holds its own copy of the look, so this one can be moved. The index stored there
        // was the table's size before this push, which is where the look now lands.
        if (added) segment.looks.push_back(std::move(look));
        segment.placed.push_back({found->second, p.place.position, p.place.rotation});
    }
}

void ReplayRing::keepLines(const DrawnFrame& frame, Segment& segment) {
    makeRoom(segment.lines, frame.lines.size(), segment.framesLeft(lastSecondFrames_));
    makeRoom(segment.points, frame.points.size(), segment.framesLeft(lastSecondFrames_));
    for (const DrawnFrame::Line& line : frame.lines) {
        LineLook look{line.startWidth, line.endWidth, line.startColor, line.endColor, line.key};
        auto [found, added] =
            lineLookIndex_.try_emplace(look, static_cast<uint32_t>(segment.lineLooks.size()));
        if (added) segment.lineLooks.push_back(look);
        // The start of the points is noted before they are appended below, and counts from the
        // segment's first point, not the frame's.
        segment.lines.push_back({found->second, static_cast<uint32_t>(line.before),
                                 static_cast<uint32_t>(segment.points.size()),
                                 static_cast<uint32_t>(line.pointCount)});
        auto first = frame.points.begin() + static_cast<long>(line.firstPoint);
        segment.points.insert(segment.points.end(), first,
                              first + static_cast<long>(line.pointCount));
    }
}

// A second goes once all of it is older than the ten, its storage kept for the next.
void ReplayRing::dropOutOfTime() {
    // Judged by the segment's last frame: with last_ at 25, a segment goes once that frame is
    // older than about 15. The newest segment always stays.
    while (segments_.size() > 1 &&
           segments_.front().frames.back().seconds < last_ - kSeconds - kStampSlack) {
        // Only one spare is held; if several segments go at once, the storage of the others is
        // freed with them.
        if (!spare_) spare_ = std::move(segments_.front());
        spare_->clear();
        segments_.pop_front();
    }
}

// Oldest first, storage and all.
void ReplayRing::dropOverBudget() {
    // bytes() counts the spare as well, so it is given up along with the oldest segment. The
    // newest segment stays even if it is over the budget by itself.
    while (segments_.size() > 1 && bytes() > kBudgetBytes) {
        spare_.reset();
        segments_.pop_front();
    }
}

size_t ReplayRing::frames() const {
    size_t count = 0;
    for (const Segment& s : segments_) count += s.frames.size();
    return count;
}

ReplayRing::At ReplayRing::frame(size_t index) const {
    for (const Segment& s : segments_) {
        if (index < s.frames.size()) return {&s, &s.frames[index]};
        // Makes the index relative to the next segment: with segments of 60 and 58 frames, index
        // 65 is entry 5 of the second. An index past the end gives null pointers.
        index -= s.frames.size();
    }
    return {nullptr, nullptr};
}

// Segments go whole, so the oldest may still hold frames from before the time limit; these are
// skipped here and stay out of length() and frameAt().
size_t ReplayRing::firstShown() const {
    size_t index = 0;
    for (const Segment& s : segments_) {
        for (const Frame& f : s.frames) {
            if (f.seconds >= last_ - kSeconds - kStampSlack) return index;
            ++index;
        }
    }
    return index;
}

double ReplayRing::length() const {
    if (empty()) return 0;
    // A single frame gives a length of 0.
    return last_ - frame(firstShown()).frame->seconds;
}

size_t ReplayRing::bytes() const {
    size_t total = mapBytes(lookIndex_) + mapBytes(lineLookIndex_) + (spare_ ? spare_->bytes() : 0);
    for (const Segment& s : segments_) total += s.bytes();
    return total;
}

void ReplayRing::frameAt(double seconds, DrawnFrame& out) const {
    out.clear();
    if (empty()) return;
    size_t index = firstShown();
    // The time asked for counts from the first shown frame, and is clamped so that it cannot run
    // past the newest.
    const double at = frame(index).frame->seconds + std::clamp(seconds, 0.0, length());
    const size_t count = frames();
    while (index + 1 < count && frame(index + 1).frame->seconds <= at) ++index;
    At earlier = frame(index);
    unpack(earlier, out);
    // Nothing comes after the newest frame, so it is shown as stored.
    if (index + 1 == count) return;
    At later = frame(index + 1);
    // Above zero, because the search stopped at a later frame stamped after `at`, while the
    // earlier one is not.
    double gap = later.frame->seconds - earlier.frame->seconds;
    // With frames at 40.0 and 40.1 and `at` at 40.025, t is 0.25.
    auto t = static_cast<float>((at - earlier.frame->seconds) / gap);
    if (t > 0) blendTowards(later, t, out);
}

void ReplayRing::unpack(At at, DrawnFrame& out) {
    const Segment& s = *at.segment;
    const Frame& f = *at.frame;
    out.seen = f.seen;
    out.view = f.view;
    out.background = f.background;
    for (uint32_t i = 0; i < f.pictureCount; ++i) {
        const Placed& p = s.placed[f.firstPicture + i];
        const Look& look = s.looks[p.look];
        // Points at the sprite inside the segment's table, so the frame is good only until the
        // ring drops that segment or adds to its looks.
        out.pictures.push_back(
            {&look.sprite, look.color, {p.position, p.rotation, look.scale}, look.key});
    }
    for (uint32_t i = 0; i < f.lineCount; ++i) {
        const PlacedLine& line = s.lines[f.firstLine + i];
        const LineLook& look = s.lineLooks[line.look];
        // firstPoint is counted anew for `out`, since the stored one is relative to the whole
        // segment.
        out.lines.push_back({line.before, out.points.size(), line.pointCount, look.startWidth,
                             look.endWidth, look.startColor, look.endColor, look.key});
        auto first = s.points.begin() + line.firstPoint;
        out.points.insert(out.points.end(), first, first + line.pointCount);
    }
}

// Moves what both frames have and leaves the rest. Something missing from the later frame stays
// where it was, and something new there appears only once that frame is reached. Things are paired
// by key because the two frames may lie in different segments, where look indexes do not compare.
void ReplayRing::blendTowards(At later, float t, DrawnFrame& out) {
    const Segment& s = *later.segment;
    const Frame& f = *later.frame;
    out.view.eye = lerp(out.view.eye, f.view.eye, t);
    out.view.orthographicSize = lerp(out.view.orthographicSize, f.view.orthographicSize, t);

    auto pictureKey = [&](uint32_t i) { return s.looks[s.placed[f.firstPicture + i].look].key; };
    Matcher pictures(f.pictureCount, pictureKey);
    for (size_t i = 0; i < out.pictures.size(); ++i) {
        DrawnFrame::Picture& p = out.pictures[i];
        // Position i is the guess, which is right as long as nothing was added, removed or
        // reordered between the frames.
        std::optional<uint32_t> match = pictures.find(p.key, i);
        if (!match) continue;
        const Placed& next = s.placed[f.firstPicture + *match];
        const Look& look = s.looks[next.look];
        p.place.position = lerp(p.place.position, next.position, t);
        p.place.rotation += normalizeAngle(next.rotation - p.place.rotation) * t;
        p.place.scale = lerp(p.place.scale, look.scale, t);
        p.color = lerp(p.color, look.color, t);
    }

    auto lineKey = [&](uint32_t i) { return s.lineLooks[s.lines[f.firstLine + i].look].key; };
    Matcher lines(f.lineCount, lineKey);
    for (size_t i = 0; i < out.lines.size(); ++i) {
        DrawnFrame::Line& line = out.lines[i];
        std::optional<uint32_t> match = lines.find(line.key, i);
        if (!match) continue;
        const PlacedLine& next = s.lines[f.firstLine + *match];
        // Points are paired by index, so a line that gained or lost some keeps its earlier shape.
        // Widths and colours are not blended for lines.
        if (next.pointCount != line.pointCount) continue;
        for (size_t k = 0; k < line.pointCount; ++k) {
            // The two starts differ: one counts within `out`, the other within the later frame's
            // segment.
            Vec2& point = out.points[line.firstPoint + k];
            point = lerp(point, s.points[next.firstPoint + k], t);
        }
    }
}

}  // namespace engine
