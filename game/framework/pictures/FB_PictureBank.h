// FB_PictureBank: several pictures put together into one image. Each picture contributes
// rectangles (chunks) placed at offsets from the bank's origin; the bank draws every chunk at a
// position, culled to the screen, or scaled into a box. It is filled with one whole picture or
// from a sprite atlas, and owns the pictures it makes. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FB_Picture;

// Where one chunk sits relative to the bank's origin.
struct FB_ChunkOffset {
    int32_t dx, dy;
};

class FB_PictureBank {
public:
    explicit FB_PictureBank(bool inGraphicsFolder);
    ~FB_PictureBank();

    // A whole picture as one chunk at (0, 0); the bank takes its size.
    void addPicture(const std::string& fileName);
    // Fills the bank from an atlas file of the bank's folder; file receives the full path that
    // was opened. A missing or malformed file leaves the bank as it was.
    void loadAtlas(std::string& file);

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    int32_t getPictureCount() const { return static_cast<int32_t>(pictures.size()); }
    FB_Picture* getPicture(int32_t index) const;
    const std::vector<FB_ChunkOffset>& getOffsets(int32_t index) const { return offsets[index]; }

    void draw(int32_t x, int32_t y);
    // Only the chunks that touch the screen.
    void drawOnScreen(int32_t x, int32_t y, float alpha);
    // The whole image scaled into the box; nothing while the bank has no size.
    void drawScaled(int32_t x, int32_t y, int32_t w, int32_t h, float alpha);

private:
    FB_PictureBank(const FB_PictureBank&) = delete;
    FB_PictureBank& operator=(const FB_PictureBank&) = delete;

    bool inGraphicsFolder;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<FB_Picture*> pictures;
    // Parallel to pictures: chunk j of picture i is its rectangle j drawn at offsets[i][j].
    std::vector<std::vector<FB_ChunkOffset>> offsets;
};
