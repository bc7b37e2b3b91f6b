/*
 * Works out which parts of the screen need drawing again by comparing the display list with a
 * stored record of each object as it was last drawn. `collect` walks the list in drawing order,
 * turns each drawn item into a `Drawn`, and adds boxes for objects that are new, changed or gone.
 * `finish` then merges those boxes, or replaces them with the whole content area. The records in
 * `drawn_` are updated during the walk, so they match the screen only if the caller draws the
 * returned areas before the next `collect`.
 */
#include "engine/display_changes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A move smaller than this (in points, at any corner) is not worth drawing.
constexpr double kStillBelow = 0.1;
// Smoothed edges reach a little past an object's box.
constexpr double kEdgeMargin = 1.0;
// Past this many separate areas they are drawn as one box around them; past this share
// of the screen the whole area is drawn.
constexpr std::size_t kMostAreas = 8;
constexpr double kWholeShare = 0.5;

std::uint8_t byteOf(double component) {
    // Written as a negation so that NaN also gives 0 and never reaches the cast.
    if (!(component > 0)) return 0;
    if (component >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(component * 255));
}

// Colours are compared as the bytes they round to, so a change too small to alter a byte is no
// change. For example (1, 0.5, 0) packs to 0xFF8000.
std::uint32_t rgbOf(Color c) {
    return (std::uint32_t{byteOf(c.r)} << 16) | (std::uint32_t{byteOf(c.g)} << 8) | byteOf(c.b);
}

}  // namespace

Box Box::unite(const Box& o) const {
    // An empty box is skipped rather than united, else a default box would stretch the result to
    // the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

Box Box::intersect(const Box& o) const {
    // Boxes that do not meet give crossed edges (right not beyond left, or bottom not beyond top),
    // which `empty()` reports as empty; `add` relies on this.
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
}

bool isDrawn(const DrawItem& item) {
    if (!item.shown || !(item.alpha > 0)) return false;
    switch (item.kind) {
    case NodeKind::Group:
        return false;
    case NodeKind::Text:
        return !item.text->empty();
    case NodeKind::Image:
    case NodeKind::Button:
    case NodeKind::Sprite:
    case NodeKind::Rect:
        return true;
    }
    return false;
}

Box screenBoxOf(const DrawItem& item, double width, double height) {
    const double hw = std::fabs(width * item.xScale) / 2, hh = std::fabs(height * item.yScale) / 2;
    const double r = item.rotation * kPi / 180.0;
    const double cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // Half extents of the upright box around the turned rectangle. A 100 by 40 item turned 90
    // degrees has hw 50 and hh 20, so ex is 21 and ey is 51 with the margin.
    const double ex = hw * cs + hh * sn + kEdgeMargin, ey = hw * sn + hh * cs + kEdgeMargin;
    return {item.x - ex, item.y - ey, item.x + ex, item.y + ey};
}

Box screenBoxOf(const DrawItem& item) {
    if (item.kind == NodeKind::Text) {
        // A text is drawn at its font's own size, which a measure may only estimate.
        const double pad = item.fontSize * 0.5;
        return screenBoxOf(item, item.width + pad, item.height + pad);
    }
    return screenBoxOf(item, item.width, item.height);
}

ScreenChanges::Drawn ScreenChanges::drawnOf(const DrawItem& item) {
    const std::hash<std::string> hash;
    // File and text are kept as hashes, so comparing records needs no string compare. The last
    // three fields are placeholders: `collect` sets the order and round, and copies the file name
    // only for a new or changed object.
    return Drawn{item.kind,
                 hash(*item.file),
                 hash(*item.text),
                 item.x,
                 item.y,
                 std::fabs(item.width * item.xScale) / 2,
                 std::fabs(item.height * item.yScale) / 2,
                 item.rotation,
                 item.xScale < 0,
                 item.yScale < 0,
                 rgbOf(item.tint),
                 rgbOf(item.textColor),
                 byteOf(item.alpha),
                 item.fontSize,
                 screenBoxOf(item),
                 0,
                 0,
                 {}};
}

bool ScreenChanges::onlyThePictureDiffers(const Drawn& a, const Drawn& b) {
    // Positions must match exactly here, not just within `kStillBelow`: only part of the picture
    // will be redrawn, so even a slight shift would leave the rest at its old place.
    return a.file != b.file && a.kind == b.kind && a.x == b.x && a.y == b.y && a.halfWidth == b.halfWidth &&
           a.halfHeight == b.halfHeight && a.rotation == b.rotation && a.mirrorX == b.mirrorX &&
           a.mirrorY == b.mirrorY && a.tint == b.tint && a.alpha == b.alpha;
}

Box ScreenChanges::partOf(const Drawn& d, const Box& f) {
    // The fraction box's corners, placed as the object is: scaled, mirrored, turned.
    const double r = d.rotation * kPi / 180.0, cs = std::cos(r), sn = std::sin(r);
    const double mx = d.mirrorX ? -1 : 1, my = d.mirrorY ? -1 : 1;
    // Starts inside out, so the first corner replaces all four edges.
    Box out{1e300, 1e300, -1e300, -1e300};
    for (const double fx : {f.left, f.right})
        for (const double fy : {f.top, f.bottom}) {
            // Maps a fraction to an offset from the centre: 0.75 across with a half width of 50
            // gives 25, or -25 when mirrored. Mirroring comes before the turn.
            const double lx = (fx - 0.5) * 2 * d.halfWidth * mx, ly = (fy - 0.5) * 2 * d.halfHeight * my;
            const double x = d.x + lx * cs - ly * sn, y = d.y + lx * sn + ly * cs;
            out = {std::min(out.left, x), std::min(out.top, y), std::max(out.right, x), std::max(out.bottom, y)};
        }
    return {out.left - kEdgeMargin, out.top - kEdgeMargin, out.right + kEdgeMargin, out.bottom + kEdgeMargin};
}

bool ScreenChanges::looksDifferent(const Drawn& a, const Drawn& b) {
    if (a.kind != b.kind || a.file != b.file || a.text != b.text || a.tint != b.tint || a.textColor != b.textColor ||
        a.alpha != b.alpha || a.fontSize != b.fontSize || a.mirrorX != b.mirrorX || a.mirrorY != b.mirrorY)
        return true;
    // How far the farthest corner moved: the centre's move, the growth, and the turn.
    const double radius = std::hypot(b.halfWidth, b.halfHeight);
    // The length of the arc a corner travels. With a radius of 50, a turn of 0.1 degrees is about
    // 0.087 points, still below the limit.
    const double turn = std::fabs(a.rotation - b.rotation) * kPi / 180.0 * radius;
    const double moved = std::hypot(a.x - b.x, a.y - b.y) + std::fabs(a.halfWidth - b.halfWidth) +
                         std::fabs(a.halfHeight - b.halfHeight) + turn;
    // The sum is an upper bound on the corner's move, so a visible move is not missed. The
    // negation makes NaN count as different.
    return !(moved < kStillBelow);
}

void ScreenChanges::add(const Box& box) {
    const Box clipped = box.intersect(kContentBox);
    if (!clipped.empty()) areas_.push_back(clipped);
}

const std::vector<Box>& ScreenChanges::collect(const Display& display) {
    // Each call has its own round number; a record not stamped with it by the end of the walk was
    // not drawn this time.
    ++round_;
    areas_.clear();
    bool orderChanged = false;
    std::size_t order = 0, lastKeptOrder = 0;
    bool anyKept = false;
    display.forEach([&](const DrawItem& item) {
        if (!isDrawn(item)) return;
        // Slot and generation together identify the object, so the same slot with another
        // generation gets a record of its own.
        const std::uint64_t key = (std::uint64_t{item.node.slot()} << 32) | item.node.generation();
        Drawn now = drawnOf(item);
        now.order = order++;
        now.seenIn = round_;
        auto it = drawn_.find(key);
        if (it == drawn_.end()) {
            add(now.box);
            now.fileName = *item.file;
            drawn_.emplace(key, std::move(now));
            return;
        }
        Drawn& before = it->second;
        // Among the objects drawn both times, the drawing order must not have changed.
        if (anyKept && before.order < lastKeptOrder) orderChanged = true;
        // Old orders must rise along the walk. If A, B, C had 0, 1, 2 and now come as A, C, B, the
        // walk sees 0, 2, 1 and notices the swap. Removing B gives 0, 2, which still rises, and
        // new objects are not compared.
        lastKeptOrder = before.order;
        anyKept = true;
        if (looksDifferent(before, now)) {
            std::optional<Box> differs;
            if (difference_ && onlyThePictureDiffers(before, now)) differs = difference_(before.fileName, *item.file);
            if (differs) {
                // An empty box means the pictures look alike, so no area is added, yet the record
                // below still takes the new file. No answer at all falls back to the full boxes.
                if (!differs->empty()) add(partOf(now, *differs));
            } else {
                // The old box uncovers what lay behind the object, the new one shows it in its new
                // state.
                add(before.box);
                add(now.box);
            }
            now.fileName = *item.file;
            before = std::move(now);
        } else {
            // Still where it was drawn; only its place in the order is brought up to date.
            before.order = now.order;
            before.seenIn = round_;
        }
    });
    // Objects that left the list, were hidden or faded out fully were not stamped; their old boxes
    // must be drawn over.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.seenIn != round_) {
            add(it->second.box);
            it = drawn_.erase(it);
        } else {
            ++it;
        }
    }
    if (orderChanged) whole_ = true;
    finish();
    return areas_;
}

void ScreenChanges::finish() {
    wholeAnswered_ = false;
    if (!whole_) {
        // Overlapping areas become one, until no two overlap.
        for (bool merged = true; merged;) {
            // The search restarts after each merge, because the grown box may now overlap one
            // already passed. Each merge removes an area, so the loop ends.
            merged = false;
            for (std::size_t i = 0; i < areas_.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < areas_.size(); ++j)
                    if (areas_[i].overlaps(areas_[j])) {
                        areas_[i] = areas_[i].unite(areas_[j]);
                        areas_.erase(areas_.begin() + static_cast<long>(j));
                        merged = true;
                        break;
                    }
        }
        // Many small areas (a swaying net) become the one box around them all.
        if (areas_.size() > kMostAreas) {
            Box all;
            for (const Box& b : areas_) all = all.unite(b);
            areas_.assign(1, all);
        }
        // No two areas overlap by now, so the sum counts nothing twice.
        double area = 0;
        for (const Box& b : areas_) area += b.area();
        if (area > kWholeShare * kContentBox.area()) whole_ = true;
    }
    if (whole_) {
        areas_.assign(1, kContentBox);
        // Cleared once answered, so one request for the whole area lasts for one `collect`.
        whole_ = false;
        wholeAnswered_ = true;
    }
}

}  // namespace engine
