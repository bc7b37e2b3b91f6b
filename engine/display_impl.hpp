// Internal storage of the display list; only the engine's own sources include it.
#pragma once

#include <string>
#include <vector>

#include "engine/display.hpp"

namespace engine {

// One record type serves all node kinds, so a single vector can hold the mixed tree. Nodes are
// linked by slot number, which stays valid when that vector moves its elements.
struct NodeData {
    bool used = false;
    // `ScreenChanges` tells objects apart by slot and generation, so a reused slot looks like a
    // new object to it only if this number has changed.
    std::uint32_t generation = 1;
    NodeKind kind = NodeKind::Group;
    std::uint32_t parent = 0;
    std::vector<std::uint32_t> children;

    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0, alpha = 1;
    double width = 0, height = 0;
    bool visible = true;
    bool isView = false;
    bool viewOnScreen = true;
    std::string owner;  // views only

    Color tint = kWhite;
    std::string file, pressedFile, name, text;
    double fontSize = 0;
    Color textColor{0, 0, 0};

    TouchListener listener;
    ButtonHandler buttonHandler;
    bool pressed = false;

    std::vector<std::string> frames;
    int frameMs = 100;
    int frame = 1;
    int firstFrame = 1, lastFrame = 1;
    bool playing = false, loop = false;
    TimeMs playStart = 0;
};

struct Display::Impl {
    // Held by reference: both must outlive this object.
    PictureSizes& sizes;
    TextMeasure& measure;
    std::function<TimeMs()> clock;
    // Growing the vector may move its elements, so a pointer or reference to a node must not be
    // kept across a call that adds one.
    std::vector<NodeData> nodes;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t root = 0;
    std::uint32_t sceneLayer = 0;
    std::size_t count = 0;

    Impl(PictureSizes& s, TextMeasure& m, std::function<TimeMs()> c) : sizes(s), measure(m), clock(std::move(c)) {}

    NodeData* get(const Node& n, const Display* d);
    std::uint32_t allocate(NodeKind kind, std::uint32_t parent);
    void destroy(std::uint32_t slot);
    void detach(std::uint32_t slot);
    bool shownOnStage(std::uint32_t slot) const;
    const std::string& ownerOf(std::uint32_t slot) const;
    void boundsOf(std::uint32_t slot, double& w, double& h) const;
};

}  // namespace engine
