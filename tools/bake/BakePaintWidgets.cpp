// Level select buttons, medals and the options screen's widgets. Level buttons have four
// looks (hover, normal, disabled, gold badge); the badge is drawn over either of the others,
// so it is a small emblem on its own in an otherwise clear frame. Radio rows and check boxes
// have hover, normal, hover-selected and normal-selected looks.
#include "BakePainters.h"

#include <cmath>

namespace {

// Medal tints and the hover glow colour; kGold also tints every gold badge, and kHoverGlow is
// shared by the level and map buttons, the toggle wells and the knob.
const Rgb kGold = hexRgb(0xffc83a);
const Rgb kSilver = hexRgb(0xc8d2e0);
const Rgb kBronze = hexRgb(0xd08a4a);
const Rgb kHoverGlow = hexRgb(0xfff2a0);

// Paints a glow out to 1.7 r, then a shaded disc, a darkened emblem nudged 0.08 r below centre,
// and a highlight at the upper left. The emblem scale is r / 15, so at r = 10 an emblem of about
// 28 x 22 shrinks to roughly 19 x 15 and fits the 20-pixel disc.
void goldBadge(cairo_t* cr, double cx, double cy, double r)
{
    glow(cr, cx, cy, r * 1.7, kGold, 0.6);
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, kGold, cy - r, cy + r, 1.3);
    dolphinEmblem(cr, cx, cy + r * 0.08, r / 15.0, darken(kGold, 0.45));
    shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.4, r * 0.2, 0.6);
}

// Every size scales with s (1.5 on level tiles, 0.95 on map markers). The shackle is the upper
// half-circle from angle pi to 2 pi, sitting on the body's top edge at cy - 2 s.
void padlock(cairo_t* cr, double cx, double cy, double s)
{
    // A fresh path keeps the arc from being joined to whatever current point an earlier drawing
    // left.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 2 * s, 4.2 * s, M_PI, 2 * M_PI);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 3.4 * s);
    cairo_stroke(cr);
    // The arc is built again because the stroke above consumed it; the thinner light stroke over
    // the thick ink one gives the shackle its outline.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 2 * s, 4.2 * s, M_PI, 2 * M_PI);
    setRgb(cr, hexRgb(0xb8c0cc));
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
    roundRectPath(cr, cx - 6.5 * s, cy - 2 * s, 13 * s, 10 * s, 2 * s);
    fillShaded(cr, hexRgb(0xe0a83a), cy - 2 * s, cy + 8 * s, 1.2);
    ellipsePath(cr, cx, cy + 2.5 * s, 1.4 * s, 1.6 * s);
    setRgb(cr, kInk);
    cairo_fill(cr);
}

// One medal: a ribbon and a disc with a star.
void medal(cairo_t* cr, double cx, double cy, Rgb c)
{
    // side -1 and +1 give the two mirrored ribbon tails, each tinted differently. They are drawn
    // before the disc so the disc covers their lower ends.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Pt> ribbon = {{cx + side * 2.0, cy - 2}, {cx + side * 8.5, cy - 14.5}, {cx + side * 3.5, cy - 15.5},
                                  {cx - side * 2.0, cy - 4}};
        polygonPath(cr, ribbon);
        fillFlat(cr, side < 0 ? hexRgb(0x3a6ad8) : hexRgb(0xd84a4a), 1.0);
    }
    // The disc is centred 3 pixels below cy, so it spans cy - 7.5 to cy + 13.5, which the shading
    // range covers.
    ellipsePath(cr, cx, cy + 3, 10.5, 10.5);
    fillShaded(cr, c, cy - 7, cy + 13, 1.5);
    ellipsePath(cr, cx, cy + 3, 7.5, 7.5);
    setRgb(cr, darken(c, 0.25), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    std::vector<Pt> star;
    // Ten vertices 36 degrees apart, alternating outer radius 5.2 and inner 2.3. Starting at -pi /
    // 2 puts the first outer point straight up.
    for (int k = 0; k < 10; ++k) {
        double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 2.3 : 5.2;
        star.push_back(Pt{cx + r * std::cos(a), cy + 3 + r * std::sin(a)});
    }
    polygonPath(cr, star);
    fillFlat(cr, lighten(c, 0.5), 0.8);
    shine(cr, cx - 3.5, cy - 1.5, 3.5, 1.8, 0.6);
}

// The shared look of radio rows and check boxes: a 22-pixel well, round or square.
void toggleWell(cairo_t* cr, bool round, bool hover)
{
    // With centre 14 and radius 10.5 the well spans 3.5 to 24.5; the 2-pixel outline adds one
    // pixel on each side, about 22 pixels in all.
    const double c = 14, r = 10.5;
    if (hover)
        glow(cr, c, c, 14, kHoverGlow, 0.55);
    if (round)
        ellipsePath(cr, c, c, r, r);
    else
        roundRectPath(cr, c - r, c - r, 2 * r, 2 * r, 4);
    // fill_preserve keeps the well's outline so both strokes below reuse it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.05, 0.1, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.3, 0.55);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // A 2-pixel ink stroke with a 1.2-pixel coloured stroke on top, giving a dark edge with a lit
    // rim line.
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    setRgb(cr, hover ? kHoverGlow : hexRgb(0x7ab8ff));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void radioFrame(cairo_t* cr, int look)
{
    // look 0 is hover, 1 normal, 2 hover-selected and 3 normal-selected.
    bool hover = look == 0 || look == 2, selected = look >= 2;
    toggleWell(cr, true, hover);
    if (selected) {
        // A dot of radius 5.5 at the well's centre, shaded across 14 ± 5.5.
        ellipsePath(cr, 14, 14, 5.5, 5.5);
        fillShaded(cr, hexRgb(0x5ae07a), 8.5, 19.5, 1.2);
        shine(cr, 12.5, 11.5, 2.2, 1.2, 0.8);
    }
}

void checkFrame(cairo_t* cr, int look)
{
    bool hover = look == 0 || look == 2, selected = look >= 2;
    toggleWell(cr, false, hover);
    if (selected) {
        // The tick is stroked twice: 5 pixels of ink, then 2.8 pixels in the radio dot's tint.
        cairo_new_path(cr);
        cairo_move_to(cr, 7.5, 14.5);
        cairo_line_to(cr, 12, 19.5);
        cairo_line_to(cr, 21.5, 7);
        // Round caps and joins keep the ink showing evenly around the ends and the bend of the
        // thinner stroke.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setRgb(cr, hexRgb(0x5ae07a));
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
    }
}

// Slider track pieces: a groove below the pieces' clear top row; the caps are rounded at their
// outer side, the right one ending before its clear last column.
void trackPiece(cairo_t* cr, int piece)
{
    // Piece 0 (left cap) starts at x = 1, so its rounded left end stays inside the frame. Pieces 1
    // and 2 start at x = -8, which puts their rounded left ends outside the frame's clip. The
    // middle piece is 23 wide and the right cap 14, so the cap ends at x = 6 with its rounded
    // right end showing.
    double x = piece == 0 ? 1 : -8, w = piece == 1 ? 7 + 16 : 14;
    roundRectPath(cr, x, 1.5, w, 5, 2.5);
    // The gradient runs from y 1 to 7 and covers the groove's 1.5 to 6.5.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 1, 0, 7);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.04, 0.08, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.5, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The body is 18 x 42 centred on (16, 26). The three grip lines at y 20, 26 and 32 keep the
// darkened normal colour even when hovered.
void knob(cairo_t* cr, bool hover)
{
    if (hover)
        glow(cr, 16, 26, 20, kHoverGlow, 0.5);
    roundRectPath(cr, 7, 5, 18, 42, 8);
    fillShaded(cr, hover ? hexRgb(0x7ac0ff) : hexRgb(0x3a86e0), 5, 47, 2);
    for (int k = -1; k <= 1; ++k)
        strokeLine(cr, 11, 26 + k * 6, 21, 26 + k * 6, darken(hexRgb(0x3a86e0), 0.45), 1.6);
    roundRectPath(cr, 9.5, 7.5, 5, 20, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

} // namespace

void paintMapButton(cairo_t* cr, const BakeFrame& f)
{
    // A round marker on the map, centred on (19, 19) like the game's circular hit test.
    const double c = 19.5;
    // index 0 is hover, 1 normal with a drop shadow, 2 disabled with a padlock, and any other
    // index draws only the gold badge at the upper left.
    switch (f.index) {
    case 0:
        glow(cr, c, c, 19.5, kHoverGlow, 0.8);
        ellipsePath(cr, c, c, 13, 13);
        fillShaded(cr, hexRgb(0xffd84a), c - 13, c + 13, 2);
        ellipsePath(cr, c, c, 7, 7);
        fillShaded(cr, hexRgb(0xffffff), c - 7, c + 7, 1.2);
        break;
    case 1:
        ellipsePath(cr, c, c + 1.5, 13, 13);
        cairo_set_source_rgba(cr, 0, 0, 0.1, 0.45);
        cairo_fill(cr);
        ellipsePath(cr, c, c, 13, 13);
        fillShaded(cr, hexRgb(0x2f8ae0), c - 13, c + 13, 2);
        ellipsePath(cr, c, c, 7, 7);
        fillShaded(cr, hexRgb(0xeaf6ff), c - 7, c + 7, 1.2);
        shine(cr, c - 4, c - 7, 5, 2.2, 0.55);
        break;
    case 2:
        ellipsePath(cr, c, c, 11, 11);
        fillShaded(cr, hexRgb(0x6a7280), c - 11, c + 11, 1.8, 0.9);
        padlock(cr, c, c, 0.95);
        break;
    default:
        goldBadge(cr, 9, 9, 7.5);
        break;
    }
}

void paintLevelButton(cairo_t* cr, const BakeFrame& f)
{
    // A rounded tile inside the frame's 10-pixel hit inset, with a wave and a dolphin.
    const double x = 9, y = 9, s = 46;
    // The badge frame draws no tile at all, so it can be laid over a hover or normal tile.
    if (f.index == 3) {
        goldBadge(cr, 14, 14, 10);
        return;
    }
    // index 0 is hover, 1 normal, 2 disabled.
    bool hover = f.index == 0, disabled = f.index == 2;
    if (hover)
        glow(cr, 32, 32, 32, kHoverGlow, 0.6);
    // The shadow is the same tile shifted 1.5 right and 3 down, drawn before the body.
    roundRectPath(cr, x + 1.5, y + 3, s, s, 10);
    cairo_set_source_rgba(cr, 0, 0, 0.1, 0.4);
    cairo_fill(cr);
    Rgb body = disabled ? hexRgb(0x5a6272) : (hover ? hexRgb(0x4aa6ff) : hexRgb(0x2f7ad8));
    roundRectPath(cr, x, y, s, s, 10);
    fillShaded(cr, body, y, y + s, 2.2);
    // A disabled tile stops at the padlock, centred on the 9-to-55 tile.
    if (disabled) {
        padlock(cr, 32, 33, 1.5);
        return;
    }
    // water inside the tile
    cairo_save(cr);
    // Clipping to a 4-pixel inset keeps the water off the tile's rim; the restore below lifts the
    // clip before the emblem is drawn.
    roundRectPath(cr, x + 4, y + 4, s - 8, s - 8, 7);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + 30);
    // Nine samples 5.75 pixels apart (s / 8) trace a wave of height 2.5 around y + 30. The path
    // then closes along the tile's bottom.
    for (int k = 0; k <= 8; ++k)
        cairo_line_to(cr, x + k * s / 8, y + 30 + 2.5 * std::sin(k * 1.6));
    cairo_line_to(cr, x + s, y + s);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
    setRgb(cr, hexRgb(0x0b3f7a), 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    dolphinEmblem(cr, 32, 30, 1.05, hover ? hexRgb(0xffffff) : hexRgb(0xd8ecff));
    if (hover) {
        roundRectPath(cr, x + 2, y + 2, s - 4, s - 4, 8);
        setRgb(cr, kHoverGlow);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    shine(cr, x + 15, y + 6, 10, 2.8, 0.4);
}

void paintMedals(cairo_t* cr, const BakeFrame& f)
{
    // 0 gold, 1 silver, 2 bronze.
    const Rgb kColours[] = {kGold, kSilver, kBronze};
    // The modulo maps any index to one of the three tints; for example, index 4 gives silver.
    medal(cr, 16, 15, kColours[f.index % 3]);
}

void paintRadioButtons(cairo_t* cr, const BakeFrame& f)
{
    // Frames 0 to 3 are radio looks, 4 to 6 the track's left cap, middle and right cap, 7 and 8
    // the knob hovered then normal, and 9 onward the check-box looks.
    if (f.index < 4)
        radioFrame(cr, f.index);
    else if (f.index < 7)
        trackPiece(cr, f.index - 4);
    else if (f.index < 9)
        knob(cr, f.index == 7);
    else
        checkFrame(cr, f.index - 9);
}
