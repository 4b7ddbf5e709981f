// Frame time of the real game on Mesa (llvmpipe, SDL's offscreen driver, 800 x 600): a busy
// level made here with the game's own level writer (10,000 x 5,000, all eight layers full,
// 200 enemies, pickups and ornaments near the start) played by a scripted player with no frame
// cap; each frame is update, draw and glFinish. Prints the median and p95 frame time and the
// frames per second, then the same with two llvmpipe threads on the two quietest CPUs (the
// program runs itself again), and the peak resident memory of the busy level against the empty
// GL window it started with, and the level editor's on the start map the same way (a third
// process). --seconds=N sets each run's length (20 by default; CI runs it short).
//
// The reference: after each timed frame the same picture is drawn once more with every
// glDrawArrays recorded (the link wraps the symbol), its triangles taken to window space, and
// replayed from one vertex array with each draw's own texture, texture coordinates, blending
// and colour, neighbouring draws of one state merged into one call. The headline ratio, median
// busy frame / median replay, is what the game's update and draw list cost above drawing the
// same pixels batched; the ratio of totals is printed too (a few slow frames inflate it). To
// show where the time goes, the triangles are also replayed in one call with one small
// texture, then in the game's own draw calls, then with each draw's own texture and
// coordinates, then with its blending and colour too.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchModules.h"
#include "FB_Camera.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityGrid.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_LevelEditor.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_PlacementList.h"
#include "FB_ProgramStates.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZBatchGL.h"
#include "ZHeapTuning.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "engine/GLTestContext.h"
#include "engine/window/FakeWindow.h"

#include "QuietProcessor.h"

// The link sends the engine's glDrawArrays here (-Wl,--wrap=glDrawArrays).
extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count);

namespace {

const int kWidth = 800, kHeight = 600;

// The triangles of the frame being recorded, in normalised device coordinates (x, y, u, v).
struct Recorder {
    bool on = false;
    std::vector<float> triangles;
    size_t skipped = 0;
    // Of the skipped: from a vertex buffer, and points or lines.
    size_t skippedBuffer = 0, skippedMode = 0;
    size_t draws = 0;
    // Where each recorded draw's triangles end, in vertices.
    std::vector<GLint> ends;
    // Each recorded vertex's own texture coordinates (u, v), after the texture matrix.
    std::vector<float> coords;
    // Each recorded draw's texture and state.
    struct State {
        GLenum target;
        GLint texture;
        GLboolean blend;
        GLint source, destination;
        float colour[4];
    };
    std::vector<State> states;
};
Recorder recorder;

void toDevice(const float* mvp, const float* v, int size, float* out)
{
    const float x = v[0], y = v[1], z = size > 2 ? v[2] : 0.0f, w = size > 3 ? v[3] : 1.0f;
    const float cx = mvp[0] * x + mvp[4] * y + mvp[8] * z + mvp[12] * w;
    const float cy = mvp[1] * x + mvp[5] * y + mvp[9] * z + mvp[13] * w;
    const float cw = mvp[3] * x + mvp[7] * y + mvp[11] * z + mvp[15] * w;
    out[0] = cw != 0 ? cx / cw : cx;
    out[1] = cw != 0 ? cy / cw : cy;
}

void recordDraw(GLenum mode, GLint first, GLsizei count)
{
    GLint buffer = 0, size = 0, type = 0, stride = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &size);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &type);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &stride);
    void* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    // Points and lines are a handful of pixels; vertex buffers are not read back here.
    ++recorder.draws;
    if (buffer != 0 || type != GL_FLOAT || !pointer || size < 2 ||
        (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_QUADS)) {
        ++recorder.skipped;
        recorder.skippedBuffer += buffer != 0;
        recorder.skippedMode += mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_QUADS;
        return;
    }
    float model[16], projection[16], mvp[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + r] * model[c * 4 + k];
            mvp[c * 4 + r] = sum;
        }
    const size_t step = stride > 0 ? size_t(stride) : size * sizeof(float);
    const char* base = static_cast<const char*>(pointer);
    Recorder::State st{};
    st.target = glIsEnabled(GL_TEXTURE_RECTANGLE_ARB) ? GL_TEXTURE_RECTANGLE_ARB
                : glIsEnabled(GL_TEXTURE_2D)        ? GL_TEXTURE_2D
                                                    : 0;
    if (st.target)
        glGetIntegerv(st.target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE_ARB,
                      &st.texture);
    st.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC, &st.source);
    glGetIntegerv(GL_BLEND_DST, &st.destination);
    glGetFloatv(GL_CURRENT_COLOR, st.colour);
    recorder.states.push_back(st);
    GLint texSize = 0, texType = 0, texStride = 0;
    void* texPointer = nullptr;
    float texMatrix[16];
    const bool texArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &texSize);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &texType);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &texStride);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &texPointer);
    glGetFloatv(GL_TEXTURE_MATRIX, texMatrix);
    const bool haveCoords = texArray && texPointer && texType == GL_FLOAT && texSize >= 2;
    const size_t texStep = texStride > 0 ? size_t(texStride) : size_t(texSize) * sizeof(float);
    const char* texBase = static_cast<const char*>(texPointer);
    auto vertex = [&](GLint i, float u, float v) {
        float xy[2];
        toDevice(mvp, reinterpret_cast<const float*>(base + step * size_t(first + i)), size, xy);
        recorder.triangles.insert(recorder.triangles.end(), {xy[0], xy[1], u, v});
        float uv[2] = {0, 0};
        if (haveCoords)
            toDevice(texMatrix, reinterpret_cast<const float*>(texBase + texStep * size_t(first + i)), texSize, uv);
        recorder.coords.insert(recorder.coords.end(), {uv[0], uv[1]});
    };
    if (mode == GL_TRIANGLES) {
        for (GLint i = 0; i + 2 < count; i += 3) {
            vertex(i, 0, 0);
            vertex(i + 1, 1, 0);
            vertex(i + 2, 1, 1);
        }
    } else if (mode == GL_TRIANGLE_STRIP) {
        for (GLint i = 0; i + 2 < count; ++i) {
            vertex(i, 0, 0);
            vertex(i + 1, 1, 0);
            vertex(i + 2, 1, 1);
        }
    } else {
        for (GLint i = 0; i + 3 < count; i += 4) {
            vertex(i, 0, 0);
            vertex(i + 1, 1, 0);
            vertex(i + 2, 1, 1);
            vertex(i, 0, 0);
            vertex(i + 2, 1, 1);
            vertex(i + 3, 0, 1);
        }
    }
    recorder.ends.push_back(GLint(recorder.triangles.size() / 4));
}

// One RGBA texture with some transparency, so the replay samples and blends like the game.
GLuint makeReplayTexture()
{
    std::vector<uint32_t> pixels(128 * 128);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = ((i * 2654435761u) & 0x00ffffffu) | ((i % 3 == 0 ? 0x80u : 0xffu) << 24);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

// How the recorded triangles are replayed: in one call; in as many as the game made, one
// texture and state; those calls with each draw's own texture and coordinates; with its
// blending and colour too; and that same picture with neighbouring draws of one state merged
// into one call, the batched ideal.
enum class Replay { OneCall, Split, OwnTextures, OwnStates, Batched };

bool sameState(const Recorder::State& a, const Recorder::State& b)
{
    return a.target == b.target && a.texture == b.texture && a.blend == b.blend && a.source == b.source &&
           a.destination == b.destination && std::memcmp(a.colour, b.colour, sizeof a.colour) == 0;
}

// Draw calls the batched replay makes.
size_t g_batchedCalls = 0;

// Draws the recorded triangles as the mode says; the game's GL state is put back afterwards.
double replay(GLuint texture, Replay mode)
{
    using Clock = std::chrono::steady_clock;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFinish();
    const Clock::time_point t0 = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), recorder.triangles.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), recorder.triangles.data() + 2);
    if (mode != Replay::OneCall && mode != Replay::Split)
        glTexCoordPointer(2, GL_FLOAT, 0, recorder.coords.data());
    if (mode != Replay::OneCall) {
        GLint first = 0;
        for (size_t d = 0; d < recorder.ends.size(); ++d) {
            // Batched: the run of draws with this one's state goes in one call.
            size_t last = d;
            if (mode == Replay::Batched) {
                while (last + 1 < recorder.ends.size() && sameState(recorder.states[d], recorder.states[last + 1]))
                    ++last;
                ++g_batchedCalls;
            }
            const GLint end = recorder.ends[last];
            if (mode != Replay::Split) {
                const Recorder::State& st = recorder.states[d];
                glDisable(GL_TEXTURE_2D);
                glDisable(GL_TEXTURE_RECTANGLE_ARB);
                if (st.target) {
                    glEnable(st.target);
                    glBindTexture(st.target, GLuint(st.texture));
                }
                if (mode == Replay::OwnStates || mode == Replay::Batched) {
                    if (st.blend)
                        glEnable(GL_BLEND);
                    else
                        glDisable(GL_BLEND);
                    glBlendFunc(GLenum(st.source), GLenum(st.destination));
                    glColor4fv(st.colour);
                }
            }
            if (end > first)
                __real_glDrawArrays(GL_TRIANGLES, first, end - first);
            first = end;
            d = last;
        }
    } else {
        __real_glDrawArrays(GL_TRIANGLES, 0, GLsizei(recorder.triangles.size() / 4));
    }
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopClientAttrib();
    glPopAttrib();
    return ms;
}

ZGraphic* makeGLPicture() { return new ZGraphicGL; }
ZBatch* makeGLBatch() { return new ZBatchGL; }

double peakRssMiB()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Every cell of every layer, each layer from the codes a level gives it, and the placements:
// the player, 200 enemies of ten kinds, powerups and ornaments within a few screens of the start.
bool writeBusyLevel(const std::string& path)
{
    if (!FB_World::setLevelSize(10000, 5000))
        return false;
    const int16_t first[FB_LAYER_COUNT] = {1, 209, 217, 67, 3, 81, 145, 237};
    const int16_t span[FB_LAYER_COUNT] = {2, 8, 14, 14, 64, 64, 64, 64};
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        for (int32_t r = 0; r < layer->getRows(); ++r)
            for (int32_t c = 0; c < layer->getColumns(); ++c)
                layer->setTile(c, r, static_cast<int16_t>(first[i] + (c * 7 + r * 13) % span[i]));
    }
    FB_PlacementList::clear();
    FB_PlacementList::add(0, 600, 2000);
    const int32_t enemies[10] = {3, 6, 8, 9, 10, 12, 13, 14, 16, 17};
    for (int32_t i = 0; i < 200; ++i)
        FB_PlacementList::add(enemies[i % 10], 900 + (i % 20) * 150, 1700 + (i / 20) * 70);
    for (int32_t i = 0; i < 40; ++i) {
        FB_PlacementList::add(22, 700 + i * 90, 2300);
        FB_PlacementList::add(18, 650 + i * 95, 2500);
    }
    return FB_LevelManager::writeLevelFile(path);
}

struct Result {
    double median = 0, p95 = 0, fps = 0;
    // The reference: the batched replay of the same picture; ratio is median busy / its median.
    double replayMedian = 0, replayP95 = 0, ratio = 0;
    double batchedCalls = 0;
    // The triangles from one vertex array with one small texture: the geometry without the game's texels.
    double oneCallMedian = 0, oneCallRatio = 0;
    double updateMedian = 0, drawMedian = 0, drawRatio = 0;
    double splitMedian = 0, splitRatio = 0;
    double ownTexturesMedian = 0, ownStatesMedian = 0;
    // busy total / replay total, inflated by the slowest frames.
    double totalRatio = 0;
    // Frames over twice their median, and the share of the total they make, busy and replay.
    size_t busySlow = 0, replaySlow = 0;
    double busySlowShare = 0, replaySlowShare = 0;
    size_t frames = 0, replayVertices = 0, skippedDraws = 0;
};

// How many times are over twice the median, and the share of the total they make.
void slowFrames(const std::vector<double>& times, double median, size_t& count, double& share)
{
    double slow = 0, total = 0;
    count = 0;
    for (double t : times) {
        total += t;
        if (t > 2 * median) {
            slow += t;
            ++count;
        }
    }
    share = total > 0 ? slow / total : 0;
}

void summarise(std::vector<double>& times, double& median, double& p95)
{
    std::sort(times.begin(), times.end());
    median = times[times.size() / 2];
    p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
}

Result play(FB_GameEngine* game, double seconds)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times, replays, updates, draws, splits, ownTextures, ownStates, oneCalls;
    times.reserve(100000);
    oneCalls.reserve(100000);
    replays.reserve(100000);
    updates.reserve(100000);
    draws.reserve(100000);
    splits.reserve(100000);
    ownTextures.reserve(100000);
    ownStates.reserve(100000);
    recorder.coords.reserve(1 << 19);
    recorder.states.reserve(1 << 16);
    recorder.ends.reserve(1 << 16);
    recorder.triangles.reserve(1 << 20);
    const GLuint texture = makeReplayTexture();
    double busyTotal = 0, replayTotal = 0, drawTotal = 0, splitTotal = 0, oneCallTotal = 0;
    g_batchedCalls = 0;
    size_t vertices = 0;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int64_t frame = 0;
    while (Clock::now() < end) {
        const Clock::time_point t0 = Clock::now();
        // Swim right and a little up and down, firing in bursts ahead of the dolphin.
        ZInput::setKeyState(Z_KEY_D, true);
        ZInput::setKeyState(Z_KEY_W, (frame / 90) % 2 == 0);
        ZInput::setKeyState(Z_KEY_S, (frame / 90) % 2 == 1);
        if (FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin()) {
            ZInput::setMousePosition(static_cast<int64_t>(dolphin->getX() - FB_Camera::getX() + 200),
                                     static_cast<int64_t>(dolphin->getY() - FB_Camera::getY()));
        }
        ZInput::setButtonState(1, (frame / 20) % 3 != 0);
        FB_FrameTimer::tick();
        FB_Mouse::poll();
        game->update();
        const Clock::time_point t1 = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        game->draw();
        glFinish();
        const Clock::time_point t2 = Clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        updates.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        draws.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        busyTotal += times.back();
        drawTotal += draws.back();
        // The same picture again, recorded, then replayed: batched, and the ways that show
        // where the time goes.
        recorder.triangles.clear();
        recorder.ends.clear();
        recorder.coords.clear();
        recorder.states.clear();
        recorder.on = true;
        glClear(GL_COLOR_BUFFER_BIT);
        game->draw();
        recorder.on = false;
        vertices += recorder.triangles.size() / 4;
        replays.push_back(replay(texture, Replay::Batched));
        replayTotal += replays.back();
        oneCalls.push_back(replay(texture, Replay::OneCall));
        oneCallTotal += oneCalls.back();
        splits.push_back(replay(texture, Replay::Split));
        splitTotal += splits.back();
        ownTextures.push_back(replay(texture, Replay::OwnTextures));
        ownStates.push_back(replay(texture, Replay::OwnStates));
        ++frame;
    }
    glDeleteTextures(1, &texture);
    Result r;
    r.frames = times.size();
    r.skippedDraws = recorder.skipped;
    if (times.empty())
        return r;
    summarise(times, r.median, r.p95);
    summarise(replays, r.replayMedian, r.replayP95);
    slowFrames(times, r.median, r.busySlow, r.busySlowShare);
    slowFrames(replays, r.replayMedian, r.replaySlow, r.replaySlowShare);
    double p95 = 0;
    summarise(updates, r.updateMedian, p95);
    summarise(draws, r.drawMedian, p95);
    r.drawRatio = replayTotal > 0 ? drawTotal / replayTotal : 0;
    summarise(splits, r.splitMedian, p95);
    r.splitRatio = oneCallTotal > 0 ? splitTotal / oneCallTotal : 0;
    summarise(oneCalls, r.oneCallMedian, p95);
    r.oneCallRatio = r.oneCallMedian > 0 ? r.median / r.oneCallMedian : 0;
    r.batchedCalls = double(g_batchedCalls) / double(times.size());
    r.fps = 1000.0 * times.size() / busyTotal;
    summarise(ownTextures, r.ownTexturesMedian, p95);
    summarise(ownStates, r.ownStatesMedian, p95);
    r.totalRatio = replayTotal > 0 ? busyTotal / replayTotal : 0;
    r.ratio = r.replayMedian > 0 ? r.median / r.replayMedian : 0;
    r.replayVertices = vertices / times.size();
    return r;
}

// The level editor on the start map, drawn every frame for the given time, with the mouse
// sweeping the world; prints its peak memory against the empty window.
int runEditor(double seconds, double emptyWindow)
{
    using Clock = std::chrono::steady_clock;
    FB_LevelEditor* editor = new FB_LevelEditor;
    editor->enter();
    const int status = FB_World::isMapLoaded() ? 0 : 1;
    std::printf("%-22s editor on the start map: %d x %d\n", "editor", FB_World::getLevelWidth(),
                FB_World::getLevelHeight());
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int64_t frame = 0;
    while (Clock::now() < end) {
        ZInput::setMousePosition(100 + (frame * 7) % 500, 100 + (frame * 3) % 300);
        FB_FrameTimer::tick();
        FB_Mouse::poll();
        editor->update();
        glClear(GL_COLOR_BUFFER_BIT);
        editor->draw();
        glFinish();
        ++frame;
    }
    std::printf("%-22s %6lld frames; peak RSS %.1f MiB, empty GL window %.1f MiB: +%.1f MiB\n", "editor",
                static_cast<long long>(frame), peakRssMiB(), emptyWindow, peakRssMiB() - emptyWindow);
    editor->leave();
    delete editor;
    return status;
}

int run(double seconds, const char* label, bool editor)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("FINBOLT_BASE", FINBOLT_BUILD_DIR, 1);
    GLTestContext gl;
    if (!gl.open(kWidth, kHeight)) {
        std::fprintf(stderr, "no GL context: %s\n", gl.error.c_str());
        return 1;
    }
    gl.clear(0, 0, 0);
    glFinish();
    const double emptyWindow = peakRssMiB();
    ZMiscTools::initSystem();
    FakeWindow window;
    ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
    ZGraphicGL primitive;
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::FRAME_TIMER | FB_Modules::SPRITE_BANK |
                    FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::FONTS |
                    FB_Modules::MOUSE | FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS | FB_Modules::CHEATS;
    setup.primitive = &primitive;
    setup.makePicture = makeGLPicture;
    setup.makeBatch = makeGLBatch;
    if (!startBenchModules(setup))
        return 1;
    FB_GameEngine* game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
    FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);

    char folder[] = "/tmp/game_frame_benchXXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string path = std::string(folder) + "/busy.lvl";
    int status = 0;
    if (editor) {
        status = runEditor(seconds, emptyWindow);
    } else if (!writeBusyLevel(path) || !FB_LevelManager::loadAndStartLevel(path)) {
        std::fprintf(stderr, "the busy level could not be written and started\n");
        status = 1;
    } else {
        game->enter();
        std::printf("%-22s busy level: %d counted enemies, player %s\n", label, FB_EntityGrid::countCountedEnemies(),
                    FB_EntityDolphin::getPlayerDolphin() ? "placed" : "missing");
        const Result r = play(game, seconds);
        std::printf("%-22s %6zu frames  median %6.2f ms  p95 %6.2f ms  %6.1f fps\n", label, r.frames, r.median,
                    r.p95, r.fps);
        std::printf("%-22s replay of the same picture batched (each draw's own texture, coordinates, blending "
                    "and colour; neighbours of one state in one call: %.1f calls a frame, %zu vertices, %zu draws "
                    "not recorded): median %6.2f ms  p95 %6.2f ms; median busy frame / median replay %.2fx\n",
                    label, r.batchedCalls, r.replayVertices, r.skippedDraws, r.replayMedian, r.replayP95, r.ratio);
        std::printf("%-22s draw calls a frame %.1f; not recorded a frame: %.2f from vertex buffers, %.2f points "
                    "or lines\n",
                    label, double(recorder.draws) / double(r.frames), double(recorder.skippedBuffer) / double(r.frames),
                    double(recorder.skippedMode) / double(r.frames));
        std::printf("%-22s where the time goes, against the triangles from one vertex array with one 128 x 128 "
                    "texture (median %6.2f ms; busy frame / it %.2fx):\n",
                    label, r.oneCallMedian, r.oneCallRatio);
        const double one = r.oneCallMedian > 0 ? r.oneCallMedian : 1;
        std::printf("%-22s  ... in the game's own draw calls: median %6.2f ms (%.2fx, totals %.2fx); with each "
                    "draw's own texture: %6.2f ms (%.2fx); and its blending and colour: %6.2f ms (%.2fx)\n",
                    label, r.splitMedian, r.splitMedian / one, r.splitRatio, r.ownTexturesMedian,
                    r.ownTexturesMedian / one, r.ownStatesMedian, r.ownStatesMedian / one);
        std::printf("%-22s frames over twice their median: busy %zu (%.0f%% of its time), replay %zu (%.0f%%); "
                    "busy total / replay total %.2fx\n",
                    label, r.busySlow, 100 * r.busySlowShare, r.replaySlow, 100 * r.replaySlowShare, r.totalRatio);
        std::printf("%-22s of the busy frame: update median %6.2f ms, draw and finish median %6.2f ms; "
                    "median draw / median replay %.2fx (totals %.2fx)\n",
                    label, r.updateMedian, r.drawMedian, r.replayMedian > 0 ? r.drawMedian / r.replayMedian : 0,
                    r.drawRatio);
        std::printf("%-22s peak RSS %.1f MiB, empty GL window %.1f MiB: +%.1f MiB\n", label, peakRssMiB(),
                    emptyWindow, peakRssMiB() - emptyWindow);
        game->leave();
    }
    std::remove(path.c_str());
    rmdir(folder);
    FB_ProgramStates::clear();
    delete game;
    FB_Modules::stop();
    return status;
}

} // namespace

extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (recorder.on)
        recordDraw(mode, first, count);
    __real_glDrawArrays(mode, first, count);
}

int main(int argc, char** argv)
{
    double seconds = 20;
    bool twoCpus = false, editor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            seconds = std::atof(argv[i] + 10);
        else if (std::strcmp(argv[i], "--two-cpus") == 0)
            twoCpus = true;
        else if (std::strcmp(argv[i], "--editor") == 0)
            editor = true;
    }
    if (!(seconds > 0))
        seconds = 20;
    if (editor)
        return run(seconds, "editor", true);
    if (twoCpus) {
        // Before the driver starts its threads.
        // The two processors where memory answers fastest now: fixed ones may be the two the
        // host is slowing for the whole run.
        setenv("LP_NUM_THREADS", "2", 1);
        const quiet_processor::Choice c = quiet_processor::settle(2);
        if (c.processor >= 0)
            std::printf("%-22s on the two quietest processors: %.1f ns a step through 1 MiB, slowest %.1f ns\n",
                        "2 threads on 2 CPUs", c.fastestNs, c.slowestNs);
        return run(seconds, "2 threads on 2 CPUs", false);
    }
    std::printf("heap: trim threshold %zu MiB, top pad %zu MiB\n", ZHeapTuning::TRIM_THRESHOLD >> 20,
                ZHeapTuning::TOP_PAD >> 20);
    int status = run(seconds, "all cores", false);
    // The other runs in fresh processes, so that the thread count and CPUs apply from the start
    // and each peak memory is its own.
    for (const char* mode : {"--two-cpus", "--editor"}) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const std::string arg = "--seconds=" + std::to_string(seconds);
            execl("/proc/self/exe", argv[0], arg.c_str(), mode, static_cast<char*>(nullptr));
            _exit(127);
        }
        int childStatus = 1;
        if (child > 0)
            waitpid(child, &childStatus, 0);
        if (status == 0)
            status = WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 1;
    }
    return status;
}
