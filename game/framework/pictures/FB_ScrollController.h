// ScrollController: turns pointer drags into a smoothly moving scroll offset for content larger
// than the screen. The content follows the pointer once a drag has travelled more than 30
// pixels, stretches at half speed past its edges, keeps moving after release with a decaying
// velocity and springs back inside, or glides to the nearest snap point when the owner has
// registered any. The owner feeds pointer events, calls update once per frame and draws its
// content shifted by getOffsetX / getOffsetY. The view is always the whole screen.
// Every step is virtual so a derived controller can replace it. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_Vec2.h"

class ScrollController {
public:
    ScrollController() = default;

    virtual void setScrollX(int32_t x);
    virtual void setScrollY(int32_t y);
    virtual ~ScrollController() = default;
    virtual void clearSnapPoints();
    // Centres the screen on the point; an index that names no point is ignored.
    virtual void snapToPoint(int32_t index);
    virtual void addSnapPoint(int32_t x, int32_t y);
    virtual int32_t getCurrentPoint();
    virtual int32_t getTargetPoint();
    // Sends the view to a point (clamped to the list); cleared once the view is within a pixel.
    virtual void setTargetPoint(int32_t index);
    virtual int32_t getSnapPointCount();
    virtual void scrollToX(int32_t x);
    virtual void scrollToY(int32_t y);
    // Stores the dragged position only; the next update applies it.
    virtual void dragMove(int32_t px, int32_t py);
    virtual void dragBegin(int32_t px, int32_t py);
    virtual void endDrag();
    virtual void cancelDrag();
    virtual void stopDrag();
    virtual bool isDragging();
    // Where the content's origin is drawn on the screen.
    virtual int32_t getOffsetX();
    virtual int32_t getOffsetY();
    virtual int32_t viewToContentX(int32_t x);
    virtual int32_t viewToContentY(int32_t y);
    virtual int32_t contentToViewX(int32_t x);
    virtual int32_t contentToViewY(int32_t y);
    // Kept for the owner; the controller never reads it.
    virtual void setColour(float r, float g, float b, float a);
    virtual void setPositionX(double x);
    virtual void setPositionY(double y);
    virtual int32_t getScrollX();
    virtual int32_t getScrollY();
    virtual void setContentSize(int32_t width, int32_t height);
    virtual int32_t getContentHeight();
    virtual int32_t getContentWidth();
    virtual void update();
    virtual void updateMotion();

protected:
    std::vector<FB_Vec2> snapPoints;
    int32_t currentPoint = -1;
    int32_t targetPoint = -1;
    int32_t contentWidth = 0, contentHeight = 0;
    int32_t viewWidth = 0, viewHeight = 0;
    int32_t scrollX = 0, scrollY = 0;
    double positionX = 0, positionY = 0;
    double lastPositionX = 0, lastPositionY = 0;
    double velocityX = 0, velocityY = 0;
    int32_t dragStartX = 0, dragStartY = 0;
    int32_t dragScrollY = 0, dragScrollX = 0;
    float colour[4] = {1, 1, 1, 1};
    bool canScrollY = false, canScrollX = false;
    bool pressed = false;
    bool dragging = false;

private:
    // One axis of a live drag: the position for a pointer travel d from the drag's origin.
    static double dragPosition(int32_t d, int32_t startScroll, int32_t maxScroll);
    void trackDrag(double dt);
    void springBack(double mX, double mY, double dt);
    void glideToPoint(double dt);
    void applyMomentum(double dt);
};
