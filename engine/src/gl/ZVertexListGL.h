// ZVertexListGL: the vertex list as three tightly packed float arrays, laid out for the GL
// client arrays so that drawing hands them over as they are.
#pragma once

#include <cstdint>

#include "ZVertexList.h"

class ZVertexListGL : public ZVertexList {
public:
    // Counts above this are refused: a list is for ribbons and warps, not meshes.
    enum { MAX_VERTICES = 1 << 20 };

    ZVertexListGL() {}
    ~ZVertexListGL() override;
    ZVertexListGL(const ZVertexListGL&) = delete;
    ZVertexListGL& operator=(const ZVertexListGL&) = delete;

    void setNumVertices(int32_t count) override;
    void setVertexPos(int32_t index, float x, float y) override;
    void setColour(int32_t index, float red, float green, float blue, float alpha) override;
    void setTexCoord(int32_t index, ZGraphic* picture, float u, float v) override;
    int32_t getNumVertices() override { return currentNumVertices; }

    // For drawing: the arrays and the number of vertices they hold that are in use.
    const float* getPositions() const { return positions; }
    const float* getTexCoords() const { return texCoords; }
    const float* getColours() const { return colours; }
    int32_t getDrawableCount() const;
    int32_t getCapacity() const { return capacity; }

private:
    bool valid(int32_t index) const { return index >= 0 && index < currentNumVertices && index < capacity; }

    float* positions = nullptr;  // x, -y
    float* texCoords = nullptr;
    float* colours = nullptr;
    int32_t currentNumVertices = 0;
    int32_t capacity = 0;
};
