/*
 * Turns a sprite name into a shared, cached description of an SVG file, reading just the head of
 * the file to learn its size. loadSprite tries the cache first; on a miss, readSprite has
 * nativeSizeOf cut out the root element and hand its attributes to the small parsers. Those give
 * nullopt for text they cannot use, so a failed read ends as a placeholder sprite, not an error.
 * Sprites made from run-time pixels bypass the cache.
 */
#include "engine/graphics/Sprite.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>

#include "engine/graphics/AssetRoot.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The root element sits in the first few hundred bytes; a whole file is never needed.
constexpr size_t kHeaderBytes = 4096;

// The folder search runs once, on the first call, even when that call comes from setAssetRoot and
// its result is replaced at once.
std::string& rootSlot() {
    static std::string root = findAssetRoot(assetPlaces(programFolder())).value_or("");
    return root;
}

std::map<std::string, Sprite, std::less<>>& spriteCache() {
    static std::map<std::string, Sprite, std::less<>> cache;
    return cache;
}

// The value of NAME="..." inside the root element, if present.
std::optional<std::string_view> attribute(std::string_view element, std::string_view name) {
    // A rejected hit moves the search on by one character: in `stroke-width="2" width="64"` the
    // first "width" follows a '-' and is passed over, and the second gives 64.
    for (size_t at = element.find(name); at != std::string_view::npos;
         at = element.find(name, at + 1)) {
        bool startsWord = at > 0 && (element[at - 1] == ' ' || element[at - 1] == '\n' ||
                                     element[at - 1] == '\t' || element[at - 1] == '\r');
        // Index of the opening quote, just past the '='. Checking it against the size first keeps
        // both reads below in range. A space before or after the '=' makes the attribute count as
        // absent.
        size_t quote = at + name.size() + 1;
        if (!startsWord || quote >= element.size() || element[at + name.size()] != '=') continue;
        char mark = element[quote];
        if (mark != '"' && mark != '\'') continue;
        size_t end = element.find(mark, quote + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return element.substr(quote + 1, end - quote - 1);
    }
    return std::nullopt;
}

// A length in user units ("64" or "64px"); percentages and other units do not count.
std::optional<float> parseLength(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // What from_chars left unread: "px" for "64px", "%" for "100%", nothing for "64".
    std::string_view unit(end, static_cast<size_t>(text.data() + text.size() - end));
    if (error != std::errc() || value <= 0 || (!unit.empty() && unit != "px")) return std::nullopt;
    return value;
}

// The width and height of the viewBox "minX minY width height".
std::optional<Vec2> viewBoxSize(std::string_view box) {
    float numbers[4];
    const char* at = box.data();
    const char* end = box.data() + box.size();
    // "0 0 64,32" gives 64 by 32. Fewer than four numbers fail, as from_chars reports an error on
    // empty text.
    for (float& n : numbers) {
        while (at < end && (*at == ' ' || *at == ',')) ++at;
        auto [next, error] = std::from_chars(at, end, n);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return Vec2{numbers[2], numbers[3]};
}

std::optional<Vec2> nativeSizeOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file is cut to what was read; one that did not open leaves an empty head, in which
    // no root element is found.
    head.resize(static_cast<size_t>(in.gcount()));
    size_t open = head.find("<svg");
    size_t close = head.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    std::string_view element = std::string_view(head).substr(open, close - open);
    auto width = attribute(element, "width");
    auto height = attribute(element, "height");
    // Both lengths must be usable, or the viewBox decides: width="100%" height="50" viewBox="0 0
    // 64 32" gives 64 by 32.
    if (width && height) {
        auto w = parseLength(*width);
        auto h = parseLength(*height);
        if (w && h) return Vec2{*w, *h};
    }
    auto box = attribute(element, "viewBox");
    return box ? viewBoxSize(*box) : std::nullopt;
}

Sprite readSprite(const std::string& name) {
    auto asset = std::make_shared<SpriteAsset>();
    asset->name = name;
    fs::path file = fs::path(assetRoot()) / "assets" / "sprites" / (name + ".svg");
    // Without a root, a relative path would read the working folder's files.
    if (auto size = assetRoot().empty() ? std::nullopt : nativeSizeOf(file)) {
        // Set only once a size was read, so a file that exists but gives no size is a placeholder
        // too.
        asset->file = file.string();
        asset->nativePixels = *size;
    } else {
        // Dividing by the same pixelsPerUnit makes worldSize() exactly 1 x 1.
        asset->nativePixels = {asset->pixelsPerUnit, asset->pixelsPerUnit};
    }
    return asset;
}

}  // namespace

Sprite loadSprite(const std::string& name) {
    auto& cache = spriteCache();
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    Sprite sprite = readSprite(name);
    // Placeholders are cached as well, so a file that appears later is not noticed until
    // setAssetRoot empties the cache.
    cache.emplace(name, sprite);
    return sprite;
}

Sprite spriteFromImage(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit) {
    auto asset = std::make_shared<SpriteAsset>();
    asset->name = std::move(name);
    asset->pixelsPerUnit = pixelsPerUnit;
    // Read before the move below, which leaves `image` null.
    if (image) asset->nativePixels = {float(image->width), float(image->height)};
    asset->image = std::move(image);
    return asset;
}

const std::string& assetRoot() {
    return rootSlot();
}

void setAssetRoot(std::string root) {
    rootSlot() = std::move(root);
    spriteCache().clear();  // sizes read under the old root no longer apply
}

}  // namespace engine
