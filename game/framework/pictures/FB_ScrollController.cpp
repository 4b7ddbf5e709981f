// The scroll controller: drag tracking with a 30-pixel threshold and a half-speed rubber band,
// and per-frame springs, momentum and the glide to snap points.
#include "FB_ScrollController.h"
#include "FB_GameScreen.h"

#include <cmath>
#include <cstdlib>

#include "FB_FrameTimer.h"
#include "FB_Utils.h"

namespace {

// Pointer travel on an axis must be strictly greater than this before a drag goes live.
const int32_t DRAG_THRESHOLD = 30;
// Caps both the momentum velocity and the glide speed.
const double MAX_SPEED = 2000.0;
// Velocity lost per unit of frame delta while coasting after a release.
const double DECELERATION = 5000.0;
// Spring and glide speeds are this many times the remaining distance.
const double SPRING_RATE = 10.0;
// Floor on spring and glide speed so the last few pixels are covered quickly instead of ever more
// slowly.
const double MIN_SPRING_SPEED = 30.0;
// Snap points this far from the look point or further are never chosen.
const double SNAP_REACH = 1000000.0;

// With pixel snap on, the low bit is cleared, rounding down to an even value: 7 gives 6 and -3
// gives -4.
int32_t evenBelow(int32_t v) { return getPixelSnap() ? (v & ~1) : v; }

// Moves v toward 0 by step without crossing it.
double decay(double v, double step)
{
    // With v 10 and step 4 the result is 6; with v 3 and step 4 it is 0.
    if (v > 0)
        return v > step ? v - step : 0.0;
    if (v < 0)
        return v < -step ? v + step : 0.0;
    return 0.0;
}

// Value form of clampDouble for use inside expressions.
double clampedDouble(double v, double low, double high)
{
    clampDouble(v, low, high);
    return v;
}

} // namespace

void ScrollController::setScrollX(int32_t x) { scrollX = evenBelow(x); }
void ScrollController::setScrollY(int32_t y) { scrollY = evenBelow(y); }

void ScrollController::clearSnapPoints()
{
    snapPoints.clear();
    currentPoint = -1;
    targetPoint = -1;
    // Position, scroll and velocity all return to the origin as well, so the next update starts
    // from rest.
    scrollX = scrollY = 0;
    positionX = positionY = 0;
    lastPositionX = lastPositionY = 0;
    velocityX = velocityY = 0;
}

void ScrollController::snapToPoint(int32_t index)
{
    // Out-of-range indices would read past the list.
    if (index < 0 || index >= getSnapPointCount())
        return;
    currentPoint = index;
    // Clearing the target keeps the next glide from leaving this point.
    targetPoint = -1;
    // The point ends at the screen centre: a point at (500, 300) on an 800x600 screen gives
    // position (100, 0).
    setPositionX(snapPoints[index].getX() - getScreenWidth() * 0.5);
    setPositionY(snapPoints[index].getY() - getScreenHeight() * 0.5);
    // The integer scroll is set at once instead of waiting for the next update.
    setScrollX(static_cast<int32_t>(positionX));
    setScrollY(static_cast<int32_t>(positionY));
}

void ScrollController::addSnapPoint(int32_t x, int32_t y) { snapPoints.emplace_back(x, y); }
int32_t ScrollController::getCurrentPoint() { return currentPoint; }
int32_t ScrollController::getTargetPoint() { return targetPoint; }

void ScrollController::setTargetPoint(int32_t index)
{
    // Any index is pulled into the list's range, so a target past the end means the last point.
    clampInt(index, 0, getSnapPointCount() - 1);
    targetPoint = index;
}

int32_t ScrollController::getSnapPointCount() { return static_cast<int32_t>(snapPoints.size()); }

void ScrollController::scrollToX(int32_t x)
{
    // The position is kept between 0 and the content size less the view size; the scroll follows
    // at once.
    clampInt(x, 0, contentWidth - viewWidth);
    setPositionX(x);
    setScrollX(static_cast<int32_t>(positionX));
}

void ScrollController::scrollToY(int32_t y)
{
    clampInt(y, 0, contentHeight - viewHeight);
    setPositionY(y);
    setScrollY(static_cast<int32_t>(positionY));
}

void ScrollController::dragBegin(int32_t px, int32_t py)
{
    dragStartX = px;
    dragStartY = py;
    dragScrollX = scrollX;
    dragScrollY = scrollY;
    pressed = true;
    // A press alone does not drag; dragMove turns it into a drag once the threshold is passed.
    dragging = false;
}

double ScrollController::dragPosition(int32_t d, int32_t startScroll, int32_t maxScroll)
{
    // nearPull is how far the pointer has carried the view past position 0, farPull how far past
    // maxScroll; the larger one is the overshoot. With startScroll 100, maxScroll 400 and d 150,
    // nearPull is 50 and the result is 100 - (100 + 25) = -25.
    int32_t nearPull = maxInt(d - maxInt(startScroll, 0), 0);
    int32_t farPull = minInt(d - minInt(startScroll - maxScroll, 0), 0);
    int32_t excess = std::abs(nearPull) > std::abs(farPull) ? nearPull : farPull;
    // Inside the content the view follows the pointer; past an edge at half the distance.
    return startScroll - ((d - excess) + excess / 2);
}

void ScrollController::dragMove(int32_t px, int32_t py)
{
    // A move without a press starts the drag at this point.
    if (!pressed)
        dragBegin(px, py);
    int32_t dx = px - dragStartX;
    int32_t dy = py - dragStartY;
    if (!dragging) {
        int32_t shiftX = 0, shiftY = 0;
        if (canScrollX && std::abs(dx) > DRAG_THRESHOLD) {
            dragging = true;
            shiftX = dx > 0 ? DRAG_THRESHOLD : -DRAG_THRESHOLD;
        }
        if (canScrollY && std::abs(dy) > DRAG_THRESHOLD) {
            dragging = true;
            shiftY = dy > 0 ? DRAG_THRESHOLD : -DRAG_THRESHOLD;
        } else if (!dragging) {
            return;
        }
        // The origin moves toward the pointer so the content does not jump when the drag goes live.
        dragStartX += shiftX;
        dragStartY += shiftY;
        dragScrollX = scrollX;
        dragScrollY = scrollY;
        // Without snap points a drag that begins while springing back starts from inside the
        // content, so the band measures only new pointer travel.
        if (snapPoints.empty()) {
            clampInt(dragScrollX, 0, contentWidth - viewWidth);
            clampInt(dragScrollY, 0, contentHeight - viewHeight);
        }
        dx = px - dragStartX;
        dy = py - dragStartY;
    }
    // Only an axis whose content is larger than the screen follows the pointer.
    if (canScrollX)
        setPositionX(dragPosition(dx, dragScrollX, contentWidth - viewWidth));
    if (canScrollY)
        setPositionY(dragPosition(dy, dragScrollY, contentHeight - viewHeight));
}

// Only the drag flags are cleared; the velocity measured during the drag carries on as momentum in
// the next updates.
void ScrollController::endDrag() { pressed = dragging = false; }
void ScrollController::cancelDrag() { pressed = dragging = false; }
void ScrollController::stopDrag() { pressed = dragging = false; }
bool ScrollController::isDragging() { return dragging; }
// Scrolling right by 100 draws the content's origin at -100.
int32_t ScrollController::getOffsetX() { return -scrollX; }
int32_t ScrollController::getOffsetY() { return -scrollY; }
int32_t ScrollController::viewToContentX(int32_t x) { return x + scrollX; }
int32_t ScrollController::viewToContentY(int32_t y) { return y + scrollY; }
int32_t ScrollController::contentToViewX(int32_t x) { return x - scrollX; }
int32_t ScrollController::contentToViewY(int32_t y) { return y - scrollY; }

void ScrollController::setColour(float r, float g, float b, float a)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

// Only the exact position is stored; the integer scroll follows at the next updateMotion unless
// the caller sets it.
void ScrollController::setPositionX(double x) { positionX = x; }
void ScrollController::setPositionY(double y) { positionY = y; }
int32_t ScrollController::getScrollX() { return scrollX; }
int32_t ScrollController::getScrollY() { return scrollY; }

void ScrollController::setContentSize(int32_t width, int32_t height)
{
    contentWidth = width;
    contentHeight = height;
}

int32_t ScrollController::getContentHeight() { return contentHeight; }
int32_t ScrollController::getContentWidth() { return contentWidth; }
void ScrollController::update() { updateMotion(); }

void ScrollController::trackDrag(double dt)
{
    targetPoint = -1;
    // Before the frame timer's first tick there is no frame to measure a velocity over.
    if (dt > 0) {
        // Each frame blends in a tenth of the frame's speed: moving 10 pixels over a delta of 0.02
        // from rest gives a velocity of 50.
        velocityX = 0.9 * velocityX + 0.1 * (positionX - lastPositionX) / dt;
        velocityY = 0.9 * velocityY + 0.1 * (positionY - lastPositionY) / dt;
    }
    if (snapPoints.empty())
        return;
    // The look point is the screen centre pushed ahead by half the velocity, between 1 and 200
    // pixels long, so a fast flick picks a point further along.
    FB_Vec2 ahead(velocityX * 0.5, velocityY * 0.5);
    ahead.clampLength(1, 200);
    FB_Vec2 look(positionX + viewWidth * 0.5 + ahead.getX(), positionY + viewHeight * 0.5 + ahead.getY());
    double best = SNAP_REACH;
    // Reset first so the point stays -1 when every snap point is out of reach.
    currentPoint = -1;
    for (size_t i = 0; i < snapPoints.size(); ++i) {
        double d = distance(look.getX(), look.getY(), snapPoints[i].getX(), snapPoints[i].getY());
        if (d < best) {
            best = d;
            currentPoint = static_cast<int32_t>(i);
        }
    }
}

void ScrollController::springBack(double mX, double mY, double dt)
{
    if (positionX < 0) {
        // The spring speed is 10 times the overshoot, at least 30: at -50 with a delta of 0.1 the
        // step is 50 and lands on 0; at -2 it moves 3 and is clamped at 0 so it never crosses the
        // edge.
        double v = clampedDouble(-SPRING_RATE * positionX, MIN_SPRING_SPEED, 100000000.0);
        positionX = clampedDouble(positionX + v * dt, -100000000.0, 0.0);
        // Momentum on an axis stops while it springs back.
        velocityX = 0;
    }
    if (positionX > mX) {
        double v = clampedDouble(-SPRING_RATE * (positionX - mX), -1000000.0, -MIN_SPRING_SPEED);
        positionX = clampedDouble(positionX + v * dt, mX, 10000000.0);
        velocityX = 0;
    }
    if (positionY < 0) {
        double v = clampedDouble(-SPRING_RATE * positionY, MIN_SPRING_SPEED, 100000000.0);
        positionY = clampedDouble(positionY + v * dt, -100000000.0, 0.0);
        velocityY = 0;
    }
    if (positionY > mY) {
        double v = clampedDouble(-SPRING_RATE * (positionY - mY), -1000000.0, -MIN_SPRING_SPEED);
        positionY = clampedDouble(positionY + v * dt, mY, 10000000.0);
        velocityY = 0;
    }
}

void ScrollController::glideToPoint(double dt)
{
    // With no point chosen the glide heads for the first point; a target set by setTargetPoint
    // takes precedence over the nearest one.
    if (currentPoint == -1)
        currentPoint = 0;
    if (targetPoint != -1)
        currentPoint = targetPoint;
    if (currentPoint < 0 || currentPoint >= getSnapPointCount())
        return;
    const FB_Vec2& p = snapPoints[currentPoint];
    double cx = positionX + viewWidth * 0.5;
    double cy = positionY + viewHeight * 0.5;
    double dx = p.getX() - cx;
    double dy = p.getY() - cy;
    double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.1)
        return;
    // At 100 pixels away the speed is 1000, so a delta of 0.016 covers 16 pixels.
    double speed = clampedDouble(SPRING_RATE * len, MIN_SPRING_SPEED, MAX_SPEED);
    double nx = cx + dx / len * speed * dt;
    double ny = cy + dy / len * speed * dt;
    // A step that overshoots the point on an axis lands on it.
    if ((nx - p.getX()) * (cx - p.getX()) < 0)
        nx = p.getX();
    if ((ny - p.getY()) * (cy - p.getY()) < 0)
        ny = p.getY();
    if (distance(nx, ny, p.getX(), p.getY()) < 1)
        targetPoint = -1;
    positionX = nx - viewWidth * 0.5;
    positionY = ny - viewHeight * 0.5;
    // Zeroing velocity makes the applyMomentum that follows add nothing while gliding.
    velocityX = velocityY = 0;
}

void ScrollController::applyMomentum(double dt)
{
    // A velocity of 3000 is first cut to 2000, then a delta of 0.02 removes 100, leaving 1900.
    velocityX = decay(clampedDouble(velocityX, -MAX_SPEED, MAX_SPEED), DECELERATION * dt);
    velocityY = decay(clampedDouble(velocityY, -MAX_SPEED, MAX_SPEED), DECELERATION * dt);
    setPositionX(positionX + velocityX * dt);
    setPositionY(positionY + velocityY * dt);
}

void ScrollController::updateMotion()
{
    // View size and scrollable axes are refreshed every frame from the screen, so a resize takes
    // effect on the next update.
    double dt = FB_FrameTimer::frameDelta();
    viewWidth = getScreenWidth();
    viewHeight = getScreenHeight();
    canScrollY = contentHeight > viewHeight;
    canScrollX = contentWidth > viewWidth;
    // During a drag the position comes from dragMove; this step only measures velocity and picks
    // the nearest snap point.
    if (dragging) {
        trackDrag(dt);
    } else {
        if (snapPoints.empty())
            springBack(contentWidth - viewWidth, contentHeight - viewHeight, dt);
        else
            glideToPoint(dt);
        applyMomentum(dt);
    }
    // The cast truncates toward zero before the even rounding.
    setScrollX(static_cast<int32_t>(positionX));
    setScrollY(static_cast<int32_t>(positionY));
    // Stored every frame so the next trackDrag measures only one frame's movement.
    lastPositionX = positionX;
    lastPositionY = positionY;
}
