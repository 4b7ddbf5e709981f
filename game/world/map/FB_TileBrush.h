// FB_TileBrush: what the editor paints a tile layer with: a weighted list of tile codes from
// which each painted cell draws one, the collision shape auto-collision writes for it, and its
// auto-tile group (0: none).
#pragma once

#include <cstdint>
#include <vector>

class FB_TileBrush {
public:
    FB_TileBrush() = default;
    ~FB_TileBrush() = default;

    void add(int32_t code, double weight);
    // Weights divided by their sum; nothing for an empty brush.
    void normalise();
    // One code at random by weight; the first code when rounding leaves the draw unmatched.
    int32_t pick() const;
    // The code the running weights reach r (in [0, 1]) first; pick with a given draw.
    int32_t pickAt(double r) const;

    int32_t getFirstCode() const { return codes.empty() ? 0 : codes[0]; }
    int32_t getCount() const { return static_cast<int32_t>(codes.size()); }
    int32_t getCode(int32_t index) const;
    double getWeight(int32_t index) const;
    bool holds(int32_t code) const;
    void setShape(int32_t value) { shape = value; }
    int32_t getShape() const { return shape; }
    void setGroup(int32_t value) { group = value; }
    int32_t getGroup() const { return group; }

private:
    std::vector<int32_t> codes;
    std::vector<double> weights;
    int32_t shape = 0;
    int32_t group = 0;
};
