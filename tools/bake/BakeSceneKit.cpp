// Scene kit of the picture baker (see BakeSceneKit.h).
#include "BakeSceneKit.h"
#include "BakeAssets.h"

#include <cmath>
#include <cstring>

// When surfaceY lies below y, the band above it is a sky gradient and the sea starts at surfaceY
// under a wavy edge and a waterline. Otherwise the whole rectangle is sea and no waterline is
// drawn.
void sceneSea(cairo_t* cr, int theme, double x, double y, double w, double h, double surfaceY)
{
    const BakePalette& p = bakePalette(theme);
    // top is where the water begins; the sea gradient and the light rays both start there.
    double top = surfaceY > y ? surfaceY : y;
    if (surfaceY > y) {
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, y, 0, surfaceY);
        cairo_pattern_add_color_stop_rgb(sky, 0, p.skyTop.r, p.skyTop.g, p.skyTop.b);
        cairo_pattern_add_color_stop_rgb(sky, 1, p.skyBottom.r, p.skyBottom.g, p.skyBottom.b);
        cairo_set_source(cr, sky);
        cairo_rectangle(cr, x, y, w, surfaceY - y);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
    }
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, top, 0, y + h);
    Rgb shallow = lighten(p.waterTop, 0.1);
    cairo_pattern_add_color_stop_rgb(sea, 0, shallow.r, shallow.g, shallow.b);
    cairo_pattern_add_color_stop_rgb(sea, 1, p.waterDeep.r, p.waterDeep.g, p.waterDeep.b);
    cairo_set_source(cr, sea);
    cairo_new_path(cr);
    if (surfaceY > y) {
        cairo_move_to(cr, x, surfaceY);
        // Samples run every 4 pixels with amplitude 2.2. sin(u * 0.09) repeats about every 70
        // pixels. If w is not a multiple of 4, the line down to the lower right corner covers the
        // rest.
        for (double u = 0; u <= w; u += 4)
            cairo_line_to(cr, x + u, surfaceY + 2.2 * std::sin(u * 0.09));
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, x, y, w, h);
    }
    // The outline is kept so the clip below confines the rays to the water.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    cairo_save(cr);
    cairo_clip(cr);
    // Light rays fanning down from the surface.
    for (int k = 0; k < 7; ++k) {
        double rx = x + w * (0.08 + k * 0.15), spread = w * 0.05;
        cairo_new_path(cr);
        cairo_move_to(cr, rx - spread * 0.4, top);
        cairo_line_to(cr, rx + spread * 0.4, top);
        cairo_line_to(cr, rx + spread * 2.2 + w * 0.08, top + h * 0.8);
        cairo_line_to(cr, rx + w * 0.04, top + h * 0.8);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h * 0.8);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The waterline repeats the sea edge's samples exactly, so the stroke lies on the fill's
    // boundary.
    if (surfaceY > y) {
        cairo_move_to(cr, x, surfaceY);
        for (double u = 0; u <= w; u += 4)
            cairo_line_to(cr, x + u, surfaceY + 2.2 * std::sin(u * 0.09));
        setRgb(cr, p.waterLine, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Control points every 40 pixels run from x0 - 20 to x1 + 20, each at top ± 7. The first and last
// points sit 20 below bottom, so the shape closes out of sight. One seed always gives the same
// floor.
void sceneFloor(cairo_t* cr, int theme, double x0, double x1, double top, double bottom, unsigned seed)
{
    const BakePalette& p = bakePalette(theme);
    BakeRandom rnd(seed);
    std::vector<Pt> pts;
    pts.push_back(Pt{x0 - 20, bottom + 20});
    for (double x = x0 - 20; x <= x1 + 20; x += 40)
        pts.push_back(Pt{x, top + rnd.range(-7, 7)});
    pts.push_back(Pt{x1 + 20, bottom + 20});
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        double mx = (pts[i].x + pts[i + 1].x) / 2, my = (pts[i].y + pts[i + 1].y) / 2;
        // Each inner point serves as both curve handles, and the curve ends at the midpoint to the
        // next point, giving smooth bumps. The last inner point is reached with a straight line.
        if (i + 2 < pts.size())
            cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i].x, pts[i].y, mx, my);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_line_to(cr, pts.back().x, pts.back().y);
    cairo_close_path(cr);
    // The shading starts at top - 8, so bump peaks as high as top - 7 are still covered.
    fillShaded(cr, p.sand, top - 8, bottom, 2);
    // One speckle for every 9 pixels of width (360 pixels gives 40), placed from top + 10 down to
    // bottom. They draw on from the same generator as the outline.
    for (int k = 0; k < (int)((x1 - x0) / 9); ++k) {
        double sx = rnd.range(x0, x1), sy = rnd.range(top + 10, bottom);
        ellipsePath(cr, sx, sy, rnd.range(1, 2.5), rnd.range(0.8, 1.6));
        setRgb(cr, p.sandDark, 0.6);
        cairo_fill(cr);
    }
}

void sceneCoral(cairo_t* cr, int theme, double x0, double x1, double floorY, double scale, unsigned seed, int count)
{
    const char* file = bakeThemeFile(theme, BAKE_SLOT_CORAL);
    BakeRandom rnd(seed);
    for (int k = 0; k < count; ++k) {
        // The span is cut into count equal slots, and each sprite sits at a random 10 % to 90 %
        // within its slot, so they never bunch. A count of zero or less draws nothing.
        double cx = x0 + (x1 - x0) * (k + rnd.range(0.1, 0.9)) / count;
        // Truncating 0 to 35.99 gives frames 0 to 35. bakeDrawSprite draws nothing for a frame
        // past the coral picture's count.
        int frame = (int)rnd.range(0, 35.99);
        double s = scale * rnd.range(0.8, 1.2);
        // The sprite's centre goes 28 s above floorY (32 s up, 4 s back down), and its scale
        // varies by ±20 %.
        bakeDrawSprite(cr, file, frame, cx, floorY - 32 * s + 4 * s, s);
    }
}

void sceneBubbles(cairo_t* cr, double x, double y, double w, double h, int count, unsigned seed)
{
    BakeRandom rnd(seed);
    for (int k = 0; k < count; ++k) {
        // Each bubble is a translucent disc with a 1-pixel light rim and a highlight toward its
        // upper left; radii run from 1.5 to 5.5.
        double bx = x + rnd.range(0, w), by = y + rnd.range(0, h), r = rnd.range(1.5, 5.5);
        ellipsePath(cr, bx, by, r, r);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        shine(cr, bx - r * 0.35, by - r * 0.4, r * 0.3, r * 0.2, 0.8);
    }
}

void sceneSun(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    // The glow reaches three radii out; the disc uses a lightened tint.
    glow(cr, cx, cy, r * 3, c, 0.45);
    ellipsePath(cr, cx, cy, r, r);
    setRgb(cr, lighten(c, 0.4));
    cairo_fill(cr);
}

void sceneBlast(cairo_t* cr, double cx, double cy, double r, unsigned seed)
{
    BakeRandom rnd(seed);
    glow(cr, cx, cy, r * 1.6, hexRgb(0xffa030), 0.7);
    const Rgb layers[] = {hexRgb(0xff4a1f), hexRgb(0xffa020), hexRgb(0xfff27a)};
    // Three stacked stars shrink to r, 0.7 r and 0.4 r. Each has 28 vertices alternating full and
    // 0.55 depth, jittered by 0.8 to 1.1, and every layer turns 0.2 radian further so the spikes
    // do not line up.
    for (int l = 0; l < 3; ++l) {
        double rr = r * (1.0 - l * 0.3);
        std::vector<Pt> star;
        int n = 14;
        for (int k = 0; k < 2 * n; ++k) {
            double a = k * M_PI / n + l * 0.2, d = (k % 2 ? 0.55 : 1.0) * rr * rnd.range(0.8, 1.1);
            star.push_back(Pt{cx + d * std::cos(a), cy + d * std::sin(a)});
        }
        polygonPath(cr, star);
        fillFlat(cr, layers[l], l == 0 ? 2 : 0);
    }
}

void sceneFactory(cairo_t* cr, double x, double baseY, double s, bool smoke)
{
    // Everything is drawn in the factory's own units, with its base line at y 0 at (x, baseY)
    // scaled by s; the hull spans -60 to 96. The restore at the end undoes the transform.
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, s, s);
    const Rgb hull = hexRgb(0x4a4f5e);
    if (smoke)
        for (int k = 0; k < 5; ++k) {
            ellipsePath(cr, 22 + k * 9, -118 - k * 16, 12 + k * 4, 9 + k * 3);
            setRgb(cr, hexRgb(0x5a5560), 0.55 - k * 0.08);
            cairo_fill(cr);
        }
    // chimneys
    for (int k = 0; k < 2; ++k) {
        roundRectPath(cr, 14 + k * 26, -112 + k * 18, 14, 60, 2);
        fillShaded(cr, darken(hull, 0.1), -112, -52, 1.8);
        roundRectPath(cr, 12 + k * 26, -116 + k * 18, 18, 7, 2);
        fillShaded(cr, hexRgb(0xd84a2a), -116, -109, 1.5);
    }
    // hull: a stepped fortress
    std::vector<Pt> h = {{-60, 0}, {-60, -40}, {-36, -40}, {-36, -70}, {10, -70},
                         {10, -56}, {70, -56}, {70, -30}, {96, -30}, {96, 0}};
    polygonPath(cr, h);
    fillShaded(cr, hull, -70, 0, 2.2);
    // hazard stripes along the base
    cairo_save(cr);
    // Stripes are clipped to the base's 10-pixel band. They step 8 units, and starting at k = -4
    // lets the slanted stripes reach the left corner.
    cairo_rectangle(cr, -60, -10, 156, 10);
    cairo_clip(cr);
    for (int k = -4; k < 40; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -60 + k * 8, 0);
        cairo_line_to(cr, -60 + k * 8 + 4, 0);
        cairo_line_to(cr, -60 + k * 8 + 14, -10);
        cairo_line_to(cr, -60 + k * 8 + 10, -10);
        cairo_close_path(cr);
        setRgb(cr, hexRgb(0xffc21a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // lit windows
    for (int k = 0; k < 4; ++k) {
        roundRectPath(cr, 18 + k * 12, -48, 7, 9, 1.5);
        fillFlat(cr, hexRgb(0xffd84a), 1);
    }
    for (int k = 0; k < 2; ++k) {
        roundRectPath(cr, -52 + k * 12, -32, 7, 9, 1.5);
        fillFlat(cr, hexRgb(0xffd84a), 1);
    }
    // the red eye emblem
    ellipsePath(cr, -13, -48, 13, 9);
    fillFlat(cr, hexRgb(0xf0f0f0), 1.8);
    glow(cr, -13, -48, 12, hexRgb(0xff2020), 0.6);
    ellipsePath(cr, -13, -48, 5, 5);
    fillFlat(cr, hexRgb(0xd81818), 1.2);
    cairo_restore(cr);
}

void sceneIceberg(cairo_t* cr, double cx, double waterY, double w, double above, double below)
{
    // The underwater part goes first, then the top, then a translucent shade over the top's right
    // side. All three meet the waterline at cx ± w / 2 or inside it.
    std::vector<Pt> under = {{cx - w * 0.5, waterY}, {cx - w * 0.62, waterY + below * 0.5}, {cx - w * 0.2, waterY + below},
                             {cx + w * 0.35, waterY + below * 0.8}, {cx + w * 0.6, waterY + below * 0.3}, {cx + w * 0.5, waterY}};
    polygonPath(cr, under);
    fillShaded(cr, hexRgb(0x7ab8e0), waterY, waterY + below, 1.5, 0.55);
    std::vector<Pt> top = {{cx - w * 0.5, waterY}, {cx - w * 0.3, waterY - above * 0.6}, {cx - w * 0.1, waterY - above},
                           {cx + w * 0.12, waterY - above * 0.7}, {cx + w * 0.3, waterY - above * 0.8},
                           {cx + w * 0.5, waterY}};
    polygonPath(cr, top);
    fillShaded(cr, hexRgb(0xf4fbff), waterY - above, waterY, 2);
    std::vector<Pt> shade = {{cx - w * 0.1, waterY - above}, {cx + w * 0.02, waterY}, {cx + w * 0.5, waterY},
                             {cx + w * 0.3, waterY - above * 0.8}, {cx + w * 0.12, waterY - above * 0.7}};
    polygonPath(cr, shade);
    setRgb(cr, hexRgb(0xa8d0f0), 0.6);
    cairo_fill(cr);
}

void sceneVolcano(cairo_t* cr, double cx, double baseY, double w, double h)
{
    // Four smoke puffs rise above the crater, each larger, higher, further right and fainter than
    // the last.
    for (int k = 0; k < 4; ++k) {
        ellipsePath(cr, cx + k * w * 0.08, baseY - h - 10 - k * h * 0.25, w * (0.12 + k * 0.05), h * (0.1 + k * 0.03));
        setRgb(cr, hexRgb(0x4a3a3a), 0.6 - k * 0.1);
        cairo_fill(cr);
    }
    glow(cr, cx, baseY - h, w * 0.3, hexRgb(0xff7020), 0.8);
    // The crater is 0.2 w wide on top of a cone of base w.
    std::vector<Pt> cone = {{cx - w / 2, baseY}, {cx - w * 0.1, baseY - h}, {cx + w * 0.1, baseY - h}, {cx + w / 2, baseY}};
    polygonPath(cr, cone);
    fillShaded(cr, hexRgb(0x4a3a40), baseY - h, baseY, 2);
    // lava streams
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * w * 0.05, baseY - h);
        cairo_curve_to(cr, cx + k * w * 0.12, baseY - h * 0.6, cx + k * w * 0.2, baseY - h * 0.4,
                       cx + k * w * 0.28, baseY - h * 0.1);
        setRgb(cr, hexRgb(0xff7a20));
        cairo_set_line_width(cr, w * 0.03);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The crater's height is 0.04 h + 1, so it stays visible on a small volcano.
    ellipsePath(cr, cx, baseY - h, w * 0.1, h * 0.04 + 1);
    fillFlat(cr, hexRgb(0xffd040), 1.2);
}

void scenePalm(cairo_t* cr, double x, double y, double h, double lean)
{
    // The crown sits lean * h to the side and h above the foot.
    double tx = x + lean * h, ty = y - h;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // The trunk is stroked twice, 2 pixels wider in ink first, so it keeps a dark outline.
    cairo_curve_to(cr, x, y - h * 0.5, tx - lean * h * 0.3, ty + h * 0.2, tx, ty);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, h * 0.11 + 2);
    cairo_stroke_preserve(cr);
    setRgb(cr, hexRgb(0x9a6a3a));
    cairo_set_line_width(cr, h * 0.11);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        // Five fronds spread from 0.05 pi to 0.95 pi, each a leaf from the crown to a tip 0.55 h
        // to the side.
        double a = M_PI * (0.05 + k * 0.225);
        double ex = tx + std::cos(a) * h * 0.55, ey = ty - std::sin(a) * h * 0.2 + h * 0.12;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, (tx + ex) / 2, ty - h * 0.22, ex, ey - h * 0.08, ex, ey);
        // The return curve ends one pixel below the crown, so each leaf keeps some thickness where
        // it joins.
        cairo_curve_to(cr, ex, ey - h * 0.02, (tx + ex) / 2, ty - h * 0.1, tx, ty + 1);
        fillFlat(cr, hexRgb(0x3fae5a), 1.2);
    }
}

void comicBalloon(cairo_t* cr, const char* const* lines, int count, double cx, double cy, double tx, double ty,
                  bool shout)
{
    const double size = 13, lineH = 15;
    double w = 0;
    for (int i = 0; i < count; ++i) {
        double lw = textWidth(cr, lines[i], size);
        if (lw > w)
            w = lw;
    }
    // The radii come from the widest line at size 13 plus 13, and from the text's height plus 9;
    // two lines give ry = 15 + 9 = 24. Only the horizontal position is clamped, into 8 to 248.
    double rx = w / 2 + 13, ry = count * lineH / 2 + 9;
    // Keep the whole balloon inside the 256-pixel panel, spikes included.
    double margin = shout ? 1.25 : 1.0;
    if (cx - rx * margin < 8)
        cx = 8 + rx * margin;
    if (cx + rx * margin > 248)
        cx = 248 - rx * margin;
    // Body and tail are outlined first and filled after, each on its own, so the tail joins
    // the body without a seam and without cancelling its fill.
    double dx = tx - cx, dy = ty - cy, len = std::sqrt(dx * dx + dy * dy);
    // Clamping the length to 1 avoids a division by zero when the tail tip lies at the centre.
    if (len < 1)
        len = 1;
    // The tail's base is 0.6 of the radii toward the tip and 14 pixels wide across the
    // perpendicular (nx, ny).
    double nx = -dy / len, ny = dx / len;
    double bx = cx + dx / len * rx * 0.6, by = cy + dy / len * ry * 0.6;
    // Pass 0 strokes both the body and the tail in ink; pass 1 fills both. The fill covers the
    // inner half of every outline, which hides the seam where the tail meets the body.
    for (int pass = 0; pass < 2; ++pass) {
        for (int part = 0; part < 2; ++part) {
            cairo_new_path(cr);
            if (part == 1) {
                cairo_move_to(cr, bx + nx * 7, by + ny * 7);
                cairo_line_to(cr, tx, ty);
                cairo_line_to(cr, bx - nx * 7, by - ny * 7);
                cairo_close_path(cr);
            } else if (shout) {
                // A shout uses 36 vertices alternating between the radii and 1.22 times them,
                // which is why its margin is 1.25.
                int n = 18;
                for (int k = 0; k < 2 * n; ++k) {
                    double a = k * M_PI / n, f = k % 2 ? 1.0 : 1.22;
                    double px = cx + rx * f * std::cos(a), py = cy + ry * f * std::sin(a);
                    if (k == 0)
                        cairo_move_to(cr, px, py);
                    else
                        cairo_line_to(cr, px, py);
                }
                cairo_close_path(cr);
            } else {
                // A unit circle scaled into the ellipse; the restore comes before stroking so the
                // line width is not scaled as well.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_close_path(cr);
            }
            if (pass == 0) {
                setRgb(cr, kInk);
                cairo_set_line_width(cr, 4);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            } else {
                setRgb(cr, shout ? hexRgb(0xfff6c8) : Rgb{1, 1, 1});
                cairo_fill(cr);
            }
        }
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    setRgb(cr, kInk);
    for (int i = 0; i < count; ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, lines[i], &e);
        // Baselines are stacked lineH apart around cy and lifted 3.5 pixels; with two lines and cy
        // 100 they fall at 96.5 and 111.5.
        double by0 = cy - count * lineH / 2.0 + lineH * (i + 1) - 3.5;
        // Subtracting x_bearing centres the ink itself rather than the text's origin.
        cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, by0);
        cairo_show_text(cr, lines[i]);
    }
}

void comicCaption(cairo_t* cr, const char* text, bool bottom)
{
    double size = 12;
    // The size drops in 0.5 steps until the text plus 14 pixels of padding fits in 240, but never
    // below 8.
    while (size > 8 && textWidth(cr, text, size) + 14 > 240)
        size -= 0.5;
    double w = textWidth(cr, text, size) + 14, h = 22;
    // A bottom caption's box top is 256 - 32 = 224; a top one starts at 6.
    double y = bottom ? 256 - 6 - h - 4 : 6;
    cairo_new_path(cr);
    cairo_rectangle(cr, 6, y, w, h);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    setRgb(cr, hexRgb(0xffe98a));
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    setRgb(cr, kInk);
    cairo_move_to(cr, 13, y + 15.5);
    cairo_show_text(cr, text);
}

void comicSound(cairo_t* cr, const char* text, double cx, double cy, double size, double angle, Rgb fill)
{
    // Keep the word inside the panel: shrink it to 230 pixels at most, then pull it in.
    double half = std::fmin(textWidth(cr, text, size) + size * 0.18, 230) / 2;
    cx = std::fmax(cx, 10 + half);
    cx = std::fmin(cx, 246 - half);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -angle * M_PI / 180);
    // The baseline is dropped by 0.35 of the size so the word sits roughly centred on (cx, cy).
    outlinedText(cr, text, 0, size * 0.35, size, fill, size * 0.18, 230);
    cairo_restore(cr);
}

void comicBorder(cairo_t* cr, double w, double h)
{
    cairo_new_path(cr);
    // A 6-pixel ink stroke on a rectangle inset 3 covers the outer 6 pixels of every edge.
    cairo_rectangle(cr, 3, 3, w - 6, h - 6);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Offsetting by 0.5 puts the 1-pixel light line exactly on the outermost pixel row and column.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
