// What changed on screen between two drawings of the display list.
//
// A backend keeps one `ScreenChanges` and asks it, before drawing, which parts of the
// content area now look different from what it drew last: an object that appeared,
// went, moved, turned, was scaled, tinted, faded, shown, hidden, given another picture,
// frame or text, or changed places with another in the drawing order. Moves smaller
// than a tenth of a point are not changes: an object drifting by less than that keeps
// the place it was drawn at, and counts as changed once the drift adds up. Nothing
// changed means nothing needs drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display.hpp"

namespace engine {

// An axis-aligned box in content points.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return !(right > left && bottom > top); }
    double area() const { return empty() ? 0 : (right - left) * (bottom - top); }
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    Box unite(const Box& o) const;
    Box intersect(const Box& o) const;
};

inline constexpr Box kContentBox{0, 0, kContentWidth, kContentHeight};

// Whether a backend draws the object at all: shown, not fully transparent, and a
// picture, rectangle or non-empty text.
bool isDrawn(const DrawItem& item);

// The box an object covers on screen, turned and scaled, with a point of margin for
// the smoothed edges. `width` and `height` override the item's own (a text drawn at
// its font's size).
Box screenBoxOf(const DrawItem& item);
Box screenBoxOf(const DrawItem& item, double width, double height);

// Where two pictures differ, as fractions of their own size (0..1 across and down): an
// empty box when they look the same, nothing when it cannot be told.
using PictureDifference = std::function<std::optional<Box>(const std::string& before, const std::string& after)>;

class ScreenChanges {
public:
    // With this, an object that only shows another picture (a sequence's next frame)
    // costs only the part of it where the two pictures differ.
    void setPictureDifference(PictureDifference difference) { difference_ = std::move(difference); }

    // The areas of the content area to draw again, clipped to it, since the last call:
    // empty when nothing changed. The first call, and the first after `invalidate`,
    // answer the whole area.
    const std::vector<Box>& collect(const Display& display);
    // The next `collect` answers the whole area (a window uncovered, a lost buffer).
    void invalidate() { whole_ = true; }
    // Whether the latest `collect` answered the whole area.
    bool wholeArea() const { return wholeAnswered_; }

private:
    struct Drawn {
        NodeKind kind;
        std::size_t file, text;
        double x, y, halfWidth, halfHeight, rotation;
        bool mirrorX, mirrorY;
        std::uint32_t tint, textColor;
        std::uint8_t alpha;
        double fontSize;
        Box box;
        std::size_t order;
        std::uint64_t seenIn;
        std::string fileName;  // kept for the picture difference
    };
    static Drawn drawnOf(const DrawItem& item);
    static bool looksDifferent(const Drawn& before, const Drawn& now);
    static bool onlyThePictureDiffers(const Drawn& before, const Drawn& now);
    static Box partOf(const Drawn& drawn, const Box& fraction);
    void add(const Box& box);
    void finish();

    std::unordered_map<std::uint64_t, Drawn> drawn_;
    std::vector<Box> areas_;
    PictureDifference difference_;
    std::uint64_t round_ = 0;
    bool whole_ = true;
    bool wholeAnswered_ = false;
};

}  // namespace engine
