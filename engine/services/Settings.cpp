#include "engine/services/Settings.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#define ENGINE_SETTINGS_POSIX 1
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

constexpr std::string_view kEndLine = "end";
constexpr std::string_view kGameFolder = "winter-sandbox";
// A settings file is a few dozen bytes; anything this big is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool isValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (!isKeyChar(c)) return false;
    }
    return true;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Adds one `key=value` line; false if the line is not one we could have written.
bool addEntry(std::string_view line, Values& values) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, equals);
    const std::optional<int> value = parseInt(line.substr(equals + 1));
    if (!isValidKey(key) || !value) return false;
    return values.emplace(std::string(key), *value).second;
}

std::optional<Values> parseSettings(std::string_view text) {
    Values values;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line == kEndLine) {
            if (!text.empty()) return std::nullopt;
            return values;
        }
        if (!addEntry(line, values)) return std::nullopt;
    }
    return std::nullopt;  // no end line: the write was cut short
}

#ifdef ENGINE_SETTINGS_POSIX
std::optional<std::string> readUpTo(int in, std::size_t limit) {
    std::string text(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t count = ::read(in, text.data() + got, limit - got);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        got += static_cast<std::size_t>(count);
    }
    text.resize(got);
    return text;
}

// Opened without waiting and checked once open, in case something else took the file's place
// since it was looked at: opening a pipe for reading would wait for a writer.
std::optional<std::string> readRegularFile(const fs::path& file) {
    const int in = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat status {};
    if (::fstat(in, &status) == 0 && S_ISREG(status.st_mode))
        text = readUpTo(in, kMaxFileBytes + 1);
    ::close(in);
    return text;
}
#else
std::optional<std::string> readRegularFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}
#endif

// Only a regular file is read, at most a little past the cap. A pipe, a device or a folder in
// its place (or where its link points) is never opened: a pipe would block the first read for
// ever and a device might never end.
std::optional<std::string> readCapped(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::optional<std::string> text = readRegularFile(file);
    if (!text || text->size() > kMaxFileBytes) return std::nullopt;
    return text;
}

Values readSettings(const fs::path& file) {
    const std::optional<std::string> text = readCapped(file);
    if (!text) return {};
    return SettingsStore::parseText(*text);
}

long processId() {
#ifdef ENGINE_SETTINGS_POSIX
    return static_cast<long>(::getpid());
#else
    return 0;  // one game process per device on the platforms without getpid
#endif
}

std::string tempPrefixOf(const fs::path& file) {
    return file.filename().string() + ".tmp-";
}

// Unique per process and per write, so two writers never share a temp file.
fs::path tempPathFor(const fs::path& file) {
    static std::atomic<unsigned> writeCount{0};
    return file.parent_path() /
           (tempPrefixOf(file) + std::to_string(processId()) + '-' + std::to_string(writeCount++));
}

bool processIsGone(long id) {
#ifdef ENGINE_SETTINGS_POSIX
    if (id <= 0) return true;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
#else
    (void)id;
    return true;
#endif
}

// A temp file is stale when the process that wrote it is gone: it was killed mid-write. A
// running game's temp file is left alone, since it may be renamed any moment.
bool isStaleTemp(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) return false;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::optional<int> id = parseInt(rest.substr(0, rest.find('-')));
    return !id || (*id != processId() && processIsGone(*id));
}

void removeStaleTemps(const fs::path& file) {
    const std::string prefix = tempPrefixOf(file);
    std::error_code error;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (entries->is_regular_file(ignored) &&
            isStaleTemp(entries->path().filename().string(), prefix))
            fs::remove(entries->path(), ignored);
    }
}

// Without this a power cut soon after the rename can leave an empty file on some file systems.
bool syncToDisk(std::FILE* out) {
#ifdef ENGINE_SETTINGS_POSIX
    return ::fsync(::fileno(out)) == 0;
#else
    (void)out;
    return true;
#endif
}

bool writeDurably(const fs::path& file, std::string_view text) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fflush(out) == 0 && syncToDisk(out);
    // fclose can report a write error held back until now.
    const bool closed = std::fclose(out) == 0;
    return written && closed;
}

std::optional<fs::path> pathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return fs::path(value);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), values_(readSettings(file_)) {
    removeStaleTemps(file_);
}

namespace {
fs::path& folderOverride() {
    static fs::path folder;
    return folder;
}
std::optional<SettingsStore>& sharedStore() {
    static std::optional<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& SettingsStore::shared() {
    if (!sharedStore()) sharedStore().emplace(defaultFile());
    return *sharedStore();
}

void SettingsStore::overrideDefaultFolder(std::filesystem::path folder) {
    folderOverride() = std::move(folder);
    sharedStore().reset();
}

std::filesystem::path SettingsStore::defaultFolder() {
    if (!folderOverride().empty()) return folderOverride();
    // XDG says to ignore a relative XDG_CONFIG_HOME.
    const auto xdg = pathFromEnvironment("XDG_CONFIG_HOME");
    if (xdg && xdg->is_absolute()) return *xdg / kGameFolder;
    if (const auto home = pathFromEnvironment("HOME")) return *home / ".config" / kGameFolder;
    std::error_code error;
    fs::path here = fs::current_path(error);
    return error ? fs::path(".") : here;
}

SettingsStore::Values SettingsStore::parseText(std::string_view text) {
    return parseSettings(text).value_or(Values{});
}

std::string SettingsStore::formatText(const Values& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + '=' + std::to_string(value) + '\n';
    text += kEndLine;
    text += '\n';
    return text;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (!isValidKey(key)) {
        lastWriteFailed_ = true;
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    lastWriteFailed_ = !writeFile();
}

// Readers see either the old file or the new one, never a mix: the new text goes to a temp
// file that replaces the target in one rename.
bool SettingsStore::writeFile() const {
    std::error_code error;
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error) return false;
    const fs::path temp = tempPathFor(file_);
    if (writeDurably(temp, formatText(values_))) {
        // The rename replaces a pipe, a device or a link in the file's place, but not a folder:
        // an empty one goes first, one that holds anything is left alone.
        if (fs::is_directory(fs::symlink_status(file_, error))) fs::remove(file_, error);
        fs::rename(temp, file_, error);
        if (!error) return true;
    }
    fs::remove(temp, error);
    return false;
}

}  // namespace engine
