// The engine's part of a state dump as JSON: time, scenes and every display object.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace engine {

// `time_ms`, `scene` (null during a change), `scenes` (name -> "built", "on screen",
// "kept") and `objects` (back to front; positions as on screen).
nlohmann::json dumpEngine(const Engine& engine);

const char* sceneStateName(SceneState s);
const char* nodeKindName(NodeKind k);

}  // namespace engine
