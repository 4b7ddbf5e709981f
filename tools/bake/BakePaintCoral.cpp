// The coral slot: the two reef tile sets that the editor auto-tiles (a fill and twelve edge
// pieces each, every frame in its own orientation, since the tile table does not turn coral),
// made of reef rock crowned with growth: branch coral, brain coral, kelp, sea fans, anemones,
// tube sponges, sea grass and shells standing on the reef's rim.
#include "BakePainters.h"

#include <cmath>

namespace {

// Tile edge length. Each decoration is drawn in a box T wide with its base centred at (32, T),
// which growth relies on when it shrinks one onto a rim.
const double T = 64;

enum Kind { BRAIN, BRANCH, KELP, FAN, ANEMONE, STAR, TUBE, GRASS, SHELL };

// Angles are measured up from the +x axis (y is subtracted), and the ink stroke, 2 wider, goes
// first so the colour stroke leaves an outline. Each level spawns two children at 0.6-0.8 of the
// length and 0.75 of the width until depth runs out or a segment is under 6, where a light tip dot
// is drawn. Random draws happen depth-first, so reordering them changes every later shape.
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
    // A dome from 32 - w to 32 + w on the base line whose control points rise to 1.4 h above it.
    cairo_curve_to(cr, 32 - w, T - h * 1.4, 32 + w, T - h * 1.4, 32 + w, T);
    cairo_close_path(cr);
    fillShaded(cr, c, T - h, T, 1.5);
    // Four wavy ridge lines stacked upward, each row 18% narrower than the one below.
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
    // Frames alternate between 2 and 3 strands.
    int strands = 2 + frame % 2;
    for (int k = 0; k < strands; ++k) {
        // The phase depends on the frame, so neighbouring frames sway differently.
        double x = 20 + k * 12 + rnd.range(-3, 3), h = rnd.range(44, 62), ph = frame * 0.9 + k;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.5, T);
        // Goes up one side and back down the other. The half-width 2.5 * (1 - s / 9) narrows
        // toward the tip, and the extra 1.5 keeps the two sides apart.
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
    // Negative angles point up because cairo's y grows downward, so this arc from -0.2pi to -0.8pi
    // forms an upright fan above the base.
    cairo_arc_negative(cr, cx, T - 4, h, -0.2 * M_PI, -0.8 * M_PI);
    cairo_close_path(cr);
    fillShaded(cr, c, T - h, T, 1.4, 0.85);
    for (int k = 0; k < 7; ++k) {
        // Seven ribs from -0.25pi to -0.75pi, pi/12 apart.
        double a = -0.25 * M_PI - k * 0.5 * M_PI / 6;
        strokeLine(cr, cx, T - 2, cx + std::cos(a) * h * 0.95, T - 4 + std::sin(a) * h * 0.95, darken(c, 0.35), 1.0, 0.8);
    }
}

void paintAnemone(cairo_t* cr, BakeRandom& rnd, Rgb c)
{
    double cx = 32;
    for (int k = 0; k < 9; ++k) {
        // Nine tentacles over 0.15pi to 0.85pi from (32, T - 14); the body is drawn after them and
        // hides their roots.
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
    // Ten vertices 36 degrees apart, alternating radius 13 and 5, give a five-pointed star.
    for (int k = 0; k < 10; ++k) {
        double r = (k % 2) ? 5 : 13, a = -M_PI / 2 + k * M_PI / 5;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    // The path is kept through restore, so it keeps its squash and rotation while fillShaded works
    // in the tile's own coordinates.
    cairo_restore(cr);
    fillShaded(cr, p.coralB, T - 20, T, 1.3);
}

void paintTube(cairo_t* cr, BakeRandom& rnd, int frame, Rgb c)
{
    // Three or four tubes, spaced 32 / n apart; each body extends 4 below the base line and gets a
    // dark opening at its top.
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
    // Six to eight blades, depending on frame % 3.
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

// Uses no random numbers, so every shell is the same.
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
    // Seeded from the frame alone, so one frame always gets the same shape; the colour cycles
    // through coralA, coralB and coralC by frame % 3.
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
    // SHELL, the last kind, lands here.
    default: paintShell(cr, p); break;
    }
}

} // namespace

namespace {

enum Piece { FILL, FILL2, HALF, HALF2, OUTER, INNER };

// The pieces come in their upright forms; turns picks the tile's orientation.
struct CoralFrame {
    Piece piece;
    int turns; // quarter turns counter-clockwise from the piece's upright form
};

// Frame -> piece. Group 5: fill 0 and 17, halves 1-4 (variants 6-8; 5 is shown by no code),
// inner corners 9-12, outer corners 13-16. Group 4: fill 18 and 35, halves 19-22 (variants
// 23-26), inner corners 27-30, outer corners 31-34. Halves run bottom, right, top, left solid;
// outer corners bottom-right, top-right, top-left, bottom-left; inner corners lack the top-left,
// bottom-left, bottom-right, top-right quarter.
CoralFrame coralFrame(int frame)
{
    // Frame 21, for example, falls to the HALF branch with turns 2, which puts the solid side at
    // the top; frame 33 falls through to OUTER with turns 2.
    if (frame == 0 || frame == 18)
        return {FILL, 0};
    if (frame == 17 || frame == 35)
        return {FILL2, 0};
    if (frame >= 1 && frame <= 4)
        return {HALF, frame - 1};
    if (frame >= 5 && frame <= 8)
        return {HALF2, frame - 5};
    if (frame >= 19 && frame <= 22)
        return {HALF, frame - 19};
    if (frame >= 23 && frame <= 26)
        return {HALF2, frame - 23};
    if (frame >= 9 && frame <= 12)
        return {INNER, frame - 9};
    if (frame >= 27 && frame <= 30)
        return {INNER, frame - 27};
    if (frame >= 13 && frame <= 16)
        return {OUTER, frame - 13};
    // Every frame that no test above matches ends up here as well.
    return {OUTER, frame - 31};
}

// Reef rock: the group's colour, knobbly lumps and polyps, wrapped at the tile's edges.
void reefSurface(cairo_t* cr, Rgb base, unsigned seed)
{
    // Each lump and polyp is also drawn shifted by T in every direction, so anything crossing an
    // edge reappears on the opposite edge and the tiles join without a seam.
    cairo_rectangle(cr, 0, 0, T, T);
    setRgb(cr, base);
    cairo_fill(cr);
    BakeRandom rnd(seed);
    for (int i = 0; i < 9; ++i) {
        const double x = rnd.range(0, T), y = rnd.range(0, T), r = rnd.range(5, 10);
        // One draw per lump picks lighter or darker, after its x, y and r; adding or removing a
        // draw shifts every later lump and polyp.
        const Rgb c = rnd.next() < 0.5 ? lighten(base, 0.15) : darken(base, 0.15);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                ellipsePath(cr, x + dx * T, y + dy * T, r, r * 0.85);
                setRgb(cr, c);
                cairo_fill(cr);
            }
    }
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.range(0, T), y = rnd.range(0, T);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                ellipsePath(cr, x + dx * T, y + dy * T, 1.6, 1.6);
                setRgb(cr, lighten(base, 0.45), 0.9);
                cairo_fill(cr);
                ellipsePath(cr, x + dx * T, y + dy * T, 0.7, 0.7);
                setRgb(cr, darken(base, 0.4));
                cairo_fill(cr);
            }
    }
}

// A growth standing on the rim of an upright piece: a small copy of a decoration.
void growth(cairo_t* cr, Kind kind, int frame, const BakePalette& p, double x, double baseY, double scale)
{
    cairo_save(cr);
    // Moves the decoration's base centre (32, T) to (x, baseY). For a HALF piece (x 22, baseY 34,
    // scale 0.5) the translation is (6, 2), and the growth spans x 6 to 38 with its base at y 34.
    cairo_translate(cr, x - 32 * scale, baseY - T * scale);
    cairo_scale(cr, scale, scale);
    paintKind(cr, kind, frame, p);
    cairo_restore(cr);
}

} // namespace

void paintCoralSlot(cairo_t* cr, const BakeFrame& f)
{
    const BakePalette& p = bakePalette(f.theme);
    // Frames 0-17 take coralC and seed 61; frames 18-35 take coralA and seed 60.
    const bool second = f.index < 18;
    const Rgb tone = second ? p.coralC : p.coralA;
    const Rgb base = mixRgb(tone, p.rockDark, 0.45);
    const Rgb rim = lighten(tone, 0.25);
    const unsigned seed = second ? 61 : 60; // one texture per reef, shared by fill and edges
    const CoralFrame c = coralFrame(f.index);
    cairo_save(cr);
    cairo_translate(cr, T / 2, T / 2);
    // The turn is made about the tile's centre, and a negative angle in cairo's y-down space turns
    // counter-clockwise on screen, as turns expects. Growth is drawn inside this turn, so it stays
    // on the rim in every orientation.
    cairo_rotate(cr, -c.turns * M_PI / 2);
    cairo_translate(cr, -T / 2, -T / 2);
    switch (c.piece) {
    case FILL:
        reefSurface(cr, base, seed);
        break;
    case FILL2:
        reefSurface(cr, base, seed);
        ellipsePath(cr, 30, 34, 11, 8);
        setRgb(cr, lighten(base, 0.2));
        cairo_fill(cr);
        if (f.theme == BAKE_THEME_VOLCANO)
            glow(cr, 30, 34, 12, hexRgb(0xff6a1a), 0.45); // a warm vent in the volcanic reef
        break;
    case HALF:
    case HALF2: {
        bakeTerrainEdge(cr, c.piece == HALF ? 0 : 1, reefSurface, base, rim, seed);
        static const Kind kTop[4] = {BRANCH, FAN, KELP, TUBE};
        static const Kind kTop2[4] = {ANEMONE, GRASS, SHELL, BRAIN};
        // Adding turns rotates the choice. Frame 3 (HALF, turns 2) gives (3 + 2) % 4 = 1, which is
        // FAN; frame 21 gives 23 % 4 = 3, which is TUBE.
        const Kind k = (c.piece == HALF ? kTop : kTop2)[(f.index + c.turns) % 4];
        growth(cr, k, f.index, p, c.piece == HALF ? 22 : 42, 34, 0.5);
        break;
    }
    case OUTER:
        bakeTerrainEdge(cr, 2, reefSurface, base, rim, seed);
        // Odd frames get grass and even frames an anemone, smaller than on the half pieces.
        growth(cr, f.index % 2 ? GRASS : ANEMONE, f.index, p, 52, 44, 0.35);
        break;
    case INNER:
        bakeTerrainEdge(cr, 4, reefSurface, base, rim, seed);
        break;
    }
    cairo_restore(cr);
}
