#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A picture to draw: an SVG file under assets/sprites/ (rasterised by the drawing back end at
// the size the zoom needs), or pixels made at run time (a downloaded picture). Its size in world
// units is its native pixel size over pixelsPerUnit.
struct SpriteAsset {
    std::string name;                    // "figure/look1_head"; the dump shows it
    std::string file;                    // path of the SVG, empty for run-time pixels
    std::shared_ptr<const Image> image;  // run-time pixels, when there is no file
    Vec2 nativePixels;                   // width and height at native size
    float pixelsPerUnit = 64;
    Vec2 pivot{0.5f, 0.5f};  // in [0, 1], from the bottom left
    Vec2 worldSize() const { return nativePixels / pixelsPerUnit; }
    // Neither a readable file nor pixels: the back end draws a placeholder in its place.
    bool placeholder() const { return file.empty() && !image; }
};
using Sprite = std::shared_ptr<const SpriteAsset>;

// Finds "assets/sprites/NAME.svg" and reads its native size from the root element. A missing or
// unreadable file still gives a sprite (1 x 1 unit); the back end draws a placeholder for it.
Sprite loadSprite(const std::string& name);
// A sprite for run-time pixels.
Sprite spriteFromImage(std::string name, std::shared_ptr<const Image> image,
                       float pixelsPerUnit = 64);
// The folder that holds assets/: found once from the program's own folder (see AssetRoot.h), or
// set; empty when none was found, and every sprite is then a placeholder.
const std::string& assetRoot();
void setAssetRoot(std::string root);

}  // namespace engine
