// One review sheet of every picture: a grid of thumbnails on a checkerboard (so transparent
// parts show), each labelled with its file name and size.
#include <algorithm>
#include <filesystem>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/generate.hpp"

namespace assetgen {

namespace {

// Layout in pixels: a cell is 190 by 170, its upper 130 belong to the thumbnail and the rest to
// two lines of text.
constexpr int kCellW = 190, kCellH = 170, kThumbH = 130, kColumns = 18, kPad = 6;

// The squares run over the right and lower edges when the size is no multiple of 10. The clip cuts
// them off, and cairo_restore lifts it again.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const double s = 10;
    for (int j = 0; j * s < h; ++j) {
        for (int i = 0; i * s < w; ++i) {
            double v = (i + j) % 2 ? 0.86 : 0.96;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * s, y + j * s, s, s);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// Returns an empty string on success, else the reason the sheet could not be written. The pictures
// must already be in `folder`.
std::string writeContactSheet(const std::vector<Row>& rows, const std::string& folder, const std::string& target) {
    std::vector<const Row*> pictures;
    for (const Row& row : rows)
        if (row.kind == RowKind::Picture) pictures.push_back(&row);
    // At least one cell is assumed, so a manifest without pictures gives a blank sheet and
    // `columns` cannot be 0 in the divisions.
    const int count = std::max<int>(1, static_cast<int>(pictures.size()));
    const int columns = std::min(kColumns, count);
    // Rounds up: 40 pictures in 18 columns need 57 / 18 = 3 lines.
    const int lines = (count + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * kCellW, lines * kCellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    TextLook label;
    label.ink = {0.1, 0.1, 0.15, 1};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Row& row = *pictures[i];
        const double x = static_cast<double>(i % columns) * kCellW, y = static_cast<double>(i / columns) * kCellH;
        const double boxW = kCellW - 2 * kPad, boxH = kThumbH - kPad;
        checkerboard(cr, x + kPad, y + kPad, boxW, boxH);
        const std::string path = (std::filesystem::path(folder) / row.file).string();
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        // For a missing or broken file cairo returns a surface in an error state, not null. The
        // cell then turns red but keeps its label, so the gap can be traced.
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
            double pw = cairo_image_surface_get_width(picture), ph = cairo_image_surface_get_height(picture);
            // The 1.0 keeps small pictures at their own size. A picture of 356 by 124 in the box
            // of 178 by 124 is halved.
            double scale = std::min({boxW / pw, boxH / ph, 1.0});
            paintScaled(cr, picture, x + kPad + (boxW - pw * scale) / 2, y + kPad + (boxH - ph * scale) / 2, scale);
        } else {
            cairo_set_source_rgb(cr, 0.9, 0.2, 0.2);
            cairo_rectangle(cr, x + kPad, y + kPad, boxW, boxH);
            cairo_fill(cr);
        }
        cairo_surface_destroy(picture);
        drawText(cr, row.file, x + kPad, y + kThumbH + 2, boxW, 18, label);
        label.ink = {0.4, 0.4, 0.45, 1};
        drawText(cr, std::to_string(row.width) + " \u00D7 " + std::to_string(row.height), x + kPad, y + kThumbH + 21,
                 boxW, 13, label);
        label.ink = {0.1, 0.1, 0.15, 1};
    }
    cairo_destroy(cr);
    // Written beside the target and renamed when complete, so a failed write leaves an earlier
    // sheet untouched.
    const std::string partial = target + ".partial";
    cairo_status_t status = cairo_surface_write_to_png(sheet, partial.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
    std::error_code ec;
    std::filesystem::rename(partial, target, ec);
    return ec ? ec.message() : std::string{};
}

}  // namespace assetgen
