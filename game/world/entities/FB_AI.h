// FB_AI: the controller an entity owns. The entity calls think once per frame between its
// forces and its integration, and onHit when a shot damages it; a controller acts only through
// its owner's operations. The interface sits beside the entity because the entity owns and
// calls it, while the controllers themselves (which use the entity) live above, in the AI
// library.
#pragma once

class FB_Entity;

class FB_AI {
public:
    // owner: the entity that made this controller and will delete it (not owned here).
    explicit FB_AI(FB_Entity* owner) : owner(owner) {}
    virtual ~FB_AI() {}

    // angle: the direction from the owner back toward where the damaging shot came from,
    // degrees in [0, 360].
    virtual void onHit(double angle) { (void)angle; }
    // One decision step.
    virtual void think() = 0;
    // Draws what the controller perceives, for debugging; nothing in the game calls it.
    virtual void debugDraw(double camX, double camY)
    {
        (void)camX;
        (void)camY;
    }

    FB_Entity* getOwner() const { return owner; }

protected:
    FB_Entity* owner;

private:
    FB_AI(const FB_AI&) = delete;
    FB_AI& operator=(const FB_AI&) = delete;
};

// The controller of an entity whose class gives it none: it never acts.
class FB_AINone : public FB_AI {
public:
    explicit FB_AINone(FB_Entity* owner) : FB_AI(owner) {}
    void think() override {}
};
