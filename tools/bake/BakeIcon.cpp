// The program's icon for desktops: the game's own dolphin leaping through a round sea badge
// with a bolt of lightning, drawn at each size of the icon theme (not scaled from one picture,
// so the small ones stay sharp). Written as <folder>/hicolor/<N>x<N>/apps/finbolt.png, the
// layout that `cmake --install` copies under <prefix>/share/icons.
#include "Bake.h"
#include "BakePainters.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {48, 128, 256};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    std::vector<uint8_t>* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Drawn on a 256-unit square.
void paintIcon(cairo_t* cr)
{
    const double c = 128, r = 116;
    // The badge: deep water, lighter toward the surface, with a rim.
    ellipsePath(cr, c, c, r, r);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.30, 0.72, 0.95);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.03, 0.16, 0.42);
    cairo_set_source(cr, sea);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_save(cr);
    ellipsePath(cr, c, c, r - 4, r - 4);
    cairo_clip(cr);
    glow(cr, c - 30, c - 70, 120, hexRgb(0xbfeaff), 0.45);
    const double bubbles[][3] = {{62, 176, 9}, {80, 206, 6}, {50, 140, 5}, {198, 70, 7}, {214, 100, 4.5}};
    for (const auto& b : bubbles) {
        ellipsePath(cr, b[0], b[1], b[2], b[2]);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.55);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The bolt behind the dolphin.
    std::vector<Pt> bolt = {{150, 28}, {104, 124}, {136, 124}, {100, 226}, {176, 104}, {142, 104}, {176, 28}};
    polygonPath(cr, bolt);
    fillShaded(cr, hexRgb(0xffd23a), 28, 226, 5);
    // The dolphin, leaping up to the right (its eye is the placing point; it is 131 units long).
    cairo_save(cr);
    cairo_translate(cr, 196, 92);
    cairo_rotate(cr, -0.55);
    drawDolphinSide(cr, Pt{0, 0}, 1.55);
    cairo_restore(cr);
    cairo_restore(cr);
}

bool bakeIcon(const char* iconDir, int size)
{
    char folder[1024];
    std::snprintf(folder, sizeof folder, "%s/hicolor/%dx%d/apps", iconDir, size, size);
    if (!bakeMakeDirs(folder))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 256.0, size / 256.0);
    paintIcon(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    const bool encoded = cairo_surface_write_to_png_stream(surface, appendBytes, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    const std::string path = std::string(folder) + "/finbolt.png";
    if (!encoded) {
        std::fprintf(stderr, "bake: cannot encode %s\n", path.c_str());
        return false;
    }
    return bakeWriteFile(path.c_str(), png.data(), png.size());
}

} // namespace

bool bakeIcons(const char* iconDir)
{
    bool ok = true;
    for (int size : kSizes)
        ok = bakeIcon(iconDir, size) && ok;
    return ok;
}
