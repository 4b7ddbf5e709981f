// Animations of a sprite: a cycle of weighted steps, each showing one of the sprite's frames,
// possibly mirrored. Each update advances the current step by the shared frame time; a step
// lasts weight x duration / speed seconds and a call crosses at most one step boundary,
// carrying the overshoot into the next step. Advancing never allocates.
#pragma once

#include <cstdint>
#include <vector>

class FB_AnimFrame {
public:
    FB_AnimFrame(int32_t frame, bool flipX, bool flipY, double weight);

    // elapsed += amount; answers the part of the step left (0 or below when used up).
    double advance(double amount);
    void setElapsed(double value) { m_elapsed = value; }
    double getElapsed() const { return m_elapsed; }
    double getWeight() const { return m_weight; }
    void setWeight(double weight) { m_weight = weight; }
    int32_t getFrame() const { return m_frame; }
    bool getFlipX() const { return m_flipX; }
    bool getFlipY() const { return m_flipY; }

private:
    double m_weight;
    double m_elapsed = 0.0;
    int32_t m_frame;
    bool m_flipX, m_flipY;
};

class FB_Animation {
public:
    // duration: seconds of one whole cycle at speed 1 once the weights are normalised.
    explicit FB_Animation(double duration);
    ~FB_Animation();

    void addStep(int32_t frame, bool flipX, bool flipY, double weight);
    // Makes the weights sum to 1. Weights that sum to 0 or less (or to no number) are left
    // as they are rather than turned into NaN.
    void normalizeWeights();
    void restart(double speed);
    // True on the call that wraps from the last step back to step 0.
    bool advance();
    bool setSpeedAndAdvance(double speed);
    // The current step's frame number (0 without steps) and its flips.
    int32_t getCurrentStep(bool& flipX, bool& flipY) const;

    int32_t getCurrentStepIndex() const { return m_current; }
    int32_t getStepCount() const { return static_cast<int32_t>(m_steps.size()); }
    FB_AnimFrame* getStep(int32_t index) const;
    double getDuration() const { return m_duration; }
    double getSpeed() const { return m_speed; }

private:
    FB_Animation(const FB_Animation&) = delete;
    FB_Animation& operator=(const FB_Animation&) = delete;

    std::vector<FB_AnimFrame*> m_steps;
    int32_t m_current = 0;
    double m_duration;
    double m_speed = 0.0;
};
