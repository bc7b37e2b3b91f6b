// Drawing a picture row: every style draws into a transparent surface of the row's size.
#pragma once

#include <cairo.h>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/manifest.hpp"

namespace assetgen {

// A light plate with rounded corners, framed by a picture's own colour, that carries the
// picture's text in dark ink: the text reads as drawn and under the tints the scenes lay
// over whole pictures (the gold of a passed level, the red of a selected card), since a
// tint only darkens and the ink stays far darker than the paper under it.
struct InkPlate {
    double x = 0, y = 0, w = 0, h = 0, r = 0;
    Colour paper, ink, rim;
};

// Where a button with `plate=1` puts its light plate and, on it, its digit and its label.
struct ButtonPlate : InkPlate {
    TextBox digit, sub;
};
ButtonPlate buttonPlate(const Row& row, double w, double h);

// The plate of a `fact`, `expression` or `product` card.
InkPlate cardPlate(const Row& row, double w, double h);

// The title's and the body's lines of a `panel` row as drawPanel lays them out.
std::vector<TextBox> panelTextLines(const Row& row, double w, double h);

// A new ARGB surface of exactly row.width x row.height; the caller destroys it.
cairo_surface_t* renderPicture(const Row& row);

// The styles, each drawing the whole w x h area of `cr`.
// card fact expression product tile; `withText` false leaves the text out (the ground
// the text is drawn on).
void drawCardStyles(cairo_t* cr, const Row& row, double w, double h, bool withText = true);
void drawButton(cairo_t* cr, const Row& row, double w, double h);
void drawLabel(cairo_t* cr, const Row& row, double w, double h);
void drawBadge(cairo_t* cr, const Row& row, double w, double h);
void drawBubble(cairo_t* cr, const Row& row, double w, double h);
void drawPanel(cairo_t* cr, const Row& row, double w, double h);
void drawBackdrop(cairo_t* cr, const Row& row, double w, double h);
void drawSign(cairo_t* cr, const Row& row, double w, double h);
void drawCardBack(cairo_t* cr, const Row& row, double w, double h);
void drawBall(cairo_t* cr, const Row& row, double w, double h);
void drawShape(cairo_t* cr, const Row& row, double w, double h);
void drawGiraffe(cairo_t* cr, const Row& row, double w, double h);
void drawChicks(cairo_t* cr, const Row& row, double w, double h);
void drawPaper(cairo_t* cr, const Row& row, double w, double h);
void drawRule(cairo_t* cr, const Row& row, double w, double h);
void drawWood(cairo_t* cr, const Row& row, double w, double h);
void drawHoop(cairo_t* cr, const Row& row, double w, double h);
void drawNet(cairo_t* cr, const Row& row, double w, double h);
// "a × b =" and the answer inside the mark's rectangle; `withAnswer` false leaves the
// answer out, which is what the child sees around the question mark.
void drawEquation(cairo_t* cr, const Row& row, double w, double h, bool withAnswer = true);

// Clears the row's `cutout` ("x,y,w,h", rounded) out of the drawn picture, with a rim of
// `cutrim` along the cut where the picture was drawn, so that what lies under it shows.
void applyCutout(cairo_t* cr, const Row& row);

// A stable small number from a string, to vary colours between rows that name none.
unsigned long stableHash(const std::string& text);

}  // namespace assetgen
