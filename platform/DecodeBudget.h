#pragma once

#include <chrono>
#include <stop_token>

namespace platform {

// Scans a progressive JPEG may have. Encoders use about ten; each one costs a pass over every
// pixel, so a small file of a thousand scans could keep a core busy for many seconds.
constexpr int kMaxJpegScans = 100;

// What one decode may spend before it is given up as a failed picture. The file's size and its
// pixel cap bound most formats; a progressive JPEG is bounded only by these.
struct DecodeBudget {
    int maxScans = kMaxJpegScans;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::stop_token stop;  // once asked, the decode ends at its next check
};

}  // namespace platform
