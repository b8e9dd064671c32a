/*
 * Tests a small store of integer settings kept in a text file of sorted key=value lines closed by
 * "end". Every test of the store works in its own temporary folder and usually opens a second
 * store on the same path to play the part of a restart. The tests hold the store to three
 * promises: a damaged or odd file reads as defaults and is replaced by the next save, a failed
 * save leaves the disk as it was while the values live on in memory, and no temp files are left
 * behind. Others cover the shared store and the choice of its folder.
 */
#include "engine/services/Settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps line ends and zero bytes exactly as given. The stream is a temporary, so the
// file is closed and complete on return.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A missing or empty file gives an empty string, not an error.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file and folder under root with its contents, to show a failed write changed nothing.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // Folders get a marker as their contents, so one that appears or vanishes also changes the
        // result.
        entries[name] = entry.is_directory() ? "<folder>" : readText(entry.path());
    }
    return entries;
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() writes the final name over the X's in place, so the string must be modifiable
        // and holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(SettingsTest, ValuesSurviveRestartInANewFolder) {
    const fs::path folder = root_ / "config" / "winter-sandbox";
    const fs::path file = folder / "settings.txt";
    {
        SettingsStore store(file);
        store.setInt("bg", 3);
        store.setInt("mode", 1);
        store.setInt("low", INT_MIN);
        store.setInt("high", INT_MAX);
        // Writing a key again replaces its value; the file below has a single bg line.
        store.setInt("bg", 2);
        EXPECT_FALSE(store.lastWriteFailed());
    }
    const SettingsStore restarted(file);
    EXPECT_EQ(restarted.getInt("bg", 1), 2);
    EXPECT_EQ(restarted.getInt("mode", 0), 1);
    EXPECT_EQ(restarted.getInt("low", 0), INT_MIN);
    EXPECT_EQ(restarted.getInt("high", 0), INT_MAX);
    EXPECT_FALSE(restarted.hasKey("volume"));
    EXPECT_EQ(restarted.getInt("volume", 7), 7);
    // The order is that of the sorted keys, not of the calls, and the closing "end" line is what
    // lets a reader notice a file that was cut short.
    EXPECT_EQ(readText(file), "bg=2\nhigh=2147483647\nlow=-2147483648\nmode=1\nend\n");
    EXPECT_EQ(snapshot(folder).size(), 1u) << "no temp file may be left behind";
}

// Well formed, and one byte over the 64 KiB cap.
std::string oversizedButWellFormed() {
    const std::string head = "bg=2\nlong";
    const std::string tail = "=0\nend\n";
    // The head has 9 bytes and the tail 7, so 65521 fill bytes bring the file to 65537, one more
    // than 64 * 1024.
    return head + std::string(64 * 1024 + 1 - head.size() - tail.size(), 'x') + tail;
}

TEST_F(SettingsTest, DamagedFileReadsAsDefaultsAndNextWriteRepairsIt) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: no file at all
    };
    // Nearly all of these hold a good bg=2 next to the damage, yet bg must read as absent: one bad
    // line discards the whole file, not just itself. 2147483648 is INT_MAX + 1. The s suffix on
    // the binary case keeps the text after its zero byte, which a plain C string would lose. The
    // last case is well formed and merely has no keys.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"truncated before end", "bg=2\nmode=1\n"},
        {"truncated inside end", "bg=2\nmode=1\nen"},
        {"garbage line", "bg=2\nhello\nend\n"},
        {"binary junk", "bg=2\n\0\xff\x01\nend\n"s},
        {"empty line", "bg=2\n\nend\n"},
        {"text after end", "bg=2\nend\nmode=1\n"},
        {"repeated key", "bg=2\nbg=3\nend\n"},
        {"word value", "bg=two\nend\n"},
        {"empty value", "bg=\nend\n"},
        {"fraction", "bg=2.5\nend\n"},
        {"spaced value", "bg= 2\nend\n"},
        {"value beyond int", "bg=2147483648\nend\n"},
        {"empty key", "=2\nend\n"},
        {"bad key character", "b g=2\nend\n"},
        {"windows line ends", "bg=2\r\nend\r\n"},
        {"over the size cap", oversizedButWellFormed()},
        {"only end", "end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as a folder name, so that no case meets the file of another.
        const fs::path file = root_ / c.name / "settings.txt";
        fs::create_directories(file.parent_path());
        if (c.contents) writeText(file, *c.contents);

        SettingsStore store(file);
        EXPECT_FALSE(store.hasKey("bg"));
        EXPECT_EQ(store.getInt("bg", 1), 1);

        store.setInt("mode", 1);
        EXPECT_FALSE(store.lastWriteFailed());
        const SettingsStore repaired(file);
        EXPECT_EQ(repaired.getInt("mode", 0), 1);
        // The save writes only what the store holds, so the bg line of the damaged file does not
        // come back.
        EXPECT_FALSE(repaired.hasKey("bg"));
    }
}

// Each case runs in a child process under an alarm, so that a read that waits for ever fails the
// test instead of hanging it.
TEST_F(SettingsTest, OnlyARegularFileIsReadAndTheNextSaveWritesOneInItsPlace) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> occupy;
    };
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so the kind of file has to be known before it is read. An empty folder may be replaced; one
    // with something inside must be kept, as a later test shows.
    const Case cases[] = {
        {"pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"link to a pipe",
         [](const fs::path& file) {
             const fs::path pipe = file.parent_path() / "elsewhere";
             ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
             fs::create_symlink(pipe, file);
         }},
        {"link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"empty folder", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root_ / c.name / "settings.txt";
        fs::create_directories(file.parent_path());
        c.occupy(file);
        // Only the exit code reaches the parent, so the child folds its checks into 0 or 1. If the
        // alarm goes off, the child dies by a signal, which does not count as exit code 0.
        EXPECT_EXIT(
            {
                alarm(1);
                SettingsStore store(file);
                const bool defaults = !store.hasKey("bg") && store.getInt("bg", 1) == 1;
                store.setInt("bg", 2);
                const bool saved = !store.lastWriteFailed() && fs::is_regular_file(file) &&
                                   SettingsStore(file).getInt("bg", 1) == 2;
                std::_Exit(defaults && saved ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(SettingsTest, BadKeysAreRefusedAndNeverReachTheFile) {
    const fs::path file = root_ / "settings.txt";
    SettingsStore store(file);
    store.setInt("bg", 2);
    for (const std::string key : {"", "a=b", "a\nb", "a b", "tab\t", "caf\xc3\xa9", "end\r"}) {
        SCOPED_TRACE(key);
        store.setInt(key, 5);
        // A refused key is reported through the same flag as a failed write, but unlike after a
        // failed write the value is not kept in memory either.
        EXPECT_TRUE(store.lastWriteFailed());
        EXPECT_FALSE(store.hasKey(key));
    }
    store.setInt("mode", 1);
    // The flag tells of the latest call only, so a good write clears it.
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_EQ(readText(file), "bg=2\nmode=1\nend\n");
}

// Makes every file write fail, as on a full disk; unlike a read-only folder it stops root too.
class DiskFull {
  public:
    // With a file size limit of 0, a write that would grow a file fails. The limit holds for the
    // whole process, so the test's own files must be written before this object exists.
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit full = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without special rights.
        full.rlim_cur = 0;
        // By default this signal ends the process when the limit is hit. It has to be ignored
        // before the limit is set, so that the write returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() {
        // Undone in the reverse order: while the limit is still in force the signal must stay
        // ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsTest, FailedWriteKeepsOldFilesAndTheGameGoesOn) {
    struct Case {
        const char* name;
        // Builds the obstacle in folder and returns the settings file to write.
        std::function<fs::path(const fs::path& folder)> block;
        // Clears the obstacle away, so that the next save can succeed.
        std::function<void(const fs::path& file)> unblock;
        bool diskFull = false;
    };
    // The first two obstacles hold a "keep me" file, so a save that cleared its own way by
    // deleting them would show up in the snapshot.
    const Case cases[] = {
        {"folder path runs through a file",
         [](const fs::path& folder) {
             writeText(folder / "blocker", "keep me");
             return folder / "blocker" / "settings.txt";
         },
         [](const fs::path& file) { fs::remove(file.parent_path()); }},
        {"folder in place of the file",
         [](const fs::path& folder) {
             fs::create_directories(folder / "settings.txt");
             writeText(folder / "settings.txt" / "inside", "keep me");
             return folder / "settings.txt";
         },
         [](const fs::path& file) { fs::remove_all(file); }},
        {"disk full",
         [](const fs::path& folder) {
             writeText(folder / "settings.txt", "bg=2\nend\n");
             return folder / "settings.txt";
         },
         [](const fs::path&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / c.name;
        fs::create_directories(folder);
        const fs::path file = c.block(folder);
        const auto before = snapshot(folder);

        SettingsStore store(file);
        {
            // The inner scope lifts the limit as soon as the one write has been tried, before
            // anything else needs the disk.
            std::optional<DiskFull> diskFull;
            if (c.diskFull) diskFull.emplace();
            store.setInt("mode", 1);
        }
        EXPECT_TRUE(store.lastWriteFailed());
        // The new value counts for the running game even though it did not reach the file.
        EXPECT_EQ(store.getInt("mode", 0), 1);
        EXPECT_EQ(snapshot(folder), before) << "old files whole, no temp file left";

        c.unblock(file);
        // Each save writes all values, not just the changed one, so the mode that failed to be
        // saved earlier reaches the file along with bg.
        store.setInt("bg", 3);
        EXPECT_FALSE(store.lastWriteFailed());
        const SettingsStore restarted(file);
        EXPECT_EQ(restarted.getInt("mode", 0), 1);
        EXPECT_EQ(restarted.getInt("bg", 1), 3);
    }
}

// The shared store as the game uses it: every control reads it back, so a write that cannot
// reach the disk must not stop the background and the mode from cycling.
TEST_F(SettingsTest, SharedStoreKeepsCyclingWhenWritesFail) {
    struct Case {
        const char* name;
        bool diskFull;  // else a read-only folder
    };
    for (const Case c : {Case{"full disk", true}, Case{"read-only folder", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / c.name;
        fs::create_directories(folder);
        writeText(folder / "settings.txt", "bg=1\nmode=0\nend\n");
        // The file is written first, so that the shared store finds bg=1 and mode=0 when it opens
        // here.
        SettingsStore::overrideDefaultFolder(folder);
        std::optional<DiskFull> diskFull;
        if (c.diskFull) {
            diskFull.emplace();
        } else {
            // Read and execute rights still let the store open its file, but no new file can be
            // created in the folder.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            if (std::ofstream(folder / "probe")) {
                fs::permissions(folder, fs::perms::owner_all);
                continue;  // root writes anywhere: the full disk stands in for this case
            }
        }
        // bg % 3 + 1 goes 1, 2, 3 and back to 1, and the file starts at 1. A store that read the
        // file again after each failed write would give 2 every time.
        const int expectedBg[] = {2, 3, 1, 2};
        for (int press = 0; press < 4; ++press) {
            // Each press takes the store afresh, as the menu and the room do.
            SettingsStore& store = SettingsStore::shared();
            store.setInt("bg", store.getInt("bg", 1) % 3 + 1);
            store.setInt("mode", store.getInt("mode", 0) != 0 ? 0 : 1);
            EXPECT_TRUE(store.lastWriteFailed());
            EXPECT_EQ(SettingsStore::shared().getInt("bg", 0), expectedBg[press]) << press;
            // The mode starts at 0, so it is 1 after the first and third press and 0 after the
            // others.
            EXPECT_EQ(SettingsStore::shared().getInt("mode", -1), press % 2 == 0 ? 1 : 0);
        }
        diskFull.reset();
        // The folder needs its rights back, or TearDown() could not delete what is in it.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(readText(folder / "settings.txt"), "bg=1\nmode=0\nend\n");
        EXPECT_EQ(snapshot(folder).size(), 1u) << "no temp file left";
    }
    // Turns the shared store away from the test's folder before TearDown() removes it.
    SettingsStore::overrideDefaultFolder({});
}

TEST_F(SettingsTest, SharedStoreReopensOnANewFolder) {
    writeText(root_ / "settings.txt", "bg=3\nend\n");
    SettingsStore::overrideDefaultFolder(root_);
    EXPECT_EQ(SettingsStore::shared().getInt("bg", 1), 3);
    // While the folder stays the same, each call gives the same store, so values set through one
    // reference are seen through another.
    EXPECT_EQ(&SettingsStore::shared(), &SettingsStore::shared());
    SettingsStore::overrideDefaultFolder(root_ / "elsewhere");
    // The new folder has no settings file, so bg falls back to the default; the 3 from the old
    // folder must not linger in memory.
    EXPECT_EQ(SettingsStore::shared().getInt("bg", 1), 1);
    SettingsStore::overrideDefaultFolder({});
}

// The id of a process that has ended, as a writer killed mid-write leaves behind.
long endedProcessId() {
    const pid_t child = fork();
    // _exit() skips the exit handlers and stream buffers that the child copied from the test
    // program.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child still holds its id as a zombie and could pass for a
    // running process.
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SettingsTest, OpeningRemovesTempFilesOfWritersThatAreGone) {
    const std::string dead = std::to_string(endedProcessId());
    // The parent of the test process is running and is not this process, so it stands for another
    // writer in the middle of a save.
    const std::string alive = std::to_string(getppid());
    writeText(root_ / "settings.txt", "bg=2\nend\n");
    for (const std::string& name : std::vector<std::string>{
             "settings.txt.tmp-" + dead + "-0", "settings.txt.tmp-" + dead + "-7",
             "settings.txt.tmp-junk", "settings.txt.tmp-" + alive + "-0", "notes.txt",
             "other.txt.tmp-" + dead + "-0"})
        writeText(root_ / name, "bg=3\n");

    // Opening alone does the clearing; nothing is saved here. It takes the temp files of this
    // settings file whose writer has ended or whose name holds no process id, and leaves those of
    // a live writer and of other files.
    const SettingsStore store(root_ / "settings.txt");
    EXPECT_EQ(store.getInt("bg", 1), 2);
    std::vector<std::string> left;
    // The snapshot is a sorted map, so the names come out in the order listed below.
    for (const auto& [name, text] : snapshot(root_)) left.push_back(name);
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "other.txt.tmp-" + dead + "-0",
                                              "settings.txt", "settings.txt.tmp-" + alive + "-0"}));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv() may no longer be good once the
        // variable is changed.
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    // A variable that was not set before is removed again, which is not the same as leaving it
    // empty.
    ~ScopedEnv() { set(saved_ ? saved_->c_str() : nullptr); }

  private:
    void set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    // Not copied, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SettingsFolderTest, FollowsXdgThenHomeThenCurrentFolder) {
    struct Case {
        const char* xdg;  // nullptr: not set
        const char* home;
        fs::path expected;
    };
    // XDG_CONFIG_HOME counts only when it is an absolute path: empty or relative, it is passed
    // over as if unset, and .config under HOME is used. The current folder is the last resort,
    // when HOME is missing or empty too.
    const Case cases[] = {
        {"/xdg", "/home/elf", "/xdg/winter-sandbox"},
        {nullptr, "/home/elf", "/home/elf/.config/winter-sandbox"},
        {"", "/home/elf", "/home/elf/.config/winter-sandbox"},
        {"relative", "/home/elf", "/home/elf/.config/winter-sandbox"},
        {"/xdg", nullptr, "/xdg/winter-sandbox"},
        {nullptr, nullptr, fs::current_path()},
        {nullptr, "", fs::current_path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultFolder(), c.expected);
    }
}

}  // namespace
}  // namespace engine
