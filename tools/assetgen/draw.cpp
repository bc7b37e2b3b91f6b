/*
 * Wraps cairo for shapes and pango for text. The functions ending in Path just add an outline,
 * which the caller then paints, for instance with fillAndStroke. Text goes through fitText, which
 * finds the size and origin at which it fills a box; drawText paints that result and textLineBoxes
 * measures it, so the boxes agree with what is drawn.
 */
#include "tools/assetgen/draw.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr const char* kFont = "Noto Sans CJK TC Bold";

// Fixed font options so the output does not follow the desktop's font settings.
cairo_font_options_t* fixedFontOptions() {
    // Built once on first use and then shared by all layouts, so it is not freed.
    static cairo_font_options_t* const options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        return o;
    }();
    return options;
}

// Pango copies the font description into the layout, so changing the size in `font` has no effect
// until it is set again.
void layoutAt(PangoLayout* layout, PangoFontDescription* font, double px) {
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
}

}  // namespace

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is held to half the shorter side: a 100 by 20 box asked for 30 gets 10 and becomes a
// pill. The arcs run clockwise from the top right, and cairo joins them with straight edges.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the cairo context into an error state that blocks all later
    // drawing, so a flat ellipse adds nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path outlives the restore, and a stroke made afterwards has the same width all round
    // instead of being stretched with the ellipse.
    cairo_restore(cr);
}

// Alternates outer and inner corners, beginning with an outer one at turnDeg. Five points give ten
// corners 36 degrees apart; since y grows downwards, -90 puts the first one on top.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = (turnDeg + i * 180.0 / points) * M_PI / 180.0;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two mirrored curves run from the lower tip to the notch and back. With s = 100 the tip lies 45
// below the centre and the notch 30 above it.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

// Paints the current path and uses it up. A width of 0 or a fully transparent line leaves the
// border out.
void fillAndStroke(cairo_t* cr, const Colour& fill, const Colour& line, double width) {
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    if (width > 0 && line.a > 0) {
        setColour(cr, line);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Without this the kept path would be painted again together with the next shape.
    cairo_new_path(cr);
}

// Blends from top at y0 to bottom at y1. The stops take no alpha, so the fill is opaque whatever
// the two colours say.
void gradientFillAndStroke(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom,
                           const Colour& line, double width) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go while it is still the
    // source.
    cairo_pattern_destroy(g);
    setColour(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void paintScaled(cairo_t* cr, cairo_surface_t* picture, double x, double y, double scale) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in the caller's units.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The filter belongs to the source pattern, so it can be chosen only after the picture has
    // been set.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Stacks three faint boxes, the widest first, so the shadow is darkest where they overlap, at
// about 0.2 opacity. With a spread of 12 they grow by 12, 8 and 4, and all sit lower than the box
// itself.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread) {
    for (int i = 3; i >= 1; --i) {
        double grow = spread * i / 3.0;
        roundedRectPath(cr, x - grow / 2, y - grow / 4 + spread / 2, w + grow, h + grow, r + grow / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
        cairo_fill(cr);
    }
}

// Drops pango's default font map and our hold on its cached fonts; a later text call gets a new
// map on demand.
void releaseTextResources() { pango_cairo_font_map_set_default(nullptr); }

// For plain text that goes into a TextLook with markup set, where & and < would otherwise be read
// as markup. The escaped copy belongs to glib and is returned with g_free.
std::string markupEscape(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string out(escaped);
    g_free(escaped);
    return out;
}

namespace {

// A laid-out text: the pango layout at its fitted size and where its origin goes.
struct FittedText {
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    double px = 0, left = 0, top = 0, outlineWidth = 0;
    // Owns both objects. They start as null, so a value that was never filled can be destroyed as
    // well.
    ~FittedText() {
        if (font) pango_font_description_free(font);
        if (layout) g_object_unref(layout);
    }
};

// Finds the size by trial: lay out, measure the ink, shrink, repeat. The layout stays in `out` at
// the final size, ready to be drawn or measured.
void fitText(cairo_t* cr, FittedText& out, const std::string& text, double x, double y, double w, double h,
             const TextLook& look) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    out.layout = layout;
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fixedFontOptions());
    // A layout does not notice changes to its context by itself; without this call the fixed
    // options might not take effect.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string(kFont);
    out.font = font;
    pango_layout_set_alignment(layout, look.align < 0   ? PANGO_ALIGN_LEFT
                                       : look.align > 0 ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_CENTER);
    if (look.markup) {
        pango_layout_set_markup(layout, text.c_str(), -1);
    } else {
        pango_layout_set_text(layout, text.c_str(), -1);
    }

    // The outline reaches beyond the letters, so its width is set aside on both sides.
    const double pad = look.outline.a > 0 ? look.outlineWidth : 0;
    const double roomW = std::max(1.0, w - 2 * pad), roomH = std::max(1.0, h - 2 * pad);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Without a size in the look, the text starts at the height of its share of the box: two lines
    // in 100 start at 49.
    double px = look.px > 0 ? look.px : roomH / lines * 0.98;
    PangoRectangle ink{}, logical{};
    // Shrink until the ink fits; the ink box is what a reader sees as the text's size.
    auto fit = [&](bool wrap) {
        for (int round = 0; round < 40; ++round) {
            layoutAt(layout, font, px);
            pango_layout_set_width(layout, wrap ? static_cast<int>(roomW * PANGO_SCALE) : -1);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_get_pixel_extents(layout, &ink, &logical);
            // The ink box is empty for blank text, and the 1 keeps the division defined.
            double scale = std::min(roomW / std::max(1, ink.width), roomH / std::max(1, ink.height));
            // Stops below 4, so text that cannot fit ends up at size 3 instead of vanishing.
            if (scale >= 1.0 || px < 4) break;
            // Wrapped text reflows at every size, so it shrinks in small steps.
            px = std::max(3.0, std::floor(px * (wrap ? std::max(0.92, scale) : scale * 0.99)));
        }
    };
    // A long sentence that would be small on one line is broken into lines instead; a
    // size the row asks for is kept, and lines are broken to hold it.
    if (look.wrap && look.px > 0) {
        fit(true);
    } else {
        fit(false);
        // In a box 100 high, text that shrank below 30 on one line is tried again from 50 with
        // line breaks; in tall boxes the limit stays at 44.
        if (look.wrap && px < std::min(roomH * 0.3, 44.0)) {
            px = roomH * 0.5;
            fit(true);
        }
    }

    out.px = px;
    // A halo wider than the strokes swallows the letters, so keep it thin against small text.
    out.outlineWidth = std::min(look.outlineWidth, px * 0.06);
    // Ink seldom starts exactly at the layout's origin, so its offset is taken off to align the
    // visible letters.
    out.left = look.align < 0   ? x + pad - ink.x
               : look.align > 0 ? x + w - pad - ink.x - ink.width
                                : x + (w - ink.width) / 2 - ink.x;
    out.top = y + (h - ink.height) / 2 - ink.y;
}

}  // namespace

// Returns the size actually used, or 0 when the text is empty or the box has no room.
double drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextLook& look) {
    if (text.empty() || w <= 1 || h <= 1) return 0;
    FittedText t;
    fitText(cr, t, text, x, y, w, h, look);
    cairo_save(cr);
    cairo_move_to(cr, t.left, t.top);
    if (look.outline.a > 0 && t.outlineWidth > 0) {
        pango_cairo_layout_path(cr, t.layout);
        setColour(cr, look.outline);
        // A stroke is centred on the letter's edge, so half of it falls inside and is covered by
        // the ink. Doubling the width leaves the wanted outline outside.
        cairo_set_line_width(cr, t.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The stroke used up the path and with it the current point, which the text needs again.
        cairo_move_to(cr, t.left, t.top);
    }
    setColour(cr, look.ink);
    pango_cairo_show_layout(cr, t.layout);
    cairo_restore(cr);
    return t.px;
}

// Gives the ink box of each line that has ink, in the coordinates of the box passed in. The 1 by 1
// surface is there because pango needs a cairo context to lay out text; nothing is painted on it.
std::vector<TextBox> textLineBoxes(const std::string& text, double x, double y, double w, double h,
                                   const TextLook& look) {
    std::vector<TextBox> boxes;
    if (text.empty() || w <= 1 || h <= 1) return boxes;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    {
        // The inner block makes the layout go before the context it was created from.
        FittedText t;
        fitText(cr, t, text, x, y, w, h, look);
        PangoLayoutIter* it = pango_layout_get_iter(t.layout);
        do {
            PangoRectangle ink{}, logical{};
            pango_layout_iter_get_line_extents(it, &ink, &logical);
            // Rounds outwards to whole pixels, so the box encloses all of the ink.
            pango_extents_to_pixels(&ink, nullptr);
            if (ink.width > 0 && ink.height > 0)
                boxes.push_back(
                    {t.left + ink.x, t.top + ink.y, static_cast<double>(ink.width), static_cast<double>(ink.height)});
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return boxes;
}

}  // namespace assetgen
