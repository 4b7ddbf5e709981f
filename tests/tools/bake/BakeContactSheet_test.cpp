// Writes <build>/data/contactsheet.png: every baked picture at review size over a checkerboard,
// with frame borders and hotspot marks (green cross: visible, red: hidden), so a person can
// check the set for readability and for hotspots that sit where the game expects them. Also
// writes <build>/data/review/: the front end's screens put together from their pictures as the
// screens place them (main menu, game select, action level select, the logos, every comic page).
#include "BakeAssets.h"
#include "ZImage.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Paths for pictures and written files start from the FINBOLT_TEST_BUILD environment variable, or
// from the working folder when it is unset.
std::string buildRoot()
{
    const char* b = getenv("FINBOLT_TEST_BUILD");
    return b ? b : ".";
}

// Decodes a baked PNG or JPEG with the engine's reader into a cairo surface (premultiplied).
cairo_surface_t* loadPicture(const std::string& path)
{
    // The file is read whole in 64 KiB pieces; a file that cannot be opened leaves the bytes
    // empty, which then fails the check below.
    std::vector<uint8_t> bytes;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        fclose(f);
    }
    // Any failure (no bytes, a decode that fails or a picture without pixels) returns an
    // invalid-format surface instead of null, so callers test cairo_surface_status and still
    // destroy it.
    ZImage img;
    if (bytes.empty() || !img.decodeImage(ZImage::getImageType(path.c_str()), bytes.data(), bytes.size()) ||
        !img.getPixels())
        return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    int w = img.getWidth(), h = img.getHeight();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each pixel is moved into cairo's native 32-bit ARGB order with every colour scaled
            // by alpha; for example red 200 at alpha 128 becomes 200 * 128 / 255 = 100 after
            // integer division.
            uint32_t v = img.getPixels()[(size_t)y * w + x]; // 0xAABBGGRR
            uint32_t r = v & 255, g = (v >> 8) & 255, b = (v >> 16) & 255, a = v >> 24;
            reinterpret_cast<uint32_t*>(data + (size_t)y * stride)[x] =
                (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    // The pixels were written straight into the surface's memory, so cairo has to be told before
    // the surface is drawn from.
    cairo_surface_mark_dirty(s);
    return s;
}

// Pictures with small frames are shown larger.
double zoomFor(const BakePicture& p)
{
    // Both sides must fit for a zoom to apply: a 32 x 32 picture gets 3, 100 x 40 gets 2, and
    // anything wider or taller than 140 stays at 1.
    if (p.width <= 40 && p.height <= 40)
        return 3;
    if (p.width <= 140 && p.height <= 140)
        return 2;
    return 1;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The loops run while a square still starts inside the area, so a partial last square is drawn
    // and the clip trims it at the edge.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) & 1) ? 0.55 : 0.68;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void drawPicture(cairo_t* cr, const BakePicture& p, cairo_surface_t* img, double x, double y, double zoom)
{
    // The checkerboard goes down first so transparent and half-transparent parts of the picture
    // show against it.
    checkerboard(cr, x, y, p.width * zoom, p.height * zoom);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, img, 0, 0);
    // Nearest filtering keeps each zoomed pixel a sharp block instead of blurring it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    int frames = bakeFrameCount(p);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < frames; ++i) {
        BakeRect r = bakeFrameRect(p, i);
        // The half-pixel offset puts the 1-pixel line on pixel centres and the minus one keeps it
        // inside the frame; a frame from 0 to 32 at zoom 2 is outlined from x + 0.5, 63 wide.
        cairo_set_source_rgba(cr, 1, 0, 1, 0.7);
        cairo_rectangle(cr, x + r.left * zoom + 0.5, y + r.top * zoom + 0.5, (r.right - r.left) * zoom - 1,
                        (r.bottom - r.top) * zoom - 1);
        cairo_stroke(cr);
    }
    for (int k = 0; k < p.hotspotCount; ++k) {
        const BakeHotspot& h = p.hotspots[k];
        BakeRect r = bakeFrameRect(p, h.frame);
        // Hotspot offsets are measured from the frame's centre before zooming: a frame from 0 to
        // 32 with a hotspot x of 4 gives (16 + 4) * zoom.
        double hx = x + ((r.left + r.right) / 2.0 + h.x) * zoom;
        double hy = y + ((r.top + r.bottom) / 2.0 + h.y) * zoom;
        if (h.visible)
            cairo_set_source_rgb(cr, 0, 1, 0);
        else
            cairo_set_source_rgb(cr, 1, 0, 0);
        // A cross 6 pixels wide and tall, centred on the hotspot.
        cairo_move_to(cr, hx - 3, hy);
        cairo_line_to(cr, hx + 3, hy);
        cairo_move_to(cr, hx, hy - 3);
        cairo_line_to(cr, hx, hy + 3);
        cairo_stroke(cr);
    }
}

} // namespace

TEST(BakeContactSheet, WritesEveryPictureWithFramesAndHotspots)
{
    size_t count = 0;
    const BakePicture* table = bakePictureTable(&count);
    const std::string dir = buildRoot() + "/data/full/graphics/";
    // maxWidth is where a row wraps, gap is the space around pictures and label is the band above
    // each picture for its file name.
    const double maxWidth = 1700, gap = 14, label = 14;

    // Lay out first, so the sheet can be made at its final size.
    struct Placed {
        const BakePicture* p;
        double x, y, zoom;
    };
    std::vector<Placed> placed;
    // Pictures flow left to right in table order, and each row is as tall as its tallest picture
    // plus its label.
    double x = gap, y = gap, rowHeight = 0;
    for (size_t i = 0; i < count; ++i) {
        const BakePicture& p = table[i];
        double z = zoomFor(p), w = p.width * z, h = p.height * z + label;
        // A row wraps only when it already holds a picture, so a picture wider than maxWidth takes
        // a row of its own instead of leaving an empty row behind.
        if (x + w > maxWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back(Placed{&p, x, y, z});
        // Each slot is at least 110 wide so short pictures still leave room for their names; a 20
        // x 20 picture at zoom 3 is 60 wide but advances x by 110 + 14.
        x += std::max(w, 110.0) + gap;
        rowHeight = std::max(rowHeight, h);
    }
    // The sheet's height comes from the last row's top plus its height and a final gap.
    int sheetW = (int)maxWidth + (int)gap, sheetH = (int)(y + rowHeight + gap);

    // The sheet has no alpha channel; the dark fill below is its background.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    int missing = 0;
    for (const Placed& pl : placed) {
        // The file name is written even when the picture fails to load, so a gap on the sheet
        // still shows which file is absent.
        std::string path = dir + pl.p->file;
        cairo_surface_t* img = loadPicture(path);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, pl.x, pl.y + 10);
        cairo_show_text(cr, pl.p->file);
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS)
            drawPicture(cr, *pl.p, img, pl.x, pl.y + label, pl.zoom);
        else
            ++missing;
        // The surface is destroyed whether or not it loaded, since loadPicture returns an error
        // surface instead of null.
        cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    std::string out = buildRoot() + "/data/contactsheet.png";
    EXPECT_EQ(cairo_surface_write_to_png(sheet, out.c_str()), CAIRO_STATUS_SUCCESS) << out;
    cairo_surface_destroy(sheet);
    // Cairo's static caches, fonts among them, are released only after every surface and context
    // here has been destroyed.
    cairo_debug_reset_static_data();
    // The sheet is written even when pictures are missing, and the count fails the test
    // afterwards.
    EXPECT_EQ(missing, 0) << "pictures that did not load; see the asset test";
}

namespace {

// A review screen: 800 x 600, filled black.
struct Screen {
    // Screen holds both the surface and its context; save destroys both, so save must be its last
    // use.
    cairo_surface_t* surface;
    cairo_t* cr;
    Screen()
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    // The context is destroyed before writing so that every drawing step has reached the surface.
    bool save(const std::string& name)
    {
        cairo_destroy(cr);
        std::string dir = buildRoot() + "/data/review";
        // The result of mkdir is ignored, so an existing folder is fine and any other failure
        // shows up as a failed write.
        mkdir(dir.c_str(), 0755);
        bool ok = cairo_surface_write_to_png(surface, (dir + "/" + name).c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return ok;
    }
};

std::string graphics(const char* file) { return buildRoot() + "/data/full/graphics/" + file; }

// Draws a rectangle of a picture file at (x, y), blended; false when the file does not load.
bool blit(cairo_t* cr, const char* file, BakeRect src, double x, double y)
{
    cairo_surface_t* img = loadPicture(graphics(file));
    bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, src.right - src.left, src.bottom - src.top);
        cairo_clip(cr);
        cairo_set_source_surface(cr, img, x - src.left, y - src.top);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    return ok;
}

// Frame `index` of a table picture at (x, y).
bool blitFrame(cairo_t* cr, const char* file, int index, double x, double y)
{
    // A picture absent from the table or a frame index past its frame count returns false without
    // loading the file.
    const BakePicture* p = bakeFindPicture(file);
    return p && index < bakeFrameCount(*p) && blit(cr, file, bakeFrameRect(*p, index), x, y);
}

// Each tiled blit names a piece number that is appended to the prefix, so "title" and piece 3 read
// "title3.jpg"; blit comes before && ok, so every piece is drawn even after one fails.
bool tiledBackdrop(cairo_t* cr, const char* prefix)
{
    size_t count = 0;
    const BakeTiledBlit* blits = bakeTiledBlits(&count);
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        std::string file = std::string(prefix) + std::to_string(blits[i].piece) + ".jpg";
        ok = blit(cr, file.c_str(), blits[i].source, blits[i].x, blits[i].y) && ok;
    }
    return ok;
}

// The bars-and-fill backdrop of the game select, level select and options screens.
void menuBackdrop(cairo_t* cr, int top, int bottom, bool fill)
{
    if (fill) {
        cairo_set_source_rgb(cr, 0.0627, 0.098, 0.133);
        cairo_rectangle(cr, 0, top, 800, 600 - bottom - top);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0.2);
    cairo_rectangle(cr, 0, 0, 800, top);
    cairo_rectangle(cr, 0, 600 - bottom, 800, bottom);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 0, top + 0.5);
    cairo_line_to(cr, 800, top + 0.5);
    cairo_move_to(cr, 0, 600 - bottom + 0.5);
    cairo_line_to(cr, 800, 600 - bottom + 0.5);
    cairo_stroke(cr);
}

// y is treated as the top of the text: the baseline is put one font size lower.
void text(cairo_t* cr, const char* s, double x, double y, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y + size);
    cairo_show_text(cr, s);
}

} // namespace

TEST(BakeContactSheet, WritesTheFrontEndScreensForReview)
{
    // Main menu: backdrop, the four title buttons centred on x 180 (normal looks), Play hovered.
    {
        Screen s;
        // The game's tiled backdrop pieces named with the "title" prefix fill the screen first.
        EXPECT_TRUE(tiledBackdrop(s.cr, "title"));
        const struct {
            const char* file;
            int frame, width, y;
        } buttons[] = {{"titlebutton1.png", 0, 232, 250}, {"titlebutton1.png", 3, 250, 330},
                       {"titlebutton2.png", 1, 175, 410}, {"titlebutton2.png", 3, 109, 490}};
        for (const auto& b : buttons)
            EXPECT_TRUE(blitFrame(s.cr, b.file, b.frame, 180 - b.width / 2, b.y));
        text(s.cr, "Version: 1.4.2", 670, 570, 11);
        EXPECT_TRUE(s.save("mainmenu.png"));
    }
    // Game select.
    {
        Screen s;
        menuBackdrop(s.cr, 75, 89, true);
        // The heading frames start above the screen's top, so their upper rows are cut off.
        EXPECT_TRUE(blitFrame(s.cr, "selectgameheading.png", 0, 144, -23));
        EXPECT_TRUE(blitFrame(s.cr, "selectgameheading.png", 1, 400, -23));
        EXPECT_TRUE(blitFrame(s.cr, "selectgamebuttons1.png", 0, 328, 130));
        EXPECT_TRUE(blitFrame(s.cr, "selectgamebuttons1.png", 3, 334, 220));
        EXPECT_TRUE(blitFrame(s.cr, "selectgamebuttons2.png", 1, 340, 310));
        EXPECT_TRUE(blitFrame(s.cr, "selectgamebuttons2.png", 3, 314, 400));
        EXPECT_TRUE(blitFrame(s.cr, "menubuttons.png", 7, 653, 552));
        EXPECT_TRUE(s.save("gameselect.png"));
    }
    // Action level select: map, bars, markers (3 pulsing, later ones locked, medals and badges
    // on the first), heading over the category word, back buttons.
    {
        Screen s;
        EXPECT_TRUE(tiledBackdrop(s.cr, "map"));
        // The bars are drawn without the fill so the map shows between them.
        menuBackdrop(s.cr, 75, 89, false);
        size_t count = 0;
        const BakeRect* places = bakeMapPlaces(&count);
        for (size_t i = 0; i < count; ++i) {
            // Markers 0–2 take frame 1, marker 3 frame 0 and the rest frame 2; the overlays of
            // frame 3 and the medals are not checked, so only the base markers can fail the test.
            int look = i < 3 ? 1 : (i == 3 ? 0 : 2);
            EXPECT_TRUE(blitFrame(s.cr, "mapbutton.png", look, places[i].left, places[i].top));
            if (i < 2)
                blitFrame(s.cr, "mapbutton.png", 3, places[i].left, places[i].top);
            if (i < 3)
                blitFrame(s.cr, "medals.png", (int)i, places[i].left + 17, places[i].top + 17);
        }
        text(s.cr, "Action", 438, 11, 15);
        EXPECT_TRUE(blitFrame(s.cr, "selectlevelheading.png", 0, 144, -15));
        EXPECT_TRUE(blitFrame(s.cr, "selectlevelheading.png", 1, 400, -15));
        EXPECT_TRUE(blitFrame(s.cr, "menubuttons2.png", 5, 718, 510));
        EXPECT_TRUE(blitFrame(s.cr, "menubuttons.png", 7, 653, 550));
        EXPECT_TRUE(s.save("levelselect.png"));
    }
    // Stunt level select: the square grid with its looks.
    {
        Screen s;
        menuBackdrop(s.cr, 75, 89, true);
        for (int i = 0; i < 10; ++i) {
            int look = i < 3 ? 1 : (i == 3 ? 0 : 2);
            // Ten squares in five columns 140 apart and two rows 120 apart; square 7 lands at x 90
            // + 2 * 140 = 370, y 320.
            double x = 90 + (i % 5) * 140, y = 200 + (i / 5) * 120;
            EXPECT_TRUE(blitFrame(s.cr, "levelbuttons.png", look, x, y));
            if (i == 0)
                blitFrame(s.cr, "levelbuttons.png", 3, x, y);
            if (i < 3)
                blitFrame(s.cr, "medals.png", i, x + 17, y + 17);
        }
        text(s.cr, "Stunt", 438, 11, 15);
        // These blits go unchecked here; the same frames are checked on the action level select
        // screen.
        blitFrame(s.cr, "selectlevelheading.png", 0, 144, -15);
        blitFrame(s.cr, "selectlevelheading.png", 1, 400, -15);
        blitFrame(s.cr, "menubuttons2.png", 5, 718, 510);
        blitFrame(s.cr, "menubuttons.png", 7, 653, 550);
        EXPECT_TRUE(s.save("stuntselect.png"));
    }
    // Options: heading, difficulty radios, sliders, boxes.
    {
        Screen s;
        // The options screen's bottom bar is 60 high instead of 89.
        menuBackdrop(s.cr, 75, 60, true);
        EXPECT_TRUE(blitFrame(s.cr, "menutitles2.png", 1, 272, -25));
        for (int r = 0; r < 5; ++r)
            EXPECT_TRUE(blitFrame(s.cr, "radiobuttons.png", r == 2 ? 3 : (r == 1 ? 0 : 1), 470, 100 + 30 * r));
        // Two sliders at y 300 and 370: a left end at 250, frame 5 repeated every 7 pixels from
        // 257 while x is below 543 (41 pieces, the last at 537), a right end at 543 and a label
        // frame 22 pixels above.
        for (int k = 0; k < 2; ++k) {
            double y = 275 + 70 * k + 25;
            blitFrame(s.cr, "radiobuttons.png", 4, 250, y);
            for (int x = 257; x < 543; x += 7)
                blitFrame(s.cr, "radiobuttons.png", 5, x, y);
            blitFrame(s.cr, "radiobuttons.png", 6, 543, y);
            blitFrame(s.cr, "radiobuttons.png", 7 + k, 380 + 60 * k, y - 22);
        }
        EXPECT_TRUE(blitFrame(s.cr, "radiobuttons.png", 12, 240, 100));
        EXPECT_TRUE(blitFrame(s.cr, "radiobuttons.png", 10, 240, 130));
        blitFrame(s.cr, "menubuttons.png", 7, 652, 550);
        EXPECT_TRUE(s.save("options.png"));
    }
    // Pause, complete and failed windows' headings and buttons, side by side.
    {
        Screen s;
        cairo_set_source_rgb(s.cr, 0.1, 0.3, 0.5);
        cairo_paint(s.cr);
        EXPECT_TRUE(blitFrame(s.cr, "menutitles2.png", 0, 10, 20));
        EXPECT_TRUE(blitFrame(s.cr, "menutitles1.png", 0, 272, 20));
        EXPECT_TRUE(blitFrame(s.cr, "menutitles1.png", 1, 534, 20));
        for (int k = 0; k < 12; ++k)
            EXPECT_TRUE(blitFrame(s.cr, "menubuttons.png", k, 20 + (k % 2) * 260, 200 + (k / 2) * 50));
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(blitFrame(s.cr, "menubuttons2.png", k, 540, 200 + k * 45));
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(blitFrame(s.cr, "scenebuttons.png", k, 700, 200 + k * 45));
        EXPECT_TRUE(s.save("overlays.png"));
    }
    // The logos as the logo screens place them.
    {
        Screen s;
        // Two 256-pixel squares meeting at x 400 make a 512 x 256 block centred on the 800 x 600
        // screen: (800 - 512) / 2 = 144 and (600 - 256) / 2 = 172.
        EXPECT_TRUE(blit(s.cr, "logoleft.jpg", {0, 0, 256, 256}, 144, 172));
        EXPECT_TRUE(blit(s.cr, "logoright.jpg", {0, 0, 256, 256}, 400, 172));
        EXPECT_TRUE(s.save("logo.png"));
    }
    {
        Screen s;
        // Four 256-pixel quarters that meet at (435, 335).
        EXPECT_TRUE(blit(s.cr, "shoalgatetl.jpg", {0, 0, 256, 256}, 179, 79));
        EXPECT_TRUE(blit(s.cr, "shoalgatetr.jpg", {0, 0, 256, 256}, 435, 79));
        EXPECT_TRUE(blit(s.cr, "shoalgatebl.jpg", {0, 0, 256, 256}, 179, 335));
        EXPECT_TRUE(blit(s.cr, "shoalgatebr.jpg", {0, 0, 256, 256}, 435, 335));
        EXPECT_TRUE(s.save("publisherlogo.png"));
    }
    // Every comic page with all its panels shown.
    struct Panel {
        const char* file;
        int x, y;
    };
    // Each page lists its panels with their top-left corners; panels 264 apart leave 8-pixel gaps
    // between 256-pixel panels.
    const std::vector<std::vector<Panel>> pages = {
        {{"scene1frame01.jpg", 8, 8}, {"scene1frame02.jpg", 272, 8}, {"scene1frame03.jpg", 536, 8},
         {"scene1frame04.jpg", 8, 272}, {"scene1frame05.jpg", 272, 272}, {"scene1frame06.jpg", 536, 272}},
        {{"scene1frame07.jpg", 8, 8}, {"scene1frame08.jpg", 272, 8}, {"scene1frame09.jpg", 536, 8},
         {"scene1frame10.jpg", 140, 272}, {"scene1frame11.jpg", 404, 272}},
        {{"scene2frame1.jpg", 8, 8}, {"scene2frame2.jpg", 272, 8}, {"scene2frame3.jpg", 536, 8},
         {"scene2frame4.jpg", 8, 272}, {"scene2frame5.jpg", 272, 272}, {"scene2frame6.jpg", 536, 272}},
        {{"scene3frame1.jpg", 8, 8}, {"scene3frame2.jpg", 272, 120}, {"scene3frame3.jpg", 536, 260}},
        {{"scene4frame1.jpg", 8, 8}, {"scene4frame2.jpg", 272, 120}, {"scene4frame3.jpg", 536, 260}},
        {{"scene5frame1.jpg", 110, 8}, {"scene5frame2.jpg", 376, 8}, {"scene5frame3.jpg", 170, 272},
         {"scene5frame4.jpg", 436, 272}},
    };
    // Pages are written as comicpage1.png onward, numbered from one.
    for (size_t k = 0; k < pages.size(); ++k) {
        Screen s;
        cairo_set_source_rgb(s.cr, 0, 0, 0.2);
        cairo_paint(s.cr);
        for (const Panel& p : pages[k])
            EXPECT_TRUE(blit(s.cr, p.file, {0, 0, 256, 256}, p.x, p.y)) << p.file;
        // The scene buttons go unchecked on every page; a failure here does not fail the test.
        blitFrame(s.cr, "scenebuttons.png", 1, 600, 550);
        blitFrame(s.cr, "scenebuttons.png", 3, 700, 550);
        EXPECT_TRUE(s.save("comicpage" + std::to_string(k + 1) + ".png"));
    }
    // Help pictures with their highlights at full strength.
    {
        Screen s;
        cairo_set_source_rgb(s.cr, 0.05, 0.1, 0.25);
        cairo_paint(s.cr);
        // The top row shows the three pictures plain; the row at y 300 repeats them with
        // highlights.
        EXPECT_TRUE(blitFrame(s.cr, "spacebar.png", 0, 10, 10));
        EXPECT_TRUE(blitFrame(s.cr, "mouse.png", 0, 280, 10));
        EXPECT_TRUE(blitFrame(s.cr, "wasd.png", 0, 540, 10));
        EXPECT_TRUE(blitFrame(s.cr, "spacebar.png", 0, 10, 300));
        EXPECT_TRUE(blitFrame(s.cr, "wasd.png", 0, 540, 300));
        cairo_set_source_rgba(s.cr, 1, 0, 0, 0.5);
        // The red rectangles are gathered into one path and filled once, after the spacebar and
        // key pictures so they tint them, and before the mouse so it stays untinted.
        cairo_rectangle(s.cr, 10 + 29, 300 + 67, 195, 30);
        const int keys[4][2] = {{111, 55}, {82, 88}, {115, 88}, {148, 88}};
        for (const auto& k : keys)
            cairo_rectangle(s.cr, 540 + k[0], 300 + k[1], 30, 30);
        cairo_fill(s.cr);
        EXPECT_TRUE(blitFrame(s.cr, "mouse.png", 0, 280, 300));
        // The mouse's highlight picture lies over the mouse at an offset of (65, 58).
        EXPECT_TRUE(blitFrame(s.cr, "mousehighlight.png", 0, 280 + 65, 300 + 58));
        EXPECT_TRUE(s.save("help.png"));
    }
    // Released after every Screen has been saved, as in the first test.
    cairo_debug_reset_static_data();
}
