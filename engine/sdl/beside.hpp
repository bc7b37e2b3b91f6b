// How work done beside the main thread (decoding, opening the font) is launched: on a
// thread of its own, or, in a browser build without threads, when its result is asked
// for.
#pragma once

#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__)
inline constexpr std::launch kBeside = std::launch::deferred;
#else
inline constexpr std::launch kBeside = std::launch::async;
#endif

}  // namespace engine
