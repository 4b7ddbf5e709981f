// The player's dolphin: 21 frames over the three sheets (swim cycle, rest and slow swim, roll,
// turn-around, chatter). Each frame is built from one side-view outline, bent and placed so
// that its eye sits on hotspot 1 and its forehead under hotspot 0 (the sword grip).
#include "BakePainters.h"

#include <cmath>
#include <cstring>

namespace {

const Rgb kBack = hexRgb(0x3d7fd6);
const Rgb kBelly = hexRgb(0xeaf3ff);

// Picks the drawing routine in paintDolphin: only SIDE frames go through place(); BELLY and FRONT
// are built from fixed shapes and the hotspots.
enum View { SIDE, BELLY, FRONT };

struct Pose {
    double phase, amp; // tail wave
    double roll;       // 0 upright .. 1 belly toward the viewer
    double squeeze;    // horizontal scale while turning around
    double mouth;      // 0 closed .. 1 wide open
    View view;
};

Pose poseOf(int frame)
{
    // Defaults are an upright, closed-mouth side view with no tail wave and no squeeze; each
    // branch changes only the fields its frames need.
    Pose p{0, 0, 0, 1, 0, SIDE};
    if (frame < 8) {
        // Frames 0 to 7 span one full wave period, so the cycle loops back to frame 0 without a
        // jump.
        p.phase = frame * 2 * M_PI / 8;
        p.amp = 6;
    } else if (frame <= 12) {
        // Frames 8 to 12 step the phase by 0.8 rad with a smaller wave, a slow drift that does not
        // close into a loop.
        p.phase = (frame - 8) * 0.8;
        p.amp = 2.5;
    } else if (frame == 13 || frame == 14) {
        p.roll = frame == 13 ? 0.3 : 0.65;
        p.amp = 1.5;
    } else if (frame == 15) {
        p.view = BELLY;
    } else if (frame == 16 || frame == 17) {
        p.squeeze = frame == 16 ? 0.86 : 0.5;
        p.amp = 1.5;
    } else if (frame == 18) {
        p.view = FRONT;
    } else {
        // Frame 19 half-opens the mouth; frame 20 and any higher index fall through to fully open.
        p.mouth = frame == 19 ? 0.5 : 1.0;
        p.amp = 1.5;
    }
    return p;
}

// Side-view outline in body space: snout tip at the origin, tail toward -x, y down.
const Pt kOutline[] = {
    {0, 1},      {-5, -1},    {-9, -3},    {-12, -8},   {-16, -13.5}, {-22, -16.5}, {-30, -17},
    {-40, -16},  {-48, -15.5}, {-54, -22}, {-59, -28},  {-64, -31},   {-63.5, -24}, {-67, -13},
    {-78, -10},  {-90, -6},   {-100, -3},  {-107, -7},  {-113, -13},  {-117, -14},  {-114, -7},
    {-111, 0},   {-114, 6},   {-117, 11},  {-112, 10},  {-106, 5},    {-98, 4},     {-86, 9},
    {-70, 13},   {-50, 14.5}, {-32, 12.5}, {-22, 9.5},  {-12, 5.5},   {-5, 3.5},
};
// The first seven points follow the body's lower edge; the rest return along an inner line that
// drawSide raises as the dolphin rolls.
const Pt kBellyPatch[] = {
    {1, 2.5},   {-12, 5.5}, {-22, 9.5}, {-32, 12.5}, {-50, 14.5}, {-70, 13}, {-88, 8},
    {-72, 7},   {-52, 6},   {-34, 4},   {-22, 2.5},  {-12, 1.5},
};
const Pt kFin[] = {{-26, 8}, {-33, 15}, {-42, 21}, {-38, 13}, {-33, 9}};
// Pivot for the pitch and the point placed on the eye position, so every transform in place() is
// relative to it.
const Pt kEyeBody = {-15, 0};
// paintDolphin turns this point toward hotspot 0; at x -16 it sits near the snout (s about 0.14),
// so it gets the full pitch.
const Pt kGripBody = {-16, -16};

// Describes one side-view frame: eye is where kEyeBody lands, centreX the vertical line the
// turn-around squeeze shrinks toward, and scale sizes the body around the eye.
struct Placement {
    Pt eye;       // frame pixel of the eye
    double pitch; // head turn, radians
    Pose pose;
    double centreX;
    double scale = 1;
};

// Maps a body-space point to frame pixels: wave the tail, rotate about the eye, flatten for the
// roll, scale onto the eye, then squeeze toward centreX.
Pt place(const Placement& pl, Pt b)
{
    // s runs from 0 at the snout to 1 at the tail tip (x -116); points beyond either end are
    // clamped.
    double s = -b.x / 116.0;
    if (s < 0)
        s = 0;
    if (s > 1)
        s = 1;
    // The wave grows with s squared, so the head stays still: with amp 6, a point at x -58 (s 0.5)
    // moves at most 1.5 units, the tail tip up to 6.
    double y = b.y + pl.pose.amp * s * s * std::sin(pl.pose.phase - 3.2 * s);
    double x = b.x;
    // The head turns fully, the tail hardly: the body bends instead of tilting.
    double w = s < 0.2 ? 1.0 : 1.0 - (s - 0.2) / 0.8 * 0.85;
    double a = pl.pitch * w;
    double dx = x - kEyeBody.x, dy = y - kEyeBody.y;
    double rx = dx * std::cos(a) - dy * std::sin(a);
    double ry = dx * std::sin(a) + dy * std::cos(a);
    // Roll flattens the height: at roll 0.65 the body keeps about 71% of it.
    ry *= 1.0 - 0.45 * pl.pose.roll;
    Pt out{pl.eye.x + rx * pl.scale, pl.eye.y + ry * pl.scale};
    // The squeeze runs last, after the eye offset is added, so paintDolphin pre-stretches the
    // eye's x to cancel it there.
    out.x = pl.centreX + (out.x - pl.centreX) * pl.pose.squeeze;
    return out;
}

std::vector<Pt> placeAll(const Placement& pl, const Pt* pts, size_t n, double finScale)
{
    std::vector<Pt> out;
    for (size_t i = 0; i < n; ++i) {
        Pt b = pts[i];
        // Only the dorsal fin's points (x between -68 and -48, above y -15.5) are pulled toward
        // the back line; with finScale 0.35 the tip at y -31 drops to about -20.9.
        if (finScale < 1 && b.x < -48 && b.x > -68 && b.y < -15.5)
            b.y = -15.5 + (b.y + 15.5) * finScale;
        out.push_back(place(pl, b));
    }
    return out;
}

void drawSide(cairo_t* cr, const Placement& pl)
{
    const Pose& p = pl.pose;
    // finScale 1 - roll shrinks the dorsal fin as the dolphin rolls toward the viewer.
    std::vector<Pt> body = smoothClosed(placeAll(pl, kOutline, sizeof(kOutline) / sizeof(kOutline[0]), 1 - p.roll), 6);
    // Far pectoral fin peeks out below the body once it rolls.
    if (p.roll > 0) {
        // Painted before the body so the body hides all of this far fin except what shows below
        // it.
        std::vector<Pt> fin;
        for (const Pt& q : kFin)
            fin.push_back(place(pl, Pt{q.x, q.y + 2 - 4 * p.roll}));
        polygonPath(cr, smoothClosed(fin, 4));
        fillFlat(cr, darken(kBack, 0.35), 1.2);
    }
    polygonPath(cr, body);
    // Filled without an outline here; the outline is stroked after the clip is dropped, so it lies
    // over the belly and highlight.
    fillShaded(cr, kBack, pl.eye.y - 18, pl.eye.y + 14, 0);
    // Light belly, clipped to the body; it widens as the dolphin rolls toward the viewer.
    cairo_save(cr);
    polygonPath(cr, body);
    cairo_clip(cr);
    std::vector<Pt> belly;
    for (const Pt& q : kBellyPatch) {
        Pt b = q;
        // The pointer comparison selects elements 7 onward, the patch's return line, raising them
        // by up to 12 units so the light area widens with the roll.
        if (&q >= kBellyPatch + 7)
            b.y -= 12 * p.roll;
        belly.push_back(place(pl, b));
    }
    polygonPath(cr, smoothClosed(belly, 5));
    fillShaded(cr, kBelly, pl.eye.y, pl.eye.y + 14, 0);
    // Soft highlight along the back.
    std::vector<Pt> hl;
    const Pt kShine[] = {{-13, -9}, {-22, -14}, {-40, -13.5}, {-60, -9}, {-40, -11}, {-22, -11}};
    for (const Pt& q : kShine)
        hl.push_back(place(pl, q));
    polygonPath(cr, smoothClosed(hl, 4));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // Dropping the clip lets the outline, near fin and mouth extend past the body.
    cairo_restore(cr);
    polygonPath(cr, body);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Near pectoral fin.
    std::vector<Pt> fin;
    for (const Pt& q : kFin)
        fin.push_back(place(pl, Pt{q.x, q.y + 3 * p.roll}));
    polygonPath(cr, smoothClosed(fin, 4));
    fillShaded(cr, darken(kBack, 0.1), pl.eye.y + 6, pl.eye.y + 20, 1.3);
    // Mouth: a smile line, or an open beak while chattering.
    if (p.mouth > 0) {
        // Open beak: a triangle whose lower corner c drops 7 units per unit of mouth, plus a
        // tongue ellipse that grows with it.
        Pt a = place(pl, Pt{0.5, 2}), b = place(pl, Pt{-12, 3.5}), c = place(pl, Pt{-2, 2 + 7 * p.mouth});
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_close_path(cr);
        fillFlat(cr, hexRgb(0x8a1f35), 1.2);
        Pt t = place(pl, Pt{-6, 3 + 3.5 * p.mouth});
        ellipsePath(cr, t.x, t.y, 3, 1.5 * p.mouth + 0.5);
        setRgb(cr, hexRgb(0xff8fa8));
        cairo_fill(cr);
    } else {
        Pt a = place(pl, Pt{-1, 2.2}), b = place(pl, Pt{-7, 3.2}), c = place(pl, Pt{-12, 2.6});
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
        setRgb(cr, kInk);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    Pt e = place(pl, kEyeBody);
    // The eye shrinks by up to 20% as the roll turns the side away.
    drawEye(cr, e.x, e.y, 3.0 * pl.scale * (1 - 0.2 * p.roll), 1, 0);
}

// Seen from below, mid-roll: symmetric body, both flippers, no eye.
void drawBelly(cairo_t* cr, double axisY)
{
    // Fixed frame coordinates: the snout sits at x 125 and the tail reaches x 8; only the axis
    // height comes from the caller.
    const double tip = 125;
    const Pt half[] = {{tip, 0}, {tip - 8, 3}, {tip - 18, 8}, {tip - 40, 11.5}, {tip - 70, 9},
                       {tip - 96, 3.5}, {tip - 106, 8}, {tip - 117, 15}, {tip - 112, 2}};
    std::vector<Pt> pts;
    for (const Pt& q : half)
        pts.push_back(Pt{q.x, axisY - q.y});
    // Walks the half back from tail to snout, skipping index 0 so the tip point is not repeated.
    for (int i = (int)(sizeof(half) / sizeof(half[0])) - 1; i >= 1; --i)
        pts.push_back(Pt{half[i].x, axisY + half[i].y});
    // Flippers are filled before the body so it covers their roots.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Pt> fin = {{tip - 30, axisY + side * 8}, {tip - 40, axisY + side * 19},
                               {tip - 46, axisY + side * 21}, {tip - 41, axisY + side * 9}};
        polygonPath(cr, smoothClosed(fin, 4));
        fillShaded(cr, darken(kBack, 0.1), axisY - 20, axisY + 20, 1.3);
    }
    polygonPath(cr, smoothClosed(pts, 5));
    fillShaded(cr, kBelly, axisY - 12, axisY + 12, 1.6);
    // Back colour shows at the flanks.
    strokeLine(cr, tip - 20, axisY - 8, tip - 80, axisY - 7, kBack, 2.5, 0.6);
    strokeLine(cr, tip - 20, axisY + 8, tip - 80, axisY + 7, kBack, 2.5, 0.6);
    strokeLine(cr, tip - 2, axisY, tip - 9, axisY, kInk, 1.0);
}

// Facing the viewer in the middle of the turn-around: eyes on hotspots 1 and 2.
void drawFront(cairo_t* cr, Pt left, Pt right, Pt grip)
{
    // The head centres between the two eye hotspots, 2 px above the left eye; the dorsal fin's tip
    // rises 16 px above the grip point.
    double cx = (left.x + right.x) / 2, cy = left.y - 2;
    std::vector<Pt> dorsal = {{cx - 3, grip.y + 2}, {cx, grip.y - 16}, {cx + 3, grip.y + 2}};
    polygonPath(cr, dorsal);
    fillShaded(cr, kBack, grip.y - 16, grip.y + 2, 1.3);
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Pt> fin = {{cx + side * 12, cy + 8}, {cx + side * 28, cy + 16}, {cx + side * 30, cy + 19},
                               {cx + side * 14, cy + 15}};
        polygonPath(cr, smoothClosed(fin, 4));
        fillShaded(cr, darken(kBack, 0.1), cy + 6, cy + 20, 1.3);
    }
    ellipsePath(cr, cx, cy + 1, 17, 16);
    fillShaded(cr, kBack, cy - 15, cy + 17, 1.6);
    ellipsePath(cr, cx, cy + 9, 11, 8);
    fillShaded(cr, kBelly, cy + 2, cy + 17, 0);
    ellipsePath(cr, cx, cy + 8, 5.5, 4);
    fillShaded(cr, lighten(kBelly, 0.2), cy + 4, cy + 12, 1.2);
    cairo_new_path(cr);
    // Arc from 45 to 135 degrees below the centre, which reads as a smile because y grows
    // downward.
    cairo_arc(cr, cx, cy + 10, 7, 0.25 * M_PI, 0.75 * M_PI);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    drawEye(cr, left.x, left.y, 3.0, -0.3, 0);
    drawEye(cr, right.x, right.y, 3.0, 0.3, 0);
}

} // namespace

void drawDolphinSide(cairo_t* cr, Pt eye, double scale)
{
    // Neutral pose with centreX at the eye, so nothing is squeezed; paintHealthHead draws the HUD
    // badge's head through this.
    Placement pl;
    pl.pose = Pose{0, 0, 0, 1, 0, SIDE};
    pl.eye = eye;
    pl.pitch = 0;
    pl.centreX = eye.x;
    pl.scale = scale;
    drawSide(cr, pl);
}

void paintDolphin(cairo_t* cr, const BakeFrame& f)
{
    // The three sheets share one frame numbering: finbolt2.png starts at 8, finbolt3.png at 16,
    // any other file at 0.
    int base = 0;
    if (strcmp(f.picture->file, "finbolt2.png") == 0)
        base = 8;
    else if (strcmp(f.picture->file, "finbolt3.png") == 0)
        base = 16;
    int frame = base + f.index;
    Pose pose = poseOf(frame);
    Pt grip{0, 0}, eye{0, 0};
    bakeHotspotPoint(*f.picture, f.index, 0, &grip);
    bakeHotspotPoint(*f.picture, f.index, 1, &eye);
    // The belly view uses only the frame height; the front view uses the hotspots directly,
    // ignoring the pose's bend.
    if (pose.view == BELLY) {
        drawBelly(cr, f.h / 2 + 4);
        return;
    }
    if (pose.view == FRONT) {
        Pt right{0, 0};
        bakeHotspotPoint(*f.picture, f.index, 2, &right);
        drawFront(cr, eye, right, grip);
        return;
    }
    Placement pl;
    pl.pose = pose;
    pl.centreX = f.w / 2;
    pl.eye = eye;
    // Example: with centreX 64, eye hotspot x 80 and squeeze 0.5, eye.x becomes 96, and place()
    // maps it back to 64 + 32 × 0.5 = 80.
    if (pose.squeeze < 1)
        pl.eye.x = pl.centreX + (eye.x - pl.centreX) / pose.squeeze; // undo: place() squeezes again
    // base0 is the eye-to-grip direction in body space, atan2(-16, -1), almost straight up; the
    // pitch rotates it onto the hotspots' direction.
    double base0 = std::atan2(kGripBody.y - kEyeBody.y, kGripBody.x - kEyeBody.x);
    double now = std::atan2(grip.y - eye.y, grip.x - eye.x);
    // Rolling and turning frames keep pitch 0, since their flattened or squeezed bodies would not
    // match the unbent angle.
    pl.pitch = (pose.roll > 0 || pose.squeeze < 1) ? 0 : now - base0;
    drawSide(cr, pl);
}
