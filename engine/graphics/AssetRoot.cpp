/*
 * Derives candidate data folders from the program's own location and picks the first that holds
 * sprites; an unknown program folder gives no candidates.
 */
#include "engine/graphics/AssetRoot.h"

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

std::vector<std::string> assetPlaces(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    fs::path folder(programFolder);
    // INSTALLED_ASSET_ROOT: the data folder of an install, relative to its program folder.
    return {folder.string(), (folder / INSTALLED_ASSET_ROOT).lexically_normal().string()};
}

std::optional<std::string> findAssetRoot(const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        std::error_code error;
        // With an error_code a missing or unreadable folder gives false instead of throwing, so
        // the search moves on.
        if (fs::is_directory(fs::path(place) / "assets" / "sprites", error)) return place;
    }
    return std::nullopt;
}

std::string programFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

}  // namespace engine
