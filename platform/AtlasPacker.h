#pragma once

#include <optional>
#include <vector>

namespace platform {

// Places rectangles on a sheet in shelves (rows of one height, filled left to right) and
// takes them back, so that many small pictures share one texture. A freed place is reused by
// the next rectangle that fits it; a shelf emptied at the bottom of the sheet goes back to the
// free height.
class AtlasPacker {
  public:
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    AtlasPacker(int width, int height) : width_(width), height_(height) {}

    std::optional<Place> allocate(int width, int height);
    // `place` must be one that allocate() gave and not yet released.
    void release(const Place& place);
    bool empty() const { return placed_ == 0; }

  private:
    struct Span {
        int x = 0;
        int width = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        std::vector<Span> free;  // by x, never touching one another
    };

    std::optional<Place> takeFrom(Shelf& shelf, int width, int height);
    void dropEmptyShelvesAtTheBottom();

    int width_;
    int height_;
    int usedHeight_ = 0;
    int placed_ = 0;
    std::vector<Shelf> shelves_;  // by y
};

}  // namespace platform
