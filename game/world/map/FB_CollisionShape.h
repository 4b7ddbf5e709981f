// FB_CollisionShape: what a collision-grid index means: up to two solid boxes in a 64 x 64
// cell and the direction a solid body is pushed out of it. One shape object serves every cell
// that holds its index, so a caller moves it onto the cell it tests (placeAt) before reading
// its boxes; the answer is good until the next placeAt.
#pragma once

#include <cstdint>

class FB_Box;

class FB_CollisionShape {
public:
    // pushAngle: degrees (0 right, 90 up) toward the free part of the cell; -1 for the full
    // cell, whose direction the entity's position decides.
    explicit FB_CollisionShape(int32_t pushAngle);
    ~FB_CollisionShape();

    // Fills the first absent box, then the second; a third is ignored.
    void addBox(double x1, double y1, double x2, double y2);
    // Moves both boxes onto the cell whose top-left corner is the world pixel (x, y), i.e.
    // (column x 64, row x 64).
    void placeAt(double x, double y);
    // Strictly inside either placed box.
    bool containsPoint(double x, double y) const;
    // The placed boxes; null when absent.
    FB_Box* getFirstBox() const { return m_first; }
    FB_Box* getSecondBox() const { return m_second; }
    int32_t getPushAngle() const { return m_pushAngle; }
    // Places the boxes at the screen position (x, y) and fills each white at alpha 0.5.
    void draw(int32_t x, int32_t y);

private:
    FB_CollisionShape(const FB_CollisionShape&) = delete;
    FB_CollisionShape& operator=(const FB_CollisionShape&) = delete;

    FB_Box* m_first = nullptr;
    FB_Box* m_second = nullptr;
    int32_t m_pushAngle;
};
