// Weapons, shots and machines: laser bolts and the sword blade, particle sprites, missile,
// torpedo, bullet, bomb, turret, mines, auto gun and drone.
#include "BakePainters.h"

#include <cmath>

namespace {

// Shared metal and warning colours; the turret, mines, auto gun, drone and bomb painters all mix
// them, so changing one recolours every machine at once.
const Rgb kSteel = hexRgb(0x8e99aa);
const Rgb kDarkSteel = hexRgb(0x4a5262);
const Rgb kWarn = hexRgb(0xffc21a);

// A glowing bolt along the frame's middle: soft halo, bright core. The laser sheet is drawn
// additively, so the look comes from colour on transparency.
void bolt(cairo_t* cr, double x0, double x1, double cy, double thick, Rgb c)
{
    // Three halo layers, widest and faintest first, so each narrower and more opaque layer lands
    // on top. With thick 7 the heights are 15.75, 11.9 and 8.05, the alphas 0.22, 0.40 and 0.58,
    // and each layer is inset 0, 2 and 4 pixels from both ends.
    for (int k = 3; k >= 1; --k) {
        double t = thick * (0.6 + k * 0.55);
        // A corner radius of half the height turns each layer into a capsule with round ends.
        roundRectPath(cr, x0 + (3 - k) * 2, cy - t / 2, x1 - x0 - (3 - k) * 4, t, t / 2);
        setRgb(cr, c, 0.22 + (3 - k) * 0.18);
        cairo_fill(cr);
    }
    // The core is half the requested thickness and inset 6 pixels from each end, so the halo
    // always shows around its tips.
    roundRectPath(cr, x0 + 6, cy - thick * 0.25, x1 - x0 - 12, thick * 0.5, thick * 0.25);
    setRgb(cr, lighten(c, 0.8), 1.0);
    cairo_fill(cr);
}

void energyBall(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    glow(cr, cx, cy, r, c, 0.9);
    glow(cr, cx, cy, r * 0.55, lighten(c, 0.6), 1.0);
    // a comet tail toward the back
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r * 2.2, cy, cx, cy);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.7);
    cairo_set_source(cr, g);
    ellipsePath(cr, cx - r * 0.9, cy, r * 1.3, r * 0.45);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A small dark dot, used as a fastener on the plates, domes and pivots.
void rivet(cairo_t* cr, double x, double y)
{
    ellipsePath(cr, x, y, 1.2, 1.2);
    setRgb(cr, darken(kSteel, 0.45));
    cairo_fill(cr);
}

} // namespace

void paintLaser(cairo_t* cr, const BakeFrame& f)
{
    // Frame index picks the shot. Any index beyond 4, or below 0, falls to the power laser.
    switch (f.index) {
    case 0: // player's plain shot
        bolt(cr, 2, f.w - 2, f.h / 2, 7, hexRgb(0x39c8ff));
        break;
    case 1: // charged shot, big
        // The ball sits 22 pixels in from the right edge, so its tail has room to trail left. With
        // r 19 the tail reaches back to f.w - 63.8.
        energyBall(cr, f.w - 22, f.h / 2, 19, hexRgb(0x39c8ff));
        break;
    case 2: // turret's shot
        bolt(cr, 2, f.w - 2, f.h / 2, 7, hexRgb(0xff4a2a));
        break;
    case 3: // charged shot, small
        energyBall(cr, f.w - 22, f.h / 2, 12, hexRgb(0x5ad8ff));
        break;
    case 4: { // sword blade; the grip is at the left end (hotspot 0)
        Pt grip{0, 0};
        // The grip position comes from the sheet's hotspot 0, so the blade lines up with the point
        // the game treats as the hilt.
        bakeHotspotPoint(*f.picture, f.index, 0, &grip);
        roundRectPath(cr, grip.x - 1, grip.y - 4, 14, 8, 2);
        fillShaded(cr, kSteel, grip.y - 4, grip.y + 4, 1.0);
        strokeLine(cr, grip.x + 13, grip.y - 8, grip.x + 13, grip.y + 8, kSteel, 3);
        // The blade starts one pixel before the crossguard at grip.x + 13, so no gap shows between
        // them.
        bolt(cr, grip.x + 12, f.w - 1, grip.y, 9, hexRgb(0x5aff7a));
        break;
    }
    default: // power laser
        // A wide orange bolt first, then a narrower yellow one drawn over it, gives a hot core.
        bolt(cr, 1, f.w - 1, f.h / 2, 12, hexRgb(0xff8a1a));
        bolt(cr, 6, f.w - 4, f.h / 2, 5, hexRgb(0xffe07a));
        break;
    }
}

void paintParticles(cairo_t* cr, const BakeFrame& f)
{
    // 0 laser spark, 1 enemy spark, 2 green spark, 3 fire, 4 steam, 5 power spark (additive)
    static const unsigned kColour[] = {0x6ad8ff, 0xff5030, 0x7aff6a, 0xffa030, 0xd8e0ea, 0xff7ad8};
    // The index wraps modulo 6 for the colour only; the shape tests below still use the raw index.
    Rgb c = hexRgb(kColour[f.index % 6]);
    double cx = f.w / 2, cy = f.h / 2;
    // Steam gets two soft glows and nothing else: no bright centre and no cross.
    if (f.index == 4) {
        glow(cr, cx, cy, 9, c, 0.55);
        glow(cr, cx - 2, cy - 1, 5, Rgb{1, 1, 1}, 0.35);
        return;
    }
    glow(cr, cx, cy, 9.4, c, 0.9);
    glow(cr, cx, cy, 4, lighten(c, 0.7), 1.0);
    // Fire skips the 14-pixel sparkle cross that the other sparks get.
    if (f.index != 3) {
        strokeLine(cr, cx - 7, cy, cx + 7, cy, lighten(c, 0.6), 1.0, 0.7);
        strokeLine(cr, cx, cy - 7, cx, cy + 7, lighten(c, 0.6), 1.0, 0.7);
    }
}

void paintMissile(cairo_t* cr, const BakeFrame& f)
{
    // Points right; the exhaust (hotspot 0) is the left end.
    double cy = f.h / 2;
    // The tail fin is a triangle spanning nearly the full frame height. It is filled first so the
    // body covers its point at x 7.
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 0.8);
    cairo_line_to(cr, 7, cy);
    cairo_line_to(cr, 1, f.h - 0.8);
    cairo_close_path(cr);
    fillFlat(cr, hexRgb(0xd8322a), 0.8);
    // The body runs from x 4 to 26. The nose cap starts at 25, overlapping by a pixel to hide the
    // seam, and ends at 31.5.
    roundRectPath(cr, 4, cy - 2.6, 22, 5.2, 2);
    fillShaded(cr, hexRgb(0xe9edf2), cy - 3, cy + 3, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 25, cy - 2.6);
    cairo_curve_to(cr, 29, cy - 2.6, 31.5, cy - 1, 31.5, cy);
    cairo_curve_to(cr, 31.5, cy + 1, 29, cy + 2.6, 25, cy + 2.6);
    cairo_close_path(cr);
    fillFlat(cr, hexRgb(0xd8322a), 0.9);
    strokeLine(cr, 14, cy - 2.5, 14, cy + 2.5, hexRgb(0xd8322a), 1.2);
}

void paintTorpedo(cairo_t* cr, const BakeFrame& f)
{
    // Points right; propeller and exhaust at the left edge (hotspot 0).
    double cy = f.h / 2;
    // The fin trapezoid spans x 4 to 10; the body drawn next covers its inner edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 4, cy - 9);
    cairo_line_to(cr, 10, cy - 4);
    cairo_line_to(cr, 10, cy + 4);
    cairo_line_to(cr, 4, cy + 9);
    cairo_close_path(cr);
    fillShaded(cr, kWarn, cy - 9, cy + 9, 1.0);
    roundRectPath(cr, 6, cy - 5.5, 20, 11, 4);
    fillShaded(cr, hexRgb(0x3e6a9a), cy - 6, cy + 6, 1.2);
    // The nose ellipse is centred at x 25 with radius 6, so it reaches x 31 and overlaps the
    // body's rounded end.
    ellipsePath(cr, 25, cy, 6, 5.5);
    fillShaded(cr, kWarn, cy - 6, cy + 6, 1.2);
    strokeLine(cr, 13, cy - 5, 13, cy + 5, kWarn, 1.5);
    // The propeller disc spans x 0.5 to 4.5, left of the fins, where hotspot 0 sits.
    ellipsePath(cr, 2.5, cy, 2, 4);
    fillFlat(cr, kSteel, 0.8);
    shine(cr, 16, cy - 3, 7, 1.2, 0.4);
}

void paintBullet(cairo_t* cr, const BakeFrame& f)
{
    double cy = f.h / 2;
    // The glow is centred on the rear half, behind the casing that covers it.
    glow(cr, 6, cy, 6, hexRgb(0xffd060), 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, cy - 2.5);
    cairo_line_to(cr, 10, cy - 2.5);
    cairo_curve_to(cr, 13, cy - 2.5, 14.5, cy - 1, 14.5, cy);
    cairo_curve_to(cr, 14.5, cy + 1, 13, cy + 2.5, 10, cy + 2.5);
    cairo_line_to(cr, 3, cy + 2.5);
    cairo_close_path(cr);
    fillShaded(cr, hexRgb(0xe0a040), cy - 3, cy + 3, 0.9);
}

void paintBomb(cairo_t* cr, const BakeFrame& f)
{
    // Nose right; body round at hotspot 0, tail fins to the left.
    Pt c{0, 0};
    // Only the hotspot's y and the body's x follow hotspot 0. The fins and neck stay at fixed x,
    // so a hotspot moved sideways separates the body from its tail.
    bakeHotspotPoint(*f.picture, f.index, 0, &c);
    double cy = c.y;
    cairo_new_path(cr);
    cairo_move_to(cr, 3, cy - 7);
    cairo_line_to(cr, 10, cy - 2);
    cairo_line_to(cr, 10, cy + 2);
    cairo_line_to(cr, 3, cy + 7);
    cairo_close_path(cr);
    fillShaded(cr, kDarkSteel, cy - 7, cy + 7, 1.1);
    roundRectPath(cr, 7, cy - 2.5, 8, 5, 1.5);
    fillShaded(cr, kDarkSteel, cy - 3, cy + 3, 1.0);
    // The body ellipse is drawn after the fins and neck so it hides their joins.
    ellipsePath(cr, c.x + 2, cy, 10, 8.5);
    fillShaded(cr, hexRgb(0x3a3f4e), cy - 9, cy + 9, 1.4);
    strokeLine(cr, c.x - 2, cy - 8, c.x - 2, cy + 8, kWarn, 2.2);
    shine(cr, c.x + 3, cy - 4.5, 4.5, 2, 0.35);
}

void paintTurret(cairo_t* cr, const BakeFrame& f)
{
    // Frame 0 is the fixed mount; every other frame is a barrel that the game rotates about its
    // pivot.
    if (f.index == 0) {
        // Armoured dome on a base plate; the barrel pivots on its centre.
        roundRectPath(cr, 6, 40, 52, 18, 4);
        fillShaded(cr, kDarkSteel, 40, 58, 1.5);
        for (int k = 0; k < 4; ++k)
            rivet(cr, 12 + k * 13, 50);
        cairo_new_path(cr);
        // In cairo's downward y, an arc from pi to 2pi is the upper half circle. Closing it along
        // the diameter gives the dome on the plate's top edge at y 42.
        cairo_arc(cr, 32, 42, 22, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillShaded(cr, kSteel, 20, 42, 1.6);
        // The hub at (32, 32) marks where the barrel frame's pivot is meant to land.
        ellipsePath(cr, 32, 32, 8, 8);
        fillShaded(cr, kDarkSteel, 24, 40, 1.2);
        // warning stripes
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            // Each stripe is a parallelogram on the plate's bottom band, y 53 to 58, stepping 10
            // pixels to the right.
            cairo_move_to(cr, 10 + k * 10, 58);
            cairo_line_to(cr, 15 + k * 10, 58);
            cairo_line_to(cr, 19 + k * 10, 53);
            cairo_line_to(cr, 14 + k * 10, 53);
            cairo_close_path(cr);
            setRgb(cr, kWarn, 0.9);
            cairo_fill(cr);
        }
        shine(cr, 24, 27, 8, 3, 0.4);
        return;
    }
    // Barrel: round pivot at hotspot 0, muzzle at hotspot 1.
    Pt pivot{0, 0}, muzzle{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &pivot);
    bakeHotspotPoint(*f.picture, f.index, 1, &muzzle);
    // The barrel is horizontal at pivot.y and ends 2 pixels short of muzzle.x; muzzle.y is never
    // used.
    roundRectPath(cr, pivot.x, pivot.y - 4.5, muzzle.x - pivot.x - 2, 9, 2);
    fillShaded(cr, kSteel, pivot.y - 5, pivot.y + 5, 1.3);
    roundRectPath(cr, muzzle.x - 7, pivot.y - 6, 7, 12, 1.5);
    fillShaded(cr, kDarkSteel, pivot.y - 6, pivot.y + 6, 1.2);
    // The pivot disc is filled after the barrel so it covers the barrel's root.
    ellipsePath(cr, pivot.x, pivot.y, 8, 8);
    fillShaded(cr, kDarkSteel, pivot.y - 8, pivot.y + 8, 1.3);
    rivet(cr, pivot.x, pivot.y);
}

void paintMines(cairo_t* cr, const BakeFrame& f)
{
    // 0/1 sea mine (light off/on), 2/3 armoured mine.
    bool armored = f.index >= 2, lit = (f.index % 2) == 1;
    double cx = 32, cy = 32;
    Rgb body = armored ? hexRgb(0x5a6272) : hexRgb(0x3a3f4e);
    // Eight spikes at 45-degree steps run from radius 14 to 24. Each is stroked 5 wide in ink,
    // then 3 wide in steel, which leaves an outline.
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        double x0 = cx + std::cos(a) * 14, y0 = cy + std::sin(a) * 14;
        double x1 = cx + std::cos(a) * 24, y1 = cy + std::sin(a) * 24;
        strokeLine(cr, x0, y0, x1, y1, kInk, 5);
        strokeLine(cr, x0, y0, x1, y1, kSteel, 3);
        ellipsePath(cr, x1, y1, 3, 3);
        fillFlat(cr, armored ? kWarn : kSteel, 1.0);
    }
    // The body's radius 17 exceeds the spikes' inner radius 14, so it hides where they start.
    ellipsePath(cr, cx, cy, 17, 17);
    fillShaded(cr, body, cy - 17, cy + 17, 1.6);
    if (armored) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
        setRgb(cr, kWarn);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Six rivets at 60-degree steps sit on the radius-13 warning ring.
        for (int k = 0; k < 6; ++k)
            rivet(cr, cx + std::cos(k * M_PI / 3) * 13, cy + std::sin(k * M_PI / 3) * 13);
    }
    Rgb light = lit ? hexRgb(0xff3020) : hexRgb(0x6a1a1a);
    if (lit)
        glow(cr, cx, cy, 10, light, 0.9);
    ellipsePath(cr, cx, cy, 4.5, 4.5);
    fillFlat(cr, light, 1.0);
    shine(cr, cx - 6, cy - 8, 5, 2.5, 0.35);
}

void paintAutoGun(cairo_t* cr, const BakeFrame& f)
{
    // A ball mount with a twin-barrel gun pointing right; muzzle at hotspot 0.
    Pt m{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &m);
    double cx = 32, cy = 32;
    for (int k = -1; k <= 1; k += 2) {
        // The twin barrels sit 4 pixels above and below the centre and run from cx + 4 to the
        // muzzle's x; the muzzle's y is ignored.
        roundRectPath(cr, cx + 4, cy + k * 4 - 2.5, m.x - cx - 4, 5, 1.5);
        fillShaded(cr, kSteel, cy + k * 4 - 3, cy + k * 4 + 3, 1.1);
    }
    roundRectPath(cr, m.x - 4, cy - 8, 4, 16, 1);
    fillShaded(cr, kDarkSteel, cy - 8, cy + 8, 1.0);
    // The ball mount is drawn after the barrels so it hides their roots.
    ellipsePath(cr, cx, cy, 15, 15);
    fillShaded(cr, hexRgb(0x6a7486), cy - 15, cy + 15, 1.6);
    ellipsePath(cr, cx + 4, cy - 3, 4, 4);
    glow(cr, cx + 4, cy - 3, 5, hexRgb(0xff3030), 0.9);
    ellipsePath(cr, cx + 4, cy - 3, 2, 2);
    fillFlat(cr, hexRgb(0xffd0d0), 0.7);
    for (int k = 0; k < 4; ++k)
        rivet(cr, cx + std::cos(k * M_PI / 2 + 0.8) * 11, cy + std::sin(k * M_PI / 2 + 0.8) * 11);
    shine(cr, cx - 5, cy - 8, 6, 3, 0.35);
}

void paintDrone(cairo_t* cr, const BakeFrame& f)
{
    // Hovering robot: gun toward hotspot 0, thruster pods at hotspots 1 (top) and 2 (bottom).
    Pt gun{0, 0}, top{0, 0}, bottom{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &gun);
    bakeHotspotPoint(*f.picture, f.index, 1, &top);
    bakeHotspotPoint(*f.picture, f.index, 2, &bottom);
    double cx = 32, cy = 32;
    // Struts stop 6 pixels short of each thruster hotspot, inside the pod drawn next. Each is
    // drawn ink-wide first, then steel.
    strokeLine(cr, cx, cy, top.x, top.y + 6, kInk, 5);
    strokeLine(cr, cx, cy, top.x, top.y + 6, kSteel, 3);
    strokeLine(cr, cx, cy, bottom.x, bottom.y - 6, kInk, 5);
    strokeLine(cr, cx, cy, bottom.x, bottom.y - 6, kSteel, 3);
    // The top pod hangs just below hotspot 1 (y + 1 to y + 9), and the bottom pod mirrors it above
    // hotspot 2, so each hotspot marks the pod's outer edge.
    roundRectPath(cr, top.x - 7, top.y + 1, 14, 8, 3);
    fillShaded(cr, kDarkSteel, top.y + 1, top.y + 9, 1.2);
    roundRectPath(cr, bottom.x - 7, bottom.y - 9, 14, 8, 3);
    fillShaded(cr, kDarkSteel, bottom.y - 9, bottom.y - 1, 1.2);
    // Each thruster glow sits on its pod's outer edge, facing away from the body.
    glow(cr, top.x, top.y + 1, 3.5, hexRgb(0x6ad8ff), 1.0);
    glow(cr, bottom.x, bottom.y - 1, 3.5, hexRgb(0x6ad8ff), 1.0);
    roundRectPath(cr, cx + 6, gun.y - 3, gun.x - cx - 6, 6, 2);
    fillShaded(cr, kSteel, gun.y - 3, gun.y + 3, 1.1);
    // The body is filled after the struts and the gun so it covers all their inner ends.
    ellipsePath(cr, cx, cy, 14, 12);
    fillShaded(cr, hexRgb(0xe7ecf2), cy - 12, cy + 12, 1.6);
    strokeLine(cr, cx - 14, cy + 2, cx + 14, cy + 2, kWarn, 2.2);
    roundRectPath(cr, cx - 2, cy - 7, 12, 7, 3);
    fillFlat(cr, hexRgb(0x1a2030), 1.0);
    glow(cr, cx + 5, cy - 3.5, 4, hexRgb(0xff3030), 1.0);
    shine(cr, cx - 6, cy - 6, 5, 2.5, 0.45);
}
