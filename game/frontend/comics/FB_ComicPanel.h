// FB_ComicPanel: one 256 x 256 picture of a comic page, fading in over its fade time. The
// picture exists only while its page is shown (load to unload).
#pragma once

#include <cstdint>
#include <string>

class FB_SpriteSheet;

class FB_ComicPanel {
public:
    FB_ComicPanel(const std::string& file, int32_t x, int32_t y, double fadeTime);
    ~FB_ComicPanel();

    // Makes and loads the picture (a missing file draws as nothing) and restarts the fade.
    void load();
    void unload();
    void update();
    // The picture at the panel's place with opacity alpha x the fade's progress, each 0..1.
    void draw(double alpha);
    bool isShown() const { return elapsed >= fadeTime; }
    void showFully() { elapsed = fadeTime; }

    bool isLoaded() const { return picture != nullptr; }
    // Opacity the panel draws with under a page alpha of 1.
    double getFade() const;
    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    const std::string& getFileName() const { return fileName; }

private:
    FB_ComicPanel(const FB_ComicPanel&) = delete;
    FB_ComicPanel& operator=(const FB_ComicPanel&) = delete;

    FB_SpriteSheet* picture = nullptr;
    int32_t width = 256, height = 256;
    int32_t x, y;
    double fadeTime;
    double elapsed = 0;
    std::string fileName;
};
