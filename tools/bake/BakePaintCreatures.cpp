// The world's animals: laser fish, bird, electric eel, TNT turtle, robot shark, the gold dolphin
// coin, the HUD's dolphin head and the evil dolphin's eye.
#include "BakePainters.h"

#include <algorithm>
#include <cmath>

namespace {

// Body-space to frame mapping shared by the side-view creatures: turn (a signed horizontal
// scale, negative = facing left), pitch about the frame centre, then a shift.
struct Xf {
    double cx, cy;
    double squeeze = 1, angle = 0, dx = 0, dy = 0, flat = 1;
    Pt operator()(Pt p) const
    {
        double x = (p.x - cx) * squeeze, y = (p.y - cy) * flat;
        double rx = x * std::cos(angle) - y * std::sin(angle), ry = x * std::sin(angle) + y * std::cos(angle);
        return Pt{cx + rx + dx, cy + ry + dy};
    }
    std::vector<Pt> all(const std::vector<Pt>& v) const
    {
        std::vector<Pt> out;
        for (const Pt& p : v)
            out.push_back((*this)(p));
        return out;
    }
};

void shape(cairo_t* cr, const Xf& xf, const std::vector<Pt>& pts, Rgb c, double outline = 1.4, int smooth = 5)
{
    std::vector<Pt> placed = xf.all(pts);
    polygonPath(cr, smooth > 0 ? smoothClosed(placed, smooth) : placed);
    double y0 = 1e9, y1 = -1e9;
    for (const Pt& p : placed) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    fillShaded(cr, c, y0, y1, outline);
}

// Fits a side-view creature so that its muzzle point `m0` (body space) lands on the hotspot `h`
// (frame pixels): the sign and size of h's x give the turn, its angle the pitch.
Xf fitToHotspot(double cx, double cy, Pt m0, Pt h, bool pitch)
{
    Xf xf{cx, cy};
    double bx = m0.x - cx, by = m0.y - cy, hx = h.x - cx, hy = h.y - cy;
    if (pitch) {
        double a0 = std::atan2(by, bx), a1 = std::atan2(hy, hx);
        xf.angle = a1 - a0;
        double s = std::sqrt(hx * hx + hy * hy) / std::sqrt(bx * bx + by * by);
        xf.dx = 0;
        xf.squeeze = s;
        xf.flat = 1;
        return xf;
    }
    double s = hx / bx;
    if (std::fabs(s) < 0.28)
        s = s < 0 ? -0.28 : 0.28;
    xf.squeeze = s;
    return xf;
}

// ---- laser fish ------------------------------------------------------------------------------

const Rgb kFishBody = hexRgb(0xff8a3d);
const Rgb kFishFin = hexRgb(0xd9412b);
const Rgb kMetal = hexRgb(0x9aa4b4);

} // namespace

void paintLaserFish(cairo_t* cr, const BakeFrame& f)
{
    Pt muzzle{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &muzzle);
    const Pt m0{53, 35}; // body-space muzzle (frame 1's hotspot)
    int i = f.index;
    if (i == 11) {
        // Mid-turn, facing the viewer: round face, cannon pointing out at the muzzle.
        Xf id{32, 32};
        shape(cr, id, {{32, 22}, {26, 10}, {38, 10}}, kFishFin, 1.2, 0);
        shape(cr, id, {{20, 40}, {8, 46}, {14, 36}}, kFishFin, 1.2, 0);
        shape(cr, id, {{44, 40}, {56, 46}, {50, 36}}, kFishFin, 1.2, 0);
        ellipsePath(cr, 32, 33, 15, 13);
        fillShaded(cr, kFishBody, 20, 46, 1.5);
        drawEye(cr, 23, 28, 3.2, 0, 0.2);
        drawEye(cr, 41, 28, 3.2, 0, 0.2);
        strokeLine(cr, 18, 23, 27, 25, kInk, 1.8);
        strokeLine(cr, 46, 23, 37, 25, kInk, 1.8);
        ellipsePath(cr, muzzle.x, muzzle.y, 5.5, 5.5);
        fillShaded(cr, kMetal, muzzle.y - 5, muzzle.y + 5, 1.2);
        glow(cr, muzzle.x, muzzle.y, 4, hexRgb(0xff3030), 0.95);
        return;
    }
    bool turning = i >= 10 && i <= 12;
    bool rolling = i >= 13;
    Xf xf = fitToHotspot(32, 32, m0, muzzle, !turning);
    if (!turning && !rolling) {
        // Swimming and resting keep the body upright; the lunge shows as a shift, not a stretch.
        xf.angle = 0;
        xf.squeeze = 1;
        xf.dx = muzzle.x - m0.x;
        xf.dy = muzzle.y - m0.y;
    }
    if (rolling) {
        // A nose-down roll: turn without stretching, then put the lens on the hotspot.
        xf.squeeze = 1;
        xf.flat = 1.0 - 0.15 * (i - 12);
        xf.dx = xf.dy = 0;
        Pt m = xf(m0);
        xf.dx = muzzle.x - m.x;
        xf.dy = muzzle.y - m.y;
    }
    double wag = (i < 8) ? std::sin(i * 2 * M_PI / 8) * 5 : (i < 10 ? (i - 8.5) * 2 : 0);
    // tail
    shape(cr, xf, {{14, 34}, {3, 22 + wag}, {6, 34 + wag * 0.3}, {3, 46 + wag}}, kFishFin, 1.3, 0);
    // top and bottom fins
    shape(cr, xf, {{22, 24}, {30, 14}, {38, 16}, {40, 24}}, kFishFin, 1.2, 3);
    shape(cr, xf, {{26, 43}, {30, 50}, {36, 46}}, kFishFin, 1.2, 0);
    // body
    shape(cr, xf, {{12, 34}, {20, 24}, {34, 21}, {46, 26}, {50, 34}, {46, 42}, {32, 46}, {18, 43}}, kFishBody, 1.5, 6);
    // belly stripe and gill
    Pt g0 = xf(Pt{38, 26}), g1 = xf(Pt{38, 42});
    cairo_new_path(cr);
    cairo_move_to(cr, g0.x, g0.y);
    cairo_curve_to(cr, g0.x + 3 * xf.squeeze, (g0.y + g1.y) / 2, g0.x + 3 * xf.squeeze, (g0.y + g1.y) / 2, g1.x, g1.y);
    setRgb(cr, darken(kFishBody, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // laser cannon strapped on the snout, lens at the muzzle
    shape(cr, xf, {{36, 30}, {50, 31}, {50, 38}, {36, 38}}, kMetal, 1.2, 0);
    shape(cr, xf, {{50, 32}, {54, 32.5}, {54, 37}, {50, 37}}, darken(kMetal, 0.3), 1.0, 0);
    shape(cr, xf, {{40, 28}, {43, 28}, {43, 40}, {40, 40}}, darken(kMetal, 0.45), 0.8, 0);
    Pt lens = xf(m0);
    glow(cr, lens.x, lens.y, 4, hexRgb(0xff3030), 0.9);
    // angry eye
    if (std::fabs(xf.squeeze) > 0.35) {
        Pt e = xf(Pt{42, 27});
        drawEye(cr, e.x, e.y, 3.4, xf.squeeze, 0);
        Pt b0 = xf(Pt{37, 22}), b1 = xf(Pt{46, 25});
        strokeLine(cr, b0.x, b0.y, b1.x, b1.y, kInk, 1.8);
    }
}

// ---- bird ------------------------------------------------------------------------------------

void paintBird(cairo_t* cr, const BakeFrame& f)
{
    Pt grip{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &grip);
    const Rgb body = hexRgb(0xf4f4f0), wing = hexRgb(0xb9c2cc), tip = hexRgb(0x3a4150), beak = hexRgb(0xffb020);
    int i = f.index;
    const double cx = 64, cy = 34;
    static const double kWing[] = {-28, -14, 0, 10, 18, 10, 6, 0};
    double wy = kWing[i];
    if (i == 7) {
        // Facing the viewer: wings spread to both sides, feet on the grip point.
        for (int s = -1; s <= 1; s += 2) {
            shape(cr, Xf{cx, cy}, {{cx + s * 8, cy - 4}, {cx + s * 34, cy - 10}, {cx + s * 56, cy - 6},
                                   {cx + s * 40, cy + 2}, {cx + s * 10, cy + 6}}, wing, 1.4, 4);
            shape(cr, Xf{cx, cy}, {{cx + s * 46, cy - 8}, {cx + s * 56, cy - 6}, {cx + s * 46, cy}}, tip, 1.0, 0);
        }
        strokeLine(cr, grip.x - 3, cy + 8, grip.x - 3, grip.y, hexRgb(0xff9a20), 2);
        strokeLine(cr, grip.x + 3, cy + 8, grip.x + 3, grip.y, hexRgb(0xff9a20), 2);
        ellipsePath(cr, cx, cy, 11, 12);
        fillShaded(cr, body, cy - 12, cy + 12);
        drawEye(cr, cx - 5, cy - 4, 3, 0, 0.3);
        drawEye(cr, cx + 5, cy - 4, 3, 0, 0.3);
        shape(cr, Xf{cx, cy}, {{cx - 4, cy}, {cx + 4, cy}, {cx, cy + 7}}, beak, 1.0, 0);
        return;
    }
    Xf xf{cx, cy};
    if (i == 5 || i == 6)
        xf.squeeze = i == 5 ? 0.75 : 0.45;
    // far wing (behind the body)
    shape(cr, xf, {{cx - 4, cy - 2}, {cx - 16, cy + wy * 0.8 - 4}, {cx - 30, cy + wy - 2}, {cx - 10, cy + 4}},
          darken(wing, 0.2), 1.2, 3);
    // tail feathers
    shape(cr, xf, {{cx - 18, cy}, {cx - 36, cy - 6}, {cx - 36, cy + 4}, {cx - 18, cy + 6}}, wing, 1.3, 0);
    // legs to the grip point
    Pt leg0 = xf(Pt{grip.x + 3, cy + 6}), leg1 = xf(Pt{grip.x - 2, cy + 6});
    strokeLine(cr, leg0.x, leg0.y, grip.x + 1, grip.y, hexRgb(0xff9a20), 2);
    strokeLine(cr, leg1.x, leg1.y, grip.x - 1, grip.y, hexRgb(0xff9a20), 2);
    // body and head
    shape(cr, xf, {{cx - 20, cy + 1}, {cx - 6, cy - 8}, {cx + 12, cy - 7}, {cx + 20, cy - 2}, {cx + 10, cy + 9},
                   {cx - 8, cy + 9}}, body, 1.5, 6);
    shape(cr, xf, {{cx + 12, cy - 8}, {cx + 16, cy - 15}, {cx + 25, cy - 15}, {cx + 29, cy - 8}, {cx + 22, cy - 2}},
          body, 1.5, 5);
    shape(cr, xf, {{cx + 28, cy - 11}, {cx + 42, cy - 8}, {cx + 28, cy - 5}}, beak, 1.2, 0);
    Pt e = xf(Pt{cx + 23, cy - 10});
    drawEye(cr, e.x, e.y, 2.6, xf.squeeze, 0);
    Pt b0 = xf(Pt{cx + 19, cy - 14}), b1 = xf(Pt{cx + 27, cy - 12});
    strokeLine(cr, b0.x, b0.y, b1.x, b1.y, kInk, 1.5);
    // near wing: broad, dark-tipped, its tip following the flap
    double ty = std::max(cy - 4 + wy, 5.0);
    shape(cr, xf, {{cx + 8, cy - 5}, {cx - 2, cy - 6 + (ty - cy) * 0.55}, {cx - 30, ty}, {cx - 22, ty + 5},
                   {cx - 12, cy + (ty - cy) * 0.4 + 4}, {cx - 4, cy + 4}}, wing, 1.4, 4);
    Pt t0 = xf(Pt{cx - 29, ty + 1}), t1 = xf(Pt{cx - 18, cy - 4 + (ty - cy) * 0.8 + 2});
    strokeLine(cr, t0.x, t0.y, t1.x, t1.y, tip, 3.5);
}

// ---- electric eel ----------------------------------------------------------------------------

void paintEel(cairo_t* cr, const BakeFrame& f)
{
    Pt top{0, 0}, bottom{0, 0}, tail{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &top);
    bakeHotspotPoint(*f.picture, f.index, 1, &bottom);
    bakeHotspotPoint(*f.picture, f.index, 2, &tail);
    int i = f.index;
    const Rgb skin = hexRgb(0x2f7d6d), stripe = hexRgb(0xffe14a);
    double headX = top.x - 6, midY = f.h / 2;
    double tailX = std::max(tail.x, 3.0), tailY = tail.y;
    double phase = i < 6 ? i * 2 * M_PI / 6 : (i >= 12 ? (i - 12) * 0.5 : 0.6);
    double flat = (i >= 6 && i <= 8) ? 1.0 - 0.2 * (i - 5) : 1.0;
    double sign = 1;
    if (i == 10 || i == 11)
        headX = top.x - 4;
    // Spine from head to tail, waving more toward the tail.
    const int N = 24;
    std::vector<Pt> upper, lower;
    for (int k = 0; k <= N; ++k) {
        double t = (double)k / N;
        double x = headX + (tailX - headX) * t;
        double y = midY + (tailY - midY) * t * t + 5 * t * std::sin(phase + t * 2 * M_PI * 1.1) * flat;
        double w = (8.5 * std::pow(1 - t, 0.55) + 1.2) * flat;
        upper.push_back(Pt{x, y - w});
        lower.push_back(Pt{x, y + w});
    }
    std::vector<Pt> outline;
    outline.push_back(Pt{headX + 5 * sign, midY});
    for (const Pt& p : upper)
        outline.push_back(p);
    for (int k = N; k >= 0; --k)
        outline.push_back(lower[(size_t)k]);
    polygonPath(cr, outline);
    if (i >= 12)
        glow(cr, (headX + tailX) / 2, midY, 40, stripe, 0.25 + 0.1 * (i - 12));
    polygonPath(cr, outline);
    fillShaded(cr, skin, midY - 9, midY + 9, 1.5);
    // Yellow lightning spots along the back.
    for (int k = 3; k < N - 2; k += 3) {
        Pt p = upper[(size_t)k], q = lower[(size_t)k];
        ellipsePath(cr, p.x, p.y + (q.y - p.y) * 0.35, 1.8, 1.3);
        setRgb(cr, stripe, 0.95);
        cairo_fill(cr);
    }
    // Head: eye and a grim mouth.
    drawEye(cr, headX - 4, midY - 3 * flat, 2.4, 1, 0, hexRgb(0xb00000));
    strokeLine(cr, headX + 3, midY + 2 * flat, headX - 5, midY + 3 * flat, kInk, 1.1);
    if (i >= 12) {
        BakeRandom rnd(100 + (unsigned)i);
        for (int k = 0; k < 3; ++k) {
            double x = tailX + 6 + k * 10, y = midY + rnd.range(-6, 6);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 6);
            cairo_line_to(cr, x + 3, y);
            cairo_line_to(cr, x - 1, y + 1);
            cairo_line_to(cr, x + 2, y + 7);
            setRgb(cr, stripe);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// ---- TNT turtle ------------------------------------------------------------------------------

void paintTurtle(cairo_t* cr, const BakeFrame& f)
{
    int i = f.index;
    const Rgb shell = hexRgb(0x5f9a3a), skin = hexRgb(0x9ccf6a), tnt = hexRgb(0xd8322a);
    Xf xf{32, 34};
    double phase = 0;
    if (i <= 9)
        phase = ((i + 5) % 10) / 10.0 * 2 * M_PI;
    if (i == 10)
        xf.squeeze = 0.55;
    if (i == 11) {
        // Mid-turn, facing the viewer: shell dome behind the head, a flipper to each side.
        Xf id{32, 34};
        shape(cr, id, {{18, 38}, {4, 46}, {8, 50}, {22, 44}}, skin, 1.3, 3);
        shape(cr, id, {{46, 38}, {60, 46}, {56, 50}, {42, 44}}, skin, 1.3, 3);
        ellipsePath(cr, 32, 34, 18, 13);
        fillShaded(cr, shell, 21, 47, 1.6);
        for (int k = 0; k < 3; ++k)
            shape(cr, id, {{23.0 + k * 6, 15}, {28.0 + k * 6, 15}, {28.0 + k * 6, 25}, {23.0 + k * 6, 25}}, tnt, 1.1, 0);
        strokeLine(cr, 32, 15, 34, 9, hexRgb(0x3a2a1a), 1.0);
        glow(cr, 34, 9, 4, hexRgb(0xffd040), 1.0);
        ellipsePath(cr, 32, 40, 8, 7);
        fillShaded(cr, skin, 33, 47, 1.4);
        drawEye(cr, 29, 38.5, 2.2, 0, 0.2);
        drawEye(cr, 35, 38.5, 2.2, 0, 0.2);
        strokeLine(cr, 29.5, 43.5, 34.5, 43.5, kInk, 1.0);
        return;
    }
    if (i == 12)
        xf.squeeze = -0.55;
    if (i >= 13)
        xf.flat = 1.0 - 0.22 * (i - 12);
    double fl = std::sin(phase) * 4, bl = std::sin(phase + 1.2) * 3.5;
    // far flippers
    shape(cr, xf, {{38, 38}, {46 - fl * 0.3, 48 + fl}, {40, 50 + fl}, {32, 42}}, darken(skin, 0.25), 1.2, 3);
    // back flipper and tail
    shape(cr, xf, {{16, 40}, {6, 46 + bl}, {12, 48 + bl}, {22, 42}}, skin, 1.2, 3);
    // head
    shape(cr, xf, {{42, 34}, {50, 29}, {58, 31}, {59, 37}, {50, 40}}, skin, 1.4, 5);
    Pt e = xf(Pt{53, 32.5});
    if (std::fabs(xf.squeeze) > 0.35)
        drawEye(cr, e.x, e.y, 2.4, xf.squeeze, 0);
    // shell with plates
    std::vector<Pt> dome = {{12, 40}, {16, 30}, {26, 24}, {38, 25}, {46, 32}, {48, 40}, {30, 43}};
    shape(cr, xf, dome, shell, 1.6, 6);
    shape(cr, xf, {{12, 40}, {48, 40}, {46, 44}, {14, 44}}, hexRgb(0xe8d08a), 1.2, 0);
    Pt a = xf(Pt{24, 28}), b = xf(Pt{36, 28}), c = xf(Pt{30, 38});
    strokeLine(cr, a.x, a.y, c.x, c.y, darken(shell, 0.35), 1.0);
    strokeLine(cr, b.x, b.y, c.x, c.y, darken(shell, 0.35), 1.0);
    // the dynamite bundle strapped on top, with a lit fuse
    for (int k = 0; k < 3; ++k) {
        double x = 21 + k * 6;
        shape(cr, xf, {{x, 15}, {x + 5, 15}, {x + 5, 27}, {x, 27}}, tnt, 1.1, 0);
    }
    Pt s0 = xf(Pt{19, 21}), s1 = xf(Pt{40, 21});
    strokeLine(cr, s0.x, s0.y, s1.x, s1.y, hexRgb(0x3a2a1a), 1.6);
    Pt fu0 = xf(Pt{29, 15}), fu1 = xf(Pt{33, 9});
    strokeLine(cr, fu0.x, fu0.y, fu1.x, fu1.y, hexRgb(0x3a2a1a), 1.0);
    glow(cr, fu1.x, fu1.y, 4, hexRgb(0xffd040), 1.0);
    // near front flipper
    shape(cr, xf, {{38, 39}, {50 + fl * 0.3, 46 + fl}, {44, 50 + fl}, {32, 43}}, skin, 1.3, 3);
}

// ---- robot shark -----------------------------------------------------------------------------

void paintShark(cairo_t* cr, const BakeFrame& f)
{
    Pt jaw{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &jaw);
    int i = f.index;
    const Rgb steel = hexRgb(0x7f8c9e), belly = hexRgb(0xd5dbe3);
    double tail = i <= 5 ? (i - 3) * 3.5 : 0;
    double open = i == 6 ? 0.5 : (i == 7 ? 1.0 : 0.0);
    Xf xf{64, 32};
    // tail fin
    shape(cr, xf, {{22, 32}, {6, 14 + tail}, {12, 32 + tail * 0.5}, {8, 50 + tail}}, darken(steel, 0.1), 1.4, 0);
    // dorsal fin
    shape(cr, xf, {{56, 20}, {66, 4}, {72, 5}, {76, 21}}, steel, 1.4, 0);
    // lower jaw hinges open at the back of the mouth
    double ja = open * 0.45;
    auto jawPt = [&](Pt p) {
        double hx = 92, hy = 40, x = p.x - hx, y = p.y - hy;
        return Pt{hx + x * std::cos(ja) - y * std::sin(ja), hy + x * std::sin(ja) + y * std::cos(ja)};
    };
    std::vector<Pt> lower = {jawPt({92, 40}), jawPt({jaw.x + 4, jaw.y - 4}), jawPt({jaw.x, jaw.y + 1}), jawPt({96, 46})};
    if (open > 0) {
        shape(cr, xf, {{92, 38}, {124, 36}, jawPt({jaw.x + 4, jaw.y - 4}), jawPt({92, 40})}, hexRgb(0x5a1020), 1.0, 0);
        for (int k = 0; k < 5; ++k) {
            double x = 100 + k * 5;
            shape(cr, xf, {{x, 37}, {x + 3, 37}, {x + 1.5, 41}}, Rgb{1, 1, 1}, 0.6, 0);
        }
    }
    shape(cr, xf, lower, belly, 1.4, 0);
    // body
    shape(cr, xf, {{20, 32}, {40, 22}, {70, 18}, {100, 22}, {122, 32}, {124, 36}, {92, 38}, {92, 40}, {70, 46},
                   {40, 44}}, steel, 1.6, 5);
    // pectoral fin and belly plate
    shape(cr, xf, {{70, 42}, {62, 56}, {80, 46}}, darken(steel, 0.15), 1.3, 0);
    // rivets and gill slits
    for (int k = 0; k < 3; ++k)
        strokeLine(cr, 82 + k * 4, 26, 80 + k * 4, 36, darken(steel, 0.45), 1.3);
    for (int k = 0; k < 6; ++k) {
        ellipsePath(cr, 34 + k * 9, 30 + (k % 2), 1.1, 1.1);
        setRgb(cr, darken(steel, 0.5));
        cairo_fill(cr);
    }
    // glowing robot eye
    glow(cr, 106, 28, 6, hexRgb(0xff2a2a), 0.9);
    ellipsePath(cr, 106, 28, 2.6, 2.6);
    fillFlat(cr, hexRgb(0xffe0e0), 0.8);
    if (open == 0) {
        for (int k = 0; k < 4; ++k)
            shape(cr, xf, {{104.0 + k * 5, 37}, {107.0 + k * 5, 37}, {105.5 + k * 5, 40}}, Rgb{1, 1, 1}, 0.6, 0);
    }
}

// ---- gold dolphin coin -----------------------------------------------------------------------

void paintGoldDolphin(cairo_t* cr, const BakeFrame& f)
{
    // Frame 0 shows the face, frame 15 the edge; the game plays them back and forth.
    double a = f.index / 15.0 * (M_PI / 2 - 0.12);
    double sx = std::cos(a);
    const Rgb gold = hexRgb(0xffc83a);
    double cx = 16, cy = 16;
    ellipsePath(cr, cx, cy, 14 * sx + 1.2, 14);
    fillShaded(cr, darken(gold, 0.25), 2, 30, 1.3);
    ellipsePath(cr, cx, cy, 11.5 * sx + 0.3, 11.5);
    fillShaded(cr, gold, 4, 28, 0);
    // embossed dolphin, squeezed with the coin
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1);
    dolphinEmblem(cr, 0.5, 1.5, 0.6, darken(gold, 0.35));
    cairo_restore(cr);
    shine(cr, cx - 4 * sx, cy - 6, 4 * sx + 0.5, 2.5, 0.55);
}

// ---- HUD head and the evil eye ---------------------------------------------------------------

void paintHealthHead(cairo_t* cr, const BakeFrame&)
{
    // A round badge with the player's head; the status bars cover the top rows, so the badge
    // sits below them.
    const double cx = 30, cy = 42, r = 20;
    ellipsePath(cr, cx, cy, r, r);
    fillShaded(cr, hexRgb(0xbfe6ff), cy - r, cy + r, 1.8);
    cairo_save(cr);
    ellipsePath(cr, cx, cy, r - 1.5, r - 1.5);
    cairo_clip(cr);
    drawDolphinSide(cr, Pt{cx - 4, cy + 2}, 1.05);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    setRgb(cr, hexRgb(0x7ab8ff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy, r + 1, r + 1);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void paintEvilEye(cairo_t* cr, const BakeFrame&)
{
    // Drawn over the evil dolphin's eye (never flipped): a dark bandit mask, a glowing red eye
    // and a heavy half-closed lid, so the same body reads as the villain at a glance.
    ellipsePath(cr, 8, 8.5, 7.4, 5.6);
    fillFlat(cr, hexRgb(0x2a0a26), 1.0, 0.9);
    glow(cr, 8, 9, 8, hexRgb(0xff3020), 0.9);
    ellipsePath(cr, 8, 9, 4.0, 3.0);
    fillFlat(cr, hexRgb(0xff4020), 0.7);
    ellipsePath(cr, 8, 9, 2.2, 1.8);
    setRgb(cr, hexRgb(0xfff080));
    cairo_fill(cr);
    ellipsePath(cr, 8, 9, 0.8, 1.8);
    setRgb(cr, hexRgb(0x200000));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 2.5, 5.2);
    cairo_line_to(cr, 13.5, 5.2);
    cairo_line_to(cr, 12.0, 7.6);
    cairo_line_to(cr, 4.0, 7.6);
    cairo_close_path(cr);
    fillFlat(cr, hexRgb(0x12040e), 0.6);
}
