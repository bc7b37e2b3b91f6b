/*
 * Copies the engine's clock, scene states and display items into one JSON value, turning enum
 * values into fixed words on the way.
 */
#include "engine/dump.hpp"

namespace engine {

const char* sceneStateName(SceneState s) {
    switch (s) {
    case SceneState::NotLoaded:
        return "not loaded";
    case SceneState::Built:
        return "built";
    case SceneState::OnScreen:
        return "on screen";
    case SceneState::Kept:
        return "kept";
    }
    // Reached only by a value outside the enum; the caller still gets a valid string.
    return "not loaded";
}

const char* nodeKindName(NodeKind k) {
    switch (k) {
    case NodeKind::Group:
        return "group";
    case NodeKind::Image:
        return "image";
    case NodeKind::Rect:
        return "rect";
    case NodeKind::Text:
        return "text";
    case NodeKind::Button:
        return "button";
    case NodeKind::Sprite:
        return "sprite";
    }
    return "group";
}

nlohmann::json dumpEngine(const Engine& engine) {
    nlohmann::json out;
    out["time_ms"] = engine.now();
    const std::string onScreen = engine.scenes.onScreen();
    out["scene"] = onScreen.empty() ? nlohmann::json(nullptr) : nlohmann::json(onScreen);
    // Made an object explicitly, because a default JSON value is null: with no scene loaded the
    // dump shows {}. The array below is made explicitly for the same reason.
    nlohmann::json scenes = nlohmann::json::object();
    for (const auto& name : engine.scenes.loadedNames()) scenes[name] = sceneStateName(engine.scenes.state(name));
    out["scenes"] = scenes;
    nlohmann::json objects = nlohmann::json::array();
    engine.display.forEach([&](const DrawItem& item) {
        nlohmann::json o;
        o["kind"] = nodeKindName(item.kind);
        o["file"] = *item.file;
        o["text"] = *item.text;
        o["x"] = item.x;
        o["y"] = item.y;
        o["width"] = item.width;
        o["height"] = item.height;
        o["xScale"] = item.xScale;
        o["yScale"] = item.yScale;
        o["rotation"] = item.rotation;
        // A list of three numbers becomes a JSON array in the order r, g, b.
        o["tint"] = {item.tint.r, item.tint.g, item.tint.b};
        o["visible"] = item.shown;
        o["owner"] = *item.owner;
        // The key is left out for an unnamed object, while `file`, `text` and `owner` are written
        // even when empty.
        if (!item.name->empty()) o["name"] = *item.name;
        objects.push_back(std::move(o));
    });
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace engine
