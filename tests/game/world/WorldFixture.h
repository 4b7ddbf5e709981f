// The setting of the entity tests: the map fixture (exact frame times, a seeded random
// generator, the default empty map, an empty particle pool), an empty entity grid, no camera
// target and no player. TestEntity is a small entity class with every constructor argument
// settable and its hooks counted.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "FB_AI.h"
#include "FB_CameraTarget.h"
#include "FB_CollisionCircle.h"
#include "FB_ByteGrid.h"
#include "FB_Entity.h"
#include "FB_EntityGrid.h"
#include "FB_FrameTimer.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerRef.h"
#include "FB_Sprite.h"
#include "FB_World.h"
#include "game/world/TestShotMaker.h"
#include "game/world/WorldClock.h"

// Every constructor argument of an entity, with plain defaults: a 32 x 32 dynamic, solid body
// at rest at (500, 500) facing right, without drag, gravity or tile collision.
struct EntityArgs {
    int32_t width = 32, height = 32;
    int32_t flipAnimation = -1, turnAnimation = -1, restAnimation = 0;
    double x = 500, y = 500, vx = 0, vy = 0, angle = 0, spin = 0;
    double mass = 1, dragAlong = 0, dragAcross = 0, angularDrag = 0, inertia = 1, waterWeight = 0, baseScale = 1;
    bool drag = false, dynamic = true, tiles = false, solid = true;
    double maxHealth = 10, contactDamage = 0;
    bool diesOnAnyHit = false, projectile = false, enemy = false, body = true, harmful = false, hasLifetime = false;
    double lifetime = 0, fadeTime = 0, shrinkTime = 0;
    // One circle of this radius at the centre; 0 or less for none.
    double circle = 16;
    bool gravity = false;
    double maxTurn = 130;
};

class TestEntity : public FB_Entity {
public:
    explicit TestEntity(const EntityArgs& s = EntityArgs())
        : FB_Entity(s.width, s.height, s.flipAnimation, s.turnAnimation, s.restAnimation, s.x, s.y, s.vx, s.vy,
                    s.angle, s.spin, s.mass, s.dragAlong, s.dragAcross, s.angularDrag, s.inertia, s.waterWeight,
                    s.baseScale, s.drag, s.dynamic, s.tiles, s.solid, s.maxHealth, s.contactDamage, s.diesOnAnyHit,
                    s.projectile, s.enemy, s.body, s.harmful, s.hasLifetime, s.lifetime, s.fadeTime, s.shrinkTime)
    {
        gravityEnabled = s.gravity;
        maxTurn = s.maxTurn;
        if (s.circle > 0)
            addCircle(s.circle, 0, 0);
    }
    ~TestEntity() override
    {
        if (deletedFlag)
            *deletedFlag = true;
    }

    void addCircle(double radius, double localX, double localY)
    {
        circles.push_back(new FB_CollisionCircle(radius, localX, localY));
        syncCircles();
    }
    // Takes ownership of the sprite.
    void setSprite(FB_Sprite* s)
    {
        delete sprite;
        sprite = s;
    }
    // A sprite with `count` animations of one step each, `duration` seconds long.
    void giveSprite(int32_t count, double duration)
    {
        FB_Sprite* s = new FB_Sprite();
        for (int32_t i = 0; i < count; ++i) {
            s->addAnimation(duration);
            s->getLastAnimation()->addStep(0, false, false, 1);
            s->getLastAnimation()->normalizeWeights();
        }
        s->setAnimation(restAnimation);
        setSprite(s);
    }

    void update() override
    {
        ++updates;
        FB_Entity::update();
    }
    void onRemoved() override
    {
        ++removed;
        FB_Entity::onRemoved();
    }
    void onWallHit(double pushAngle) override
    {
        ++wallHits;
        wallAngle = pushAngle;
    }
    void deathEffect() override { ++deathEffects; }
    void onShrinkDone() override { ++shrinkDone; }
    void onTileContact(double, double) override { ++tileContacts; }
    void onEntityContact(double, double) override { ++entityContacts; }

    int updates = 0, removed = 0, wallHits = 0, deathEffects = 0, shrinkDone = 0, tileContacts = 0,
        entityContacts = 0;
    double wallAngle = 0;
    bool* deletedFlag = nullptr;

    using FB_Entity::age;
    using FB_Entity::alpha;
    using FB_Entity::angle;
    using FB_Entity::angularVelocity;
    using FB_Entity::body;
    using FB_Entity::contactDamage;
    using FB_Entity::dead;
    using FB_Entity::deflectable;
    using FB_Entity::deflector;
    using FB_Entity::enemy;
    using FB_Entity::flashEnabled;
    using FB_Entity::flashTimer;
    using FB_Entity::flipPlaying;
    using FB_Entity::forceX;
    using FB_Entity::forceY;
    using FB_Entity::harmful;
    using FB_Entity::health;
    using FB_Entity::hitsOwnTeam;
    using FB_Entity::homingTarget;
    using FB_Entity::isPlayer;
    using FB_Entity::maxHealth;
    using FB_Entity::maxTurn;
    using FB_Entity::mirrored;
    using FB_Entity::noEntityCollision;
    using FB_Entity::pickup;
    using FB_Entity::projectile;
    using FB_Entity::removeRequested;
    using FB_Entity::scale;
    using FB_Entity::survivesWalls;
    using FB_Entity::torque;
    using FB_Entity::turnPlaying;
    using FB_Entity::countedEnemy;
    using FB_Entity::airDragFactor;
    using FB_Entity::drawnInFront;
    using FB_Entity::applyDrag;
};

// A controller that counts its calls and the angles of the hits it is told about.
class CountingAI : public FB_AI {
public:
    explicit CountingAI(FB_Entity* owner) : FB_AI(owner) {}
    void think() override { ++thinks; }
    void onHit(double angle) override
    {
        ++hits;
        lastHitAngle = angle;
    }
    int thinks = 0, hits = 0;
    double lastHitAngle = -1;
};

class WorldFixture : public MapFixture {
protected:
    WorldFixture() { modules.modules |= FB_Modules::ENTITY_GRID; }

    void SetUp() override
    {
        MapFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testshots::install();
        FB_Camera::reset();
        FB_PlayerRef::reset();
        FB_Entity::setRemovalListener(nullptr);
        FB_Options::setDifficulty(FB_DIFFICULTY_MEDIUM);
    }
    void TearDown() override
    {
        FB_Modules::stop();
        FB_EntityMaker::install(nullptr);
        FB_PlayerRef::shutdown();
        FB_Camera::reset();
        FB_Entity::setRemovalListener(nullptr);
        MapFixture::TearDown();
    }
};
