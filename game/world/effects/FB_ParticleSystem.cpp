// FB_ParticleSystem: the pool of 500 particles, the free and active lists and the 18 kinds.
// The free list is a stack (the particle freed last is reused first); the active list keeps
// the order of spawning. Both are fixed arrays, so a frame never allocates.
#include "FB_ParticleSystem.h"

#include "FB_Particle.h"
#include "FB_SpriteBank.h"

namespace {

// g_pool owns every particle, and g_free and g_active only point into it. Each operation moves a
// pointer from one array to the other, so after init the two counts always add up to POOL_SIZE and
// neither array can overflow.
FB_Particle* g_pool = nullptr;
FB_Particle* g_free[FB_ParticleSystem::POOL_SIZE];
int32_t g_freeCount = 0;
FB_Particle* g_active[FB_ParticleSystem::POOL_SIZE];
int32_t g_activeCount = 0;
// Indexed by the kind enum. The entries are null before makeKinds and again after shutdown.
FB_ParticleKind* g_kinds[FB_PARTICLE_KIND_COUNT] = {};

// The three timings that recur on the particle sheet.
struct Timing {
    // Each pair is a minimum and a maximum, passed to FB_ParticleKind in this order.
    double fadeMin, fadeMax, lifeMin, lifeMax, scaleMin, scaleMax;
};
// LINGER is the only timing with a nonzero fadeMin. BLAST matches PUFF except for its larger scale
// range, 1.5 to 3.0 against 0.75 to 1.75.
const Timing FLASH = {0.0, 0.05, 0.1, 0.3, 0.75, 1.25};
const Timing PUFF = {0.0, 0.2, 0.25, 0.5, 0.75, 1.75};
const Timing LINGER = {0.2, 0.3, 0.4, 0.8, 0.75, 1.75};
const Timing BLAST = {0.0, 0.2, 0.25, 0.5, 1.5, 3.0};

const double SHEET_CELL = 19.0;
const double SHEET_SPEED_LIMIT = 2000.0;

// Builds a kind from one cell of the particle sheet, with both flags false and the six timing
// values in order. The caller owns the result.
FB_ParticleKind* sheetKind(int32_t frame, const Timing& t)
{
    return new FB_ParticleKind(false, false, FB_SpriteBank::get(FB_SHEET_PARTICLES), frame, SHEET_CELL, SHEET_CELL,
                               0.0, 0.0, SHEET_SPEED_LIMIT, SHEET_SPEED_LIMIT, t.fadeMin, t.fadeMax, t.lifeMin,
                               t.lifeMax, t.scaleMin, t.scaleMax);
}

// The sheet frames give sixteen kinds and the water-drop sheet gives two, which makes the eighteen
// of FB_PARTICLE_KIND_COUNT, so no slot stays null. The sprite bank must already be loaded.
void makeKinds()
{
    FB_ParticleKind** k = g_kinds;
    k[FB_PARTICLE_FRAME0_FLASH] = sheetKind(0, FLASH);
    k[FB_PARTICLE_FRAME0_PUFF] = sheetKind(0, PUFF);
    k[FB_PARTICLE_FRAME0_BLAST] = sheetKind(0, BLAST);
    k[FB_PARTICLE_FRAME1_FLASH] = sheetKind(1, FLASH);
    k[FB_PARTICLE_FRAME1_PUFF] = sheetKind(1, PUFF);
    k[FB_PARTICLE_FRAME1_LINGER] = sheetKind(1, LINGER);
    k[FB_PARTICLE_FRAME2_FLASH] = sheetKind(2, FLASH);
    k[FB_PARTICLE_FRAME2_PUFF] = sheetKind(2, PUFF);
    k[FB_PARTICLE_FRAME3_FLASH] = sheetKind(3, FLASH);
    k[FB_PARTICLE_FRAME3_PUFF] = sheetKind(3, PUFF);
    k[FB_PARTICLE_FRAME3_LINGER] = sheetKind(3, LINGER);
    k[FB_PARTICLE_FRAME4_FLASH] = sheetKind(4, FLASH);
    k[FB_PARTICLE_FRAME4_PUFF] = sheetKind(4, PUFF);
    k[FB_PARTICLE_FRAME4_LINGER] = sheetKind(4, LINGER);
    k[FB_PARTICLE_FRAME5_FLASH] = sheetKind(5, FLASH);
    k[FB_PARTICLE_FRAME5_LINGER] = sheetKind(5, LINGER);
    // Both kinds share this sheet. The drop uses frame 1 and sets the first flag, the bubble uses
    // frame 0 and sets the second flag, and their eighth arguments have opposite signs (1000
    // against -800).
    FB_SpriteSheet* drops = FB_SpriteBank::get(FB_SHEET_WATERDROP);
    k[FB_PARTICLE_WATER_DROP] =
        new FB_ParticleKind(true, false, drops, 1, 20.0, 20.0, 0.0, 1000.0, 2000.0, 2000.0, 3.0, 5.0, 6.0, 8.0, 0.5, 1.5);
    k[FB_PARTICLE_BUBBLE] =
        new FB_ParticleKind(false, true, drops, 0, 10.0, 12.0, 0.0, -800.0, 1000.0, 1000.0, 3.0, 5.0, 6.0, 8.0, 0.5, 1.5);
}

} // namespace

namespace FB_ParticleSystem {

// Calling init twice runs shutdown first, so the old pool and kinds are not leaked.
void init()
{
    if (g_pool)
        shutdown();
    g_pool = new FB_Particle[POOL_SIZE];
    // The pointers are pushed in index order, so the first take returns &g_pool[499], then
    // &g_pool[498].
    for (int32_t i = 0; i < POOL_SIZE; ++i)
        g_free[i] = &g_pool[i];
    g_freeCount = POOL_SIZE;
    g_activeCount = 0;
    makeKinds();
}

void shutdown()
{
    // Deleting a null entry does nothing, so shutdown before init, or twice in a row, is harmless.
    for (FB_ParticleKind*& k : g_kinds) {
        delete k;
        k = nullptr;
    }
    delete[] g_pool;
    g_pool = nullptr;
    g_freeCount = 0;
    g_activeCount = 0;
}

void reset()
{
    // Pops from the end of the active list, so the first-spawned particle ends up on top of the
    // free stack. Particle state is not cleared here.
    while (g_activeCount > 0)
        g_free[g_freeCount++] = g_active[--g_activeCount];
}

FB_Particle* take()
{
    if (g_freeCount == 0)
        return nullptr;
    FB_Particle* p = g_free[--g_freeCount];
    g_active[g_activeCount++] = p;
    return p;
}

// The active list is compacted in place: kept never passes i, so no unvisited entry is overwritten
// and survivors keep their spawn order. Example: with active [A, B, C] and B finished, A stays at
// 0, B goes to free, C moves to 1, and the count becomes 2.
void update()
{
    int32_t kept = 0;
    for (int32_t i = 0; i < g_activeCount; ++i) {
        FB_Particle* p = g_active[i];
        // A particle taken but never started has no kind: it ends at once.
        if (p->kind)
            p->kind->updateParticle(*p);
        else
            p->finished = true;
        if (p->finished)
            g_free[g_freeCount++] = p;
        else
            g_active[kept++] = p;
    }
    g_activeCount = kept;
}

void draw()
{
    for (int32_t i = 0; i < g_activeCount; ++i) {
        // Skips particles that were taken this frame but not yet started; the next update frees
        // them.
        if (g_active[i]->kind)
            g_active[i]->kind->drawParticle(*g_active[i]);
    }
}

const FB_ParticleKind* getKind(int32_t kind)
{
    // Out of range gives null. In range can still give null before init.
    if (kind < 0 || kind >= FB_PARTICLE_KIND_COUNT)
        return nullptr;
    return g_kinds[kind];
}

int32_t countActive() { return g_activeCount; }

int32_t countFree() { return g_freeCount; }

const FB_Particle* getActive(int32_t index)
{
    // The pointer stays valid only until the next update or reset reorders the list.
    if (index < 0 || index >= g_activeCount)
        return nullptr;
    return g_active[index];
}

} // namespace FB_ParticleSystem
