// Writes <build>/data/contactsheet.png: every baked picture at review size over a checkerboard,
// with frame borders and hotspot marks (green cross: visible, red: hidden), so a person can
// check the set for readability and for hotspots that sit where the game expects them.
#include "BakeAssets.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string buildRoot()
{
    const char* b = getenv("FINBOLT_TEST_BUILD");
    return b ? b : ".";
}

// Pictures with small frames are shown larger.
double zoomFor(const BakePicture& p)
{
    if (p.width <= 40 && p.height <= 40)
        return 3;
    if (p.width <= 140 && p.height <= 140)
        return 2;
    return 1;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) & 1) ? 0.55 : 0.68;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawPicture(cairo_t* cr, const BakePicture& p, cairo_surface_t* img, double x, double y, double zoom)
{
    checkerboard(cr, x, y, p.width * zoom, p.height * zoom);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    int frames = bakeFrameCount(p);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < frames; ++i) {
        BakeRect r = bakeFrameRect(p, i);
        cairo_set_source_rgba(cr, 1, 0, 1, 0.7);
        cairo_rectangle(cr, x + r.left * zoom + 0.5, y + r.top * zoom + 0.5, (r.right - r.left) * zoom - 1,
                        (r.bottom - r.top) * zoom - 1);
        cairo_stroke(cr);
    }
    for (int k = 0; k < p.hotspotCount; ++k) {
        const BakeHotspot& h = p.hotspots[k];
        BakeRect r = bakeFrameRect(p, h.frame);
        double hx = x + ((r.left + r.right) / 2.0 + h.x) * zoom;
        double hy = y + ((r.top + r.bottom) / 2.0 + h.y) * zoom;
        if (h.visible)
            cairo_set_source_rgb(cr, 0, 1, 0);
        else
            cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_move_to(cr, hx - 3, hy);
        cairo_line_to(cr, hx + 3, hy);
        cairo_move_to(cr, hx, hy - 3);
        cairo_line_to(cr, hx, hy + 3);
        cairo_stroke(cr);
    }
}

} // namespace

TEST(BakeContactSheet, WritesEveryPictureWithFramesAndHotspots)
{
    size_t count = 0;
    const BakePicture* table = bakePictureTable(&count);
    const std::string dir = buildRoot() + "/data/full/graphics/";
    const double maxWidth = 1700, gap = 14, label = 14;

    // Lay out first, so the sheet can be made at its final size.
    struct Placed {
        const BakePicture* p;
        double x, y, zoom;
    };
    std::vector<Placed> placed;
    double x = gap, y = gap, rowHeight = 0;
    for (size_t i = 0; i < count; ++i) {
        const BakePicture& p = table[i];
        double z = zoomFor(p), w = p.width * z, h = p.height * z + label;
        if (x + w > maxWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back(Placed{&p, x, y, z});
        x += std::max(w, 110.0) + gap;
        rowHeight = std::max(rowHeight, h);
    }
    int sheetW = (int)maxWidth + (int)gap, sheetH = (int)(y + rowHeight + gap);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    int missing = 0;
    for (const Placed& pl : placed) {
        std::string path = dir + pl.p->file;
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, pl.x, pl.y + 10);
        cairo_show_text(cr, pl.p->file);
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS)
            drawPicture(cr, *pl.p, img, pl.x, pl.y + label, pl.zoom);
        else
            ++missing;
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    std::string out = buildRoot() + "/data/contactsheet.png";
    EXPECT_EQ(cairo_surface_write_to_png(sheet, out.c_str()), CAIRO_STATUS_SUCCESS) << out;
    cairo_surface_destroy(sheet);
    cairo_debug_reset_static_data();
    EXPECT_EQ(missing, 0) << "pictures that did not load; see the asset test";
}
