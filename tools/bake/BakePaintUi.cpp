// Interface pictures: gold counter digits and panel, exit arrow, mouse cursors, weapon icons,
// hoop balls, the large text button's pieces and the window frame tiles.
#include "BakePainters.h"

#include <cmath>

namespace {

const Rgb kGold = hexRgb(0xffc83a);
const Rgb kUiBlue = hexRgb(0x2f6fd8);

// Moves the origin to (cx, cy) and scales by s, so each design below is drawn around (0, 0) in
// 64-pixel units; the save and restore keep that transform out of later drawing. Any kind above 2
// draws the gun. For example, the laser bar is 40 units long, so at the overlay's scale of 0.52 it
// is about 21 pixels.
void icon(cairo_t* cr, int kind, double cx, double cy, double s)
{
    // 0 power laser, 1 sword, 2 torpedo, 3 gun; s scales a 64-pixel design.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    switch (kind) {
    case 0:
        glow(cr, 0, 0, 22, hexRgb(0xff8a1a), 0.8);
        roundRectPath(cr, -20, -5, 40, 10, 5);
        fillShaded(cr, hexRgb(0xffb040), -5, 5, 1.5);
        // The 4x label sits 20 units below the bar's centre, under the glow.
        outlinedText(cr, "4x", 0, 20, 16, Rgb{1, 1, 1}, 3);
        break;
    case 1:
        roundRectPath(cr, -22, -3, 10, 6, 2);
        fillShaded(cr, hexRgb(0x8e99aa), -3, 3, 1.5);
        // The guard is stroked twice, a wide ink line and then a narrower grey one over it, so it
        // shows with a dark outline.
        strokeLine(cr, -12, -9, -12, 9, kInk, 5);
        strokeLine(cr, -12, -9, -12, 9, hexRgb(0x8e99aa), 3);
        glow(cr, 6, 0, 18, hexRgb(0x5aff7a), 0.6);
        roundRectPath(cr, -11, -4, 34, 8, 4);
        fillShaded(cr, hexRgb(0xb8ffc8), -4, 4, 1.5);
        break;
    case 2:
        roundRectPath(cr, -20, -7, 30, 14, 6);
        fillShaded(cr, hexRgb(0x3e6a9a), -7, 7, 1.5);
        ellipsePath(cr, 10, 0, 9, 7);
        fillShaded(cr, hexRgb(0xffc21a), -7, 7, 1.5);
        cairo_new_path(cr);
        cairo_move_to(cr, -24, -11);
        cairo_line_to(cr, -16, -4);
        cairo_line_to(cr, -16, 4);
        cairo_line_to(cr, -24, 11);
        cairo_close_path(cr);
        fillShaded(cr, hexRgb(0xffc21a), -11, 11, 1.5);
        break;
    default:
        // Three barrels, at y -7, 0 and 7, lie behind the round body drawn next.
        for (int k = -1; k <= 1; ++k) {
            roundRectPath(cr, -6, k * 7 - 2.5, 28, 5, 2);
            fillShaded(cr, hexRgb(0x8e99aa), k * 7 - 3, k * 7 + 3, 1.3);
        }
        ellipsePath(cr, -10, 0, 12, 12);
        fillShaded(cr, hexRgb(0x5a6272), -12, 12, 1.5);
        ellipsePath(cr, -10, 0, 4, 4);
        fillFlat(cr, hexRgb(0xffc21a), 1.0);
        break;
    }
    cairo_restore(cr);
}

// The ball is centred in the frame whatever its size. The glow's radius of 15.5 reaches past the
// body's radius of 10, so the frame needs room around the ball.
void orb(cairo_t* cr, const BakeFrame& f, Rgb c)
{
    double cx = f.w / 2, cy = f.h / 2;
    glow(cr, cx, cy, 15.5, c, 0.6);
    ellipsePath(cr, cx, cy, 10, 10);
    fillShaded(cr, c, cy - 10, cy + 10, 1.4);
    shine(cr, cx - 3, cy - 4.5, 4.5, 2.5, 0.7);
}

// The text button: a glossy pill 90 pixels high, centred in 140 rows (the press box is 102 high).
const double kButtonTop = 25, kButtonBottom = 115;

// The pill is 90 pixels high (115 - 25). The shadow is the same shape moved 2 right and 4 down and
// is filled first, so the body covers most of it.
void buttonBody(cairo_t* cr, double x, double w, double radius)
{
    double h = kButtonBottom - kButtonTop;
    // shadow
    roundRectPath(cr, x + 2, kButtonTop + 4, w, h, radius);
    cairo_set_source_rgba(cr, 0, 0, 0.1, 0.35);
    cairo_fill(cr);
    roundRectPath(cr, x, kButtonTop, w, h, radius);
    fillShaded(cr, kUiBlue, kButtonTop, kButtonBottom, 3);
    // gloss band over the upper half
    roundRectPath(cr, x + 6, kButtonTop + 5, w - 12, h * 0.42, radius * 0.8);
    // The gradient spans exactly the band, so its white fades from 0.55 to 0.05 opacity from the
    // band's top edge to its bottom edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kButtonTop + 5, 0, kButtonTop + 5 + h * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace

// The outline points are in emblem units around (cx, cy). The path is built under the scale and
// then filled after the restore; because cairo keeps a path in device space, the fill keeps its
// scaled shape and the source colour is set untransformed.
void dolphinEmblem(cairo_t* cr, double cx, double cy, double scale, Rgb c)
{
    // An arched, leaping dolphin: beak, melon, dorsal fin, flukes and a flipper.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    std::vector<Pt> d = {{14, -2},  {9, -3.5},  {6, -7},   {1, -9},    {-4, -9},  {-7, -15}, {-9, -8},
                         {-13, -5},  {-16, -2},  {-21, -7}, {-18.5, 0}, {-21, 6},  {-15, 2},  {-9, 3},
                         {-5, 3.5},  {-7, 9},    {-1, 3.5}, {4, 2},     {9, -0.5}};
    polygonPath(cr, smoothClosed(d, 3));
    cairo_restore(cr);
    fillFlat(cr, c, 1.0);
}

void paintGoldHud(cairo_t* cr, const BakeFrame& f)
{
    // Frames 0-5 are the digits 4, 5, 0, 1, 2, 3; frame 6 the panel.
    static const char* const kDigits[] = {"4", "5", "0", "1", "2", "3"};
    // Frames 0 to 5 index kDigits, so frame 2 draws 0. Every frame from 6 up draws the panel.
    if (f.index < 6) {
        outlinedText(cr, kDigits[f.index], f.w / 2, f.h - 8, 34, kGold, 4);
        return;
    }
    roundRectPath(cr, 2, 4, f.w - 4, f.h - 8, 10);
    fillShaded(cr, hexRgb(0x14305a), 4, f.h - 4, 2, 0.85);
    // The coin is a darker ring of radius 17 with a flat gold face of radius 13.5 on it, centred
    // 24 pixels in from the left, with the emblem one pixel lower.
    ellipsePath(cr, 24, f.h / 2, 17, 17);
    fillShaded(cr, darken(kGold, 0.2), f.h / 2 - 17, f.h / 2 + 17, 1.5);
    ellipsePath(cr, 24, f.h / 2, 13.5, 13.5);
    fillShaded(cr, kGold, f.h / 2 - 14, f.h / 2 + 14, 0);
    dolphinEmblem(cr, 24, f.h / 2 + 1, 0.9, darken(kGold, 0.45));
    outlinedText(cr, "x", 52, f.h / 2 + 7, 18, Rgb{1, 1, 1}, 3);
}

void paintArrow(cairo_t* cr, const BakeFrame& f)
{
    // Points right (angle 0); the game turns it toward the exit.
    double cy = f.h / 2;
    glow(cr, f.w / 2, cy, 30, hexRgb(0x6aff8a), 0.35);
    cairo_new_path(cr);
    // The shaft runs from x 8 to 34 with a half-height of 8, and the head runs from 34 to the tip
    // at 58 with a half-height of 20.
    cairo_move_to(cr, 8, cy - 8);
    cairo_line_to(cr, 34, cy - 8);
    cairo_line_to(cr, 34, cy - 20);
    cairo_line_to(cr, 58, cy);
    cairo_line_to(cr, 34, cy + 20);
    cairo_line_to(cr, 34, cy + 8);
    cairo_line_to(cr, 8, cy + 8);
    cairo_close_path(cr);
    fillShaded(cr, hexRgb(0x3ad06a), cy - 20, cy + 20, 2.5);
}

void paintArrowCursor(cairo_t* cr, const BakeFrame&)
{
    // Tip on the top-left pixel: the game draws the picture at the mouse point.
    std::vector<Pt> a = {{1, 1}, {1, 21}, {6, 16.5}, {10, 25}, {13.5, 23.5}, {9.5, 15}, {16, 15}};
    // The shadow is the same polygon moved 1.5 pixels down and right. The restore removes that
    // move before the body is drawn over the shadow at the original position.
    cairo_save(cr);
    cairo_translate(cr, 1.5, 1.5);
    polygonPath(cr, a);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    polygonPath(cr, a);
    fillShaded(cr, Rgb{0.96, 0.98, 1.0}, 1, 25, 1.4);
}

void paintCrosshair(cairo_t* cr, const BakeFrame&)
{
    // Centred on (16, 16): the game draws it 16 pixels up and left of the mouse point.
    const double c = 16;
    // The first pass draws wide dark strokes and the second draws narrow green ones over them, so
    // every green line keeps a dark border. The arms reach from the tile's edges to 2 pixels
    // inside the ring, which has a radius of 9.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb col = pass == 0 ? kInk : hexRgb(0x7affa0);
        double w = pass == 0 ? 4 : 2;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 9, 0, 2 * M_PI);
        setRgb(cr, col);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        strokeLine(cr, c, 1.5, c, 9, col, w);
        strokeLine(cr, c, 23, c, 30.5, col, w);
        strokeLine(cr, 1.5, c, 9, c, col, w);
        strokeLine(cr, 23, c, 30.5, c, col, w);
    }
    ellipsePath(cr, c, c, 1.6, 1.6);
    setRgb(cr, hexRgb(0xff4040));
    cairo_fill(cr);
}

void paintHand(cairo_t* cr, const BakeFrame&)
{
    // Pointing hand with the fingertip at (12, 0): the game draws it 12 pixels left of the point.
    std::vector<Pt> h = {{10, 1.5}, {14, 1.5}, {14.5, 11}, {19, 10.5}, {23, 12}, {26.5, 14}, {27, 22}, {24, 29},
                         {13, 29},  {7, 22},   {4, 17},    {5, 14.5},  {9.5, 17.5}};
    cairo_save(cr);
    cairo_translate(cr, 1.5, 1.5);
    polygonPath(cr, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    polygonPath(cr, h);
    fillShaded(cr, Rgb{1.0, 0.97, 0.92}, 1, 29, 1.4);
    // These three short ink lines mark the gaps between the folded fingers.
    strokeLine(cr, 14.5, 11, 14.8, 17, kInk, 0.9);
    strokeLine(cr, 19.5, 11, 19.7, 17, kInk, 0.9);
    strokeLine(cr, 23.5, 12.5, 23.6, 18, kInk, 0.9);
}

void paintPowerupIcons(cairo_t* cr, const BakeFrame& f)
{
    // A bubble holding the weapon: 0 power laser, 1 sword, 2 torpedo, 3 gun.
    double c = f.w / 2;
    ellipsePath(cr, c, c, 29, 29);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 8, c - 10, 2, c, c, 29);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.95, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.5, 0.9, 0.5);
    cairo_set_source(cr, g);
    // fill_preserve keeps the circle, so the same path is then stroked as the ink outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    icon(cr, f.index, c, c, 0.95);
    shine(cr, c - 10, c - 16, 9, 4, 0.55);
}

void paintPowerupOverlays(cairo_t* cr, const BakeFrame& f)
{
    roundRectPath(cr, 1.5, 1.5, f.w - 3, f.h - 3, 6);
    fillShaded(cr, hexRgb(0x14305a), 1, f.h - 1, 1.5, 0.85);
    icon(cr, f.index, f.w / 2, f.h / 2, 0.52);
}

void paintBall(cairo_t* cr, const BakeFrame& f) { orb(cr, f, hexRgb(0xffb020)); }
void paintBallBlue(cairo_t* cr, const BakeFrame& f) { orb(cr, f, hexRgb(0x3aa0ff)); }

// Each button piece draws one pill wider than its frame, placed so that only its own part falls
// inside. The left piece starts 4 pixels in and runs 64 pixels past the right side, so only its
// round left end shows. The middle piece overhangs 60 pixels at each side and shows straight body
// only. The right piece starts 64 pixels before the frame and ends 4 pixels short of its right
// side.
void paintButtonLeft(cairo_t* cr, const BakeFrame& f)
{
    buttonBody(cr, 4, f.w + 60, 30);
}

void paintButtonMiddle(cairo_t* cr, const BakeFrame& f)
{
    buttonBody(cr, -60, f.w + 120, 30);
}

void paintButtonRight(cairo_t* cr, const BakeFrame& f)
{
    buttonBody(cr, -64, f.w + 60, 30);
}

void paintWindowFrame(cairo_t* cr, const BakeFrame& f)
{
    // The eight tiles are cut from one 48 x 48 frame: corners from its corners, edges from the
    // middles of its sides, so neighbouring tiles always join.
    static const double kOffset[8][2] = {{0, 0}, {-32, 0}, {-32, -32}, {0, -32},
                                         {-16, 0}, {-32, -16}, {-16, -32}, {0, -16}};
    cairo_translate(cr, kOffset[f.index][0], kOffset[f.index][1]);
    // From the outside in, the four strokes are a dark border, a blue band, a thin white highlight
    // and a faint inner dark line.
    roundRectPath(cr, 3, 3, 42, 42, 9);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRectPath(cr, 5.5, 5.5, 37, 37, 7);
    setRgb(cr, hexRgb(0x7ab8ff));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundRectPath(cr, 5, 5, 38, 38, 7);
    setRgb(cr, Rgb{1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundRectPath(cr, 8, 8, 32, 32, 4);
    setRgb(cr, kInk, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}
