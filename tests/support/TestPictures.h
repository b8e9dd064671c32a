#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::testing {

// Pictures made in memory: a small pattern whose every pixel is known, in the encodings SDL can
// write, and hand-made headers.
enum class Encoding { Png, Bmp, Jpeg };

std::array<uint8_t, 4> patternPixel(int x, int y);
std::string encodePattern(int width, int height, Encoding encoding);
std::vector<uint8_t> patternRgba(int width, int height);

std::span<const uint8_t> bytesOf(const std::string& s);
std::string bigEndian(uint32_t v, int bytes);
std::string littleEndian(uint32_t v, int bytes);

// A progressive JPEG of the pattern in `scans` scans (up to 1,135): the DC scan, then every AC
// coefficient of every component refined bit by bit, as a file made to cost its decoder a pass
// over the picture per scan would be.
std::string progressiveJpeg(int width, int height, int scans);

// A 1 x 1 GIF with a two-colour table, 35 bytes; `side` goes into its image block only, so a
// large side makes a decompression bomb.
std::string tinyGif(uint16_t side = 1);

}  // namespace platform::testing
