// The picture bank: whole pictures as one chunk, and the three ways of drawing all chunks.
// Filling a bank from an atlas file lives in FB_SpriteAtlas.cpp.
#include "FB_PictureBank.h"
#include "FB_GameScreen.h"

#include "FB_Picture.h"

FB_PictureBank::FB_PictureBank(bool inGraphicsFolder) : inGraphicsFolder(inGraphicsFolder) {}

// Deletes every picture the bank made; copying is disabled, so no other bank holds the same
// pointers.
FB_PictureBank::~FB_PictureBank()
{
    for (FB_Picture* picture : pictures)
        delete picture;
}

FB_Picture* FB_PictureBank::getPicture(int32_t index) const
{
    // Returns null for an index outside the list rather than reading past it.
    return index >= 0 && index < getPictureCount() ? pictures[index] : nullptr;
}

void FB_PictureBank::addPicture(const std::string& fileName)
{
    FB_Picture* picture = new FB_Picture(fileName, inGraphicsFolder);
    // A kept picture loads all its levels in this one call, so readSize below can take the size
    // from level 0; when level 0 is missing the picture keeps its width and height of -1.
    picture->setKeepLoaded(true);
    picture->loadIfNeeded();
    picture->readSize();
    // Each added picture replaces the bank's size, so the last one added sets it; a size of -1
    // makes drawScaled draw nothing.
    width = picture->getWidth();
    height = picture->getHeight();
    picture->addWholeRect();
    pictures.push_back(picture);
    // The single rectangle from addWholeRect is rectangle 0, matched by this single offset entry.
    offsets.push_back({{0, 0}});
}

void FB_PictureBank::draw(int32_t x, int32_t y)
{
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = 0; j < offsets[i].size(); ++j) {
            // Chunk j is drawn from rectangle j, so each picture needs at least as many rectangles
            // as it has offsets.
            pictures[i]->setCurrentRect(static_cast<int32_t>(j));
            pictures[i]->drawAt(x + offsets[i][j].dx, y + offsets[i][j].dy, false, false);
        }
    }
}

void FB_PictureBank::drawOnScreen(int32_t x, int32_t y, float alpha)
{
    for (size_t i = 0; i < pictures.size(); ++i) {
        FB_Picture* picture = pictures[i];
        for (size_t j = 0; j < offsets[i].size(); ++j) {
            picture->setCurrentRect(static_cast<int32_t>(j));
            int32_t px = x + offsets[i][j].dx, py = y + offsets[i][j].dy;
            // Bounds are inclusive: a chunk whose right edge is exactly at 0 or whose left edge is
            // exactly at the screen width still draws.
            if (px <= getScreenWidth() && px + picture->getRectWidth() >= 0 && py + picture->getRectHeight() >= 0 &&
                py <= getScreenHeight())
                picture->drawTransformed(px, py, false, false, 0, 1, alpha);
        }
    }
}

void FB_PictureBank::drawScaled(int32_t x, int32_t y, int32_t w, int32_t h, float alpha)
{
    // A bank without a size (an atlas without one) has no scale to draw at.
    if (width <= 0 || height <= 0)
        return;
    // A 200x100 bank drawn into a 100x100 box gives fx 0.5 and fy 1.0, so a chunk at dx 40 starts
    // at x + 20 and its width halves.
    double fx = static_cast<double>(w) / width;
    double fy = static_cast<double>(h) / height;
    for (size_t i = 0; i < pictures.size(); ++i) {
        FB_Picture* picture = pictures[i];
        for (size_t j = 0; j < offsets[i].size(); ++j) {
            picture->setCurrentRect(static_cast<int32_t>(j));
            double left = offsets[i][j].dx * fx + x;
            double top = offsets[i][j].dy * fy + y;
            double right = picture->getRectWidth() * fx + left;
            double bottom = picture->getRectHeight() * fy + top;
            picture->drawStretched(false, false, static_cast<float>(left), static_cast<float>(top),
                                   static_cast<float>(right), static_cast<float>(bottom), 0, alpha);
        }
    }
}
