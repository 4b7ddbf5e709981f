// The action map ("map1.jpg"-"map8.jpg"): a sea chart under the level select's 39 x 39 level
// markers. The markers stand at the screen's fixed 50 places; the chart puts an island chain
// under them, one chapter per tile set (levels 0-19 the coral reef, 20-29 sunset bay, 30-39
// the frozen north, 40-45 the fire reef, 46-49 the alien sea, whose water glows round its
// isles), and joins them with a dotted route in play order. The screen covers rows 0-74 and
// 511-599 with its bars.
#include "BakePainters.h"
#include "BakeSceneKit.h"
#include "BakeAssets.h"

#include <cmath>

namespace {

Pt centreOf(int level)
{
    size_t count = 0;
    const BakeRect* places = bakeMapPlaces(&count);
    const BakeRect& r = places[(size_t)level < count ? level : 0];
    return Pt{r.left + 19.5, r.top + 19.5};
}

int themeOf(int level)
{
    if (level < 20)
        return BAKE_THEME_BASE;
    if (level < 30)
        return BAKE_THEME_SUNSET;
    if (level < 40)
        return BAKE_THEME_SNOW;
    if (level < 46)
        return BAKE_THEME_VOLCANO;
    return BAKE_THEME_ALIEN;
}

Rgb landOf(int theme)
{
    switch (theme) {
    case BAKE_THEME_SNOW:
        return hexRgb(0xf4f8fc);
    case BAKE_THEME_VOLCANO:
        return bakePalette(theme).rockDark;
    case BAKE_THEME_SUNSET:
        return hexRgb(0xd0785a);
    case BAKE_THEME_ALIEN:
        return hexRgb(0x7a3aa8);
    default:
        return bakePalette(theme).grass;
    }
}

void ocean(cairo_t* cr)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(400, 300, 60, 400, 300, 560);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.13, 0.45, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.16, 0.36);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // chart grid
    for (int x = 0; x <= 800; x += 80)
        strokeLine(cr, x, 0, x, 600, Rgb{0.7, 0.85, 1}, 0.8, 0.15);
    for (int y = 0; y <= 600; y += 80)
        strokeLine(cr, 0, y, 800, y, Rgb{0.7, 0.85, 1}, 0.8, 0.15);
    // wave marks
    BakeRandom rnd(71);
    for (int k = 0; k < 70; ++k) {
        double x = rnd.range(0, 800), y = rnd.range(70, 530);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 4, y - 4, x + 8, y - 4, x + 12, y);
        cairo_curve_to(cr, x + 16, y - 4, x + 20, y - 4, x + 24, y);
        cairo_set_source_rgba(cr, 0.8, 0.93, 1, 0.35);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

// The island chain: shallows, then beaches, then each chapter's land, as unions of discs.
void islands(cairo_t* cr)
{
    for (int i = 46; i < 50; ++i) {
        Pt c = centreOf(i);
        glow(cr, c.x, c.y, 70, hexRgb(0x7aff6a), 0.28);
    }
    const double kRadius[3] = {48, 36, 27};
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 50; ++i) {
            const BakePalette& p = bakePalette(themeOf(i));
            Pt c = centreOf(i);
            double r = kRadius[pass] + (i % 3) * 3;
            ellipsePath(cr, c.x, c.y, r, r * 0.92);
            if (pass == 0)
                setRgb(cr, lighten(p.waterTop, 0.25), 0.45);
            else if (pass == 1)
                setRgb(cr, p.sand);
            else
                setRgb(cr, landOf(themeOf(i)));
            cairo_fill(cr);
        }
    }
    // lava seams through the fire reef
    for (int i = 40; i < 45; ++i) {
        Pt a = centreOf(i), b = centreOf(i + 1);
        strokeLine(cr, a.x + 8, a.y + 10, b.x - 6, b.y + 8, hexRgb(0xff6a1f), 3, 0.8);
    }
}

void route(cairo_t* cr)
{
    cairo_new_path(cr);
    for (int i = 0; i < 50; ++i) {
        Pt c = centreOf(i);
        if (i == 0)
            cairo_move_to(cr, c.x, c.y);
        else
            cairo_line_to(cr, c.x, c.y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, kInk, 0.6);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 1, 0.97, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void label(cairo_t* cr, const char* text, double cx, double cy)
{
    double w = textWidth(cr, text, 12) + 16;
    roundRectPath(cr, cx - w / 2, cy - 10, w, 20, 4);
    fillShaded(cr, hexRgb(0xf4e2b0), cy - 10, cy + 10, 1.8);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy + 4.5);
    setRgb(cr, hexRgb(0x5a3a1a));
    cairo_show_text(cr, text);
}

void compass(cairo_t* cr, double cx, double cy, double r)
{
    ellipsePath(cr, cx, cy, r, r);
    setRgb(cr, hexRgb(0xf4e2b0), 0.85);
    cairo_fill_preserve(cr);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2 - M_PI / 2;
        std::vector<Pt> tip = {{cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9},
                               {cx + std::cos(a + M_PI / 2) * r * 0.18, cy + std::sin(a + M_PI / 2) * r * 0.18},
                               {cx, cy},
                               {cx + std::cos(a - M_PI / 2) * r * 0.18, cy + std::sin(a - M_PI / 2) * r * 0.18}};
        polygonPath(cr, tip);
        fillFlat(cr, k == 0 ? hexRgb(0xd84a2a) : hexRgb(0x3a4458), 1.0);
    }
    outlinedText(cr, "N", cx, cy - r - 3, 12, Rgb{1, 1, 1}, 2.5);
}

void decorations(cairo_t* cr)
{
    const BakePalette& base = bakePalette(BAKE_THEME_BASE);
    (void)base;
    // palms on the coral reef isles
    const Pt palms[] = {{40, 230}, {176, 205}, {230, 420}, {118, 350}};
    for (const Pt& p : palms)
        scenePalm(cr, p.x, p.y, 22, 0.25);
    // frozen north: icebergs between the isles
    sceneIceberg(cr, 600, 130, 26, 14, 8);
    sceneIceberg(cr, 430, 262, 20, 11, 6);
    sceneIceberg(cr, 574, 280, 18, 9, 5);
    // fire reef: the volcano with the machines' factory at its foot
    sceneVolcano(cr, 752, 268, 64, 46);
    sceneFactory(cr, 770, 300, 0.28, true);
    // the alien sea: a portal beside its isles
    glow(cr, 772, 400, 44, hexRgb(0x7aff6a), 0.5);
    for (int k = 0; k < 3; ++k) {
        ellipsePath(cr, 772, 400, 22 - k * 6, 30 - k * 8);
        setRgb(cr, k % 2 ? hexRgb(0xd04aff) : hexRgb(0x3ad0c0), 0.85);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    compass(cr, 380, 160, 28);
    // a shark patrolling the open water
    bakeDrawSprite(cr, "shark.png", 1, 40, 460, 0.45);
}

} // namespace

void paintMapScene(cairo_t* cr)
{
    ocean(cr);
    islands(cr);
    decorations(cr);
    route(cr);
    size_t count = 0;
    const BakeMapLabel* labels = bakeMapLabels(&count);
    for (size_t i = 0; i < count; ++i)
        label(cr, labels[i].text, labels[i].x, labels[i].y);
}
