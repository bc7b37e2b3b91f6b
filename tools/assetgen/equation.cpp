// The equation picture of a column-board problem: "a × b =" and its answer, the answer
// drawn wholly inside the rectangle the scene covers with its question mark, so the
// child sees it only once the mark is lifted at the win.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/pictures.hpp"

namespace assetgen {

namespace {

struct Box {
    double x, y, w, h;
};

// The answer keeps these shares of the mark's width and height free on each side: the
// mark's own card has rounded corners and a margin, and glyph edges are soft. The corners
// take room above and below; sideways a tenth leaves four digits at the factors' size
// room in a 155-wide mark.
constexpr double kAnswerInsetX = 0.10, kAnswerInsetY = 0.14;

Box markOf(const Row& row) {
    return {static_cast<double>(row.getInt("markx", 0)), static_cast<double>(row.getInt("marky", 0)),
            static_cast<double>(row.getInt("markw", 0)), static_cast<double>(row.getInt("markh", 0))};
}

Box answerBox(const Row& row) {
    const Box m = markOf(row);
    return {m.x + m.w * kAnswerInsetX, m.y + m.h * kAnswerInsetY, m.w * (1 - 2 * kAnswerInsetX),
            m.h * (1 - 2 * kAnswerInsetY)};
}

TextLook equationInk(double px) {
    TextLook look;
    look.px = px;
    look.ink = colourOr("navy", {});
    return look;
}

// The text size at which the answer fills its box: both halves of the equation use it.
double answerSize(const std::string& answer, const Box& box) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    const double px = drawText(cr, answer, box.x, box.y, box.w, box.h, equationInk(0));
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return px;
}

}  // namespace

void drawEquation(cairo_t* cr, const Row& row, double w, double h, bool withAnswer) {
    const long a = row.getInt("a", 0), b = row.getInt("b", 0);
    const std::string answer = std::to_string(a * b);
    const Box mark = markOf(row), inner = answerBox(row);

    // A white card with a sky-blue rim, as a worksheet line.
    const double m = std::min(w, h) * 0.05, r = std::min(w, h) * 0.18;
    softShadow(cr, m, m, w - 2 * m, h - 2 * m, r, m);
    roundedRectPath(cr, m, m, w - 2 * m, h - 2 * m, r);
    fillAndStroke(cr, colourOr("white", {}), colourOr("sky", {}), std::max(2.0, h * 0.03));

    // `size` gives every level's equation one text height, `textx` (pixels) one place
    // on the screen where "a × b =" starts; without them the answer fills its mark and
    // "a × b =" ends just before it, at the same size.
    const double size = static_cast<double>(row.getInt("size", 0));
    const double px = size > 0 ? size : answerSize(answer, inner);
    TextLook left = equationInk(px);
    const double leftEnd = mark.x - mark.w * 0.08;
    double leftStart = m * 3;
    if (row.has("textx")) {
        left.align = -1;
        leftStart = static_cast<double>(row.getInt("textx", 0));
    } else {
        left.align = 1;
    }
    drawText(cr, std::to_string(a) + " \u00D7 " + std::to_string(b) + " =", leftStart, inner.y, leftEnd - leftStart,
             inner.h, left);
    if (withAnswer) drawText(cr, answer, inner.x, inner.y, inner.w, inner.h, equationInk(px));
}

}  // namespace assetgen
