#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the game's art is looked for: folders that may hold assets/sprites/, taken from where the
// program itself is and never from the working folder, which may hold anybody's files. A build
// tree keeps a link to the sources' assets/ beside its programs; an installed program finds them
// under its prefix's share/ folder. Another port (a web page with its files packed in) names its
// own folder with setAssetRoot() or --assets.
std::vector<std::string> assetPlaces(const std::string& programFolder);
// The first place that holds assets/sprites/, if any.
std::optional<std::string> findAssetRoot(const std::vector<std::string>& places);
// The folder of the running program; empty where the system cannot tell.
std::string programFolder();

}  // namespace engine
