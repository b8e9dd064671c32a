#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Integer settings kept in a small text file: one `key=value` line each, closed by an `end`
// line. A file damaged in any way reads as empty rather than half-trusted; the next write
// replaces it whole. Nothing here throws: a failed write leaves the old file as it was, keeps
// the new value in memory so the game goes on, and shows in lastWriteFailed().
class SettingsStore {
  public:
    static constexpr std::string_view kFileName = "settings.txt";

    // Reads the file and removes the temp files that writers killed mid-write left beside it.
    explicit SettingsStore(std::filesystem::path file);

    // The one store of the run, on defaultFile(), opened at first use. The menu and the room
    // share it, so a value that could not be written still holds after a scene change.
    static SettingsStore& shared();

    // $XDG_CONFIG_HOME/winter-sandbox, else $HOME/.config/winter-sandbox, else the current
    // directory.
    static std::filesystem::path defaultFolder();
    // Replaces the folder above for the rest of the run (--settings-dir); empty goes back to it.
    // The shared store reopens on the new folder.
    static void overrideDefaultFolder(std::filesystem::path folder);
    static std::filesystem::path defaultFile() { return defaultFolder() / kFileName; }

    int getInt(std::string_view key, int fallback) const;
    bool hasKey(std::string_view key) const;
    // Stores the value and rewrites the file at once. Keys may use [A-Za-z0-9_.-] only; any
    // other key is ignored and counts as a failed write.
    void setInt(std::string_view key, int value);
    bool lastWriteFailed() const { return lastWriteFailed_; }

    using Values = std::map<std::string, int, std::less<>>;
    // The file's text and back; a text that is damaged in any way reads as no values at all.
    static Values parseText(std::string_view text);
    static std::string formatText(const Values& values);

  private:
    bool writeFile() const;

    std::filesystem::path file_;
    Values values_;
    bool lastWriteFailed_ = false;
};

}  // namespace engine
