// ZTextureSplicer: the packer (image nodes cut until each fits a free area of a texture, with
// a restart on one texture more whenever a pool runs out), the two fixed layouts, the piece
// walk and the clipping helpers.
#include "ZTextureSplicer.h"

#include <cstring>

namespace ZTextureSplicer {

namespace {

// The one State shared by every function here; reset zeroes it, keeping only lastError.
State g;

// Each row is x1, y1, x2, y2, texture, u, v, the order addSplice builds; getSplices copies the
// first seven rows and leaves out the all-zero last row.
const ZTextureSplice k800x600[8] = {
    {0, 0, 512, 512, 0, 0, 0},         {0, 511, 512, 600, 1, 0, 0},       {511, 0, 800, 422, 1, 0, 90},
    {511, 421, 733, 600, 1, 290, 91},  {511, 421, 733, 422, 1, 290, 90},  {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271}, {0, 0, 0, 0, 0, 0, 0},
};
// Four pieces, each on its own texture (0 to 3) at u = v = 0; getSplices copies the first four
// rows.
const ZTextureSplice k1024x768[5] = {
    {0, 0, 512, 512, 0, 0, 0}, {512, 0, 1024, 512, 1, 0, 0}, {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

// Copies at most capacity entries and, when room is left, zeroes the next one as an end mark;
// returns the number copied without that mark. Example: count 7, capacity 10 copies 7 and zeroes
// out[7]; capacity 5 copies 5 and writes no mark.
int64_t copyOut(const ZTextureSplice* from, int64_t count, ZTextureSplice* out, int64_t capacity)
{
    if (count > capacity)
        count = capacity;
    for (int64_t i = 0; i < count; ++i)
        out[i] = from[i];
    if (count < capacity)
        std::memset(&out[count], 0, sizeof out[count]);
    return count;
}

// Ends are exclusive, so a node from 0 to 512 is 512 wide.
int64_t width(const ImageNode& n) { return n.x2 - n.x1; }
int64_t height(const ImageNode& n) { return n.y2 - n.y1; }
int64_t width(const FreeNode& n) { return n.x2 - n.x1; }
int64_t height(const FreeNode& n) { return n.y2 - n.y1; }

bool addTextureQuietly()
{
    return addTexture();
}

// Makes the image tree a single root covering the whole image, with all four edge flags set. Free
// nodes, textures and splices are left alone, so callers reset first.
void startImage(int64_t w, int64_t h)
{
    g.imageWidth = w;
    g.imageHeight = h;
    ImageNode& root = g.imageNodes[0];
    root = ImageNode();
    root.x2 = w;
    root.y2 = h;
    root.top = root.bottom = root.left = root.right = true;
    g.imageNodeCount = 1;
}

// Scans in creation order and returns the lowest-index leaf that is not yet placed, or -1 once
// every leaf is placed.
int64_t firstOpenLeaf()
{
    for (int64_t i = 0; i < g.imageNodeCount; ++i) {
        if (!g.imageNodes[i].split && !g.imageNodes[i].placed)
            return i;
    }
    return -1;
}

// Places image node p in free node f: the piece, then the edge copies its padding reserved.
bool place(int64_t p, int64_t f)
{
    ImageNode& P = g.imageNodes[p];
    FreeNode& F = g.freeNodes[f];
    const float x1 = float(P.x1), y1 = float(P.y1), x2 = float(P.x2), y2 = float(P.y2);
    // When the piece pads its left or top side and the free area does not start at the texture's
    // edge, the piece moves one texel right or down. Example: F.x1 = 100 gives u = 101, and the
    // copy below fills column 100.
    const float u = float(P.left && F.x1 > 0 ? F.x1 + 1 : F.x1);
    const float v = float(P.top && F.y1 > 0 ? F.y1 + 1 : F.y1);
    // If any addSplice fails, the splices already added stay, the nodes are not marked, and fit
    // reports a pool as empty.
    if (!addSplice(x1, y1, x2, y2, F.texture, u, v))
        return false;
    if (P.left && F.x1 > 0 && !addSplice(x1, y1, x1 + 1, y2, F.texture, float(F.x1), v))
        return false;
    if (P.top && F.y1 > 0 && !addSplice(x1, y1, x2, y1 + 1, F.texture, u, float(F.y1)))
        return false;
    if (P.bottom && F.y2 < TEXTURE_SIDE && !addSplice(x1, y2 - 1, x2, y2, F.texture, u, float(F.y2 - 1)))
        return false;
    if (P.right && F.x2 < TEXTURE_SIDE && !addSplice(x2 - 1, y1, x2, y2, F.texture, float(F.x2 - 1), v))
        return false;
    P.placed = true;
    F.used = true;
    return true;
}

// Cuts p and f until p fits f exactly, then places it; false when a pool ran out.
bool fit(int64_t p, int64_t f)
{
    for (;;) {
        const FreeNode& F = g.freeNodes[f];
        int64_t w = width(g.imageNodes[p]), h = height(g.imageNodes[p]);
        // Compares the padded size, not the bare size, with the free node. The padding is worked
        // out again on each pass because it depends on where F starts.
        padPieceSize(&F, &g.imageNodes[p], &w, &h);
        const int64_t fw = width(F), fh = height(F);
        // Example: a padded 100x50 piece in a 400x300 free node gives -1, so splitFreeNode cuts a
        // 100x300 column (300 left across beats 250 left down). The next pass cuts that to 100x50,
        // and then the order is 0.
        const int order = compareSize(fw, fh, w, h);
        if (order == 0)
            return place(p, f);
        if (order != 1) {
            if (!splitFreeNode(f, w, h))
                return false;
            // child1 is the part cut to the piece's width or height, so the loop narrows toward an
            // exact fit.
            f = g.freeNodes[f].child1;
        } else {
            // The free node is smaller in some direction, so the image is cut to the free node's
            // size and child1 is tried again. The other half stays an open leaf for a later pass
            // of pack.
            if (!splitImageNode(p, fw, fh))
                return false;
            p = g.imageNodes[p].child1;
        }
    }
}

}  // namespace

const State& state()
{
    return g;
}

// Stores the pointer, so the text must outlive its use; returning 0 lets int64_t functions return
// the call directly.
int64_t setError(const char* text)
{
    g.lastError = text;
    return 0;
}

// lastError is saved across the memset, so a message set before a restart can still be read
// afterwards.
void reset()
{
    const char* error = g.lastError;
    std::memset(&g, 0, sizeof g);
    g.lastError = error;
}

bool addTexture()
{
    // The node pool is checked as well because the new root takes a free node slot; when both
    // pools are full, the node message wins.
    if (g.textureCount > MAX_TEXTURES - 1 || g.freeNodeCount > MAX_FREE_NODES - 1) {
        setError(g.freeNodeCount > MAX_FREE_NODES - 1 ? "Out of Nodes" : "Out of Textures");
        return false;
    }
    // Appends a root free node covering the whole texture and records its index as that texture's
    // root.
    FreeNode& root = g.freeNodes[g.freeNodeCount];
    root = FreeNode();
    root.x2 = root.y2 = TEXTURE_SIDE;
    root.texture = g.textureCount;
    g.textures[g.textureCount].used = true;
    g.textures[g.textureCount].rootNode = g.freeNodeCount;
    ++g.textureCount;
    ++g.freeNodeCount;
    return true;
}

// Restarts with one texture more than were in use. Example: 2 textures in use gives a fresh tree
// and 3 empty textures. It fails, with the state untouched, only when the texture pool is already
// full.
bool beginImage(int64_t w, int64_t h)
{
    if (g.textureCount > MAX_TEXTURES - 1) {
        setError("Out of Textures");
        return false;
    }
    const int64_t previous = g.textureCount;
    reset();
    startImage(w, h);
    // The results of addTexture are not checked here.
    for (int64_t i = 0; i < previous + 1; ++i)
        addTextureQuietly();
    return true;
}

// Returns -1 when no unsplit, unused leaf exists.
int64_t findLargestFreeNode()
{
    int64_t best = -1, bestW = 0, bestH = 0;
    for (int64_t i = 0; i < g.freeNodeCount; ++i) {
        const FreeNode& n = g.freeNodes[i];
        if (n.split || n.used)
            continue;
        // A node replaces the best only if it is at least as wide and as tall. So a later node of
        // equal size wins, and a node that is wider but shorter is skipped. Example: 300x100 then
        // 200x400 keeps 300x100.
        if (width(n) >= bestW && height(n) >= bestH) {
            best = i;
            bestW = width(n);
            bestH = height(n);
        }
    }
    return best;
}

// Needs an existing, unsplit node and two free slots; the children are appended at the end of the
// pool.
bool splitImageNode(int64_t node, int64_t w, int64_t h)
{
    if (node < 0 || node >= g.imageNodeCount || g.imageNodes[node].split) {
        setError("NULL Node Pointer");
        return false;
    }
    if (g.imageNodeCount + 2 > MAX_IMAGE_NODES) {
        setError("Out of Nodes");
        return false;
    }
    ImageNode& n = g.imageNodes[node];
    const int64_t remW = n.x2 - w - n.x1, remH = n.y2 - h - n.y1;
    n.split = true;
    n.child1 = g.imageNodeCount;
    n.child2 = g.imageNodeCount + 1;
    ImageNode& a = g.imageNodes[n.child1];
    ImageNode& b = g.imageNodes[n.child2];
    a = ImageNode();
    b = ImageNode();
    g.imageNodeCount += 2;
    // The cut runs across the larger remainder, and a tie gives a horizontal cut. Example: a
    // 600x600 node cut to 512x512 leaves 88 each way, so child1 is 600x512.
    if (remW > remH) {
        a.x1 = n.x1; a.y1 = n.y1; a.x2 = n.x1 + w; a.y2 = n.y2;
        a.top = n.top; a.bottom = n.bottom; a.left = n.left; a.right = true;
        // The second child starts one pixel inside the first, so the two share a column. The
        // shared column is dropped when the child would be TEXTURE_SIDE + 1 or more wide.
        b.x1 = n.x1 + w - 1; b.y1 = n.y1; b.x2 = n.x2; b.y2 = n.y2;
        if (b.x2 - b.x1 >= TEXTURE_SIDE + 1)
            b.x1 = n.x1 + w;
        // The first child gets its flag on the cut side and the second child's flag there is
        // cleared, so only one of the pair pads the shared edge.
        b.top = n.top; b.bottom = n.bottom; b.right = n.right; b.left = false;
    } else {
        a.x1 = n.x1; a.y1 = n.y1; a.x2 = n.x2; a.y2 = n.y1 + h;
        a.left = n.left; a.right = n.right; a.top = n.top; a.bottom = true;
        b.x1 = n.x1; b.y1 = n.y1 + h - 1; b.x2 = n.x2; b.y2 = n.y2;
        if (b.y2 - b.y1 >= TEXTURE_SIDE + 1)
            b.y1 = n.y1 + h;
        b.left = n.left; b.right = n.right; b.bottom = n.bottom; b.top = false;
    }
    return true;
}

// Uses the same cut choice as splitImageNode, but the second child starts one pixel past the
// first. That leaves a one-pixel strip between the two that is never used.
bool splitFreeNode(int64_t node, int64_t w, int64_t h)
{
    if (node < 0 || node >= g.freeNodeCount || g.freeNodes[node].split) {
        setError("NULL Node Pointer");
        return false;
    }
    if (g.freeNodeCount + 2 > MAX_FREE_NODES) {
        setError("Out of Nodes");
        return false;
    }
    FreeNode& n = g.freeNodes[node];
    const int64_t remW = n.x2 - w - n.x1, remH = n.y2 - h - n.y1;
    n.split = true;
    n.child1 = g.freeNodeCount;
    n.child2 = g.freeNodeCount + 1;
    FreeNode& a = g.freeNodes[n.child1];
    FreeNode& b = g.freeNodes[n.child2];
    a = FreeNode();
    b = FreeNode();
    a.texture = b.texture = n.texture;
    g.freeNodeCount += 2;
    if (remW > remH) {
        a.x1 = n.x1; a.y1 = n.y1; a.x2 = n.x1 + w; a.y2 = n.y2;
        b.x1 = n.x1 + w + 1; b.y1 = n.y1; b.x2 = n.x2; b.y2 = n.y2;
    } else {
        a.x1 = n.x1; a.y1 = n.y1; a.x2 = n.x2; a.y2 = n.y1 + h;
        b.x1 = n.x1; b.y1 = n.y1 + h + 1; b.x2 = n.x2; b.y2 = n.y2;
    }
    return true;
}

// Adds one pixel per flagged side. The top or left pixel is added only when the free node does not
// start at 0 on that axis; the bottom or right pixel only while the running size is below
// TEXTURE_SIDE. Example: a 100x50 piece with all flags at free node (10, 0) becomes 102x51.
void padPieceSize(const FreeNode* f, const ImageNode* p, int64_t* w, int64_t* h)
{
    if (!f || !p)
        return;
    if (p->top && f->y1 > 0)
        ++*h;
    if (p->bottom && *h < TEXTURE_SIDE)
        ++*h;
    if (p->left && f->x1 > 0)
        ++*w;
    if (p->right && *w < TEXTURE_SIDE)
        ++*w;
}

// 0 means equal, 1 means the first is smaller in at least one direction, -1 means it is at least
// as large in both. Example: (400, 300, 100, 50) gives -1; (400, 30, 100, 50) gives 1.
int compareSize(int64_t w1, int64_t h1, int64_t w2, int64_t h2)
{
    if (w1 == w2 && h1 == h2)
        return 0;
    return (w1 < w2 || h1 < h2) ? 1 : -1;
}

int64_t nodeArea(const ImageNode* node)
{
    return node ? width(*node) * height(*node) : 0;
}

int64_t nodeArea(const FreeNode* node)
{
    return node ? width(*node) * height(*node) : 0;
}

// Appends without checking the coordinates; the only failure is a full splice pool.
bool addSplice(float x1, float y1, float x2, float y2, int64_t texture, float u, float v)
{
    if (g.spliceCount >= MAX_SPLICES) {
        setError("Out of Splices.");
        return false;
    }
    g.splices[g.spliceCount++] = ZTextureSplice{x1, y1, x2, y2, texture, u, v};
    return true;
}

bool pack(int64_t w, int64_t h)
{
    reset();
    startImage(w, h);
    // Each pass handles one open leaf; the run ends only when none is left, or when fit fails with
    // no texture left.
    for (;;) {
        const int64_t p = firstOpenLeaf();
        if (p < 0)
            return true;
        // Just after a reset there are no free nodes, so this check is skipped and the f < 0
        // branch makes texture 0.
        if (g.freeNodeCount > 0) {
            int64_t open = 0, free = 0;
            for (int64_t i = 0; i < g.imageNodeCount; ++i) {
                if (!g.imageNodes[i].split && !g.imageNodes[i].placed)
                    open += nodeArea(&g.imageNodes[i]);
            }
            for (int64_t i = 0; i < g.freeNodeCount; ++i) {
                if (!g.freeNodes[i].split && !g.freeNodes[i].used)
                    free += nodeArea(&g.freeNodes[i]);
            }
            // When open image area is larger than free area, a texture is added before fitting.
            // Example: 300000 open over 200000 free gives 1.5. When free is 0, the branch below
            // adds the texture instead.
            if (free > 0 && double(open) / double(free) > 1.0)
                addTexture();
        }
        int64_t f = findLargestFreeNode();
        if (f < 0) {
            if (!addTexture())
                return false;
            f = findLargestFreeNode();
            if (f < 0)
                return false;
        }
        if (!fit(p, f)) {
            // A pool ran out: start again with one texture more, up to eight.
            if (g.textureCount > MAX_TEXTURES - 1) {
                setError("Out of Textures");
                return false;
            }
            // The loop carries on from the rebuilt state, so the image is packed again from its
            // root.
            beginImage(w, h);
        }
    }
}

// Returns 0 for a null buffer, no capacity or a non-positive size. The two fixed sizes never touch
// the packer state.
int64_t getSplices(int64_t w, int64_t h, ZTextureSplice* out, int64_t capacity)
{
    if (!out || capacity <= 0 || w <= 0 || h <= 0)
        return 0;
    if (w == 800 && h == 600)
        return copyOut(k800x600, 7, out, capacity);
    if (w == 1024 && h == 768)
        return copyOut(k1024x768, 4, out, capacity);
    if (pack(w, h))
        return copyOut(g.splices, g.spliceCount, out, capacity);
    // When packing fails, the fallback is one splice covering the whole image on texture 0 at u =
    // v = 0.
    const ZTextureSplice whole[1] = {{0.0f, 0.0f, float(w), float(h), 0, 0.0f, 0.0f}};
    return copyOut(whole, 1, out, capacity);
}

// Walks the region row by row. At each point the splices are searched in order, and a match gives
// a piece running from cx to the splice's right edge (or to x1 when clamp is set and that is
// nearer). Each splice is handed to visit at most once. Example: 1024x768 over its table gives
// pieces at (0,0) and (512,0) in the first row of height 512, then (0,512) and (512,512) with
// height 256.
void walkPieces(int64_t count, const ZTextureSplice* splices, float x0, float y0, float x1, float y1, bool clamp,
                PieceVisitor visit, void* context)
{
    if (count <= 0 || !splices || !visit)
        return;
    // drawn has MAX_SPLICES slots, so the count is capped to fit it.
    if (count > MAX_SPLICES)
        count = MAX_SPLICES;
    bool drawn[MAX_SPLICES] = {};
    float cy = y0;
    while (cy < y1) {
        // Starts larger than the region so that any piece's height replaces it. If nothing is
        // found, cy + step passes y1 and the walk ends.
        float step = (y1 - y0) + 1.0f;
        if (x1 > x0) {
            float cx = x0;
            while (cx < x1) {
                bool found = false;
                for (int64_t i = 0; i < count; ++i) {
                    const ZTextureSplice& s = splices[i];
                    if (!(s.x1 <= cx && cx < s.x2 && s.y1 <= cy && cy < s.y2))
                        continue;
                    const float pw = (clamp && x1 < s.x2 ? x1 : s.x2) - cx;
                    const float ph = (clamp && y1 < s.y2 ? y1 : s.y2) - cy;
                    // A step too small to move a float this large would never end the walk.
                    if (!(pw > 0.0f) || cx + pw == cx)
                        continue;
                    found = true;
                    if (!drawn[i]) {
                        drawn[i] = true;
                        // u and v are the point's offset inside the splice plus the splice's
                        // texture origin. Example: cy = 512 in the 1024x768 table's third row
                        // gives v = 512 - 512 + 0 = 0.
                        visit(Piece{cx, cy, pw, ph, &s, cx - s.x1 + s.u, cy - s.y1 + s.v}, context);
                    }
                    // The for loop goes on with the advanced cx, so later splices can continue the
                    // same row in one sweep.
                    cx += pw;
                    if (ph < step)
                        step = ph;
                }
                if (!found)
                    cx = x1;
            }
        }
        // A step that is not positive or too small to change cy ends the walk instead of looping.
        cy = (step > 0.0f && cy + step != cy) ? cy + step : y1;
    }
}

namespace {

// out needs room for one entry per splice visited, which is at most min(count, MAX_SPLICES).
struct ClipOut {
    ZTextureSplice* out;
    int64_t count;
};

// Turns a piece back into a splice in region coordinates, keeping its texture and the piece's own
// u and v.
void collect(const Piece& p, void* context)
{
    ClipOut* c = static_cast<ClipOut*>(context);
    c->out[c->count++] = ZTextureSplice{p.x, p.y, p.x + p.w, p.y + p.h, p.splice->texture, p.u, p.v};
}

typedef float Triangle[3][2];

// Keeps the side of one line: axis 0 is x, 1 is y; keepAbove keeps values >= limit.
int64_t clipStage(const Triangle* in, int64_t count, Triangle* out, int axis, float limit, bool keepAbove)
{
    int64_t n = 0;
    // A triangle with no vertex inside is dropped, one with all three inside is copied, one inside
    // gives one triangle and two inside give two. So the output is never more than twice the
    // input.
    for (int64_t t = 0; t < count; ++t) {
        const Triangle& tri = in[t];
        bool inside[3];
        int insideCount = 0;
        for (int k = 0; k < 3; ++k) {
            inside[k] = keepAbove ? tri[k][axis] >= limit : tri[k][axis] <= limit;
            insideCount += inside[k];
        }
        if (insideCount == 0)
            continue;
        if (insideCount == 3) {
            std::memcpy(out[n++], tri, sizeof(Triangle));
            continue;
        }
        auto cross = [&](int a, int b, float* point) {
            // Called only for an edge with one end inside and one outside, so the two values
            // differ and the divisor is not zero. Example: limit 10, a.y = 20, b.y = 0 gives t01 =
            // 0.5. point[axis] is then set exactly to limit.
            const float t01 = (limit - tri[a][axis]) / (tri[b][axis] - tri[a][axis]);
            point[0] = tri[a][0] + (tri[b][0] - tri[a][0]) * t01;
            point[1] = tri[a][1] + (tri[b][1] - tri[a][1]) * t01;
            point[axis] = limit;
        };
        if (insideCount == 1) {
            const int a = inside[0] ? 0 : inside[1] ? 1 : 2;
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            // The kept vertex comes first, then its crossings toward b and c, which keeps the
            // original winding.
            Triangle& o = out[n++];
            o[0][0] = tri[a][0];
            o[0][1] = tri[a][1];
            cross(a, b, o[1]);
            cross(a, c, o[2]);
            continue;
        }
        // Two inside: the quad of those two and the two crossings, as two triangles.
        const int c = !inside[0] ? 0 : !inside[1] ? 1 : 2;
        const int a = (c + 1) % 3, b = (c + 2) % 3;
        float pa[2], pb[2];
        cross(a, c, pa);
        cross(b, c, pb);
        // a, b, pb, pa follow the cyclic order a, b, c, so both triangles keep the input's
        // winding.
        Triangle& o1 = out[n++];
        o1[0][0] = tri[a][0]; o1[0][1] = tri[a][1];
        o1[1][0] = tri[b][0]; o1[1][1] = tri[b][1];
        o1[2][0] = pb[0]; o1[2][1] = pb[1];
        Triangle& o2 = out[n++];
        o2[0][0] = tri[a][0]; o2[0][1] = tri[a][1];
        o2[1][0] = pb[0]; o2[1][1] = pb[1];
        o2[2][0] = pa[0]; o2[2][1] = pa[1];
    }
    return n;
}

}  // namespace

// Returns 0 for a non-positive or NaN height, a null buffer or a non-positive width. clamp is off,
// so each collected splice keeps its full right and bottom edge.
int64_t clipRect(int64_t count, const ZTextureSplice* splices, ZTextureSplice* out, float w, float h)
{
    if (!(h > 0.0f) || !out)
        return 0;
    ClipOut c{out, 0};
    if (w > 0.0f)
        walkPieces(count, splices, 0.0f, 0.0f, w, h, false, collect, &c);
    return c.count;
}

int64_t clipTriangle(float out[16][3][2], float x0, float y0, float x1, float y1, float x2, float y2, float rx1,
                     float ry1, float rx2, float ry2)
{
    // Each stage at most doubles the list: 1, 2, 4, 8, 16.
    Triangle a[16], b[16];
    a[0][0][0] = x0; a[0][0][1] = y0;
    a[0][1][0] = x1; a[0][1][1] = y1;
    a[0][2][0] = x2; a[0][2][1] = y2;
    int64_t n = 1;
    // The stages keep y >= ry1, then y <= ry2, then x >= rx1, then x <= rx2, alternating between a
    // and b so that the final list lands in a. A triangle wholly outside gives 0.
    n = clipStage(a, n, b, 1, ry1, true);
    n = clipStage(b, n, a, 1, ry2, false);
    n = clipStage(a, n, b, 0, rx1, true);
    n = clipStage(b, n, a, 0, rx2, false);
    std::memcpy(out, a, sizeof(Triangle) * size_t(n));
    return n;
}

// Barycentric weights come from signed cross products divided by area, which must be the non-zero
// doubled signed area cross(b - a, c - a). The weights then sum to 1 and p = a gives A. Example: a
// (0,0), b (1,0), c (0,1), area 1, p (0.5,0) gives weights 0.5, 0.5, 0, halfway between A and B.
void interpolateUV(float* outX, float* outY, float area, const float* a, const float* b, const float* c,
                   const float* p, const float* A, const float* B, const float* C)
{
    auto cross = [](float ux, float uy, float vx, float vy) { return ux * vy - uy * vx; };
    const float wa = cross(c[0] - b[0], c[1] - b[1], p[0] - b[0], p[1] - b[1]) / area;
    const float wb = cross(a[0] - c[0], a[1] - c[1], p[0] - c[0], p[1] - c[1]) / area;
    const float wc = cross(b[0] - a[0], b[1] - a[1], p[0] - a[0], p[1] - a[1]) / area;
    *outX = wa * A[0] + wb * B[0] + wc * C[0];
    *outY = wa * A[1] + wb * B[1] + wc * C[1];
}

}  // namespace ZTextureSplicer
