#pragma once

namespace platform {

// Puts this build's web client into engine::services() and, when `opensLinks` is set, its link
// opener (a scenario must never start a real browser). Once, at start-up.
void installPlatformServices(bool opensLinks);

}  // namespace platform
