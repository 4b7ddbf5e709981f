// Drawing kit of the picture baker (see BakeArt.h).
#include "BakeArt.h"

#include <cmath>

// fillShadedAlong and fillFlat stroke their outlines with this colour at the fill's alpha;
// outlinedText strokes with it at full alpha.
const Rgb kInk = {0.09, 0.10, 0.17};

// Per-channel linear mix with no clamping: t = 0 gives a, t = 1 gives b, and a t outside 0-1 runs
// past either end.
Rgb mixRgb(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, double t) { return mixRgb(c, Rgb{1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mixRgb(c, Rgb{0, 0, 0}, t); }

// Each byte of 0xRRGGBB is divided by 255, and bits above the low 24 are ignored, so 0xff8000
// gives (1, 128/255, 0).
Rgb hexRgb(unsigned v)
{
    return Rgb{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

void setRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Segment i runs from point i to point i + 1 and takes its tangents from points i - 1 and i + 2.
// The indices wrap, so the last segment closes back onto the first. Fewer than three points come
// back unchanged.
std::vector<Pt> smoothClosed(const std::vector<Pt>& pts, int perSegment)
{
    std::vector<Pt> out;
    size_t n = pts.size();
    if (n < 3)
        return pts;
    out.reserve(n * (size_t)perSegment);
    for (size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        for (int s = 0; s < perSegment; ++s) {
            // t takes perSegment steps from 0 up to but not including 1 (0 to 0.875 for 8),
            // because t = 1 is the next segment's first sample. t = 0 gives p1 exactly, so the
            // curve passes through every input point and the result holds n * perSegment points.
            double t = (double)s / perSegment, t2 = t * t, t3 = t2 * t;
            Pt q;
            q.x = 0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                         (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3);
            q.y = 0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                         (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3);
            out.push_back(q);
        }
    }
    return out;
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts)
{
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// Cairo keeps path points in device space, so restoring the matrix after the scaled unit arc keeps
// the ellipse, while a later stroke gets an even, unscaled line width.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_new_path(cr);
    // A zero or negative radius leaves the path empty, so the fill that follows draws nothing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_path(cr);
    // The radius is clamped to half of each side so opposite corners never overlap: w = 40, h =
    // 10, r = 8 gives r = 5 and fully round ends.
    if (r > w / 2)
        r = w / 2;
    if (r > h / 2)
        r = h / 2;
    // Each cairo_arc joins the current point to its start with a straight line, which draws the
    // right, bottom and left edges; close_path then draws the top edge back to the first arc.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Cairo pads gradients by default, so outside the line from (x0, y0) to (x1, y1) the fill keeps
// the end colour. fill_preserve keeps the path for the stroke, and the path is cleared at the end
// even when outline is 0.
void fillShadedAlong(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb hi = lighten(base, 0.35), lo = darken(base, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        setRgb(cr, kInk, alpha);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double y0, double y1, double outline, double alpha)
{
    fillShadedAlong(cr, base, 0, y0, 0, y1, outline, alpha);
}

void fillFlat(cairo_t* cr, Rgb c, double outline, double alpha)
{
    setRgb(cr, c, alpha);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setRgb(cr, kInk, alpha);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

// Replaces the current path with its own circle. The fill is full alpha at the centre, 45% at r /
// 2 and zero at the rim, so the circle's edge never shows.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void drawEye(cairo_t* cr, double cx, double cy, double r, double dx, double dy, Rgb iris)
{
    ellipsePath(cr, cx, cy, r, r);
    fillFlat(cr, Rgb{1, 1, 1}, r > 2.5 ? 1.0 : 0.7);
    // Only the direction of (dx, dy) counts: the pupil always sits 0.35 r from the centre, and a
    // zero vector leaves it centred. With r = 10 looking right, the pupil of radius 6 spans cx -
    // 2.5 to cx + 9.5, inside the ball.
    double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    }
    double pr = r * 0.6;
    ellipsePath(cr, cx + dx * r * 0.35, cy + dy * r * 0.35, pr, pr);
    setRgb(cr, iris);
    cairo_fill(cr);
    // For that eye the glint has radius 2.1 at (cx + 1.4, cy - 2.4), up and to the left of the
    // pupil centre.
    ellipsePath(cr, cx + dx * r * 0.35 - pr * 0.35, cy + dy * r * 0.35 - pr * 0.4, pr * 0.35, pr * 0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width, double alpha)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setRgb(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Leaves this face and size selected on cr, and returns the ink width of the glyphs, not their
// advance.
double textWidth(cairo_t* cr, const char* text, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.width;
}

void outlinedText(cairo_t* cr, const char* text, double cx, double baseline, double size, Rgb fill, double outline,
                  double maxWidth)
{
    // Steps the size down by 0.5 until the ink width plus the outline width fits. It stops once
    // size is 6 or less, even if the text is still too wide.
    while (maxWidth > 0 && size > 6 && textWidth(cr, text, size) + outline > maxWidth)
        size -= 0.5;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
    cairo_text_path(cr, text);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke goes down first and the fill is painted over the same path, so only the outer
    // half of the outline shows.
    cairo_stroke_preserve(cr);
    fillShaded(cr, fill, baseline - size * 0.75, baseline, 0);
}

// A 32-bit xorshift with shifts 13, 17 and 5; a zero state would stay zero. The low 24 bits
// divided by 2^24 give a value in [0, 1), at most (2^24 - 1) / 2^24.
double BakeRandom::next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xffffff) / 16777216.0;
}

// Counts only the entries of `frame`, wherever they sit in the table, so n is the position among
// that frame's hotspots. `out` is left untouched when false is returned.
bool bakeHotspotPoint(const BakePicture& p, int frame, int n, Pt* out)
{
    int seen = 0;
    for (int i = 0; i < p.hotspotCount; ++i) {
        const BakeHotspot& h = p.hotspots[i];
        if (h.frame != frame)
            continue;
        if (seen++ == n) {
            BakeRect r = bakeFrameRect(p, frame);
            // Table offsets are measured from the frame's centre. finbolt1.png frame 0 is 128 x
            // 64, so its hotspot 1 at (46, 6) gives (64 + 46, 32 + 6) = (110, 38).
            out->x = (r.right - r.left) / 2.0 + h.x;
            out->y = (r.bottom - r.top) / 2.0 + h.y;
            return true;
        }
    }
    return false;
}

const BakePalette& bakePalette(int theme)
{
    // Built once on first use. Each row gives the 17 colours in BakePalette's field order, and the
    // rows are indexed by theme number.
    static const BakePalette kPalettes[BAKE_THEME_COUNT] = {
        // base: bright tropical day
        {hexRgb(0x4aa6ff), hexRgb(0xbfe6ff), hexRgb(0xfff3a0), hexRgb(0x2f9be0), hexRgb(0x0b3f7a), hexRgb(0xc9f1ff),
         hexRgb(0xf0d58c), hexRgb(0xc89a55), hexRgb(0x58b84a), hexRgb(0x8d8f99), hexRgb(0x55586a), hexRgb(0x9a7b5c),
         hexRgb(0xff6f61), hexRgb(0xffa94d), hexRgb(0xc86dd7), hexRgb(0x3fae5a), hexRgb(0xffffff)},
        // sunset: warm sky, violet water
        {hexRgb(0x6b3fa0), hexRgb(0xffa45c), hexRgb(0xffe08a), hexRgb(0xb0609e), hexRgb(0x2e1a52), hexRgb(0xffc9a8),
         hexRgb(0xe8b07a), hexRgb(0xa86e4a), hexRgb(0x7d9a3c), hexRgb(0x8a7a8c), hexRgb(0x4a3d55), hexRgb(0x9b6a55),
         hexRgb(0xff5e7a), hexRgb(0xffb347), hexRgb(0xa85fd0), hexRgb(0x5f8f3a), hexRgb(0xffd6c2)},
        // snow: cold pale light
        {hexRgb(0x8fb8d8), hexRgb(0xe8f2fa), hexRgb(0xffffff), hexRgb(0x5a9ac8), hexRgb(0x17406a), hexRgb(0xe6f7ff),
         hexRgb(0xf4f8fc), hexRgb(0xb7c8da), hexRgb(0xdfeaf5), hexRgb(0x9aa6b4), hexRgb(0x5d6878), hexRgb(0xc5d6e6),
         hexRgb(0x9fd8ff), hexRgb(0xd8f0ff), hexRgb(0x8fa8e8), hexRgb(0x5f9a8a), hexRgb(0xffffff)},
        // volcano: smoky red sky, dark rock, lava glow
        {hexRgb(0x2b1416), hexRgb(0xb0402a), hexRgb(0xffb040), hexRgb(0x7a3a2a), hexRgb(0x1e0d0e), hexRgb(0xffb27a),
         hexRgb(0x5b4a45), hexRgb(0x35282a), hexRgb(0x6b5a2a), hexRgb(0x4a4046), hexRgb(0x231c22), hexRgb(0x6a3026),
         hexRgb(0xff4a1f), hexRgb(0xffa020), hexRgb(0x8a2f2f), hexRgb(0x6a5030), hexRgb(0x8a7a78)},
        // alien: teal sky, green sea, purple ground
        {hexRgb(0x0f3b4a), hexRgb(0x4fd6b0), hexRgb(0xe8ff70), hexRgb(0x2fb87a), hexRgb(0x0a2a2a), hexRgb(0xb6ffd8),
         hexRgb(0xb07ad8), hexRgb(0x6a3a9a), hexRgb(0xe0ff4a), hexRgb(0x5a4a8a), hexRgb(0x2a1f4a), hexRgb(0x2f7a74),
         hexRgb(0xff4ad8), hexRgb(0x7aff6a), hexRgb(0x4ad0ff), hexRgb(0xd04aff), hexRgb(0xd8c0ff)},
    };
    // Any theme outside the table, -1 included, gets row 0, the base palette.
    if (theme < 0 || theme >= BAKE_THEME_COUNT)
        theme = 0;
    return kPalettes[theme];
}
