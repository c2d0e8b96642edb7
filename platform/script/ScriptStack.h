#pragma once
// The native stack scripts run on. The interpreter recurses as the script
// does, so a run gets a stack of known size (a thread of its own when the
// caller's stack is smaller) and checks every level against the room left:
// running out of room is the script's EStackOverflow, never the process's.
#include <cstddef>
#include <functional>

namespace platform::script {

// Runs work on a stack of ScriptStackSize bytes: on the calling thread when
// it has at least half of that left (a run inside a run), else on the interpreter's own thread
// while the caller waits. What work raises is raised again to the caller.
void RunOnScriptStack(const std::function<void()>& work);

// The lowest address the frames of the current thread may reach before a
// run stops with EStackOverflow: the thread's stack end plus a reserve for
// the failure's own handling.
const char* StackFloor();

// The stack a script run is given, and the part kept in reserve below the
// floor. AddressSanitizer's frames are larger; it cleans up after a thrown
// exception only on stacks of at most 64 MB, so its stack stays below that.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t ScriptStackSize = 48u * 1024u * 1024u;
constexpr std::size_t StackReserve = 4u * 1024u * 1024u;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t ScriptStackSize = 48u * 1024u * 1024u;
constexpr std::size_t StackReserve = 4u * 1024u * 1024u;
#else
constexpr std::size_t ScriptStackSize = 32u * 1024u * 1024u;
constexpr std::size_t StackReserve = 1024u * 1024u;
#endif
#else
constexpr std::size_t ScriptStackSize = 32u * 1024u * 1024u;
constexpr std::size_t StackReserve = 1024u * 1024u;
#endif

} // namespace platform::script
