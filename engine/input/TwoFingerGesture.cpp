/*
 * Compares the first two fingers still down with the same two on the previous update, and gives
 * their old and new midpoints and the change in spread. It needs one call each frame, as each step
 * is measured from the last call.
 */
#include "engine/input/TwoFingerGesture.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Fingers this close count as this far apart: a spread from nothing would be no number.
constexpr float kClosestPixels = 1;

}  // namespace

std::optional<TwoFingerGesture::Step> TwoFingerGesture::update(const Input& input) {
    const Touch* down[2] = {};
    int count = 0;
    for (int i = 0; i < input.touchCount() && count < 2; ++i) {
        const Touch& t = input.touch(i);
        if (t.phase != TouchPhase::Ended) down[count++] = &t;
    }
    std::optional<Fingers> now;
    if (count == 2)
        now = Fingers{down[0]->fingerId, down[1]->fingerId, down[0]->position, down[1]->position};
    std::optional<Fingers> before = last_;
    // Stored before the return below, so that a new or changed pair becomes the start of the next
    // step.
    last_ = now;
    if (!now || !before || before->first != now->first || before->second != now->second)
        return std::nullopt;
    float apartBefore = std::max(distance(before->a, before->b), kClosestPixels);
    float apartNow = std::max(distance(now->a, now->b), kClosestPixels);
    // Fingers 100 pixels apart, then 150, give a scale of 1.5.
    return Step{(before->a + before->b) * 0.5f, (now->a + now->b) * 0.5f, apartNow / apartBefore};
}

}  // namespace engine
