// Pictures of the lessons' things: groups of chicks, the column board's paper and rule line,
// and the court's wooden posts, hoop and net.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// One chick facing right, fitted into an s x s box whose centre is (cx, cy).
void chick(cairo_t* cr, double cx, double cy, double s, int variant) {
    const Colour body = colourOr("#FFD43B", {}), line = colourOr("#B7791F", {}), beak = colourOr("#FB8C00", {});
    const double lw = std::max(1.2, s * 0.045);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Feet first, under the body.
    setColour(cr, beak);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double fx : {-0.1, 0.12}) {
        cairo_move_to(cr, s * fx, s * 0.3);
        cairo_line_to(cr, s * fx, s * 0.42);
        cairo_move_to(cr, s * (fx - 0.07), s * 0.44);
        cairo_line_to(cr, s * (fx + 0.08), s * 0.44);
    }
    cairo_stroke(cr);
    // Body and head share one outline.
    ellipsePath(cr, -s * 0.06, s * 0.1, s * 0.34, s * 0.26);
    ellipsePath(cr, s * 0.17, -s * 0.17, s * 0.2, s * 0.2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, line);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(s * 0.05, -s * 0.15, s * 0.05, 0, 0, s * 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, body.r, body.g, body.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A tuft on the head, a wing, an eye with a shine, a beak and a pink cheek.
    cairo_move_to(cr, s * 0.12, -s * 0.35);
    cairo_curve_to(cr, s * 0.1, -s * 0.46, s * 0.2, -s * 0.46, s * 0.18, -s * 0.36);
    cairo_move_to(cr, s * 0.18, -s * 0.36);
    cairo_curve_to(cr, s * 0.22, -s * 0.47, s * 0.31, -s * 0.42, s * 0.25, -s * 0.34);
    setColour(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, -s * 0.1, s * 0.12);
    cairo_rotate(cr, variant % 2 ? -0.35 : -0.15);
    ellipsePath(cr, 0, 0, s * 0.16, s * 0.1);
    cairo_restore(cr);
    fillAndStroke(cr, colourOr("#FBBF24", {}), line, lw);
    ellipsePath(cr, s * 0.24, -s * 0.2, s * 0.045, s * 0.055);
    setColour(cr, colourOr("#1F2937", {}));
    cairo_fill(cr);
    ellipsePath(cr, s * 0.255, -s * 0.22, s * 0.015, s * 0.015);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.34, -s * 0.2);
    cairo_line_to(cr, s * 0.47, -s * 0.14);
    cairo_line_to(cr, s * 0.34, -s * 0.09);
    cairo_close_path(cr);
    fillAndStroke(cr, beak, beak.shade(-0.3), lw * 0.7);
    ellipsePath(cr, s * 0.2, -s * 0.08, s * 0.05, s * 0.03);
    cairo_set_source_rgba(cr, 1, 0.45, 0.5, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// How a group of n chicks stands, row by row: at most three rows of at most three, laid
// out like the spots of a die so that a child counts them at a glance.
std::vector<int> chickRows(int n) {
    switch (std::clamp(n, 1, 9)) {
    case 1:
        return {1};
    case 2:
        return {2};
    case 3:
        return {3};
    case 4:
        return {2, 2};
    case 5:
        return {3, 2};
    case 6:
        return {3, 3};
    case 7:
        return {2, 3, 2};
    case 8:
        return {3, 2, 3};
    default:
        return {3, 3, 3};
    }
}

// A wooden stick texture: grain along the long side, a light edge and a dark one.
void woodGrain(cairo_t* cr, double w, double h, const Colour& base) {
    const bool upright = h >= w;
    const double across = upright ? w : h, along = upright ? h : w;
    cairo_save(cr);
    if (!upright) {
        cairo_translate(cr, 0, h);
        cairo_rotate(cr, -M_PI / 2);
    }
    // Now the stick runs down the y axis: `across` wide, `along` long.
    cairo_rectangle(cr, 0, 0, across, along);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, across, 0);
    const Colour hi = base.shade(0.25), lo = base.shade(-0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(g, 0.25, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const Colour grain = base.shade(-0.35).withAlpha(0.55);
    setColour(cr, grain);
    cairo_set_line_width(cr, std::max(1.0, across * 0.04));
    for (int i = 1; i <= 4; ++i) {
        const double x = across * (0.15 + 0.18 * i);
        cairo_move_to(cr, x, 0);
        for (double y = 0; y <= along; y += along / 16)
            cairo_line_to(cr, x + across * 0.04 * std::sin(y / along * 9 + i * 1.7), y);
        cairo_stroke(cr);
    }
    // Knots.
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, across * (0.35 + 0.2 * (i % 2)), along * (0.2 + 0.3 * i), across * 0.1, across * 0.16);
        setColour(cr, base.shade(-0.45).withAlpha(0.6));
        cairo_set_line_width(cr, std::max(1.0, across * 0.04));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0.5, 0.5, across - 1, along - 1);
    setColour(cr, base.shade(-0.6));
    cairo_set_line_width(cr, std::max(1.0, across * 0.05));
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void drawChicks(cairo_t* cr, const Row& row, double w, double h) {
    // A patch of meadow with a white rim holds the group.
    const double m = std::min(w, h) * 0.04, r = std::min(w, h) * 0.2;
    softShadow(cr, m, m, w - 2 * m, h - 2 * m, r, m);
    roundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, r);
    gradientFillAndStroke(cr, m, h - m, {0.86, 0.96, 0.74}, {0.62, 0.85, 0.42}, {1, 1, 1}, std::max(2.0, m * 0.9));

    const std::vector<int> rows = chickRows(static_cast<int>(row.getInt("n", 1)));
    const int columns = *std::max_element(rows.begin(), rows.end());
    const double pad = m * 1.6;
    const double cellW = (w - 2 * pad) / columns, cellH = (h - 2 * pad) / static_cast<double>(rows.size());
    // Rows may overlap a little (chicks huddle), columns do not: heads stay apart to count.
    const double s = std::min(cellW * 0.98, cellH * 1.22);
    int index = 0;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const double cy = pad + cellH * (static_cast<double>(j) + 0.5) + s * 0.03;
        const double rowW = cellW * rows[j];
        for (int i = 0; i < rows[j]; ++i) chick(cr, (w - rowW) / 2 + cellW * (i + 0.5), cy, s, index++);
    }
}

void drawPaper(cairo_t* cr, const Row& row, double w, double h) {
    // The sheet fills its whole picture: everything the board writes lies on paper, up to
    // the sheet's top and right edges, where the factors and the ones column stand.
    const Colour fill = colourOr(row.get("color"), colourOr("cream", {}));
    const Colour border = colourOr(row.get("border"), colourOr("brown", {}));
    const double lw = std::max(2.0, std::min(w, h) * 0.008), r = std::min(w, h) * 0.04;
    roundedRectPath(cr, lw / 2, lw / 2, w - lw, h - lw, r);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Faint squares, like a maths exercise book, and a red margin line on the left.
    const double cell = std::min(w, h) / 10;
    cairo_set_source_rgba(cr, 0.35, 0.55, 0.85, 0.16);
    cairo_set_line_width(cr, 1);
    for (double x = cell; x < w; x += cell) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = cell; y < h; y += cell) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.9, 0.3, 0.3, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cell * 1.6, 0);
    cairo_line_to(cr, cell * 1.6, h);
    cairo_stroke(cr);
    cairo_restore(cr);
    setColour(cr, border);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void drawRule(cairo_t* cr, const Row& row, double w, double h) {
    // `left` and `right` keep the ends clear, so that a line centred off the paper's middle
    // still ends on the paper.
    const double left = row.getInt("left", 0), right = row.getInt("right", 0);
    const double thick = h * 0.4;
    roundedRectPath(cr, left, (h - thick) / 2, w - left - right, thick, thick / 2);
    setColour(cr, colourOr(row.get("color"), colourOr("navy", {})));
    cairo_fill(cr);
}

void drawWood(cairo_t* cr, const Row& row, double w, double h) {
    woodGrain(cr, w, h, colourOr(row.get("color"), colourOr("#B7793D", {})));
}

void drawHoop(cairo_t* cr, const Row& row, double w, double h) {
    // The rim seen a little from above: a flat orange ring, its far side thinner and darker.
    const Colour rim = colourOr(row.get("color"), colourOr("#F97316", {}));
    const double t = h * 0.28, cx = w / 2, cy = h / 2, rx = w / 2 - t, ry = h / 2 - t * 0.9;
    ellipsePath(cr, cx, cy, rx, ry);
    setColour(cr, rim.shade(-0.4));
    cairo_set_line_width(cr, t * 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, cy, w, h - cy);
    cairo_clip(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    setColour(cr, rim);
    cairo_set_line_width(cr, t * 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The clamps that hold the net's cords.
    for (int i = 0; i < 5; ++i) {
        const double x = cx - rx * 0.8 + rx * 0.4 * i;
        ellipsePath(cr, x, cy + ry * 0.95, t * 0.35, t * 0.35);
        setColour(cr, colourOr("#E5E7EB", {}));
        cairo_fill(cr);
    }
}

void drawNet(cairo_t* cr, const Row& row, double w, double h) {
    const Colour cord = colourOr(row.get("color"), colourOr("white", {}));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (row.get("part", "link") == "link") {
        // One cell of the hanging net: two cords crossing from corner to corner. Side by
        // side and one under another, the links' crosses join into a diamond mesh.
        const double lw = std::max(1.5, std::min(w, h) * 0.11);
        cairo_move_to(cr, lw / 2, lw / 2);
        cairo_line_to(cr, w - lw / 2, h - lw / 2);
        cairo_move_to(cr, w - lw / 2, lw / 2);
        cairo_line_to(cr, lw / 2, h - lw / 2);
        setColour(cr, cord.shade(-0.35));
        cairo_set_line_width(cr, lw + 1.5);
        cairo_stroke_preserve(cr);
        setColour(cr, cord);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        return;
    }
    // The far side of the net, seen through the links in front: a faint tapering mesh in
    // the picture's left part (`span` pixels wide), under the rim.
    const double span = row.getInt("span", static_cast<int>(w)), top = 2, bottom = h * 0.75;
    const double inset = span * 0.18;
    setColour(cr, cord.withAlpha(0.45));
    cairo_set_line_width(cr, 1.2);
    const int strands = 7;
    for (int i = 0; i <= strands; ++i) {
        const double u = static_cast<double>(i) / strands;
        const double x0 = span * u, x1 = inset + (span - 2 * inset) * u;
        cairo_move_to(cr, x0, top);
        cairo_line_to(cr, x1, bottom);
        if (i < strands) {
            const double u2 = static_cast<double>(i + 1) / strands;
            cairo_move_to(cr, x0, top);
            cairo_line_to(cr, inset + (span - 2 * inset) * u2, bottom);
            cairo_move_to(cr, span * u2, top);
            cairo_line_to(cr, x1, bottom);
        }
    }
    cairo_stroke(cr);
}

}  // namespace assetgen
