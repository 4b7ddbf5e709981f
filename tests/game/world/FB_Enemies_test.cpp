// The enemies as the factory makes them: one table over the ten classes (size, health on every
// difficulty, contact damage, sheet and frames, animations, circles, counted and homing, how
// they die); the hit rules of the mine and the TNT turtle; the bird's two deaths; the enemy
// cheats; the turret's barrel and muzzle; the eel's arcs and glow.
#include <cmath>
#include <memory>

#include "FB_AIAutoGun.h"
#include "FB_Animation.h"
#include "FB_Cheats.h"
#include "FB_CollisionCircle.h"
#include "FB_EnemyEntity.h"
#include "FB_EntityEel.h"
#include "FB_EntityFactory.h"
#include "FB_EntityTurret.h"
#include "FB_Sprite.h"
#include "FB_SpriteFrame.h"
#include "FB_SpriteSheet.h"
#include "game/world/EnemyFixture.h"

namespace {

enum Death { SHRINK, SHRINK_BELOW_10, DESTROY };

struct EnemyRow {
    int32_t type;
    const char* name;
    int32_t width, height;
    double health, damage;
    int32_t sheet;
    // -1: every frame of the sheet (the dolphin's three sheets for the evil dolphin).
    int32_t frames;
    int32_t animations, startAnimation, circles;
    bool counted, homing, solid, harmful, inFront;
    double shrinkTime;
    Death death;
};

const EnemyRow ROWS[] = {
    {3, "Missile Fish", 64, 64, 100, 0, FB_SHEET_LASERFISH, -1, 4, 0, 2, true, true, true, true, false, 0.15,
     SHRINK_BELOW_10},
    {6, "Turret", 64, 64, 100, 1, FB_SHEET_TURRET, 1, 1, 0, 1, true, true, true, false, true, 0.05, SHRINK},
    {8, "Mine", 64, 64, 1000000, 300, FB_SHEET_MINES, -1, 4, 0, 1, false, true, false, true, false, 0.1, SHRINK},
    {9, "Auto Gun", 64, 64, 50, 1, FB_SHEET_AUTOGUN, 1, 1, 0, 1, true, true, true, false, true, 0.05, SHRINK},
    {10, "Bird", 128, 64, 50, 0, FB_SHEET_BIRD, -1, 2, 0, 3, true, true, true, true, false, 0.1, SHRINK_BELOW_10},
    {12, "Electric Eel", 128, 32, 500, 0, FB_SHEET_EEL, -1, 5, 1, 7, true, true, true, true, false, 0.15,
     SHRINK_BELOW_10},
    {13, "TNT Turtle", 64, 64, 30, 150, FB_SHEET_TURTLE, -1, 4, 0, 2, true, true, true, true, false, 0.15, DESTROY},
    {14, "Evil Dolphin", 128, 64, 1000, 0, FB_SHEET_FINBOLT2, -1, 6, 1, 5, true, true, true, false, false, 0.1,
     SHRINK},
    {16, "Robo Shark", 128, 64, 100000, 0, FB_SHEET_SHARK, -1, 4, 1, 6, false, false, false, false, true, 0.1, DESTROY},
    {17, "Drone", 64, 64, 50, 1, FB_SHEET_DRONE1, 1, 1, 0, 3, true, true, true, false, false, 0.05, SHRINK},
};

class EnemiesTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::CHEATS;
        ASSERT_TRUE(FB_Modules::start(setup));
    }
    void TearDown() override
    {
        EnemyFixture::TearDown();
    }
    static FB_EnemyEntity* make(int32_t type, int32_t var1 = 0, int32_t var2 = 0, double angle = 0)
    {
        return static_cast<FB_EnemyEntity*>(
            FB_EntityFactory::create(type, 1000, 1000, var1, var2, 0, 0, 0, angle, 0, 0, 0, 0, 0));
    }
    // A hit by a body that is neither a shot nor dies of it, for amount.
    static void hit(FB_Entity* e, double amount)
    {
        EntityArgs s;
        TestEntity rammer(s);
        e->takeDamage(&rammer, amount);
    }
};

TEST_F(EnemiesTest, TableOverEveryEnemyClass)
{
    for (const EnemyRow& row : ROWS) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.name, FB_EntityFactory::getTypeName(row.type));
        for (int32_t difficulty = FB_DIFFICULTY_VERY_EASY; difficulty <= FB_DIFFICULTY_EXTREME; ++difficulty) {
            FB_Options::setDifficulty(difficulty);
            std::unique_ptr<FB_EnemyEntity> e(make(row.type));
            ASSERT_NE(nullptr, e);
            EXPECT_EQ(row.health, e->getHealth());
            EXPECT_EQ(row.health, e->getMaxHealth());
            EXPECT_EQ(row.damage, e->getContactDamageValue());
        }
        std::unique_ptr<FB_EnemyEntity> e(make(row.type));
        EXPECT_EQ(row.width, e->getWidth());
        EXPECT_EQ(row.height, e->getHeight());
        EXPECT_TRUE(e->isEnemy());
        EXPECT_EQ(row.counted, e->isCountedEnemy());
        EXPECT_EQ(row.homing, e->isHomingTarget());
        EXPECT_EQ(row.solid, e->isSolid());
        EXPECT_EQ(row.harmful, e->isHarmful());
        EXPECT_EQ(row.inFront, e->isDrawnInFront());
        EXPECT_EQ(row.shrinkTime, e->getShrinkTime());
        EXPECT_EQ(static_cast<size_t>(row.circles), e->getCircles().size());
        EXPECT_NE(nullptr, e->getController());
        const FB_Sprite* sprite = e->getSprite();
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(row.animations, sprite->getAnimationCount());
        EXPECT_EQ(row.startAnimation, sprite->getAnimation());
        bool fx, fy;
        const FB_SpriteFrame* frame = sprite->getCurrentFrame(fx, fy);
        ASSERT_NE(nullptr, frame);
        int32_t frames = row.frames;
        if (row.type == 14) {
            // The player's three sheets one after the other; the rest pose starts at frame 8.
            const int32_t first = FB_SpriteBank::get(FB_SHEET_FINBOLT1)->getFrameCount();
            frames = first + FB_SpriteBank::get(FB_SHEET_FINBOLT2)->getFrameCount() +
                     FB_SpriteBank::get(FB_SHEET_FINBOLT3)->getFrameCount();
            EXPECT_EQ(FB_SpriteBank::get(first > 8 ? FB_SHEET_FINBOLT1 : FB_SHEET_FINBOLT2), frame->getSheet());
        } else {
            EXPECT_EQ(FB_SpriteBank::get(row.sheet), frame->getSheet());
        }
        if (frames == -1) {
            frames = FB_SpriteBank::get(row.sheet)->getFrameCount();
        }
        EXPECT_EQ(frames, sprite->getFrameCount());
        EXPECT_GT(frames, 0);
    }
}

TEST_F(EnemiesTest, DeathsByClass)
{
    // At -5 the quick deaths explode at once; at -50 every shrinking class shrinks first. Shots
    // that do not set the body off (an armored mine, a TNT turtle) leave the rule to the health.
    EntityArgs shotTraits;
    shotTraits.projectile = true;
    TestEntity shot(shotTraits);
    for (const EnemyRow& row : ROWS) {
        SCOPED_TRACE(row.name);
        for (double below : {-5.0, -50.0}) {
            std::unique_ptr<FB_EnemyEntity> e(make(row.type, 1));
            e->takeDamage(&shot, e->getHealth() - below);
            ASSERT_TRUE(e->isDead());
            const bool shrinks = row.death == SHRINK || (row.death == SHRINK_BELOW_10 && below < -10);
            EXPECT_EQ(shrinks, e->isShrinking());
            EXPECT_EQ(!shrinks, e->isRemoveRequested());
        }
        // Health exactly 0 is alive.
        std::unique_ptr<FB_EnemyEntity> e(make(row.type));
        if (row.type != 13 && row.type != 8) {
            hit(e.get(), e->getHealth());
            EXPECT_FALSE(e->isDead());
        }
    }
}

TEST_F(EnemiesTest, ShrinkingEnemyExplodesWhenTheShrinkEndsAndKeepsThinking)
{
    std::unique_ptr<FB_EnemyEntity> bird(make(10));
    hit(bird.get(), 100);
    ASSERT_TRUE(bird->isShrinking());
    const int32_t before = FB_ParticleSystem::countActive();
    for (int i = 0; i < 5 && !bird->isRemoveRequested(); ++i) {
        bird->update();
        frame();
    }
    EXPECT_TRUE(bird->isRemoveRequested());
    EXPECT_GT(FB_ParticleSystem::countActive(), before);
    // A bird destroyed outright explodes at once.
    std::unique_ptr<FB_EnemyEntity> other(make(10));
    const int32_t again = FB_ParticleSystem::countActive();
    hit(other.get(), 55);
    EXPECT_TRUE(other->isRemoveRequested());
    EXPECT_GT(FB_ParticleSystem::countActive(), again);
    // A shrinking gun's mind goes on until it is gone.
    std::unique_ptr<FB_EnemyEntity> gun(make(9));
    hit(gun.get(), 100);
    ASSERT_TRUE(gun->isShrinking());
    const FB_AIAutoGun* mind = static_cast<const FB_AIAutoGun*>(gun->getController());
    gun->update();
    EXPECT_EQ(1.0 / 32.0, mind->getFireTimer());
}

TEST_F(EnemiesTest, MineAndTurtleHitRules)
{
    EntityArgs shotTraits;
    shotTraits.projectile = true;
    TestEntity shot(shotTraits);
    struct Case { int32_t type, var1; bool diesOfShot, diesOfContact, homing, flash; } cases[] = {
        {8, 0, true, true, true, true},   // plain mine
        {8, 1, false, true, false, false}, // armored mine
        {13, 0, false, true, true, true},  // TNT turtle: rams, is not set off by shots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.var1);
        std::unique_ptr<FB_EnemyEntity> e(make(c.type, c.var1));
        EXPECT_EQ(c.diesOfShot, e->diesOnProjectile());
        EXPECT_EQ(c.diesOfContact, e->diesOnOther());
        EXPECT_EQ(c.homing, e->isHomingTarget());
        EXPECT_EQ(c.flash, e->isFlashEnabled());
        e->takeDamage(&shot, 10);
        EXPECT_EQ(c.diesOfShot, e->isDead());
    }
    // The turtle survives a laser of 10 at 30 health but blows up on touching the player, once.
    std::unique_ptr<FB_EnemyEntity> turtle(make(13));
    turtle->takeDamage(&shot, 10);
    EXPECT_EQ(20, turtle->getHealth());
    const int32_t before = FB_ParticleSystem::countActive();
    hit(turtle.get(), 50);
    EXPECT_TRUE(turtle->isRemoveRequested());
    const int32_t once = FB_ParticleSystem::countActive() - before;
    EXPECT_GT(once, 0);
    // A mine spins, floats and hits its own side.
    std::unique_ptr<FB_EnemyEntity> mine(make(8));
    EXPECT_FALSE(mine->isGravityEnabled());
    EXPECT_TRUE(mine->getHitsOwnTeam());
    EXPECT_LE(std::fabs(mine->getAngularVelocity()), 40.0);
}

TEST_F(EnemiesTest, EnemyCheats)
{
    struct Case { int32_t cheats[4]; double scale, alpha, health; } cases[] = {
        {{FB_CHEAT_MINI_ENEMIES, -1, -1, -1}, 0.5, 1.0, 100},
        {{FB_CHEAT_MINI_ENEMIES, FB_CHEAT_BIG_ENEMIES, -1, -1}, 2.0, 1.0, 100},
        {{FB_CHEAT_INVINCIBLE_ENEMIES, FB_CHEAT_CLOAKED_ENEMIES, -1, -1}, 1.0, 0.2, 1000000},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < FB_Cheats::count(); ++i)
            FB_Cheats::setOn(i, false);
        for (int32_t cheat : c.cheats)
            if (cheat >= 0)
                FB_Cheats::setOn(cheat, true);
        std::unique_ptr<FB_EnemyEntity> e(make(6));
        EXPECT_EQ(c.scale, e->getBaseScale());
        EXPECT_EQ(c.alpha, e->getBaseAlpha());
        EXPECT_EQ(c.health, e->getHealth());
        e->update();
        EXPECT_EQ(c.scale, e->getScale());
    }
    // A cloaked turret's body is faint, its barrel fully opaque.
    std::unique_ptr<FB_EntityTurret> turret(static_cast<FB_EntityTurret*>(make(6)));
    turret->update();
    FB_RecordingPicture* picture = FB_MediaFixture::picture(*FB_SpriteBank::get(FB_SHEET_TURRET));
    picture->drawCount = 0;
    turret->draw(0, 0);
    ASSERT_EQ(2, picture->drawCount);
    EXPECT_FLOAT_EQ(0.2f, picture->draws[0].alpha);
    EXPECT_FLOAT_EQ(1.0f, picture->draws[1].alpha);
    EXPECT_FLOAT_EQ(1.0f, picture->draws[1].zoom);
}

TEST_F(EnemiesTest, TurretBarrelAndMuzzle)
{
    for (double angle : {0.0, 90.0, 200.0}) {
        std::unique_ptr<FB_EntityTurret> turret(static_cast<FB_EntityTurret*>(make(6, 0, 0, angle)));
        // Without its controller the barrel stays where it is put.
        turret->setController(nullptr);
        EXPECT_EQ(0, turret->getMuzzleX());
        EXPECT_EQ(0, turret->getMuzzleY());
        turret->setBarrelAngle(angle);
        turret->update();
        // The barrel's pivot sits on the centre; its muzzle is 41 px out along the barrel.
        EXPECT_NEAR(1000 + 41 * std::cos(angle * M_PI / 180), turret->getMuzzleX(), 1e-9);
        EXPECT_NEAR(1000 - 41 * std::sin(angle * M_PI / 180), turret->getMuzzleY(), 1e-9);
        double ax, ay;
        turret->getAimPoint(ax, ay);
        EXPECT_NEAR(1000 + 20 * std::cos(angle * M_PI / 180), ax, 1e-9);
    }
    std::unique_ptr<FB_EntityTurret> turret(static_cast<FB_EntityTurret*>(make(6)));
    turret->setBarrelAngle(365);
    EXPECT_EQ(5, turret->getBarrelAngle());
    turret->setBarrelAngle(-30);
    EXPECT_EQ(330, turret->getBarrelAngle());
}

TEST_F(EnemiesTest, EelGlowStaysWithinBoundsAndArcsFollowThePlayer)
{
    std::unique_ptr<FB_EntityEel> eel(static_cast<FB_EntityEel*>(make(12)));
    for (double step : {1.0 / 32.0, 0.05}) {
        setFrame(step);
        frame();
        for (int i = 0; i < 10000; ++i) {
            eel->update();
            ASSERT_GE(eel->getGlow(), 0.4f);
            ASSERT_LE(eel->getGlow(), 1.0f);
        }
    }
    // Zapping with no player stays off; with one the box is placed at once, turned with him.
    eel->setZapping(true);
    EXPECT_FALSE(eel->isZapping());
    TestEntity* p = player(1200, 1000);
    p->angle = 90;
    eel->setZapping(true);
    ASSERT_TRUE(eel->isZapping());
    // Box arc 1 runs from corner 1 to corner 2: (w/2, -h/2) and (w/2, h/2) turned by 90.
    const FB_ElectricArc& side = eel->getArc(3);
    EXPECT_NEAR(1200 - 32 + eel->getBoxJoint(0).getX(), side.getStartX(), 1e-9);
    EXPECT_NEAR(1000 - 64 + eel->getBoxJoint(0).getY(), side.getStartY(), 1e-9);
    EXPECT_NEAR(1200 + 32 + eel->getBoxJoint(1).getX(), side.getEndX(), 1e-9);
    // The link runs from the body's triangle to the nearest point of the box.
    const FB_ElectricArc& link = eel->getArc(7);
    double x, y, best = 1e9;
    for (int32_t i = 3; i < 7; ++i) {
        double d;
        eel->getArc(i).findNearestPoint(eel->getX(), eel->getY(), x, y, d);
        best = std::min(best, d);
    }
    EXPECT_NEAR(best, std::hypot(link.getEndX() - eel->getX(), link.getEndY() - eel->getY()), 1e-9);
}

} // namespace
