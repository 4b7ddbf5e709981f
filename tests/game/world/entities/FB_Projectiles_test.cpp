// The fired things and the laser sword on the empty all-water map without pictures: damage by
// difficulty and charge, the three endings (hit, wall, lifetime) and which show an effect,
// homing, the missile's cone, the bomb's sinking, deflection by the sword and the sword's
// damage per second of contact.
#include <cmath>
#include <memory>

#include "FB_EntityBomb.h"
#include "FB_EntityBullet.h"
#include "FB_EntityEvilLaser1.h"
#include "FB_EntityLaser1.h"
#include "FB_EntityLaser2.h"
#include "FB_EntityLaserSword.h"
#include "FB_EntityMissile1.h"
#include "FB_EntityPowerLaser.h"
#include "FB_EntityTorpedo1.h"
#include "FB_EntityTurretLaser.h"
#include "FB_Options.h"
#include "game/world/WorldFixture.h"

namespace {

class Projectiles : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        clock.setFrame(1.0 / 64.0);
        clock.frame();
    }
};

// An entity of any kind: what it deals on contact.
double damageOf(FB_Entity& e) { return e.getContactDamage(); }

} // namespace

TEST_F(Projectiles, PlayerShotDamageFollowsTheDifficulty)
{
    const double laser[5] = {40, 20, 10, 5, 200};
    const double power[5] = {160, 80, 40, 20, 800};
    const double torpedo[5] = {200, 100, 50, 25, 1000};
    const double factor[5] = {4, 2, 1, 0.5, 20};
    for (int d = FB_DIFFICULTY_VERY_EASY; d <= FB_DIFFICULTY_EXTREME; ++d) {
        FB_Options::setDifficulty(d);
        FB_EntityLaser1 l(0, 0, 0, 0, 0);
        FB_EntityBullet b(0, 0, 0, 0, 0);
        FB_EntityPowerLaser p(0, 0, 0, 0, 0);
        FB_EntityTorpedo1 t(0, 0, 0, 0, 0);
        EXPECT_EQ(laser[d], damageOf(l)) << d;
        EXPECT_EQ(laser[d], damageOf(b)) << d;
        EXPECT_EQ(power[d], damageOf(p)) << d;
        EXPECT_EQ(torpedo[d], damageOf(t)) << d;
        // The charged laser: (20 + 180 c) times the factor; the charge is clamped to 0-100 %.
        const struct {
            int percent;
            double c;
        } charges[] = {{0, 0}, {50, 0.5}, {100, 1}, {150, 1}, {-20, 0}};
        for (const auto& c : charges) {
            FB_EntityLaser2 l2(0, 0, 0, 0, 0, c.percent);
            EXPECT_DOUBLE_EQ(c.c, l2.getCharge());
            EXPECT_DOUBLE_EQ((20 + 180 * c.c) * factor[d], damageOf(l2)) << d << " " << c.percent;
        }
        // Enemy shots deal the same on every difficulty.
        FB_EntityTurretLaser tl(0, 0, 0, 0, 0);
        FB_EntityEvilLaser1 el(0, 0, 0, 0, 0);
        FB_EntityMissile1 m(0, 0, 0, 0, 0);
        FB_EntityBomb bomb(0, 0, 0, 0, 0);
        EXPECT_EQ(50, damageOf(tl));
        EXPECT_EQ(10, damageOf(el));
        EXPECT_EQ(50, damageOf(m));
        EXPECT_EQ(100, damageOf(bomb));
        EXPECT_TRUE(tl.isEnemy() && el.isEnemy() && m.isEnemy() && bomb.isEnemy());
        EXPECT_FALSE(l.isEnemy() || b.isEnemy() || p.isEnemy() || t.isEnemy());
    }
}

TEST_F(Projectiles, ALaserThatRunsOutFadesWithoutAnEffect)
{
    FB_EntityLaser1 laser(500, 500, 100, 0, 0);
    for (int i = 0; i < 64; ++i)
        laser.update();
    EXPECT_FALSE(laser.isDead());
    laser.update();
    EXPECT_TRUE(laser.isDead());
    EXPECT_TRUE(laser.isFading());
    EXPECT_EQ(0, FB_ParticleSystem::countActive());
    // 0.3 s of fading, then it asks to be removed.
    for (int i = 0; i < 19; ++i)
        laser.update();
    EXPECT_FALSE(laser.isRemoveRequested());
    laser.update();
    EXPECT_TRUE(laser.isRemoveRequested());
}

TEST_F(Projectiles, WallsAndHitsShowTheImpact)
{
    setShape(4, 4, 1); // pixels 256-320
    FB_EntityLaser1 shot(240, 288, 1280, 0, 0);
    clock.frame();
    shot.update();
    shot.collideTiles();
    EXPECT_TRUE(shot.isDead());
    EXPECT_TRUE(shot.isRemoveRequested());
    EXPECT_GT(FB_ParticleSystem::countActive(), 0) << "sparks toward the wall's push angle";
    FB_ParticleSystem::reset();

    // A hit on an enemy destroys the shot and shows its death effect.
    EntityArgs args;
    args.x = 600;
    args.y = 600;
    args.enemy = true;
    args.maxHealth = 100;
    TestEntity enemy(args);
    FB_EntityLaser1 hit(600, 600, 0, 0, 0);
    hit.collideWith(&enemy);
    EXPECT_TRUE(hit.isDead());
    EXPECT_EQ(90.0, enemy.getHealth());
    EXPECT_GT(FB_ParticleSystem::countActive(), 0);
}

TEST_F(Projectiles, TheTorpedoHomesUntilItsTargetIsCleared)
{
    EntityArgs args;
    args.x = 800;
    args.y = 200;
    TestEntity target(args);
    FB_EntityTorpedo1 torpedo(500, 500, 500, 0, 0);
    torpedo.setTarget(&target);
    EXPECT_EQ(&target, torpedo.getTarget());
    for (int i = 0; i < 16; ++i)
        torpedo.update();
    EXPECT_GT(torpedo.getAngle(), 20.0) << "turned up toward the target";
    const double turned = torpedo.getAngle();
    torpedo.setTarget(nullptr);
    for (int i = 0; i < 16; ++i)
        torpedo.update();
    EXPECT_NEAR(turned, torpedo.getAngle(), 1e-9) << "straight on without a target";
}

TEST_F(Projectiles, TheMissileTurnsOnlyInsideItsCone)
{
    const struct {
        double px, py;
        bool turns;
    } cases[] = {
        {800, 450, true},   // ahead and a little up: inside 45 degrees and 800 px
        {400, 500, false},  // 100 px behind
        {1400, 450, false}, // too far
    };
    for (const auto& c : cases) {
        EntityArgs args;
        args.x = c.px;
        args.y = c.py;
        TestEntity* player = new TestEntity(args);
        FB_PlayerRef::setPlayer(player);
        FB_EntityMissile1 missile(500, 500, 300, 0, 0);
        for (int i = 0; i < 8; ++i)
            missile.update();
        EXPECT_EQ(c.turns, std::fabs(missile.getAngle()) > 1e-9 && missile.getAngle() < 359.9) << c.px;
        FB_PlayerRef::reset();
        delete player;
    }
}

TEST_F(Projectiles, ABombSinksInWater)
{
    FB_EntityBomb bomb(500, 500, 0, 0, 270);
    EXPECT_TRUE(bomb.isInWater());
    for (int i = 0; i < 32; ++i)
        bomb.update();
    EXPECT_GT(bomb.getVY(), 0.0);
    EXPECT_GT(bomb.getY(), 500.0);
    EXPECT_LE(std::fabs(bomb.getAngularVelocity()), 10.0);
}

TEST_F(Projectiles, TheSwordBatsBackEnemyLasersAndCutsPerSecond)
{
    FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
    FB_EntityLaserSword sword(500, 500, 0, 0, 0);
    EXPECT_DOUBLE_EQ(40000.0 / 64, sword.getContactDamage());
    // An enemy laser flying into the blade comes back on the player's side.
    FB_EntityTurretLaser laser(500, 500, -800, 0, 180);
    laser.collideWith(&sword);
    EXPECT_FALSE(laser.isDead());
    EXPECT_FALSE(laser.isEnemy());
    EXPECT_GT(laser.getVX(), 0.0);
    EXPECT_FALSE(sword.isDead());
    // A second frame of cutting: the damage scales with the frame, not the frame rate.
    clock.setFrame(1.0 / 32);
    clock.frame();
    EXPECT_DOUBLE_EQ(40000.0 / 32, sword.getContactDamage());
    // Let go, it fades out by itself within 0.25 s.
    sword.release(100, 0);
    sword.update();
    EXPECT_TRUE(sword.isDead());
    EXPECT_TRUE(sword.isFading());
    EXPECT_EQ(100.0, sword.getVX());
}
