// ZVertexList: a counted array of 2-D vertices (position, RGBA colour, texture coordinate)
// that a picture draws in one call as a textured triangle strip (ZGraphic::drawVertexList),
// for ribbons and warped or tinted pictures. Made by ZFactory::createVertexList once the
// window exists; main thread only.
#pragma once

#include <cstdint>

class ZGraphic;

class ZVertexList {
public:
    virtual ~ZVertexList() {}
    // Vertices in use. Growing past the capacity reallocates the arrays and loses their
    // contents; they never shrink. A negative count draws nothing.
    virtual void setNumVertices(int32_t count) = 0;
    // Game coordinates (y down). An index outside the count is ignored.
    virtual void setVertexPos(int32_t index, float x, float y) = 0;
    virtual void setColour(int32_t index, float red, float green, float blue, float alpha) = 0;
    // u and v in picture units of the picture that will draw the list.
    virtual void setTexCoord(int32_t index, ZGraphic* picture, float u, float v) = 0;
    virtual int32_t getNumVertices() = 0;
};
