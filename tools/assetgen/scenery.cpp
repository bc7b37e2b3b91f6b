// Backdrops, balls and plain shapes.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

// The cloud is four overlapping ellipses in one path around (cx, cy). `s` is the half-width of the
// middle one; the whole reaches from cx - 1.35s to cx + 1.45s and from cy - 0.8s to cy + 0.55s.
void cloud(cairo_t* cr, double cx, double cy, double s) {
    ellipsePath(cr, cx, cy, s, s * 0.55);
    ellipsePath(cr, cx - s * 0.75, cy + s * 0.15, s * 0.6, s * 0.4);
    ellipsePath(cr, cx + s * 0.8, cy + s * 0.12, s * 0.65, s * 0.42);
    ellipsePath(cr, cx + s * 0.2, cy - s * 0.35, s * 0.55, s * 0.45);
    // The ellipses overlap, so they are filled by winding: even-odd would punch holes where two of
    // them meet. A single fill also keeps the 0.92 opacity even, where four separate fills would
    // show denser patches.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
}

// Five round petals stand 72 degrees apart at 0.55s from the middle, so the flower reaches 0.97s.
// Neighbouring petals overlap, which relies on the winding fill rule, cairo's default. The yellow
// heart is filled last to cover their inner ends.
void flower(cairo_t* cr, double cx, double cy, double s, const Colour& petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        ellipsePath(cr, cx + std::cos(a) * s * 0.55, cy + std::sin(a) * s * 0.55, s * 0.42, s * 0.42);
    }
    setColour(cr, petal);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, s * 0.35, s * 0.35);
    setColour(cr, colourOr("#FDE047", {}));
    cairo_fill(cr);
}

// Two rolling hills, the far one lighter, with flowers in the near one.
void meadow(cairo_t* cr, double w, double h, const Colour& ground, double u) {
    // The far hill is painted right down to the bottom edge and the near one then covers its lower
    // part, so no strip of sky can show between them. This order must stay.
    cairo_move_to(cr, 0, h * 0.72);
    cairo_curve_to(cr, w * 0.25, h * 0.58, w * 0.45, h * 0.62, w * 0.6, h * 0.7);
    cairo_curve_to(cr, w * 0.75, h * 0.62, w * 0.9, h * 0.6, w, h * 0.66);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColour(cr, ground.shade(0.25));
    cairo_fill(cr);
    cairo_move_to(cr, 0, h * 0.82);
    cairo_curve_to(cr, w * 0.3, h * 0.74, w * 0.6, h * 0.86, w, h * 0.78);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColour(cr, ground);
    cairo_fill(cr);

    const Colour petals[] = {colourOr("#F472B6", {}), colourOr("white", {}), colourOr("#FB923C", {}),
                             colourOr("#A78BFA", {})};
    for (int i = 0; i < 9; ++i) {
        // The places come from plain arithmetic, so the same size gives the same picture. Steps
        // across are 0.14, 0.14 and 0.05 of the width in turn: flowers 0 to 3 stand at 0.05, 0.19,
        // 0.33 and 0.38.
        double fx = w * (0.05 + 0.11 * i + 0.03 * (i % 3));
        // 7 leaves 1 when divided by 3, so the rows repeat with i % 3: 0.88, 0.915 and 0.95 of the
        // height.
        double fy = h * (0.88 + 0.035 * ((i * 7) % 3));
        flower(cr, fx, fy, u * 0.018, petals[i % 4]);
    }
}

// An outdoor court: a low green fence, then a wooden floor of boards seen in perspective.
void courtFloor(cairo_t* cr, double w, double h) {
    // The fence stands on this line and the floor starts at it, so moving it moves both together.
    const double horizon = h * 0.62;
    // Fence: posts and two rails.
    cairo_rectangle(cr, 0, horizon - h * 0.07, w, h * 0.07);
    cairo_set_source_rgb(cr, 0.55, 0.8, 0.45);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.55, 0.3);
    // Posts are 6 units wide at any picture size, but their spacing follows the width: at w = 1200
    // they stand at 8, 58, 108 and so on, 24 in all. They rise 0.02h above the green band.
    for (double x = 8; x < w; x += w / 24) cairo_rectangle(cr, x, horizon - h * 0.09, 6, h * 0.09);
    cairo_rectangle(cr, 0, horizon - h * 0.075, w, 5);
    cairo_rectangle(cr, 0, horizon - h * 0.035, w, 5);
    cairo_fill(cr);
    // Floor boards.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.72, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.52, 0.27);
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases just the one
    // taken at creation.
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.5, 0.3, 0.12, 0.35);
    cairo_set_line_width(cr, 1.5);
    // The seams between boards are 0.045w apart at the horizon and 0.14w apart at the bottom,
    // which makes them all point to one vanishing point above the floor. Twelve to each side reach
    // 0.54w from the middle at the horizon, just past the picture's edges, so no part of the floor
    // stays bare.
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, w / 2 + i * w * 0.045, horizon);
        cairo_line_to(cr, w / 2 + i * w * 0.14, h);
    }
    // The step grows before it is added, so the cross lines lie 8, 18, 30.5 and so on below the
    // horizon, with gaps widening towards the viewer.
    for (double y = horizon + 8, step = 8; y < h; step *= 1.25, y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // The court's painted lines: the edge of the key and a half circle.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, horizon + (h - horizon) * 0.18);
    cairo_line_to(cr, w, horizon + (h - horizon) * 0.18);
    cairo_stroke(cr);
    // The arc is laid down in a squashed space, but stroked after the restore: the path survives
    // it, and the pen is then round again, so the line stays 5 thick all along. With y pointing
    // down, 0 to pi is the half below the painted line, towards the viewer.
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, horizon + (h - horizon) * 0.18);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, w * 0.16, 0, M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
}

}  // namespace

// Paints from back to front: sky, sun, clouds, ground, then the title. Each layer covers what lies
// before it, so the order of the steps matters. With `floor=court` the row's `ground` colour has
// no effect.
void drawBackdrop(cairo_t* cr, const Row& row, double w, double h) {
    // `sky` is tried first, then the general `color`, then a light blue.
    const Colour sky = colourOr(row.get("sky"), colourOr(row.get("color"), colourOr("#8FD3FF", {})));
    const Colour ground = colourOr(row.get("ground"), colourOr("#7CCB4A", {}));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    Colour top = sky.shade(-0.1), low = sky.shade(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // Sun, clouds and flowers are sized by the shorter side, so they keep their shape and
    // proportion in a very wide or very tall picture.
    const double u = std::min(w, h);
    // Sun with soft rays, top right; `sun=0` leaves it to the sky behind the picture.
    const double sx = w * 0.88, sy = h * 0.14, sr = u * 0.08;
    // Twelve rays, 30 degrees apart, run from 1.25 to 1.8 sun radii, which leaves a gap around the
    // disc. With `sun=0` the loop adds nothing and the stroke below meets an empty path, so it
    // draws nothing.
    for (int i = 0; i < (row.get("sun") == "0" ? 0 : 12); ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, sx + std::cos(a) * sr * 1.25, sy + std::sin(a) * sr * 1.25);
        cairo_line_to(cr, sx + std::cos(a) * sr * 1.8, sy + std::sin(a) * sr * 1.8);
    }
    cairo_set_source_rgba(cr, 1, 0.85, 0.2, 0.8);
    cairo_set_line_width(cr, std::max(2.0, sr * 0.18));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (row.get("sun") != "0") {
        ellipsePath(cr, sx, sy, sr, sr);
        setColour(cr, colourOr("#FFD43B", {}));
        cairo_fill(cr);
    }

    cloud(cr, w * 0.18, h * 0.16, u * 0.07);
    cloud(cr, w * 0.55, h * 0.1, u * 0.055);
    cloud(cr, w * 0.72, h * 0.3, u * 0.045);

    if (row.get("floor") == "court") {
        courtFloor(cr, w, h);
    } else {
        meadow(cr, w, h, ground, u);
    }

    if (!row.get("text").empty()) {
        TextLook look;
        look.px = row.getInt("size", 0);
        look.ink = colourOr(row.get("ink"), colourOr("white", {}));
        look.outline = colourOr("#1E3A8A", {});
        // The outline never gets thinner than 2: up to a height of 250 it stays at 2, and at 1000
        // it is 8.
        look.outlineWidth = std::max(2.0, h * 0.008);
        drawText(cr, row.get("text"), w * 0.15, h * 0.04, w * 0.6, h * 0.16, look);
    }
}

// Works from back to front: posts with their grass, the board's shadow, the board, its pale face,
// the nails and the title. The board has to come after the posts, because it hides their upper
// ends.
void drawSign(cairo_t* cr, const Row& row, double w, double h) {
    // A wooden signboard on two posts, in the middle of the picture's width; the rest
    // is left clear, so the board stands in whatever meadow lies behind the picture.
    const Colour wood = colourOr("#C98A4B", {}), dark = colourOr("#6B3F1A", {});
    const double bx = w * 0.19, bw = w * 0.62, by = h * 0.05, bh = h * 0.47;
    for (double px : {bx + bw * 0.16, bx + bw * 0.84}) {
        const double pw = w * 0.026;
        // A post starts behind the board's middle, at 0.285h, and its height is worked out so that
        // it ends at 0.97h. The grass drawn next spans 0.935h to 0.995h and so hides the foot.
        roundedRectPath(cr, px - pw / 2, by + bh * 0.5, pw, h * 0.97 - by - bh * 0.5, pw * 0.3);
        fillAndStroke(cr, wood.shade(-0.12), dark, 4);
        // A tuft of grass where the post stands.
        for (int i = -2; i <= 2; ++i) ellipsePath(cr, px + i * pw * 0.45, h * 0.965, pw * 0.4, h * 0.03);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColour(cr, colourOr("#4CA82F", {}));
        cairo_fill(cr);
    }
    softShadow(cr, bx, by, bw, bh, bh * 0.16, h * 0.02);
    roundedRectPath(cr, bx, by, bw, bh, bh * 0.16);
    fillAndStroke(cr, wood, dark, 5);
    // Width of the wooden frame left around the pale face; the nails and the title's box are
    // measured from it too.
    const double in = bh * 0.09;
    roundedRectPath(cr, bx + in, by + in, bw - 2 * in, bh - 2 * in, bh * 0.1);
    fillAndStroke(cr, colourOr("#FFF6DD", {}), wood.shade(-0.3), 3);
    for (double nx : {bx + in * 0.5, bx + bw - in * 0.5})
        for (double ny : {by + in * 0.5, by + bh - in * 0.5}) {
            ellipsePath(cr, nx, ny, in * 0.22, in * 0.22);
            fillAndStroke(cr, colourOr("#E5E7EB", {}), dark, 1.5);
        }
    // The title, every character in a colour of its own.
    const std::string text = row.get("text");
    const char* colours[] = {"#E11D48", "#F97316", "#16A34A", "#2563EB", "#9333EA", "#0D9488"};
    std::string markup;
    int k = 0;
    // The loop has no step of its own: `i` moves on by the byte length of each character. `n`
    // starts at 1, so it advances even on a malformed byte.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        // Continuation bytes were gathered first, so a three-byte Chinese character gets one span
        // and is not torn apart. Escaping happens per character after the cut: done earlier, an
        // "&" turned into an entity would be split over several spans. Spaces use up a colour too,
        // and the seventh character takes the first colour again.
        markup +=
            std::string("<span foreground=\"") + colours[k++ % 6] + "\">" + markupEscape(text.substr(i, n)) + "</span>";
        i += n;
    }
    TextLook look;
    look.markup = true;
    look.outline = colourOr("white", {});
    look.outlineWidth = std::max(2.0, h * 0.012);
    drawText(cr, markup, bx + in * 2, by + in * 1.6, bw - in * 4, bh - in * 3.2, look);
}

void drawBall(cairo_t* cr, const Row& row, double w, double h) {
    const std::string kind = row.get("kind", "plain");
    // Without a `color`, a basketball is orange and other balls pick one of ten palette entries
    // from a hash of the row's `file`. The choice thus depends on that name and not on the row's
    // place among the others.
    Colour fill =
        colourOr(row.get("color"), kind == "basket" ? colourOr("#F97316", {})
                                                    : paletteColour(static_cast<long>(stableHash(row.file) % 10)));
    // Darkened before anything else is derived from it, so the gradient, the rim and the text's
    // outline all follow the pressed state.
    if (row.get("pressed") == "1") fill = fill.shade(-0.2);
    // The 0.92 leaves room for the rim, half of which lies outside the radius. At 100 by 100, r is
    // 46 and the rim 2.3 wide, so it ends at 47.15 of the 50 available.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.92;
    // The small inner circle sits up and to the left of the centre, which puts the brightest spot
    // there and makes the disc look round.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    Colour hi = fill.shade(0.5), lo = fill.shade(-0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, fill.r, fill.g, fill.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    ellipsePath(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, fill.shade(-0.5));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);

    // The clip cuts the pattern off at the ball's edge. It must be lifted by the restore below,
    // since cairo clips can only shrink otherwise.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r, r);
    cairo_clip(cr);
    if (kind == "basket") {
        // The seams of a basketball.
        cairo_set_line_width(cr, std::max(1.0, r * 0.06));
        setColour(cr, colourOr("#3F1D0B", {}));
        cairo_move_to(cr, cx - r, cy);
        cairo_line_to(cr, cx + r, cy);
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx, cy + r);
        cairo_stroke(cr);
        // These ellipses are centred outside the ball and the clip hides their outer parts. What
        // remains are two curved seams that cross the level one at half a radius from the centre.
        ellipsePath(cr, cx - r * 1.25, cy, r * 0.75, r * 1.05);
        ellipsePath(cr, cx + r * 1.25, cy, r * 0.75, r * 1.05);
        cairo_stroke(cr);
    } else if (kind == "dots") {
        const double spots[][2] = {{-0.4, -0.3}, {0.35, -0.45}, {0.1, 0.15}, {-0.45, 0.45}, {0.55, 0.35}};
        for (const auto& s : spots) ellipsePath(cr, cx + s[0] * r, cy + s[1] * r, r * 0.17, r * 0.17);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The gloss comes after the pattern so that it lies over seams and dots as well.
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.45, r * 0.28, r * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);

    if (!row.get("text").empty()) {
        TextLook look;
        look.px = row.getInt("size", 0);
        look.ink = colourOr(row.get("ink"), colourOr("white", {}));
        look.outline = fill.shade(-0.6);
        look.outlineWidth = std::max(1.5, r * 0.06);
        // The corners of this box are about 0.83r from the centre, so text that fits it stays
        // inside the round face. The returned size is what the bar below is scaled by.
        const double px = drawText(cr, row.get("text"), cx - r * 0.62, cy - r * 0.55, r * 1.24, r * 1.1, look);
        // A 6 and a 9 look alike on a turning ball: a bar under the digit tells which way is up.
        if (row.get("text") == "6" || row.get("text") == "9") {
            // For a size of 100 the bar is 50 wide and 9 high, and starts 42 below the centre. The
            // test above compares the whole text, so "16" or "69" gets no bar.
            const double bw = px * 0.5, bh = std::max(2.0, px * 0.09), by = cy + px * 0.42;
            roundedRectPath(cr, cx - bw / 2, by, bw, bh, bh / 2);
            setColour(cr, look.ink);
            cairo_fill_preserve(cr);
            setColour(cr, look.outline);
            cairo_set_line_width(cr, look.outlineWidth * 0.8);
            cairo_stroke(cr);
        }
    }
}

// Each branch builds its own path from the shared measures below. A `shape` that matches no branch
// draws no figure, but its text is still written.
void drawShape(cairo_t* cr, const Row& row, double w, double h) {
    const std::string shape = row.get("shape");
    Colour fill = colourOr(row.get("color"), colourOr("yellow", {}));
    if (row.get("pressed") == "1") fill = fill.shade(-0.2);
    const double lwDefault = std::max(2.0, std::min(w, h) * 0.04);
    // The default is 4 percent of the shorter side, at least 2, rounded to a whole number because
    // the row's `line` is read as one: 120 gives 4.8, so 5.
    const double lw = row.getInt("line", static_cast<int>(std::lround(lwDefault)));
    const Colour line = fill.shade(-0.45);
    const double cx = w / 2, cy = h / 2;
    // Inset by a full line width, though just half of a stroke falls outside its path. With w =
    // 120 and lw = 5, rx is 55 and the outline ends at 57.5 of 60.
    const double rx = w / 2 - lw, ry = h / 2 - lw, r = std::min(rx, ry);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    if (shape == "circle") {
        ellipsePath(cr, cx, cy, rx, ry);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "rect") {
        roundedRectPath(cr, lw, lw, w - 2 * lw, h - 2 * lw, std::min(w, h) * 0.12);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "box") {
        // An empty marker: a bright dashed frame with a faint fill, so the slot under it shows.
        // Inset, so that a tile laid on the slot covers it to the last dash.
        const double in = lw + std::min(w, h) * 0.06;
        roundedRectPath(cr, in, in, w - 2 * in, h - 2 * in, std::min(w, h) * 0.14);
        setColour(cr, fill.withAlpha(0.18));
        cairo_fill_preserve(cr);
        // The round caps set above add half a line width to both ends of a dash, so it looks 3.5
        // widths long with a gap of 0.5. Shorter gaps would close up.
        const double dash[] = {lw * 2.5, lw * 1.5};
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, fill);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // Dashes stay set in the context until cleared, and the text is drawn with the same
        // context afterwards.
        cairo_set_dash(cr, nullptr, 0, 0);
    } else if (shape == "ring") {
        // The stroke is two line widths thick and centred one width inside rx, so the band covers
        // rx - 2lw to rx and the middle stays clear.
        ellipsePath(cr, cx, cy, rx - lw, ry - lw);
        setColour(cr, fill);
        cairo_set_line_width(cr, lw * 2);
        cairo_stroke(cr);
    } else if (shape == "star") {
        // The star is built for a circle of radius r and stretched to the picture: at 200 by 100
        // with lw = 4 the factors are 96/46 and 1. Restoring before the stroke keeps the outline
        // equally thick all round. The heart does the same.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx / r, ry / r);
        starPath(cr, 0, r * 0.06, r, r * 0.45, 5);
        cairo_restore(cr);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "heart") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx / r, ry / r);
        heartPath(cr, 0, r * 0.12, r * 1.6);
        cairo_restore(cr);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "triangle") {
        cairo_move_to(cr, cx, lw);
        cairo_line_to(cr, w - lw, h - lw);
        cairo_line_to(cr, lw, h - lw);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "arrow") {
        // Half the shaft's thickness, measured to each side of the middle line, so the shaft is
        // 0.44h thick.
        const double shaft = h * 0.22;
        cairo_move_to(cr, lw, cy - shaft);
        cairo_line_to(cr, w * 0.58, cy - shaft);
        cairo_line_to(cr, w * 0.58, lw);
        cairo_line_to(cr, w - lw, cy);
        cairo_line_to(cr, w * 0.58, h - lw);
        cairo_line_to(cr, w * 0.58, cy + shaft);
        cairo_line_to(cr, lw, cy + shaft);
        cairo_close_path(cr);
        fillAndStroke(cr, fill, line, lw);
    } else if (shape == "check" || shape == "cross") {
        const double stroke = std::min(w, h) * 0.16;
        if (shape == "check") {
            cairo_move_to(cr, w * 0.18, h * 0.55);
            cairo_line_to(cr, w * 0.42, h * 0.78);
            cairo_line_to(cr, w * 0.84, h * 0.22);
        } else {
            cairo_move_to(cr, w * 0.2, h * 0.2);
            cairo_line_to(cr, w * 0.8, h * 0.8);
            cairo_move_to(cr, w * 0.8, h * 0.2);
            cairo_line_to(cr, w * 0.2, h * 0.8);
        }
        // The same path is stroked twice, first wider in the dark colour and then narrower in the
        // fill, which leaves a border of lw on each side. The path has to be preserved until the
        // last stroke.
        setColour(cr, line);
        cairo_set_line_width(cr, stroke + lw * 2);
        cairo_stroke_preserve(cr);
        if (shape == "cross") {
            // A bold outline with a see-through inside: the cross says "wrong" while what
            // lies under it (the question, the board) still shows through.
            cairo_save(cr);
            // Clearing takes out the dark colour just laid down; a faint fill on top of it would
            // still look dark. The restore brings back normal painting but leaves the path in
            // place for the final stroke.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, stroke);
            cairo_stroke_preserve(cr);
            cairo_restore(cr);
            setColour(cr, fill.withAlpha(fill.a * 0.25));
        } else {
            setColour(cr, fill);
        }
        cairo_set_line_width(cr, stroke);
        cairo_stroke(cr);
    } else if (shape == "burst") {
        // A flash: a bright starburst fading out to the edges.
        cairo_save(cr);
        // Unlike the star, this is filled before the restore, so that the gradient is stretched
        // along with the points and still reaches full transparency at their tips.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx / r, ry / r);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, fill.r, fill.g, fill.b, 0.95);
        Colour outer = fill.shade(-0.1);
        cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0.0);
        starPath(cr, 0, 0, r, r * 0.55, 16);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        starPath(cr, 0, 0, r * 0.6, r * 0.32, 10, -72);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }

    if (!row.get("text").empty()) {
        TextLook look;
        look.px = row.getInt("size", 0);
        look.ink = colourOr(row.get("ink"), colourOr("white", {}));
        look.outline = line;
        // Text is written last, over whichever figure was drawn, with an outline in the same dark
        // tone as the figure's own.
        look.outlineWidth = std::max(1.5, std::min(w, h) * 0.03);
        // A rectangle (a seal, a sign) gives its text most of its face.
        if (shape == "rect")
            drawText(cr, row.get("text"), w * 0.12, h * 0.14, w * 0.76, h * 0.72, look);
        else
            drawText(cr, row.get("text"), w * 0.2, h * 0.22, w * 0.6, h * 0.56, look);
    }
}

}  // namespace assetgen
