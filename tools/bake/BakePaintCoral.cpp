// The coral slot: 36 sea-floor decorations standing on the lower edge of their tiles (branch
// coral, brain coral, kelp, sea fans, anemones, starfish, tube sponges, sea grass, shells).
// Groups of neighbouring frames are variants of one kind, so the editor's brushes can pick
// among them.
#include "BakePainters.h"

#include <cmath>

namespace {

const double T = 64;

enum Kind { BRAIN, BRANCH, KELP, FAN, ANEMONE, STAR, TUBE, GRASS, SHELL };

Kind kindOf(int frame)
{
    static const Kind kKinds[36] = {
        BRAIN,  BRANCH, BRANCH, BRANCH,  BRANCH, BRANCH, BRANCH, BRANCH, BRANCH, KELP,  KELP,  KELP,
        KELP,   FAN,    FAN,    FAN,     FAN,    ANEMONE, STAR,  TUBE,   SHELL,  GRASS, ANEMONE, STAR,
        BRAIN,  FAN,    KELP,   GRASS,   GRASS,  GRASS,  GRASS,  TUBE,   TUBE,   TUBE,  TUBE,  SHELL,
    };
    return kKinds[frame % 36];
}

void branch(cairo_t* cr, BakeRandom& rnd, double x, double y, double angle, double len, double width, Rgb c, int depth)
{
    double x1 = x + std::cos(angle) * len, y1 = y - std::sin(angle) * len;
    strokeLine(cr, x, y, x1, y1, kInk, width + 2);
    strokeLine(cr, x, y, x1, y1, c, width);
    if (depth <= 0 || len < 6) {
        ellipsePath(cr, x1, y1, width * 0.7, width * 0.7);
        setRgb(cr, lighten(c, 0.4));
        cairo_fill(cr);
        return;
    }
    int n = 2;
    for (int k = 0; k < n; ++k) {
        double a = angle + (k == 0 ? -1 : 1) * rnd.range(0.3, 0.6);
        branch(cr, rnd, x1, y1, a, len * rnd.range(0.6, 0.8), width * 0.75, c, depth - 1);
    }
}

// One painter per kind. Every painter takes the frame's own random sequence, so each
// variant is drawn the same way on every bake.

void paintBrain(cairo_t* cr, BakeRandom& rnd, Rgb c)
{
    double w = rnd.range(22, 28), h = rnd.range(16, 22);
    cairo_new_path(cr);
    cairo_move_to(cr, 32 - w, T);
    cairo_curve_to(cr, 32 - w, T - h * 1.4, 32 + w, T - h * 1.4, 32 + w, T);
    cairo_close_path(cr);
    fillShaded(cr, c, T - h, T, 1.5);
    for (int k = 0; k < 4; ++k) {
        double y = T - 4 - k * (h / 4.5);
        cairo_new_path(cr);
        for (int x = -16; x <= 16; x += 2)
            cairo_line_to(cr, 32 + x * (1 - k * 0.18), y + 1.5 * std::sin(x * 0.8 + k));
        setRgb(cr, darken(c, 0.3), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void paintBranch(cairo_t* cr, BakeRandom& rnd, Rgb c)
{
    branch(cr, rnd, rnd.range(26, 38), T, M_PI / 2 + rnd.range(-0.2, 0.2), rnd.range(14, 20), 5, c, 3);
}

void paintKelp(cairo_t* cr, BakeRandom& rnd, int frame, const BakePalette& p)
{
    int strands = 2 + frame % 2;
    for (int k = 0; k < strands; ++k) {
        double x = 20 + k * 12 + rnd.range(-3, 3), h = rnd.range(44, 62), ph = frame * 0.9 + k;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.5, T);
        for (int s = 1; s <= 8; ++s) {
            double y = T - h * s / 8, dx = 5 * std::sin(ph + s * 0.8);
            cairo_line_to(cr, x + dx - 2.5 * (1 - s / 9.0), y);
        }
        for (int s = 8; s >= 1; --s) {
            double y = T - h * s / 8, dx = 5 * std::sin(ph + s * 0.8);
            cairo_line_to(cr, x + dx + 2.5 * (1 - s / 9.0) + 1.5, y);
        }
        cairo_line_to(cr, x + 2.5, T);
        cairo_close_path(cr);
        fillShaded(cr, p.weed, T - h, T, 1.2);
    }
}

void paintFan(cairo_t* cr, BakeRandom& rnd, Rgb c)
{
    double cx = 32, h = rnd.range(36, 50);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, T);
    cairo_arc_negative(cr, cx, T - 4, h, -0.2 * M_PI, -0.8 * M_PI);
    cairo_close_path(cr);
    fillShaded(cr, c, T - h, T, 1.4, 0.85);
    for (int k = 0; k < 7; ++k) {
        double a = -0.25 * M_PI - k * 0.5 * M_PI / 6;
        strokeLine(cr, cx, T - 2, cx + std::cos(a) * h * 0.95, T - 4 + std::sin(a) * h * 0.95, darken(c, 0.35), 1.0, 0.8);
    }
}

void paintAnemone(cairo_t* cr, BakeRandom& rnd, Rgb c)
{
    double cx = 32;
    for (int k = 0; k < 9; ++k) {
        double a = M_PI * (0.15 + 0.7 * k / 8.0), len = rnd.range(14, 22);
        double x1 = cx + std::cos(a) * len, y1 = T - 14 - std::sin(a) * len;
        strokeLine(cr, cx, T - 14, x1, y1, kInk, 5);
        strokeLine(cr, cx, T - 14, x1, y1, lighten(c, 0.2), 3);
        ellipsePath(cr, x1, y1, 2.2, 2.2);
        setRgb(cr, lighten(c, 0.6));
        cairo_fill(cr);
    }
    roundRectPath(cr, cx - 9, T - 18, 18, 18, 5);
    fillShaded(cr, darken(c, 0.1), T - 18, T, 1.4);
}

void paintStar(cairo_t* cr, BakeRandom& rnd, const BakePalette& p)
{
    cairo_save(cr);
    cairo_translate(cr, 32, T - 9);
    cairo_scale(cr, 1, 0.75);
    cairo_rotate(cr, rnd.range(-0.3, 0.3));
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        double r = (k % 2) ? 5 : 13, a = -M_PI / 2 + k * M_PI / 5;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    fillShaded(cr, p.coralB, T - 20, T, 1.3);
}

void paintTube(cairo_t* cr, BakeRandom& rnd, int frame, Rgb c)
{
    int n = 3 + frame % 2;
    for (int k = 0; k < n; ++k) {
        double x = 16 + k * (32.0 / n) + rnd.range(-2, 2), h = rnd.range(20, 44), w = rnd.range(7, 10);
        roundRectPath(cr, x, T - h, w, h + 4, 3);
        fillShaded(cr, c, T - h, T, 1.3);
        ellipsePath(cr, x + w / 2, T - h + 1.5, w / 2 - 1, 1.8);
        setRgb(cr, darken(c, 0.5));
        cairo_fill(cr);
    }
}

void paintGrass(cairo_t* cr, BakeRandom& rnd, int frame, const BakePalette& p)
{
    int blades = 6 + frame % 3;
    for (int k = 0; k < blades; ++k) {
        double x = 14 + k * (36.0 / blades), h = rnd.range(14, 30), lean = rnd.range(-8, 8);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2, T);
        cairo_curve_to(cr, x - 1, T - h * 0.6, x + lean, T - h * 0.8, x + lean, T - h);
        cairo_curve_to(cr, x + 1, T - h * 0.6, x + 2, T - h * 0.3, x + 2, T);
        cairo_close_path(cr);
        fillShaded(cr, mixRgb(p.weed, p.grass, 0.4), T - h, T, 0.9);
    }
}

void paintShell(cairo_t* cr, const BakePalette& p)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 20, T - 2);
    cairo_curve_to(cr, 18, T - 26, 46, T - 26, 44, T - 2);
    cairo_close_path(cr);
    fillShaded(cr, lighten(p.coralB, 0.3), T - 22, T, 1.3);
    for (int k = 0; k < 5; ++k)
        strokeLine(cr, 32, T - 2, 22 + k * 5, T - 17 + std::fabs(k - 2) * 3, darken(p.coralB, 0.2), 1.0);
}

void paintKind(cairo_t* cr, Kind kind, int frame, const BakePalette& p)
{
    BakeRandom rnd(1000 + (unsigned)frame * 7);
    Rgb cols[3] = {p.coralA, p.coralB, p.coralC};
    Rgb c = cols[frame % 3];
    switch (kind) {
    case BRAIN: paintBrain(cr, rnd, c); break;
    case BRANCH: paintBranch(cr, rnd, c); break;
    case KELP: paintKelp(cr, rnd, frame, p); break;
    case FAN: paintFan(cr, rnd, c); break;
    case ANEMONE: paintAnemone(cr, rnd, c); break;
    case STAR: paintStar(cr, rnd, p); break;
    case TUBE: paintTube(cr, rnd, frame, c); break;
    case GRASS: paintGrass(cr, rnd, frame, p); break;
    default: paintShell(cr, p); break;
    }
}

} // namespace

void paintCoralSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    paintKind(cr, kindOf(f.index), f.index, p);
    if (f.theme == BAKE_THEME_VOLCANO && (f.index % 5) == 0)
        glow(cr, 32, T - 4, 14, hexRgb(0xff6a1a), 0.5); // warm vents among the volcanic growth
}
