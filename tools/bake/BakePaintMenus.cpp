// Front-end buttons and headings: the main menu's title buttons, the shared menu buttons, the
// select-game buttons, the comic's scene buttons, the screen headings and the overlay titles.
// Every two-frame button is a pair: the first frame is the hover look (lit, with a glow ring),
// the second the normal look; both share one shape so the cross-fade does not jump.
#include "BakePainters.h"

#include <cmath>
#include <cstring>

namespace {

const Rgb kWhite = {1, 1, 1};
const Rgb kGoldText = hexRgb(0xffd23a);
const Rgb kButtonBlue = hexRgb(0x2f6fd8);
const Rgb kButtonTeal = hexRgb(0x1f9fb0);

// A glossy capsule filling the frame (less a margin for the outline and shadow) with its label.
void capsuleButton(cairo_t* cr, const BakeFrame& f, const char* label, Rgb colour, bool hover, double textSize)
{
    double m = 3, x = m, y = m, w = f.w - 2 * m, h = f.h - 2 * m - 2, r = h / 2;
    if (r > 18)
        r = 18;
    roundRectPath(cr, x + 1.5, y + 3, w, h, r);
    cairo_set_source_rgba(cr, 0, 0, 0.08, 0.4);
    cairo_fill(cr);
    Rgb body = hover ? lighten(colour, 0.22) : colour;
    roundRectPath(cr, x, y, w, h, r);
    fillShaded(cr, body, y, y + h, 2.2);
    if (hover) {
        roundRectPath(cr, x + 1.8, y + 1.8, w - 3.6, h - 3.6, r - 1.5);
        setRgb(cr, hexRgb(0xfff2a0), 0.95);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // gloss over the upper half
    roundRectPath(cr, x + 5, y + 3, w - 10, h * 0.42, r * 0.7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + h * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, hover ? 0.6 : 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    double baseline = y + h / 2 + textSize * 0.36;
    outlinedText(cr, label, f.w / 2, baseline, textSize, hover ? hexRgb(0xfffbe0) : kWhite, textSize * 0.16,
                 w - 6);
}

struct ButtonLook {
    const char* label;
    Rgb colour;
};

// Heading lettering: big glossy words with a soft glow behind and a small dolphin emblem.
void headingWords(cairo_t* cr, const char* text, double cx, double baseline, double size, Rgb fill, double maxWidth)
{
    double w = textWidth(cr, text, size);
    if (maxWidth > 0 && w > maxWidth)
        w = maxWidth;
    // an elliptical glow, fading out before the rectangle it fills ends
    double rx = w * 0.62, cy = baseline - size * 0.35;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, size * 0.9 / rx);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.75, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.75, 1, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, -rx, -rx, 2 * rx, 2 * rx);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    outlinedText(cr, text, cx, baseline, size, fill, size * 0.14, maxWidth);
}

} // namespace

void paintTitleButtons(cairo_t* cr, const BakeFrame& f)
{
    static const ButtonLook kFirst[] = {{"Play", hexRgb(0x2f8ae0)}, {"Level Editor", hexRgb(0x2a9c8a)}};
    static const ButtonLook kSecond[] = {{"Options", hexRgb(0x6a5ad0)}, {"Exit", hexRgb(0xc84a4a)}};
    bool second = strcmp(f.picture->file, "titlebutton2.png") == 0;
    const ButtonLook& b = (second ? kSecond : kFirst)[f.index / 2];
    capsuleButton(cr, f, b.label, b.colour, f.index % 2 == 0, 30);
}

void paintMenuButtons(cairo_t* cr, const BakeFrame& f)
{
    static const char* const kLabels[] = {"Continue", "Exit", "Restart", "Main Menu", "Select Level", "Next Level"};
    int pair = f.index / 2;
    Rgb c = pair == 1 ? hexRgb(0xc84a4a) : (pair == 5 ? hexRgb(0x2f9a4a) : kButtonBlue);
    capsuleButton(cr, f, kLabels[pair], c, f.index % 2 == 0, 19);
}

void paintMenuButtons2(cairo_t* cr, const BakeFrame& f)
{
    // Frames 4 and 5 lead back to the game select screen; 0-3 are spare pairs of the sheet.
    static const char* const kLabels[] = {"Back", "Levels", "Back"};
    capsuleButton(cr, f, kLabels[f.index / 2], f.index >= 4 ? kButtonTeal : kButtonBlue, f.index % 2 == 0, 18);
}

void paintSelectGameButtons(cairo_t* cr, const BakeFrame& f)
{
    static const ButtonLook kFirst[] = {{"Action", hexRgb(0xd8542a)}, {"Stunt", hexRgb(0x8a4ad0)}};
    static const ButtonLook kSecond[] = {{"Race", hexRgb(0x2f9a4a)}, {"Custom", hexRgb(0x1f8fb8)}};
    bool second = strcmp(f.picture->file, "selectgamebuttons2.png") == 0;
    const ButtonLook& b = (second ? kSecond : kFirst)[f.index / 2];
    capsuleButton(cr, f, b.label, b.colour, f.index % 2 == 0, 30);
}

void paintSceneButtons(cairo_t* cr, const BakeFrame& f)
{
    // 0-1 skip the comic, 2-3 next page.
    capsuleButton(cr, f, f.index < 2 ? "Skip" : "Next", f.index < 2 ? hexRgb(0x7a6aa8) : kButtonBlue,
                  f.index % 2 == 0, 18);
}

void paintHeading(cairo_t* cr, const BakeFrame& f)
{
    // One 512 x 128 heading cut into two frames drawn side by side: each frame paints the whole
    // heading shifted, and its clip keeps its own half.
    cairo_translate(cr, -256.0 * f.index, 0);
    bool level = strcmp(f.picture->file, "selectlevelheading.png") == 0;
    if (!level) {
        headingWords(cr, "Select Game", 256, 66, 50, kGoldText, 470);
        dolphinEmblem(cr, 34, 46, 1.1, hexRgb(0x7ac8ff));
        cairo_save(cr);
        cairo_translate(cr, 478, 46);
        cairo_scale(cr, -1, 1);
        dolphinEmblem(cr, 0, 0, 1.1, hexRgb(0x7ac8ff));
        cairo_restore(cr);
        return;
    }
    // The screen writes the category (Action, Stunt, Race, Custom) at heading pixel (294, 26)
    // before it draws the heading: the plaque there is an open frame so the word shows through.
    headingWords(cr, "Select Level", 150, 52, 38, kGoldText, 262);
    roundRectPath(cr, 286, 19, 104, 32, 9);
    setRgb(cr, kInk);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    roundRectPath(cr, 286, 19, 104, 32, 9);
    setRgb(cr, hexRgb(0x7ab8ff));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    dolphinEmblem(cr, 412, 36, 0.9, hexRgb(0x7ac8ff));
}

void paintMenuTitles(cairo_t* cr, const BakeFrame& f)
{
    // menutitles1: level complete over level failed; menutitles2: paused over options. The
    // overlays draw the upper halves at their window's top edge, the options screen draws its
    // half 25 pixels above the screen top, so the words sit lower in that half.
    bool second = strcmp(f.picture->file, "menutitles2.png") == 0;
    if (!second && f.index == 0) {
        outlinedText(cr, "LEVEL", 128, 52, 24, kWhite, 3.5);
        headingWords(cr, "COMPLETE!", 128, 92, 36, kGoldText, 236);
    } else if (!second) {
        outlinedText(cr, "LEVEL", 128, 52, 24, kWhite, 3.5);
        headingWords(cr, "FAILED", 128, 92, 38, hexRgb(0xff5a4a), 236);
    } else if (f.index == 0) {
        headingWords(cr, "Paused", 128, 78, 44, kGoldText, 236);
    } else {
        headingWords(cr, "Options", 128, 84, 46, kGoldText, 236);
    }
}
