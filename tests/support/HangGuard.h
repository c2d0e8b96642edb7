#pragma once
// How long a test waits for what must happen (a process ends, a file is
// filed, a notification arrives) before it takes it for a hang. Generous on
// purpose: under the sanitizers with every core busy all is slow. Tests
// assert what happens, never how fast; make bench measures speed.
#include <chrono>

namespace testsupport {

inline constexpr std::chrono::seconds kHangGuard{60};

} // namespace testsupport
