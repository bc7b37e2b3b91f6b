// screen-sheet: lays screen shots out as one labelled contact sheet, a row per scene kind.
//   screen-sheet OUT.png KIND=FIRST.png,MIDDLE.png,WON.png [KIND=...]
// Shots are captioned "first", "middle" and "won"; SHOT.png@CAPTION gives a caption of its own.
// A missing shot leaves a red cell, so a reviewer sees what did not play.
#include <cairo.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/draw.hpp"

namespace {

constexpr int kShotW = 455, kShotH = 256, kLabelW = 170, kCaptionH = 22, kPad = 8;
const char* const kStates[] = {"first", "middle", "won"};

struct Kind {
    std::string name;
    std::vector<std::string> shots;
};

// Splits at the first '=', so a later one stays in the path. A missing '=', an empty name or an
// empty list fails. An empty entry between commas is kept as a shot: "K=a.png,,b.png" gives three,
// the second with an empty path. Shots are appended, so `kind` must come in fresh.
bool parseKind(const std::string& arg, Kind& kind) {
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    kind.name = arg.substr(0, eq);
    std::stringstream list(arg.substr(eq + 1));
    for (std::string shot; std::getline(list, shot, ',');) kind.shots.push_back(shot);
    return !kind.shots.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: screen-sheet OUT.png KIND=FIRST.png,MIDDLE.png,WON.png ...\n";
        return 2;
    }
    std::vector<Kind> kinds;
    for (int i = 2; i < argc; ++i) {
        Kind k;
        if (!parseKind(argv[i], k)) {
            std::cerr << "screen-sheet: not KIND=SHOT,...: " << argv[i] << "\n";
            return 2;
        }
        kinds.push_back(k);
    }
    // The longest row sets the sheet's width; shorter rows show bare background at their end.
    std::size_t columns = 0;
    for (const Kind& k : kinds) columns = std::max(columns, k.shots.size());
    const int cellH = kShotH + kCaptionH + kPad;
    // Two kinds of three shots make a sheet of 170 + 3 * 463 + 8 = 1567 by 2 * 286 + 8 = 580
    // pixels.
    const int width = kLabelW + static_cast<int>(columns) * (kShotW + kPad) + kPad;
    const int height = static_cast<int>(kinds.size()) * cellH + kPad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    // A new image surface starts black, so the background is painted before anything else is
    // drawn.
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
    cairo_paint(cr);

    assetgen::TextLook label;
    label.ink = {0.1, 0.1, 0.15, 1};
    label.px = 26;
    label.align = -1;
    label.wrap = true;
    assetgen::TextLook caption;
    caption.ink = {0.35, 0.35, 0.4, 1};
    int missing = 0;
    for (std::size_t r = 0; r < kinds.size(); ++r) {
        const double y = kPad + static_cast<double>(r) * cellH;
        assetgen::drawText(cr, kinds[r].name, kPad, y, kLabelW - 2 * kPad, kShotH, label);
        for (std::size_t c = 0; c < kinds[r].shots.size(); ++c) {
            const std::string& shotArg = kinds[r].shots[c];
            const auto at = shotArg.rfind('@');
            const std::string path = shotArg.substr(0, at);
            const std::string state = at != std::string::npos ? shotArg.substr(at + 1) : c < 3 ? kStates[c] : "";
            const double x = kLabelW + static_cast<double>(c) * (kShotW + kPad);
            cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
            // On failure cairo returns a surface in an error state, not null, so the status
            // decides, and both branches share the destroy below.
            if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
                const double sw = cairo_image_surface_get_width(shot), sh = cairo_image_surface_get_height(shot);
                // The smaller ratio keeps the whole shot inside its cell undistorted: 910 by 1024
                // gives min(0.5, 0.25) = 0.25.
                const double scale = std::min(kShotW / sw, kShotH / sh);
                assetgen::paintScaled(cr, shot, x, y, scale);
            } else {
                ++missing;
                cairo_set_source_rgb(cr, 0.85, 0.2, 0.2);
                cairo_rectangle(cr, x, y, kShotW, kShotH);
                cairo_fill(cr);
            }
            cairo_surface_destroy(shot);
            assetgen::drawText(cr, state, x, y + kShotH + 2, kShotW, kCaptionH - 4, caption);
        }
    }
    cairo_destroy(cr);
    // The sheet is written even when shots are missing, so the red cells can be seen; the exit
    // code still reports them.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    assetgen::releaseTextResources();
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "screen-sheet: cannot write " << argv[1] << ": " << cairo_status_to_string(status) << "\n";
        return 1;
    }
    if (missing > 0) std::cerr << "screen-sheet: " << missing << " shot(s) missing\n";
    return missing > 0 ? 1 : 0;
}
