// Steering and thrust of the player's controller with injected keys, mouse and cheats, on a
// dolphin that is not in the grid: each case calls the controller's step directly and reads the
// force it left on the dolphin.
#include <cmath>

#include "game/world/player/PlayerFixture.h"

namespace {

class Steering : public PlayerFixture {
protected:
    // A fresh dolphin at (400, 300), facing `facing`, in water unless `air`.
    TestDolphin* makeDolphin(double facing, bool air = false)
    {
        if (air)
            fillSubstance(1);
        dolphin.reset(new TestDolphin(400, 300, 0, 0, facing));
        return dolphin.get();
    }
    void push()
    {
        dolphin->clearForces();
        dolphin->getManual()->thrust();
    }
    std::unique_ptr<TestDolphin> dolphin;
};

enum { R = 1, U = 2, L = 4, D = 8 };

// Each direction is held through one of its two keys, so both keys of every pair are read.
void holdDirections(int held, bool secondKeys)
{
    for (int key = 0; key < 256; ++key)
        ZInput::setKeyState(key, false);
    if (held & R)
        ZInput::setKeyState(secondKeys ? Z_KEY_RIGHT : Z_KEY_D, true);
    if (held & U)
        ZInput::setKeyState(secondKeys ? Z_KEY_UP : Z_KEY_W, true);
    if (held & L)
        ZInput::setKeyState(secondKeys ? Z_KEY_LEFT : Z_KEY_A, true);
    if (held & D)
        ZInput::setKeyState(secondKeys ? Z_KEY_DOWN : Z_KEY_S, true);
}

} // namespace

TEST_F(Steering, TheSixteenKeyCombinations)
{
    // The later of the base and diagonal passes wins.
    const struct {
        int held;
        double angle;
    } cases[] = {
        {0, 0},           {R, 0},           {U, 90},          {L, 180},         {D, 270},
        {R | U, 45},      {U | L, 135},     {L | D, 225},     {R | D, 315},     {R | L, 180},
        {U | D, 270},     {R | U | L, 135}, {R | U | D, 315}, {U | L | D, 225}, {R | L | D, 315},
        {R | U | L | D, 315},
    };
    makeDolphin(0);
    for (bool second : {false, true}) {
        for (const auto& c : cases) {
            holdDirections(c.held, second);
            bool pressed = false;
            EXPECT_EQ(c.angle, dolphin->getManual()->readKeyDirection(pressed)) << c.held;
            EXPECT_EQ(c.held != 0, pressed) << c.held;
        }
    }
}

TEST_F(Steering, KeyPushFollowsTheKeysWithItsFalloffAndTheSpeedCheats)
{
    const double s45 = std::sqrt(0.5);
    const struct {
        int held;
        double facing;
        bool fast, slow;
        double fx, fy;
    } cases[] = {
        // W + D facing 45: the full strength at 45 degrees.
        {R | U, 45, false, false, 1000 * s45, -1000 * s45},
        // Anywhere within 90 degrees of the push keeps it whole.
        {R | U, 130, false, false, 1000 * s45, -1000 * s45},
        // Facing the opposite way (225): three quarters.
        {R | U, 225, false, false, 750 * s45, -750 * s45},
        // A and D together push left; W and S together push down.
        {R | L, 180, false, false, -1000, 0},
        {R | L, 0, false, false, -750, 0},
        {U | D, 270, false, false, 0, 1000},
        {R | U, 45, true, false, 2000 * s45, -2000 * s45},
        {R | U, 45, false, true, 500 * s45, -500 * s45},
        {R | U, 45, true, true, 1000 * s45, -1000 * s45},
    };
    for (const auto& c : cases) {
        setCheat(FB_PLAYER_CHEAT_FAST_DOLPHIN, c.fast);
        setCheat(FB_PLAYER_CHEAT_SLOW_DOLPHIN, c.slow);
        makeDolphin(c.facing);
        holdDirections(c.held, false);
        push();
        EXPECT_NEAR(c.fx, dolphin->forceX, 1e-9) << c.held << " facing " << c.facing;
        EXPECT_NEAR(c.fy, dolphin->forceY, 1e-9) << c.held << " facing " << c.facing;
    }
    // The figures of the task in round numbers.
    setCheat(FB_PLAYER_CHEAT_FAST_DOLPHIN, false);
    setCheat(FB_PLAYER_CHEAT_SLOW_DOLPHIN, false);
    makeDolphin(45);
    holdDirections(R | U, false);
    push();
    EXPECT_NEAR(707.1, dolphin->forceX, 0.05);
    EXPECT_NEAR(-707.1, dolphin->forceY, 0.05);
    makeDolphin(225);
    push();
    EXPECT_NEAR(750.0, std::hypot(dolphin->forceX, dolphin->forceY), 1e-9);
    EXPECT_NEAR(45.0, std::atan2(-dolphin->forceY, dolphin->forceX) * 180 / M_PI, 1e-9);
}

TEST_F(Steering, ForwardPushAndTheKeyThatWinsOverIt)
{
    // Moving along its facing (30 degrees), the push goes straight ahead.
    makeDolphin(30);
    dolphin->setVX(100 * std::cos(M_PI / 6));
    dolphin->setVY(-100 * std::sin(M_PI / 6));
    keys({Z_KEY_SPACE});
    push();
    EXPECT_NEAR(1000 * std::cos(M_PI / 6), dolphin->forceX, 1e-9);
    EXPECT_NEAR(-1000 * std::sin(M_PI / 6), dolphin->forceY, 1e-9);
    keys({});
    ZInput::setButtonState(2, true);
    push();
    EXPECT_NEAR(1000 * std::cos(M_PI / 6), dolphin->forceX, 1e-9);
    // Drifting off the facing (velocity heading 0), it pushes past the facing to pull the
    // motion round: 30 + 15 degrees.
    dolphin->setVY(0);
    push();
    EXPECT_NEAR(1000 * std::cos(M_PI / 4), dolphin->forceX, 1e-9);
    EXPECT_NEAR(-1000 * std::sin(M_PI / 4), dolphin->forceY, 1e-9);
    // With a movement key as well, the key's direction wins.
    keys({Z_KEY_SPACE, Z_KEY_W});
    push();
    EXPECT_NEAR(0, dolphin->forceX, 1e-9);
    EXPECT_NEAR(-1000, dolphin->forceY, 1e-9);
}

TEST_F(Steering, BrakingStartsAbove25PixelsPerSecond)
{
    const struct {
        double vx, vy, fx, fy;
    } cases[] = {
        {26, 0, -500, 0},
        {25, 0, 0, 0},
        {0, -26, 0, 500},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        makeDolphin(0);
        dolphin->setVX(c.vx);
        dolphin->setVY(c.vy);
        push();
        EXPECT_NEAR(c.fx, dolphin->forceX, 1e-9) << c.vx << "," << c.vy;
        EXPECT_NEAR(c.fy, dolphin->forceY, 1e-9) << c.vx << "," << c.vy;
    }
}

TEST_F(Steering, InTheAirOnlyTheFlyingCheatPushesOrBrakes)
{
    for (bool flying : {false, true}) {
        setCheat(FB_PLAYER_CHEAT_FLYING_DOLPHIN, flying);
        makeDolphin(0, true);
        ASSERT_TRUE(dolphin->isInAir());
        keys({Z_KEY_D});
        push();
        EXPECT_EQ(flying ? 1000.0 : 0.0, dolphin->forceX);
        keys({Z_KEY_SPACE});
        push();
        EXPECT_EQ(flying ? 1000.0 : 0.0, dolphin->forceX);
        keys({});
        dolphin->setVX(300);
        push();
        EXPECT_EQ(flying ? -500.0 : 0.0, dolphin->forceX);
    }
}

TEST_F(Steering, KeyPushPicksTheSwimmingAnimations)
{
    makeDolphin(0);
    // At rest (animation 1): a push within 60 degrees swims (0).
    keys({Z_KEY_D});
    push();
    EXPECT_EQ(0, dolphin->getSprite()->getAnimation());
    // A push far off the facing starts slow swimming only from the rest animation.
    keys({Z_KEY_A});
    push();
    EXPECT_EQ(0, dolphin->getSprite()->getAnimation());
    makeDolphin(0);
    push();
    EXPECT_EQ(2, dolphin->getSprite()->getAnimation());
    // From slow swimming a push ahead switches to swimming.
    keys({Z_KEY_D});
    push();
    EXPECT_EQ(0, dolphin->getSprite()->getAnimation());
}

TEST_F(Steering, TheSwordTurnsFartherBeforeTurningAround)
{
    // The cursor 170 degrees from the facing (0), 100 px away.
    const int32_t cx = 400 + static_cast<int32_t>(std::lround(100 * std::cos(170 * M_PI / 180)));
    const int32_t cy = 300 - static_cast<int32_t>(std::lround(100 * std::sin(170 * M_PI / 180)));
    mouse(cx, cy, false);
    FB_Mouse::poll();
    makeDolphin(0);
    dolphin->getManual()->turnToCursor();
    EXPECT_EQ(130.0, dolphin->getMaxTurn());
    EXPECT_NEAR(180.0, dolphin->getAngle(), 1e-9) << "without the sword it turns around";
    makeDolphin(0);
    dolphin->getManual()->setWeapon(FB_WEAPON_SWORD, 30);
    dolphin->getManual()->turnToCursor();
    EXPECT_EQ(180.0, dolphin->getMaxTurn());
    EXPECT_NEAR(0.0, dolphin->getAngle(), 1e-9) << "with the sword it turns by torque";
}

TEST_F(Steering, RudderControlFacesAwayFromTheCursor)
{
    // The cursor straight right of a dolphin facing left.
    mouse(600, 300, false);
    FB_Mouse::poll();
    makeDolphin(180);
    dolphin->getManual()->turnToCursor();
    EXPECT_NEAR(0.0, dolphin->getAngle(), 1e-9);
    setCheat(FB_PLAYER_CHEAT_RUDDER_CONTROL, true);
    makeDolphin(180);
    dolphin->getManual()->turnToCursor();
    EXPECT_NEAR(180.0, dolphin->getAngle(), 1e-9);
}
