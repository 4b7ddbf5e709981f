// FB_TileBrush: weighted picks of tile codes.
#include "FB_TileBrush.h"

#include "FB_Utils.h"

void FB_TileBrush::add(int32_t code, double weight)
{
    codes.push_back(code);
    weights.push_back(weight);
}

// Example: weights 1 and 3 become 0.25 and 0.75; a zero or negative sum leaves them as they are.
void FB_TileBrush::normalise()
{
    double sum = 0.0;
    for (double w : weights)
        sum += w;
    if (codes.empty() || sum <= 0.0)
        return;
    for (double& w : weights)
        w /= sum;
}

int32_t FB_TileBrush::pick() const { return pickAt(randomUnit()); }

// Compares r with the running sum: with 0.25 and 0.75, r = 0.5 passes 0.25, reaches 1.0 and
// answers the second code. An r above the total answers the first code.
int32_t FB_TileBrush::pickAt(double r) const
{
    if (codes.empty())
        return 0;
    double running = 0.0;
    for (size_t i = 0; i < codes.size(); ++i) {
        running += weights[i];
        if (running >= r)
            return codes[i];
    }
    return codes[0];
}

int32_t FB_TileBrush::getCode(int32_t index) const
{
    // Any index outside 0 to count - 1 answers 0.
    return index >= 0 && index < getCount() ? codes[static_cast<size_t>(index)] : 0;
}

double FB_TileBrush::getWeight(int32_t index) const
{
    return index >= 0 && index < getCount() ? weights[static_cast<size_t>(index)] : 0.0;
}

bool FB_TileBrush::holds(int32_t code) const
{
    for (int32_t c : codes)
        if (c == code)
            return true;
    return false;
}
