#include "platform/AtlasPacker.h"

#include <algorithm>

namespace platform {
namespace {

// Shelf heights come in steps of this many pixels, so that pictures of nearly one height share
// a shelf.
constexpr int kHeightStep = 8;

}  // namespace

std::optional<AtlasPacker::Place> AtlasPacker::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    int shelfHeight = std::min(height_, (height + kHeightStep - 1) / kHeightStep * kHeightStep);
    // A shelf up to twice as high as needed will do; higher ones would waste most of the place.
    for (Shelf& shelf : shelves_) {
        if (shelf.height < shelfHeight || shelf.height > 2 * shelfHeight) continue;
        if (auto place = takeFrom(shelf, width, height)) return place;
    }
    if (usedHeight_ + shelfHeight > height_) return std::nullopt;
    shelves_.push_back({usedHeight_, shelfHeight, {{0, width_}}});
    usedHeight_ += shelfHeight;
    return takeFrom(shelves_.back(), width, height);
}

std::optional<AtlasPacker::Place> AtlasPacker::takeFrom(Shelf& shelf, int width, int height) {
    auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                             [width](const Span& s) { return s.width >= width; });
    if (span == shelf.free.end()) return std::nullopt;
    Place place{span->x, shelf.y, width, height};
    span->x += width;
    span->width -= width;
    if (span->width == 0) shelf.free.erase(span);
    ++placed_;
    return place;
}

void AtlasPacker::release(const Place& place) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == shelves_.end()) return;
    auto& free = shelf->free;
    auto next =
        std::find_if(free.begin(), free.end(), [&](const Span& s) { return s.x > place.x; });
    next = free.insert(next, {place.x, place.width});
    // Join the span with its neighbours where they touch.
    if (auto after = next + 1; after != free.end() && next->x + next->width == after->x) {
        next->width += after->width;
        free.erase(after);
    }
    if (next != free.begin()) {
        auto before = next - 1;
        if (before->x + before->width == next->x) {
            before->width += next->width;
            free.erase(next);
        }
    }
    --placed_;
    dropEmptyShelvesAtTheBottom();
}

void AtlasPacker::dropEmptyShelvesAtTheBottom() {
    while (!shelves_.empty()) {
        const Shelf& last = shelves_.back();
        bool empty = last.free.size() == 1 && last.free.front().width == width_;
        if (!empty) return;
        usedHeight_ = last.y;
        shelves_.pop_back();
    }
}

}  // namespace platform
