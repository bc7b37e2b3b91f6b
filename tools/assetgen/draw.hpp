// Small cairo and pango helpers shared by the picture styles.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/colour.hpp"

namespace assetgen {

void setColour(cairo_t* cr, const Colour& c);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Fills the current path with `fill` and strokes it with `line` at `width`, keeping the path.
void fillAndStroke(cairo_t* cr, const Colour& fill, const Colour& line, double width);

// Fills the current path with a gradient from `top` at `y0` down to `bottom` at `y1`, then
// strokes it with `line` at `width`; the path is used up.
void gradientFillAndStroke(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom,
                           const Colour& line, double width);

// Paints `picture` scaled by `scale`, smoothly filtered, its top left corner at (x, y).
void paintScaled(cairo_t* cr, cairo_surface_t* picture, double x, double y, double scale);

// A soft shadow under a rounded rectangle: a few widening translucent layers.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread);

struct TextLook {
    double px = 0;  // text height in pixels; 0: as large as fits
    Colour ink{1, 1, 1, 1};
    Colour outline{0, 0, 0, 0};  // alpha 0: no outline
    double outlineWidth = 0;
    int align = 0;        // -1 left, 0 centre, 1 right (of the box)
    bool markup = false;  // text is pango markup (coloured spans)
    bool wrap = false;    // break long text into lines to fill the box
};

// Draws `text` (UTF-8, may hold line breaks) centred on the box, shrunk to fit inside it.
// Returns the pixel size used.
double drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextLook& look);

struct TextBox {
    double x = 0, y = 0, w = 0, h = 0;
    double bottom() const { return y + h; }
    double right() const { return x + w; }
};

// The ink box of every line that drawText would draw for the same arguments, in order.
std::vector<TextBox> textLineBoxes(const std::string& text, double x, double y, double w, double h,
                                   const TextLook& look);

// Drops this thread's font map; a thread that drew text calls it before it ends.
void releaseTextResources();

// Escapes text for use inside pango markup.
std::string markupEscape(const std::string& text);

}  // namespace assetgen
