// The partial redraw: the changed area of two records, the frame replayed inside it, and the
// shown picture kept in memory (the canvas) to find it still in the window's framebuffer.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRedraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ZGLRecord.h"
#include "ZLog.h"

namespace ZGLRecord {
namespace {

// Window pixels, GL's way up; x1 and y1 lie past the last.
struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long pixels() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    void add(const Area& a)
    {
        if (a.empty())
            return;
        if (empty()) {
            *this = a;
            return;
        }
        x0 = std::min(x0, a.x0);
        y0 = std::min(y0, a.y0);
        x1 = std::max(x1, a.x1);
        y1 = std::max(y1, a.y1);
    }
    Area meet(const Area& a) const
    {
        return {std::max(x0, a.x0), std::max(y0, a.y0), std::min(x1, a.x1), std::min(y1, a.y1)};
    }
};

// Column-major, as GL keeps them.
struct Matrix {
    float m[16];
};

const Matrix IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// a = a * b, as GL multiplies the current matrix.
void multiply(Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    }
    a = r;
}

template <typename T>
T argument(const uint32_t* args, int word)
{
    T value;
    std::memcpy(&value, args + word, sizeof value);
    return value;
}

// The record's array 0 is the vertex array (ZGLRecordCalls.cpp).
const uint32_t VERTEX_ARRAY = 0;
// Pixels around a draw's bounds that rounding, a one-pixel line's or point's width may still
// touch; a wider line or point has no place (Placement::bounds).
const int MARGIN = 2;

// What GL holds at a frame's start that places its draws: read once, it serves both records,
// which is sound only when it is also where the shown frame started (redrawChanged).
struct Start {
    GLint mode = 0;
    GLint viewport[4] = {};
    GLint depth[2] = {}; // of the modelview and the projection stacks
    Matrix matrix[2] = {};
    float lineWidth = 1, pointSize = 1;

    void read()
    {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth[0]);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth[1]);
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix[0].m);
        glGetFloatv(GL_PROJECTION_MATRIX, matrix[1].m);
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
    }
    bool operator==(const Start& o) const
    {
        return mode == o.mode && std::memcmp(viewport, o.viewport, sizeof viewport) == 0 &&
               std::memcmp(depth, o.depth, sizeof depth) == 0 && std::memcmp(matrix, o.matrix, sizeof matrix) == 0 &&
               lineWidth == o.lineWidth && pointSize == o.pointSize;
    }
};

// Where draws land, followed through the frame's changes from the state GL holds before the
// frame: the one the shown frame left, which the frame starts from as the shown one did.
class Placement {
public:
    explicit Placement(const Start& start);
    void follow(Op op, const uint32_t* args);
    // The window pixels a draw may touch; false when that cannot be told.
    bool bounds(const uint32_t* draw, Area& out) const;

private:
    static const int DEPTH = 32;
    struct Stack {
        Matrix m[DEPTH];
        bool known[DEPTH] = {};
        int top = 0;
    };
    Stack* current();

    Stack stacks[2]; // the modelview and the projection
    int mode = 0; // 0 or 1, 2 for a matrix that moves no vertex
    bool lost = false;
    float viewport[4] = {};
    float lineWidth = 1, pointSize = 1;
};

Placement::Placement(const Start& start)
{
    const GLint m = start.mode;
    mode = m == GL_MODELVIEW ? 0 : m == GL_PROJECTION ? 1 : 2;
    stacks[0].m[0] = start.matrix[0];
    stacks[1].m[0] = start.matrix[1];
    stacks[0].known[0] = stacks[1].known[0] = true;
    for (int k = 0; k < 4; ++k)
        viewport[k] = float(start.viewport[k]);
    lineWidth = start.lineWidth;
    pointSize = start.pointSize;
}

Placement::Stack* Placement::current()
{
    return mode < 2 ? &stacks[mode] : nullptr;
}

void Placement::follow(Op op, const uint32_t* args)
{
    if (op == MATRIX_MODE) {
        const GLenum m = args[0];
        mode = m == GL_MODELVIEW ? 0 : m == GL_PROJECTION ? 1 : 2;
        return;
    }
    if (op == VIEWPORT) {
        for (int k = 0; k < 4; ++k)
            viewport[k] = float(argument<GLint>(args, k));
        return;
    }
    if (op == LINE_WIDTH || op == POINT_SIZE) {
        (op == LINE_WIDTH ? lineWidth : pointSize) = argument<float>(args, 0);
        return;
    }
    if (op < LOAD_IDENTITY || op > LOAD_MATRIX)
        return;
    Stack* s = current();
    if (!s)
        return;
    Matrix& top = s->m[s->top];
    bool& known = s->known[s->top];
    Matrix b = IDENTITY;
    switch (op) {
    case LOAD_IDENTITY:
        top = IDENTITY;
        known = true;
        return;
    case LOAD_MATRIX:
        std::memcpy(top.m, args, sizeof top.m);
        known = true;
        return;
    case PUSH_MATRIX:
        if (s->top + 1 == DEPTH) {
            lost = true;
            return;
        }
        s->m[s->top + 1] = top;
        s->known[s->top + 1] = known;
        ++s->top;
        return;
    case POP_MATRIX:
        // Below what the frame pushed lies what an earlier frame left.
        if (s->top == 0)
            known = false;
        else
            --s->top;
        return;
    case TRANSLATE:
        b.m[12] = argument<float>(args, 0);
        b.m[13] = argument<float>(args, 1);
        b.m[14] = argument<float>(args, 2);
        break;
    case SCALE:
        b.m[0] = argument<float>(args, 0);
        b.m[5] = argument<float>(args, 1);
        b.m[10] = argument<float>(args, 2);
        break;
    case ROTATE: {
        const double angle = argument<float>(args, 0) * M_PI / 180;
        double x = argument<float>(args, 1), y = argument<float>(args, 2), z = argument<float>(args, 3);
        const double length = std::sqrt(x * x + y * y + z * z);
        if (length == 0)
            return;
        x /= length;
        y /= length;
        z /= length;
        const double c = std::cos(angle), s1 = std::sin(angle), t = 1 - c;
        const double r[9] = {t * x * x + c,     t * x * y + s1 * z, t * x * z - s1 * y,
                             t * x * y - s1 * z, t * y * y + c,     t * y * z + s1 * x,
                             t * x * z + s1 * y, t * y * z - s1 * x, t * z * z + c};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                b.m[col * 4 + row] = float(r[col * 3 + row]);
        break;
    }
    case ORTHO: {
        const double l = argument<double>(args, 0), r = argument<double>(args, 2);
        const double bo = argument<double>(args, 4), t = argument<double>(args, 6);
        const double n = argument<double>(args, 8), f = argument<double>(args, 10);
        if (r == l || t == bo || f == n) {
            known = false;
            return;
        }
        b.m[0] = float(2 / (r - l));
        b.m[5] = float(2 / (t - bo));
        b.m[10] = float(-2 / (f - n));
        b.m[12] = float(-(r + l) / (r - l));
        b.m[13] = float(-(t + bo) / (t - bo));
        b.m[14] = float(-(f + n) / (f - n));
        break;
    }
    default: // MULT_MATRIX
        std::memcpy(b.m, args, sizeof b.m);
        break;
    }
    multiply(top, b);
}

// A component of a recorded vertex, whatever its type; false for a type not followed.
bool component(const uint32_t* data, GLenum type, size_t at, float& out)
{
    switch (type) {
    case GL_FLOAT:
        out = argument<float>(data, int(at));
        return true;
    case GL_INT:
        out = float(argument<int32_t>(data, int(at)));
        return true;
    case GL_SHORT: {
        int16_t v;
        std::memcpy(&v, reinterpret_cast<const char*>(data) + at * 2, 2);
        out = v;
        return true;
    }
    case GL_DOUBLE: {
        double v;
        std::memcpy(&v, reinterpret_cast<const char*>(data) + at * 8, 8);
        out = float(v);
        return true;
    }
    default:
        return false;
    }
}

bool Placement::bounds(const uint32_t* draw, Area& out) const
{
    const Stack& model = stacks[0];
    const Stack& projection = stacks[1];
    if (lost || !model.known[model.top] || !projection.known[projection.top])
        return false;
    // mode, count, client unit, number of arrays, then the arrays (ZGLRecordCalls.cpp).
    const GLenum primitive = draw[0];
    const bool line = primitive == GL_LINES || primitive == GL_LINE_STRIP || primitive == GL_LINE_LOOP;
    if ((primitive == GL_POINTS && !(pointSize <= 1)) || (line && !(lineWidth <= 1)))
        return false;
    const size_t count = draw[1];
    const uint32_t* array = draw + 4;
    uint32_t k = 0;
    while (k < draw[3] && array[0] != VERTEX_ARRAY) {
        array += 4 + array[3];
        ++k;
    }
    if (k == draw[3])
        return false;
    const size_t size = array[1];
    const GLenum type = array[2];
    Matrix m = projection.m[projection.top];
    multiply(m, model.m[model.top]);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t v = 0; v < count; ++v) {
        float p[4] = {0, 0, 0, 1};
        for (size_t c = 0; c < size && c < 4; ++c) {
            if (!component(array + 4, type, v * size + c, p[c]))
                return false;
        }
        float clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = m.m[row] * p[0] + m.m[4 + row] * p[1] + m.m[8 + row] * p[2] + m.m[12 + row] * p[3];
        // Behind the eye the vertex would have to be clipped: its place is not followed.
        if (!(clip[3] > 1e-6f))
            return false;
        const float x = viewport[0] + (clip[0] / clip[3] + 1) * viewport[2] / 2;
        const float y = viewport[1] + (clip[1] / clip[3] + 1) * viewport[3] / 2;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    if (!(x1 >= x0 && y1 >= y0) || std::fabs(x0) > 1e8f || std::fabs(x1) > 1e8f || std::fabs(y0) > 1e8f ||
        std::fabs(y1) > 1e8f)
        return false;
    out = {int(std::floor(x0)) - MARGIN, int(std::floor(y0)) - MARGIN, int(std::ceil(x1)) + MARGIN,
           int(std::ceil(y1)) + MARGIN};
    return true;
}

// The draws and draw states up to the next change, from i; answers where that change is.
size_t segmentEnd(const std::vector<uint32_t>& r, size_t i)
{
    while (i < r.size() && kindAt(&r[i]) != CHANGE)
        i += lengthAt(&r[i]);
    return i;
}

// Two stretches of the same commands, each with the same length: they may differ in arguments.
bool sameLayout(const uint32_t* a, size_t aEnd, const uint32_t* b, size_t bEnd)
{
    size_t i = 0, j = 0;
    while (i < aEnd && j < bEnd) {
        if (std::memcmp(a + i, b + j, HEAD * 4) != 0)
            return false;
        i += lengthAt(a + i);
        j += lengthAt(b + j);
    }
    return i == aEnd && j == bEnd;
}

// The bounds of every draw in one stretch, noting its draw states; false when a draw's place
// cannot be told or there are too many kinds of draw state.
bool addStretch(const Placement& place, const uint32_t* r, size_t end, DrawStates& states, Area& area)
{
    for (size_t i = 0; i < end; i += lengthAt(r + i)) {
        Area box;
        if (kindAt(r + i) == DRAW_STATE) {
            if (!states.note(r + i))
                return false;
        } else if (!place.bounds(r + i + HEAD, box)) {
            return false;
        } else {
            area.add(box);
        }
    }
    return true;
}

// The area where the frame draws otherwise than the shown one; false when the two differ in a
// state change, a framebuffer, a clear, a draw whose place cannot be told, or over more than
// limit pixels. Both start from the same state: outside the changed draws they draw the same.
bool changedArea(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Start& start, long limit,
                 Area& area)
{
    Placement place(start);
    DrawStates statesA, statesB;
    bool statesDiffer = false;
    size_t i = 0, j = 0;
    for (;;) {
        const size_t aEnd = segmentEnd(a, i), bEnd = segmentEnd(b, j);
        if (sameLayout(&a[0] + i, aEnd - i, &b[0] + j, bEnd - j)) {
            for (; i < aEnd; i += lengthAt(&a[i]), j += lengthAt(&b[j])) {
                const uint32_t *ca = &a[i], *cb = &b[j];
                Area boxA, boxB;
                if (kindAt(ca) == DRAW_STATE) {
                    if (!statesA.note(ca) || !statesB.note(cb))
                        return false;
                    statesDiffer = !statesA.same(statesB);
                } else if (statesDiffer || !sameCommand(ca, cb)) {
                    if (!place.bounds(ca + HEAD, boxA) || !place.bounds(cb + HEAD, boxB))
                        return false;
                    area.add(boxA);
                    area.add(boxB);
                }
            }
        } else {
            if (!addStretch(place, &a[i], aEnd - i, statesA, area) || !addStretch(place, &b[j], bEnd - j, statesB, area))
                return false;
            i = aEnd;
            j = bEnd;
            statesDiffer = !statesA.same(statesB);
        }
        if (area.pixels() > limit)
            return false;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        const uint32_t *ca = &a[i], *cb = &b[j];
        if (!sameCommand(ca, cb))
            return false;
        const Op op = opOf(replayAt(ca));
        if (op == FRAMEBUFFER || (op == CLEAR && statesDiffer))
            return false;
        place.follow(op, ca + HEAD);
        i += lengthAt(ca);
        j += lengthAt(cb);
    }
}

struct Canvas {
    // The picture on screen, rows from the bottom, as GL reads them.
    std::vector<uint32_t> shown;
    // What the window's framebuffer holds before a frame is drawn, read to be compared.
    std::vector<uint32_t> found;
    int width = 0, height = 0;
    bool holdsShown = false;
    // Where the frame it holds started.
    Start start;
    // Frames in a row whose window framebuffer had lost the shown picture.
    int lost = 0;
};

struct Redrawing {
    Canvas canvas;
    int width = 0, height = 0;
    long redrawn = -1;
} r;

// After this many frames in a row that found the window's framebuffer changed by the swap, the
// driver does not keep it: changed frames are drawn whole.
const int LOST_LIMIT = 3;

// Reads an area of the window's framebuffer into a picture of the window's size.
void readArea(const Area& a, std::vector<uint32_t>& into)
{
    GLint alignment = 0, rowLength = 0, skipRows = 0, skipPixels = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, r.width);
    glPixelStorei(GL_PACK_SKIP_ROWS, a.y0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, a.x0);
    glReadPixels(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, into.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
}

// The window's framebuffer still holds the shown picture. GL leaves it undefined after a swap;
// the drivers that copy at the swap keep it, and reading it is much cheaper than drawing it.
bool findsShown()
{
    Canvas& c = r.canvas;
    GLint readBuffer = 0, drawBuffer = 0, packBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    if (readBuffer != drawBuffer || packBuffer != 0)
        return false;
    readArea({0, 0, r.width, r.height}, c.found);
    if (c.found != c.shown) {
        if (++c.lost == LOST_LIMIT)
            ZLog::write("OpenGL: the swap does not keep the frame; changed frames are drawn whole");
        return false;
    }
    c.lost = 0;
    return true;
}

// The scissor GL uses while the frame is replayed inside the area: the game's, met with it.
void clipTo(const Area& area, const Area& game, bool gameOn)
{
    const Area c = gameOn ? area.meet(game) : area;
    if (c.empty())
        glScissor(0, 0, 0, 0);
    else
        glScissor(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
}

void replayInside(const std::vector<uint32_t>& frame, const Start& start, const Area& area)
{
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    Area game = {box[0], box[1], box[0] + box[2], box[1] + box[3]};
    bool gameOn = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    clipTo(area, game, gameOn);
    Placement place(start);
    for (size_t i = 0; i < frame.size(); i += lengthAt(&frame[i])) {
        const uint32_t* command = &frame[i];
        const uint32_t* args = command + HEAD;
        const uint32_t kind = kindAt(command);
        if (kind == DRAW) {
            Area bounds;
            if (place.bounds(args, bounds) && bounds.meet(area).empty())
                continue;
        } else if (kind == CHANGE) {
            const Op op = opOf(replayAt(command));
            if (op == SCISSOR) {
                game = {argument<GLint>(args, 0), argument<GLint>(args, 1),
                        argument<GLint>(args, 0) + argument<GLint>(args, 2),
                        argument<GLint>(args, 1) + argument<GLint>(args, 3)};
                clipTo(area, game, gameOn);
                continue;
            }
            if ((op == ENABLE || op == DISABLE) && args[0] == GL_SCISSOR_TEST) {
                gameOn = op == ENABLE;
                clipTo(area, game, gameOn);
                continue;
            }
            place.follow(op, args);
        }
        replayAt(command)(args);
    }
    glScissor(game.x0, game.y0, game.x1 - game.x0, game.y1 - game.y0);
    if (!gameOn)
        glDisable(GL_SCISSOR_TEST);
    readArea(area, r.canvas.shown);
}

} // namespace

Redraw redrawChanged(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& shown)
{
    r.redrawn = -1;
    Canvas& c = r.canvas;
    Area area;
    const Area window = {0, 0, r.width, r.height};
    GLint drawn = -1, read = -1;
    Start start;
    if (!window.empty() && c.lost < LOST_LIMIT) {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        start.read();
    }
    // A frame that did not leave the matrices, the viewport or a width where it found them
    // starts the next one elsewhere than it started itself: its draws were placed otherwise.
    if (drawn != 0 || read != 0 || (c.holdsShown && !(start == c.start)) ||
        !changedArea(frame, shown, start, window.pixels() / 2, area)) {
        c.holdsShown = false;
        return Redraw::WHOLE;
    }
    c.start = start;
    if (!c.holdsShown || !findsShown())
        return Redraw::WHOLE_KEPT;
    area = area.meet(window);
    replayInside(frame, start, area);
    r.redrawn = area.pixels();
    return Redraw::DONE;
}

void keepWhole()
{
    Canvas& c = r.canvas;
    if (c.width != r.width || c.height != r.height) {
        c.width = r.width;
        c.height = r.height;
        c.shown.assign(size_t(c.width) * size_t(c.height), 0);
        c.found.assign(c.shown.size(), 0);
    }
    readArea({0, 0, r.width, r.height}, c.shown);
    c.holdsShown = true;
}

void forgetCanvas()
{
    r.canvas.holdsShown = false;
    r.redrawn = -1;
}

void releaseCanvas()
{
    r.canvas = Canvas();
}

void setDrawableSize(int width, int height)
{
    if (width == r.width && height == r.height)
        return;
    r.width = std::max(width, 0);
    r.height = std::max(height, 0);
    r.canvas.holdsShown = false;
}

long getRedrawnPixels()
{
    return r.redrawn;
}

} // namespace ZGLRecord
