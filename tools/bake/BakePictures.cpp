// Bakes every picture of the asset table: one cairo surface per file, each frame painted in
// its own clipped rectangle, written as straight-alpha RGBA PNG.
#include "Bake.h"
#include "BakePainters.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct NamedPainter {
    const char* file;
    BakeFramePainter paint;
};

const NamedPainter kPainters[] = {
    {"finbolt1.png", paintDolphin},      {"finbolt2.png", paintDolphin},
    {"finbolt3.png", paintDolphin},      {"laser.png", paintLaser},
    {"particles.png", paintParticles},   {"laserfish.png", paintLaserFish},
    {"missile1.png", paintMissile},      {"healthhead.png", paintHealthHead},
    {"golddolphin.png", paintGoldDolphin}, {"goldenfishhud.png", paintGoldHud},
    {"turret.png", paintTurret},         {"mines.png", paintMines},
    {"autogun.png", paintAutoGun},       {"bird.png", paintBird},
    {"bomb.png", paintBomb},             {"eel.png", paintEel},
    {"turtle.png", paintTurtle},         {"evileye.png", paintEvilEye},
    {"shark.png", paintShark},           {"drone1.png", paintDrone},
    {"arrow.png", paintArrow},           {"arrowcursor.png", paintArrowCursor},
    {"crosshaircursor.png", paintCrosshair}, {"hand.png", paintHand},
    {"torpedo1.png", paintTorpedo},      {"bullet.png", paintBullet},
    {"powerupicons.png", paintPowerupIcons}, {"powerupoverlays.png", paintPowerupOverlays},
    {"ball.png", paintBall},             {"ballblue.png", paintBallBlue},
    {"textbutton2left.png", paintButtonLeft}, {"textbutton2middle.png", paintButtonMiddle},
    {"textbutton2right.png", paintButtonRight}, {"windowframe.png", paintWindowFrame},
    {"titlebutton1.png", paintTitleButtons}, {"titlebutton2.png", paintTitleButtons},
    {"menubuttons.png", paintMenuButtons},  {"menubuttons2.png", paintMenuButtons2},
    {"selectgamebuttons1.png", paintSelectGameButtons}, {"selectgamebuttons2.png", paintSelectGameButtons},
    {"selectgameheading.png", paintHeading}, {"selectlevelheading.png", paintHeading},
    {"menutitles1.png", paintMenuTitles},   {"menutitles2.png", paintMenuTitles},
    {"mapbutton.png", paintMapButton},      {"levelbuttons.png", paintLevelButton},
    {"medals.png", paintMedals},            {"radiobuttons.png", paintRadioButtons},
    {"scenebuttons.png", paintSceneButtons},
    {"spacebar.png", paintSpaceBarHelp},    {"mouse.png", paintMouseHelp},
    {"wasd.png", paintWasdHelp},            {"mousehighlight.png", paintMouseHighlight},
};

// Numbered families: the tiled backdrops' pieces, the logos and the comic panels.
const NamedPainter kPrefixPainters[] = {
    {"title", paintTitlePiece}, {"map", paintMapPiece},     {"logo", paintLogoHalf},
    {"shoalgate", paintPublisherQuarter}, {"scene", paintComicPanel},
};

// JPEG quality of the opaque pictures: high enough that lettering and outlines stay clean.
const int kJpegQuality = 92;

const BakeFramePainter kSlotPainters[BAKE_SLOT_COUNT] = {
    paintWaterSlot, paintSandSlot, paintSkySlot, paintRockSlot, paintWaterDropSlot, paintCoralSlot, paintOrnamentSlot,
};

// cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
void toStraightRgba(cairo_surface_t* s, std::vector<uint8_t>& out)
{
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    out.assign((size_t)w * (size_t)h * 4, 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (size_t)y * (size_t)stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = &out[((size_t)y * (size_t)w + (size_t)x) * 4];
            if (a == 0)
                continue;
            o[0] = (uint8_t)((r * 255 + a / 2) / a);
            o[1] = (uint8_t)((g * 255 + a / 2) / a);
            o[2] = (uint8_t)((b * 255 + a / 2) / a);
            o[3] = (uint8_t)a;
        }
    }
}

// The clear margin (left, top, right, bottom) a frame keeps inside its rectangle. A frame drawn
// at a fractional position, rotated or zoomed reads one texel beyond it under linear filtering:
// frames packed edge to edge that are drawn apart keep a clear one-pixel border, so none shows a
// sliver of its neighbour. The options' slider track is three pieces that join on the
// sheet as they do on screen; only its top row (under the radio looks) and the right cap's
// last column (beside the knob) stay clear.
BakeRect frameMargin(const BakePicture& p, int index)
{
    if (!strcmp(p.file, "levelbuttons.png") || !strcmp(p.file, "mapbutton.png"))
        return {1, 1, 1, 1};
    if (!strcmp(p.file, "radiobuttons.png")) {
        if (index == 4 || index == 5)
            return {0, 1, 0, 0};
        if (index == 6)
            return {0, 1, 1, 0};
        return {1, 1, 1, 1};
    }
    return {0, 0, 0, 0};
}

// A frame is painted once: a cell cut twice (the water drop's third frame repeats the first)
// or a spare grid cell lying on an explicit frame (the drop's wide frame) is left alone.
bool paintedBefore(const BakePicture& p, int index)
{
    BakeRect r = bakeFrameRect(p, index);
    for (int i = 0; i < index; ++i) {
        BakeRect q = bakeFrameRect(p, i);
        bool same = q.left == r.left && q.top == r.top && q.right == r.right && q.bottom == r.bottom;
        bool overlaps = q.left < r.right && r.left < q.right && q.top < r.bottom && r.top < q.bottom;
        if (same || (index >= bakeFrameCount(p) && overlaps))
            return true;
    }
    return false;
}

bool bakeOne(const BakePicture& p, const char* folder)
{
    BakeFramePainter paint = bakeFindPainter(p);
    if (!paint) {
        fprintf(stderr, "bake: no painter for %s\n", p.file);
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        fprintf(stderr, "bake: cannot make a %dx%d surface for %s\n", p.width, p.height, p.file);
        return false;
    }
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    bool jpeg = bakeIsJpeg(p);
    if (jpeg) {
        // A JPEG has no alpha: whatever a painter leaves uncovered is black.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    int frames = bakeFrameCount(p);
    // Grid pictures have whole cells the game does not cut; they are painted as well so the
    // file has no holes (a cell past the cut count is painted like its frame number says).
    int painted = frames;
    if (p.cellWidth > 0 && p.cellHeight > 0)
        painted = p.rectCount + (p.width / p.cellWidth) * (p.height / p.cellHeight);
    if (painted < frames)
        painted = frames;
    for (int i = 0; i < painted; ++i) {
        if (paintedBefore(p, i))
            continue;
        BakeRect r = bakeFrameRect(p, i);
        BakeRect m = frameMargin(p, i);
        cairo_save(cr);
        cairo_rectangle(cr, r.left + m.left, r.top + m.top, r.right - r.left - m.left - m.right,
                        r.bottom - r.top - m.top - m.bottom);
        cairo_clip(cr);
        cairo_translate(cr, r.left, r.top);
        BakeFrame f{&p, i, (double)(r.right - r.left), (double)(r.bottom - r.top), p.theme};
        paint(cr, f);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    std::vector<uint8_t> rgba;
    if (ok)
        toStraightRgba(s, rgba);
    cairo_surface_destroy(s);
    if (!ok) {
        fprintf(stderr, "bake: drawing %s failed\n", p.file);
        return false;
    }
    char path[4096];
    if (!bakeJoinPath(path, sizeof(path), folder, p.file))
        return false;
    if (jpeg)
        return bakeWriteJPEG(path, p.width, p.height, rgba.data(), (size_t)p.width * 4, kJpegQuality);
    return bakeWritePNG(path, p.width, p.height, rgba.data(), (size_t)p.width * 4);
}

} // namespace

BakeFramePainter bakeFindPainter(const BakePicture& p)
{
    if (p.slot >= 0 && p.slot < BAKE_SLOT_COUNT)
        return kSlotPainters[p.slot];
    for (const NamedPainter& n : kPainters)
        if (strcmp(n.file, p.file) == 0)
            return n.paint;
    for (const NamedPainter& n : kPrefixPainters)
        if (strncmp(n.file, p.file, strlen(n.file)) == 0)
            return n.paint;
    return nullptr;
}

void bakeDrawSprite(cairo_t* cr, const char* file, int frame, double cx, double cy, double scale, bool flipX,
                    double angle)
{
    const BakePicture* p = bakeFindPicture(file);
    BakeFramePainter paint = p ? bakeFindPainter(*p) : nullptr;
    if (!paint || frame < 0 || frame >= bakeFrameCount(*p))
        return;
    BakeRect r = bakeFrameRect(*p, frame);
    double w = r.right - r.left, h = r.bottom - r.top;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -angle * M_PI / 180.0);
    cairo_scale(cr, flipX ? -scale : scale, scale);
    cairo_translate(cr, -w / 2, -h / 2);
    BakeFrame f{p, frame, w, h, p->theme};
    paint(cr, f);
    cairo_restore(cr);
}

bool bakePictures(const char* dataDir)
{
    char folder[4096];
    if (!bakeJoinPath(folder, sizeof(folder), dataDir, "graphics") || !bakeMakeDirs(folder))
        return false;
    size_t count = 0;
    const BakePicture* table = bakePictureTable(&count);
    bool ok = true;
    for (size_t i = 0; i < count; ++i)
        ok = bakeOne(table[i], folder) && ok;
    return ok;
}
