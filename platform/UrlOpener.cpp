#include "platform/UrlOpener.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/services/UrlPolicy.h"

extern char** environ;

namespace platform {
namespace {

// The child starts with default signal handling and no blocked signals, whatever the game set
// for itself (it ignores SIGPIPE), and reads nothing from the game's terminal.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t files;

    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// True while the child still runs. A child that has ended, or that someone else has collected
// (SIGCHLD ignored), is done with.
bool stillRunning(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == 0;
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

std::string SystemUrlOpener::defaultProgram() {
#if defined(__APPLE__)
    return "open";
#else
    return "xdg-open";
#endif
}

bool SystemUrlOpener::open(const std::string& url) {
    poll();
    if (!engine::isAllowedWebAddress(url)) return false;
    SpawnSetup setup;
    // posix_spawnp's argv is not const for historical reasons; it does not write to it.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &setup.files, &setup.attributes, argv, environ) != 0)
        return false;
    children_.push_back(child);
    return true;
}

void SystemUrlOpener::poll() {
    std::erase_if(children_, [](pid_t child) { return !stillRunning(child); });
}

bool SdlUrlOpener::open(const std::string& url) {
    return engine::isAllowedWebAddress(url) && SDL_OpenURL(url.c_str()) == 0;
}

std::unique_ptr<engine::LinkOpener> makePlatformUrlOpener() {
    engine::PlatformKind kind = engine::nativePlatform();
    if (kind == engine::PlatformKind::Android || kind == engine::PlatformKind::IOS)
        return std::make_unique<SdlUrlOpener>();
    return std::make_unique<SystemUrlOpener>();
}

}  // namespace platform
