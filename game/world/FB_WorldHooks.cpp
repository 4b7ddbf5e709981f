// FB_WorldHooks: each hook asks the module that owns the answer; without the game state (tests,
// start-up) the answers are the "none" ones.
#include "FB_WorldHooks.h"

#include "FB_Cheats.h"
#include "FB_CodeEntry.h"
#include "FB_AIDolphinManual.h"
#include "FB_Entity.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityFactory.h"
#include "FB_EntityGrid.h"
#include "FB_EntityMaker.h"
#include "FB_EntityPlacement.h"
#include "FB_GameEngine.h"
#include "FB_GoldCounter.h"
#include "FB_LevelHooks.h"
#include "FB_PickupHooks.h"
#include "FB_PlayerHooks.h"
#include "FB_PlayerRef.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_StuntScore.h"

namespace {

void spawnPlacement(const FB_EntityPlacement& p)
{
    // The placement keeps its start velocity as stored; the entity starts within the physics'
    // limit, since an entity that never integrates would otherwise fly at the stored one.
    FB_Entity* entity = FB_EntityFactory::create(p.type, p.x, p.y, p.vars[0], p.vars[1], p.vars[2],
                                                 FB_Entity::limitSpeed(p.velX), FB_Entity::limitSpeed(p.velY),
                                                 p.rotation, p.vars[3], p.vars[4], p.vars[5], p.vars[6], p.vars[7]);
    // When the factory makes nothing for the placement, nothing is spawned.
    if (!entity)
        return;
    // This function owns the entity until the grid accepts it, so a refused entity is deleted
    // here.
    if (!FB_EntityGrid::add(entity)) {
        delete entity;
        return;
    }
    FB_GameEngine* game = getGameEngine();
    // Only entities that count as enemies raise the level's enemy total, and only while a game
    // engine exists.
    if (entity->isCountedEnemy() && game)
        game->countEnemy();
}

// Answers false without a player, leaving the outputs untouched.
bool player(double& x, double& y, double& radius, bool& dead)
{
    const FB_Entity* dolphin = FB_PlayerRef::getPlayer();
    if (!dolphin)
        return false;
    x = dolphin->getX();
    y = dolphin->getY();
    radius = dolphin->getBoundingRadius();
    dead = dolphin->isDead();
    return true;
}

// Does nothing when there is no player dolphin; addHoop below behaves the same.
void grantWeapon(int32_t weapon, double seconds)
{
    if (FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin())
        dolphin->getManual()->setWeapon(weapon, seconds);
}

void addHoop(FB_Entity* hoop, FB_HoopHalves* halves)
{
    if (FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin())
        dolphin->addHoop(hoop, halves);
}

// A passed hoop counts for both the race goals and the stunt score.
void hoopPassed()
{
    FB_RaceGoals::hoopPassed();
    FB_StuntScore::countHoop();
}

} // namespace

namespace FB_WorldHooks {

FB_LevelHooks levelHooks()
{
    FB_LevelHooks h;
    // Each lambda looks up the engine when it is called, so these hooks can be built before the
    // game state exists. Until then they answer the defaults: 0 play time, 0 score and 100% of
    // enemies destroyed.
    h.getPlayTime = [] { return getGameEngine() ? getGameEngine()->getPlayTime() : 0.0; };
    h.getScore = [] { return getGameEngine() ? getGameEngine()->getScore() : 0; };
    h.enemiesDestroyedPercent = [] { return getGameEngine() ? getGameEngine()->enemiesDestroyedPercent() : 100; };
    // Without an engine the grid is cleared directly, so placed entities are still removed.
    h.clearEntities = [] {
        if (getGameEngine())
            getGameEngine()->clearEntities();
        else
            FB_EntityGrid::clear();
    };
    h.showHelpOnEnter = [](int32_t page) {
        if (getGameEngine())
            getGameEngine()->showHelpOnEnter(page);
    };
    h.spawnPlacement = spawnPlacement;
    h.resizeEntityGrid = [](double w, double height) { FB_EntityGrid::resize(w, height); };
    h.getPlayer = player;
    h.anyCheatOn = FB_Cheats::anyOn;
    h.isCheatOn = FB_Cheats::isOn;
    h.isCodeUnlocked = [] { return FB_CodeEntry::instance()->isUnlocked(); };
    h.resetPlayer = FB_PlayerRef::reset;
    h.resetGoldCounter = FB_GoldCounter::reset;
    h.getGoldCount = FB_GoldCounter::getCount;
    h.getBestTrick = FB_StuntScore::getBestTrick;
    return h;
}

// Installs the level hooks, the player's cheat and stunt hooks, the pickup hooks and the factory
// as the entity maker.
void install()
{
    FB_LevelHooksStore::install(levelHooks());
    FB_PlayerHooks::setCheatQuery(FB_Cheats::isOn);
    FB_PlayerHooks::setStuntHooks(FB_StuntScore::setHitWall, FB_StuntScore::countLaserShot);
    FB_PickupHooks::install(pickupHooks());
    // Shots and bombs made during play come from the factory like every other entity.
    FB_EntityMaker::install(FB_EntityFactory::create);
}

FB_PickupHooks::Hooks pickupHooks()
{
    FB_PickupHooks::Hooks h;
    h.collectGold = FB_GoldCounter::collect;
    h.grantWeapon = grantWeapon;
    h.addHoop = addHoop;
    h.hoopPassed = hoopPassed;
    return h;
}

} // namespace FB_WorldHooks
