/*
 * Parses the tables of LAYOUT.md into rules, then scans source text line by line and collects a
 * message for each include that the rules do not cover. A file is judged by the rule of its
 * deepest listed folder, widened by any rule that names the file itself. One test runs this over
 * the source tree, the other over a small table with known answers. A file under no listed folder
 * yields no violations, so the tree test first asserts that each file has a folder rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Checks every include of the game's own sources against the rules of LAYOUT.md, so that the
// floors stay as the note draws them.
namespace {

struct Rule {
    std::string owner;  // a folder, or one file for an exception
    std::vector<std::string> allowed;
};

std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> tokens;
    static const std::regex token("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), token), end; it != end; ++it)
        tokens.push_back((*it)[1]);
    return tokens;
}

// The rows of the tables under the heading: the first cell names the folder or file, the second
// lists what it may include.
std::vector<Rule> parseRules(const std::string& layout) {
    std::vector<Rule> rules;
    // A missing heading makes find return npos, which substr would reject by throwing. Clamped to
    // the size, it gives empty text and so no rules, and the count check in the tree test reports
    // that.
    std::istringstream lines(
        layout.substr(std::min(layout.find("## Who may include whom"), layout.size())));
    std::string line;
    // Consumes the heading itself, which also starts with "## " and would otherwise end the loop
    // at once.
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.starts_with("## ")) {
        // Column titles and dash rows have no backtick after the bar, so only rows with an owner
        // pass, from both the folder table and the file table.
        if (!line.starts_with("| `")) continue;
        size_t second = line.find('|', 1);
        size_t third = line.find('|', second + 1);
        std::vector<std::string> owner = backticked(line.substr(1, second - 1));
        if (owner.size() != 1 || third == std::string::npos) continue;
        // Words outside backticks are dropped: a cell saying "nothing else" gives an empty list,
        // which leaves the owner its own folder only.
        rules.push_back({owner[0], backticked(line.substr(second + 1, third - second - 1))});
    }
    return rules;
}

bool under(const std::string& path, const std::string& folder) {
    // The added slash keeps "game/core" from claiming a sibling such as "game/core2/a.h".
    return path == folder || path.starts_with(folder + "/");
}

// The rule of the folder that holds the file (the deepest one), or none: tests and benchmarks
// are free.
const Rule* folderRuleOf(const std::vector<Rule>& rules, const std::string& file) {
    const Rule* best = nullptr;
    for (const Rule& rule : rules) {
        // A dot marks an owner as a single file, whose rule only adds to its folder's and must not
        // replace it.
        bool folder = rule.owner.find('.') == std::string::npos;
        // All candidates are leading parts of the same path, so the longest name is the deepest
        // folder.
        if (folder && under(file, rule.owner) && (!best || rule.owner.size() > best->owner.size()))
            best = &rule;
    }
    return best;
}

bool tokenAllows(const std::string& token, const std::string& include) {
    // Library tokens such as <box2d> are compared in violations, never against project paths.
    if (token.starts_with("<")) return false;
    if (token.ends_with("/*")) return include.starts_with(token.substr(0, token.size() - 1));
    return include == token || include.starts_with(token + "/");
}

// The third-party library a system include belongs to, or empty for the standard library and
// the system's own headers.
std::string libraryOf(const std::string& include) {
    // Matches by prefix, so "box2d/box2d.h" gives "box2d" and "SDL.h" gives "SDL". The caller puts
    // the name in angle brackets, so the table must spell its token the same way.
    for (const char* library : {"box2d", "SDL", "curl", "jpeglib", "openssl", "nlohmann"})
        if (include.starts_with(library)) return library;
    return {};
}

// Tests and bench are listed although they have no rules of their own, so that game code including
// them is checked and refused unless its rule allows it.
const std::vector<std::string> kProjectFolders = {"engine", "platform", "game", "content",
                                                  "app",    "tests",    "bench"};

bool isProjectInclude(const std::string& include) {
    return std::any_of(kProjectFolders.begin(), kProjectFolders.end(),
                       [&](const std::string& f) { return include.starts_with(f + "/"); });
}

// One message for every include that the rules do not allow.
std::vector<std::string> violations(const std::vector<Rule>& rules, const std::string& file,
                                    const std::string& text) {
    const Rule* folder = folderRuleOf(rules, file);
    if (!folder) return {};
    // A copy, since the exceptions for this one file are appended and must not leak into the
    // folder's rule.
    std::vector<std::string> allowed = folder->allowed;
    for (const Rule& rule : rules)
        if (rule.owner == file)
            allowed.insert(allowed.end(), rule.allowed.begin(), rule.allowed.end());

    std::vector<std::string> found;
    // Group 1 is the opening quote or bracket, group 2 the path. Blanks around the hash sign are
    // accepted.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        std::string path = match[2];
        bool ok = true;
        // A quoted path outside the project folders still goes to the library check. What matches
        // neither, such as <vector>, stays allowed.
        if (match[1] == "\"" && isProjectInclude(path)) {
            ok = under(path, folder->owner) ||
                 std::any_of(allowed.begin(), allowed.end(),
                             [&](const std::string& t) { return tokenAllows(t, path); });
        } else if (std::string library = libraryOf(path); !library.empty()) {
            ok = std::find(allowed.begin(), allowed.end(), "<" + library + ">") != allowed.end();
        }
        if (!ok) found.push_back(file + " includes " + path);
    }
    return found;
}

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(IncludeRulesTest, EverySourceIncludesOnlyWhatItsFloorMay) {
    namespace fs = std::filesystem;
    const fs::path root = SOURCE_ROOT;
    std::vector<Rule> rules = parseRules(read(root / "LAYOUT.md"));
    // A changed heading or table format would leave few or no rules; this stops the test there
    // with a clear message.
    ASSERT_GE(rules.size(), 15u) << "LAYOUT.md lost its table of include rules";
    std::vector<std::string> found;
    size_t checked = 0;
    for (const char* top : {"engine", "platform", "game", "content", "app"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            std::string ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            // Relative to the root and with forward slashes on every platform, the form in which
            // the table names its owners.
            std::string file = entry.path().lexically_relative(root).generic_string();
            ASSERT_NE(folderRuleOf(rules, file), nullptr)
                << file << " lies in no folder of LAYOUT.md";
            std::vector<std::string> bad = violations(rules, file, read(entry.path()));
            found.insert(found.end(), bad.begin(), bad.end());
            ++checked;
        }
    }
    // Guards against a walk that finds almost nothing and would pass without having checked much.
    EXPECT_GT(checked, 300u);
    EXPECT_TRUE(found.empty()) << "forbidden by LAYOUT.md:\n"
                               << [&] {
                                      std::string all;
                                      for (const std::string& f : found) all += "  " + f + "\n";
                                      return all;
                                  }();
}

TEST(IncludeRulesTest, TheRulesCatchWhatTheyForbid) {
    const std::string layout = R"(
## Who may include whom
| Folder | May include |
| --- | --- |
| `engine/core` | nothing else |
| `engine/physics` | `engine/core`, `<box2d>` |
| `game/core` | `engine/*` |
| `game/hazards` | `engine/*`, `game/core` |
| File | May also include |
| `game/core/hub.cpp` | `game/hazards` |
## Next
| `app` | `game/*` |
)";
    std::vector<Rule> rules = parseRules(layout);
    // Four folders and the one file exception; the `app` row lies past the next heading.
    ASSERT_EQ(rules.size(), 5u);  // the table after the next heading is not read
    struct Case {
        const char* file;
        const char* line;
        bool allowed;
    } cases[] = {
        {"engine/core/Math.cpp", "#include \"engine/core/Math.h\"", true},
        {"engine/core/Math.cpp", "#include <vector>", true},
        {"engine/core/Math.cpp", "#include \"engine/physics/Body.h\"", false},
        {"engine/physics/Body.cpp", "#include <box2d/box2d.h>", true},
        {"game/core/stick.cpp", "#include <box2d/box2d.h>", false},
        {"game/core/stick.cpp", "#include <SDL.h>", false},
        {"game/core/stick.cpp", "#include \"engine/scene/Scene.h\"", true},
        {"game/core/stick.cpp", "#include \"game/hazards/saw.h\"", false},
        {"game/core/hub.cpp", "#include \"game/hazards/saw.h\"", true},
        {"game/hazards/saw.cpp", "  #  include \"game/core/stick.h\"", true},
        {"game/hazards/saw.cpp", "#include \"content/items/Hazards.h\"", false},
        {"tests/game/SawTest.cpp", "#include \"content/items/Hazards.h\"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(violations(rules, c.file, c.line).empty(), c.allowed) << c.file << ": " << c.line;
    }
}

}  // namespace
