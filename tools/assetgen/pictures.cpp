#include "tools/assetgen/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/draw.hpp"

namespace assetgen {

namespace {

const Colour kWhite{1, 1, 1, 1};

Colour mainColour(const Row& row, Colour fallback) {
    Colour c = colourOr(row.get("color"), fallback);
    return row.get("pressed") == "1" ? c.shade(-0.22) : c;
}

TextLook outlinedText(const Row& row, const Colour& base, double w, double h) {
    TextLook look;
    look.px = row.getInt("size", 0);
    look.ink = colourOr(row.get("ink"), kWhite);
    look.outline = base.shade(-0.55);
    look.outlineWidth = std::max(1.5, std::min(w, h) * 0.03);
    return look;
}

// The main text with an optional smaller second line under it.
void drawTextAndSub(cairo_t* cr, const Row& row, const TextLook& look, double x, double y, double w, double h) {
    const std::string text = row.get("text"), sub = row.get("sub");
    if (sub.empty()) {
        drawText(cr, text, x, y, w, h, look);
        return;
    }
    TextLook small = look;
    small.px = 0;
    small.outlineWidth = look.outlineWidth * 0.7;
    if (text.empty()) {
        drawText(cr, sub, x, y + h * 0.2, w, h * 0.6, small);
        return;
    }
    drawText(cr, text, x, y, w, h * 0.62, look);
    drawText(cr, sub, x, y + h * 0.64, w, h * 0.34, small);
}

// A bright card: shadow, gradient face, white rim and a soft gloss on the upper half.
void cardFace(cairo_t* cr, double x, double y, double w, double h, const Colour& fill) {
    double r = std::min(w, h) * 0.2;
    double rim = std::max(2.0, std::min(w, h) * 0.05);
    softShadow(cr, x, y, w, h, r, std::min(w, h) * 0.06);
    roundedRectPath(cr, x, y, w, h, r);
    setColour(cr, kWhite);
    cairo_fill(cr);
    double ix = x + rim, iy = y + rim, iw = w - 2 * rim, ih = h - 2 * rim;
    roundedRectPath(cr, ix, iy, iw, ih, r - rim);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iy, 0, iy + ih);
    Colour top = fill.shade(0.18), bottom = fill.shade(-0.08);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    roundedRectPath(cr, ix + iw * 0.04, iy + ih * 0.05, iw * 0.92, ih * 0.4, (r - rim) * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
}

// The card's rounded face inside its picture, a pressed card lower by a few pixels.
struct CardBox {
    double x, y, w, h;
};
CardBox cardBox(const Row& row, double w, double h) {
    const double shift = row.get("pressed") == "1" ? h * 0.04 : 0;
    const double m = std::min(w, h) * 0.06;
    return {m, m + shift, w - 2 * m, h - 2 * m - h * 0.04};
}

// The card's colour when the row names none: fact and expression cards by the first
// factor, product cards by the product, the others by their text.
Colour cardFallback(const Row& row) {
    const std::string style = row.get("style"), text = row.get("text");
    if (style == "fact" || style == "expression") return paletteColour(row.getInt("a", 0) + 4);
    if (style == "product") return paletteColour(row.getInt("n", 0) % 7 + 1);
    if (style == "tile")
        return paletteColour(text.empty() ? 0 : static_cast<long>(static_cast<unsigned char>(text[0])) + 3);
    return paletteColour(static_cast<long>(stableHash(text) % 10));
}

// Paper and ink for a plate on a picture whose main colour is `base`; the row's `ink`
// wins over the dark shade of the base.
InkPlate inkPlate(const Row& row, const Colour& base, double x, double y, double w, double h, double r) {
    InkPlate p;
    p.x = x, p.y = y, p.w = w, p.h = h, p.r = r;
    p.paper = colourOr("#FFFDF5", {});
    p.ink = colourOr(row.get("ink"), base.shade(-0.68));
    p.rim = base.shade(-0.3);
    return p;
}

void drawInkPlate(cairo_t* cr, const InkPlate& p, double line) {
    roundedRectPath(cr, p.x, p.y, p.w, p.h, p.r);
    fillAndStroke(cr, p.paper, p.rim, line);
}

std::string times() { return "\u00D7"; }

bool parseRect(const std::string& text, double& x, double& y, double& w, double& h) {
    return std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
}

}  // namespace

unsigned long stableHash(const std::string& text) {
    unsigned long h = 1469598103934665603UL;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211UL;
    return h;
}

InkPlate cardPlate(const Row& row, double w, double h) {
    // Inside the face's white rim, a band of the card's colour around the plate, wider at
    // the ends than above and below, so the text keeps most of the card's height.
    const CardBox c = cardBox(row, w, h);
    const double rim = std::max(2.0, std::min(c.w, c.h) * 0.05), bandX = c.w * 0.05, bandY = c.h * 0.08;
    const double px = c.x + rim + bandX, py = c.y + rim + bandY;
    const double pw = c.w - 2 * (rim + bandX), ph = c.h - 2 * (rim + bandY);
    return inkPlate(row, mainColour(row, cardFallback(row)), px, py, pw, ph, ph * 0.22);
}

void drawCardStyles(cairo_t* cr, const Row& row, double w, double h, bool withText) {
    const std::string style = row.get("style");
    const bool pressed = row.get("pressed") == "1";
    const Colour fill = mainColour(row, cardFallback(row));

    if (style == "tile") {
        // A toy block that fills its square, so a tile laid on a slot hides the slot's box
        // wholly: a near-white face in a rim of the digit's colour, the digit deep and dark.
        // The face is what a tint colours: the hint's yellow makes the tile glow, the answer's
        // coral makes it warm, and the dark digit reads on either.
        const double tm = std::min(w, h) * 0.04, tw = w - 2 * tm, th = h - 2 * tm;
        const double r = std::min(tw, th) * 0.2, edge = th * 0.07, rim = std::min(tw, th) * 0.07;
        const double top = tm + (pressed ? edge * 0.6 : 0);
        roundedRectPath(cr, tm, tm + edge, tw, th - edge, r);
        setColour(cr, fill.shade(-0.35));
        cairo_fill(cr);
        roundedRectPath(cr, tm, top, tw, th - edge, r);
        setColour(cr, fill);
        cairo_fill(cr);
        roundedRectPath(cr, tm + rim, top + rim, tw - 2 * rim, th - edge - 2 * rim, r - rim);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + th);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.93, 0.9);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (!withText) return;
        TextLook look;
        look.px = row.getInt("size", 0);
        look.ink = colourOr(row.get("ink"), fill.shade(-0.55));
        look.outline = kWhite;
        look.outlineWidth = std::max(1.0, std::min(w, h) * 0.02);
        drawTextAndSub(cr, row, look, tm + tw * 0.16, top + th * 0.1, tw * 0.68, (th - edge) * 0.8);
        return;
    }

    const CardBox c = cardBox(row, w, h);
    cardFace(cr, c.x, c.y, c.w, c.h, fill);
    if (style == "card") {
        if (!withText) return;
        const double padX = c.w * 0.08, padY = c.h * 0.14;
        drawTextAndSub(cr, row, outlinedText(row, fill, c.w, c.h), c.x + padX, c.y + padY, c.w - 2 * padX,
                       c.h - 2 * padY);
        return;
    }

    // The cards the pairs boards match (and the court reveals): dark ink on a light plate,
    // which reads on every colour of card, as drawn and under the red of a selected card.
    const InkPlate plate = cardPlate(row, w, h);
    drawInkPlate(cr, plate, std::max(1.5, h * 0.02));
    if (!withText) return;
    const long a = row.getInt("a", 0), b = row.getInt("b", 0);
    std::string text = row.get("text");
    if (text.empty())
        text =
            style == "product" ? std::to_string(row.getInt("n", 0)) : std::to_string(a) + times() + std::to_string(b);
    if (style == "fact") {
        // Wide cards read on one line; tall ones put the product under the expression.
        text = std::to_string(a) + times() + std::to_string(b) + (plate.w > plate.h * 2.0 ? " = " : "\n= ") +
               std::to_string(a * b);
    }
    TextLook look;
    look.px = row.getInt("size", 0);
    look.ink = plate.ink;
    Row shown = row;
    shown.keys["text"] = text;
    drawTextAndSub(cr, shown, look, plate.x + plate.w * 0.04, plate.y + plate.h * 0.07, plate.w * 0.92, plate.h * 0.86);
}

ButtonPlate buttonPlate(const Row& row, double w, double h) {
    const bool pressed = row.get("pressed") == "1";
    const Colour base = mainColour(row, paletteColour(static_cast<long>(stableHash(row.get("text")) % 10)));
    const double m = std::min(w, h) * 0.05, depth = h * 0.09;
    const double bw = w - 2 * m, fh = h - 2 * m - depth;
    const double top = m + (pressed ? depth * 0.75 : 0);
    ButtonPlate p;
    const double ph = fh * 0.86;
    static_cast<InkPlate&>(p) = inkPlate(row, base, m + bw * 0.17, top + fh * 0.07, bw * 0.66, ph, ph * 0.22);
    // The digit over the label; the label takes a third of the plate, so it stands
    // 18 px tall or more on the board, which shows the buttons at scale 0.7.
    const double pad = p.h * 0.05;
    p.digit = {p.x + p.w * 0.08, p.y + pad, p.w * 0.84, p.h * 0.56};
    p.sub = {p.x + p.w * 0.06, p.y + p.h * 0.6, p.w * 0.88, p.h * 0.36};
    return p;
}

void drawCardBack(cairo_t* cr, const Row& row, double w, double h) {
    // The giraffe's own coat: a warm yellow face with brown patches, in a white rim, and
    // a round cream seal with a question mark that asks to be turned over.
    const double m = std::min(w, h) * 0.06, x = m, y = m, cw = w - 2 * m, ch = h - 2 * m - h * 0.04;
    const double r = std::min(cw, ch) * 0.2, rim = std::max(2.0, std::min(cw, ch) * 0.06);
    softShadow(cr, x, y, cw, ch, r, std::min(w, h) * 0.06);
    roundedRectPath(cr, x, y, cw, ch, r);
    setColour(cr, kWhite);
    cairo_fill(cr);
    const double ix = x + rim, iy = y + rim, iw = cw - 2 * rim, ih = ch - 2 * rim;
    cairo_save(cr);
    roundedRectPath(cr, ix, iy, iw, ih, r - rim);
    cairo_clip_preserve(cr);
    setColour(cr, colourOr(row.get("color"), colourOr("#FACC4A", {})));
    cairo_fill(cr);
    const double s = ih * 0.32;
    for (int row_ = 0; row_ * s * 1.35 < ih + s; ++row_)
        for (int col = 0; col * s * 1.5 < iw + s; ++col) {
            const double cx = ix + col * s * 1.5 + (row_ % 2) * s * 0.75, cy = iy + row_ * s * 1.35;
            const double turn = (row_ * 7 + col * 3) % 5 * 0.4;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = k * M_PI / 3 + turn, rr = s * 0.55 * (k % 2 == 0 ? 1.0 : 0.75);
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * 0.85 * std::sin(a));
            }
            cairo_close_path(cr);
        }
    setColour(cr, colourOr("#C0661E", {}));
    cairo_set_line_width(cr, s * 0.18);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRectPath(cr, ix, iy, iw, ih, r - rim);
    setColour(cr, colourOr("#F97316", {}));
    cairo_set_line_width(cr, rim * 0.6);
    cairo_stroke(cr);
    const double sr = ih * 0.42, sx = w / 2, sy = iy + ih / 2;
    ellipsePath(cr, sx, sy, sr, sr);
    fillAndStroke(cr, colourOr("cream", {}), colourOr("#F97316", {}), std::max(2.0, sr * 0.12));
    TextLook look;
    look.ink = colourOr("#9A3412", {});
    drawText(cr, row.get("text", "?"), sx - sr * 0.6, sy - sr * 0.66, sr * 1.2, sr * 1.32, look);
}

void drawButton(cairo_t* cr, const Row& row, double w, double h) {
    const bool pressed = row.get("pressed") == "1";
    const bool locked = row.get("locked") == "1";
    Colour base = locked
                      ? colourOr("#B8BEC8", {})
                      : colourOr(row.get("color"), paletteColour(static_cast<long>(stableHash(row.get("text")) % 10)));
    if (pressed) base = base.shade(-0.22);
    const double m = std::min(w, h) * 0.05;
    const double depth = h * 0.09;
    const double x = m, bw = w - 2 * m, fh = h - 2 * m - depth;
    const double top = m + (pressed ? depth * 0.75 : 0);
    const double r = std::min(bw, fh) * 0.32;

    softShadow(cr, x, m + depth, bw, fh, r, m * 1.4);
    // The button's side, seen below its face; a pressed button sinks onto it.
    roundedRectPath(cr, x, m + depth, bw, fh, r);
    setColour(cr, base.shade(-0.45));
    cairo_fill(cr);
    roundedRectPath(cr, x, top, bw, fh, r);
    gradientFillAndStroke(cr, top, top + fh, base.shade(0.25), base.shade(-0.1), kWhite.withAlpha(0.9),
                          std::max(1.5, std::min(bw, fh) * 0.05));
    roundedRectPath(cr, x + bw * 0.06, top + fh * 0.08, bw * 0.88, fh * 0.36, r * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.12 : 0.28);
    cairo_fill(cr);

    if (!locked && row.get("plate") == "1") {
        // A level button: its digit and label in dark ink on a light plate, framed by the
        // button's colour. They read both as drawn and under the gold tint of a passed level
        // (which keeps red, dims green and drops blue), since the plate stays light and the
        // ink stays dark under it.
        const ButtonPlate plate = buttonPlate(row, w, h);
        drawInkPlate(cr, plate, std::max(1.5, h * 0.018));
        TextLook ink;
        ink.ink = plate.ink;
        if (row.get("sub").empty()) {
            drawText(cr, row.get("text"), plate.x + plate.w * 0.06, plate.y + plate.h * 0.1, plate.w * 0.88,
                     plate.h * 0.8, ink);
            return;
        }
        drawText(cr, row.get("text"), plate.digit.x, plate.digit.y, plate.digit.w, plate.digit.h, ink);
        drawText(cr, row.get("sub"), plate.sub.x, plate.sub.y, plate.sub.w, plate.sub.h, ink);
        return;
    }

    TextLook look = outlinedText(row, base, bw, fh);
    double textX = x + bw * 0.1, textW = bw * 0.8;
    if (locked) {
        // A padlock on the left tells a child the button cannot be used yet.
        double s = std::min(fh * 0.55, bw * 0.3);
        double lx = x + bw * 0.08, ly = top + (fh - s) / 2;
        cairo_set_line_width(cr, s * 0.14);
        setColour(cr, colourOr("#4B5563", {}));
        cairo_arc(cr, lx + s / 2, ly + s * 0.42, s * 0.26, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        roundedRectPath(cr, lx + s * 0.1, ly + s * 0.42, s * 0.8, s * 0.58, s * 0.12);
        fillAndStroke(cr, colourOr("#FBBF24", {}), colourOr("#4B5563", {}), s * 0.08);
        textX = lx + s * 1.15;
        textW = x + bw * 0.92 - textX;
        look.ink = colourOr(row.get("ink"), colourOr("#F3F4F6", {}));
    }
    drawTextAndSub(cr, row, look, textX, top + fh * 0.12, textW, fh * 0.76);
}

void drawLabel(cairo_t* cr, const Row& row, double w, double h) {
    TextLook look;
    look.px = row.getInt("size", 0);
    Colour ink = colourOr(row.get("ink"), colourOr(row.get("color"), colourOr("navy", {})));
    look.ink = ink;
    // A white halo keeps dark text readable on any backdrop.
    look.outline = ink.r + ink.g + ink.b > 2.2 ? colourOr("#1F2937", {}) : kWhite;
    look.outlineWidth = std::max(1.5, h * 0.05);
    const std::string align = row.get("align", "center");
    look.align = align == "left" ? -1 : align == "right" ? 1 : 0;
    drawTextAndSub(cr, row, look, 0, 0, w, h);
}

void drawBadge(cairo_t* cr, const Row& row, double w, double h) {
    const Colour fill = mainColour(row, colourOr("red", {}));
    const double tail = w * 0.1, top = h * 0.14, bh = h * 0.62;
    // The ribbon's folded ends first, darker, behind the banner.
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? 0 : w, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, top + bh * 0.35);
        cairo_line_to(cr, x0 + dir * tail * 1.8, top + bh * 0.35);
        cairo_line_to(cr, x0 + dir * tail * 1.8, top + bh * 1.2);
        cairo_line_to(cr, x0, top + bh * 1.2);
        cairo_line_to(cr, x0 + dir * tail * 0.7, top + bh * 0.78);
        cairo_close_path(cr);
        fillAndStroke(cr, fill.shade(-0.3), fill.shade(-0.6), std::max(1.0, h * 0.015));
    }
    roundedRectPath(cr, tail, top, w - 2 * tail, bh, bh * 0.18);
    gradientFillAndStroke(cr, top, top + bh, fill.shade(0.2), fill.shade(-0.12), colourOr("gold", {}),
                          std::max(2.0, h * 0.03));

    double textX = tail * 1.4, textW = w - tail * 2.8;
    if (row.get("star") == "1") {
        double s = bh * 0.3;
        starPath(cr, tail + s * 0.9, top + bh / 2 + s * 0.08, s, s * 0.45, 5);
        fillAndStroke(cr, colourOr("#FDE047", {}), colourOr("#B45309", {}), std::max(1.0, s * 0.08));
        textX = tail + s * 1.9;
        textW = w - tail * 1.4 - textX;
    }
    TextLook look = outlinedText(row, fill, w, bh);
    drawText(cr, row.get("text"), textX, top + bh * 0.1, textW, bh * 0.8, look);
    if (!row.get("sub").empty()) {
        TextLook small;
        small.ink = colourOr(row.get("ink"), fill.shade(-0.45));
        small.outline = kWhite;
        small.outlineWidth = std::max(1.0, h * 0.025);
        drawText(cr, row.get("sub"), w * 0.15, top + bh + h * 0.02, w * 0.7, h - top - bh - h * 0.03, small);
    }
}

void drawBubble(cairo_t* cr, const Row& row, double w, double h) {
    const Colour fill = colourOr(row.get("color"), kWhite);
    const Colour rim = colourOr("orange", {});
    const std::string tail = row.get("tail", "left");
    // `top` leaves a clear band above the bubble, for what stands just above it.
    const double topClear = std::clamp<double>(row.getInt("top", 0), 0, h * 0.5);
    const double lw = std::clamp(std::min(w, h - topClear) * 0.05, 2.0, 9.0);
    double bx = lw, by = topClear + lw, bw = w - 2 * lw, bh = h - topClear - 2 * lw;
    if (tail == "bottom") {
        bh *= 0.78;
    } else {
        bw *= 0.86;
        if (tail == "left") bx += w * 0.12;
    }
    const double r = std::min(bw, bh) * 0.4;
    // The tail points at the speaker; its root lies well inside the body, past the
    // rounded corner, so the two shapes read as one outline.
    const double root = std::min(r + bw * 0.06, bw * 0.45);
    auto tailPath = [&] {
        if (tail == "bottom") {
            cairo_move_to(cr, bx + root, by + bh - lw * 2);
            cairo_line_to(cr, bx + root * 0.6, h - lw);
            cairo_line_to(cr, bx + root + bw * 0.18, by + bh - lw * 2);
        } else if (tail == "left") {
            cairo_move_to(cr, bx + lw * 2, by + bh * 0.5);
            cairo_line_to(cr, lw, by + bh * 0.95);
            cairo_line_to(cr, bx + root, by + bh - lw * 2);
        } else {
            cairo_move_to(cr, bx + bw - lw * 2, by + bh * 0.5);
            cairo_line_to(cr, w - lw, by + bh * 0.95);
            cairo_line_to(cr, bx + bw - root, by + bh - lw * 2);
        }
        cairo_close_path(cr);
    };
    // Outline both shapes first, then fill both, so the seam between them disappears.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, lw * 2);
    setColour(cr, rim);
    roundedRectPath(cr, bx, by, bw, bh, r);
    cairo_stroke(cr);
    tailPath();
    cairo_stroke(cr);
    setColour(cr, fill);
    roundedRectPath(cr, bx, by, bw, bh, r);
    cairo_fill(cr);
    tailPath();
    cairo_fill(cr);

    TextLook look;
    look.px = row.getInt("size", 0);
    look.ink = colourOr(row.get("ink"), colourOr("#E11D48", {}));
    look.wrap = true;
    // `textat=top` keeps the lower half free for what is laid on the bubble (a button, a
    // cross), the words as wide as the rounded corners allow.
    if (row.get("textat") == "top")
        drawTextAndSub(cr, row, look, bx + bw * 0.13, by + bh * 0.07, bw * 0.74, bh * 0.3);
    else if (row.get("textat") == "bottom")
        drawTextAndSub(cr, row, look, bx + bw * 0.18, by + bh * 0.73, bw * 0.64, bh * 0.19);
    else
        drawTextAndSub(cr, row, look, bx + bw * 0.1, by + bh * 0.14, bw * 0.8, bh * 0.72);
}

namespace {

// Where a panel's title and body go. The board fills the picture but for the `right`
// pixels it leaves clear; a notch cut into its left edge pushes the text to its right.
struct PanelText {
    double boardW = 0, inset = 0;
    TextBox titleBox, bodyBox;
    TextLook title, body;
};

PanelText panelText(const Row& row, double w, double h) {
    PanelText p;
    p.boardW = w - std::clamp<double>(row.getInt("right", 0), 0, w * 0.5);
    const double m = std::min(p.boardW, h) * 0.025, lw = std::max(3.0, std::min(p.boardW, h) * 0.03);
    p.inset = m + lw * 2;
    const Colour border = colourOr(row.get("border"), colourOr("orange", {}));
    p.title.px = row.getInt("size", 0);
    p.title.ink = colourOr(row.get("ink"), border.shade(-0.35));
    p.title.outline = kWhite;
    p.title.outlineWidth = std::max(1.0, h * 0.006);
    p.body = p.title;
    p.body.px = 0;
    p.body.wrap = true;

    const double ix = p.inset * 1.6;
    double cx = 0, cy = 0, cw = 0, ch = 0;
    const bool notch = parseRect(row.get("cutout"), cx, cy, cw, ch) && cx <= p.inset;
    // Text that sits beside a notch keeps to its right.
    auto leftOf = [&](double top) { return notch && cy + ch > top ? cx + cw + p.inset : ix; };
    const double titleTop = p.inset * 1.3;
    const double tx = leftOf(titleTop);
    p.titleBox = {tx, titleTop, p.boardW - ix - tx, h * 0.2};
    double y0 = titleTop;
    if (!row.get("text").empty()) {
        // The body starts a clear gap under the title's ink, so the two never touch.
        const auto lines =
            textLineBoxes(row.get("text"), p.titleBox.x, p.titleBox.y, p.titleBox.w, p.titleBox.h, p.title);
        y0 = std::max(h * 0.2, (lines.empty() ? p.titleBox.bottom() : lines.back().bottom()) + h * 0.05);
    }
    const double bx = leftOf(y0);
    p.bodyBox = {bx, y0, p.boardW - ix - bx, h - y0 - p.inset * 1.5};
    return p;
}

}  // namespace

std::vector<TextBox> panelTextLines(const Row& row, double w, double h) {
    const PanelText p = panelText(row, w, h);
    std::vector<TextBox> lines =
        textLineBoxes(row.get("text"), p.titleBox.x, p.titleBox.y, p.titleBox.w, p.titleBox.h, p.title);
    for (const TextBox& b : textLineBoxes(row.get("sub"), p.bodyBox.x, p.bodyBox.y, p.bodyBox.w, p.bodyBox.h, p.body))
        lines.push_back(b);
    return lines;
}

void drawPanel(cairo_t* cr, const Row& row, double w, double h) {
    const PanelText p = panelText(row, w, h);
    const double bw = p.boardW;
    const Colour fill = mainColour(row, colourOr("cream", {}));
    const Colour border = colourOr(row.get("border"), colourOr("orange", {}));
    const double m = std::min(bw, h) * 0.025, lw = std::max(3.0, std::min(bw, h) * 0.03);
    const double r = std::min(bw, h) * 0.08;
    softShadow(cr, m, m, bw - 2 * m, h - 2 * m, r, m);
    roundedRectPath(cr, m + lw / 2, m + lw / 2, bw - 2 * m - lw, h - 2 * m - lw, r);
    fillAndStroke(cr, fill, border, lw);
    // A dashed seam inside the rim, like a stitched cloth board.
    const double inset = p.inset;
    roundedRectPath(cr, inset, inset, bw - 2 * inset, h - 2 * inset, r * 0.7);
    const double dash[] = {lw * 1.5, lw * 1.2};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, border.withAlpha(0.55));
    cairo_set_line_width(cr, std::max(1.0, lw * 0.35));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    // The title sits in the top band, so whatever a scene lays on the board leaves it readable.
    drawText(cr, row.get("text"), p.titleBox.x, p.titleBox.y, p.titleBox.w, p.titleBox.h, p.title);
    drawText(cr, row.get("sub"), p.bodyBox.x, p.bodyBox.y, p.bodyBox.w, p.bodyBox.h, p.body);
}

void applyCutout(cairo_t* cr, const Row& row) {
    double x = 0, y = 0, w = 0, h = 0;
    if (!parseRect(row.get("cutout"), x, y, w, h)) return;
    const double r = std::min(w, h) * 0.3, lw = std::max(3.0, std::min(w, h) * 0.05);
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, r);
    // The rim only where the picture has paint, then the cut itself.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    setColour(cr, colourOr(row.get("cutrim"), colourOr(row.get("border"), kWhite)));
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* renderPicture(const Row& row) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.width, row.height);
    cairo_t* cr = cairo_create(surface);
    const double w = row.width, h = row.height;
    const std::string style = row.get("style");
    if (style == "card" || style == "fact" || style == "expression" || style == "product" || style == "tile") {
        drawCardStyles(cr, row, w, h);
    } else if (style == "button") {
        drawButton(cr, row, w, h);
    } else if (style == "label") {
        drawLabel(cr, row, w, h);
    } else if (style == "badge") {
        drawBadge(cr, row, w, h);
    } else if (style == "bubble") {
        drawBubble(cr, row, w, h);
    } else if (style == "panel") {
        drawPanel(cr, row, w, h);
    } else if (style == "backdrop") {
        drawBackdrop(cr, row, w, h);
    } else if (style == "sign") {
        drawSign(cr, row, w, h);
    } else if (style == "cardback") {
        drawCardBack(cr, row, w, h);
    } else if (style == "ball") {
        drawBall(cr, row, w, h);
    } else if (style == "shape") {
        // `area` draws the shape inside that rectangle of the picture, the rest left clear.
        double ax = 0, ay = 0, aw = w, ah = h;
        if (double x, y, cw, ch; parseRect(row.get("area"), x, y, cw, ch)) ax = x, ay = y, aw = cw, ah = ch;
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        drawShape(cr, row, aw, ah);
        cairo_restore(cr);
    } else if (style == "giraffe") {
        drawGiraffe(cr, row, w, h);
    } else if (style == "chicks") {
        drawChicks(cr, row, w, h);
    } else if (style == "paper") {
        drawPaper(cr, row, w, h);
    } else if (style == "rule") {
        drawRule(cr, row, w, h);
    } else if (style == "wood") {
        drawWood(cr, row, w, h);
    } else if (style == "hoop") {
        drawHoop(cr, row, w, h);
    } else if (style == "net") {
        drawNet(cr, row, w, h);
    } else if (style == "equation") {
        drawEquation(cr, row, w, h);
    }
    if (row.has("cutout")) applyCutout(cr, row);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace assetgen
