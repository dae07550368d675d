// ZTKelBridgeNode: one candidate bridge of the bridges board, drawn every frame with the
// anti-aliased primitives: no line, one or two, over an optional background band. On the engine's
// node and the drawing toolkit.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class ZTKelBridgeNode : public engine::Node {
public:
    static ZTKelBridgeNode* create() { return engine::createObject<ZTKelBridgeNode>(); }

    // Line and band widths of the device; black lines on a grey band, nothing drawn.
    bool init() override;
    // In world coordinates, so that the widths follow the on-screen scale.
    void draw() override;

    // Points in node coordinates. Setters only store: the next frame draws the new state.
    virtual const engine::PointF& getStart() const { return start; }
    virtual void setStart(const engine::PointF& point) { start = point; }
    virtual const engine::PointF& getEnd() const { return end; }
    virtual void setEnd(const engine::PointF& point) { end = point; }
    // The band's centre line; the band runs exactly between its ends, with square ends.
    virtual const engine::PointF& getBgStart() const { return bgStart; }
    virtual void setBgStart(const engine::PointF& point) { bgStart = point; }
    virtual const engine::PointF& getBgEnd() const { return bgEnd; }
    virtual void setBgEnd(const engine::PointF& point) { bgEnd = point; }
    virtual const engine::Rgb8& getColor() const { return color; }
    virtual void setColor(const engine::Rgb8& value) { color = value; }
    virtual const engine::Rgb8& getBgColor() const { return bgColor; }
    virtual void setBgColor(const engine::Rgb8& value) { bgColor = value; }
    // Points at scale 1.
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    // 1 or 2 lines; any other count draws none.
    virtual int getCount() const { return count; }
    virtual void setCount(int value) { count = value; }
    // Points at scale 1, across the bridge; a double bridge's lines lie 0.3 of it off the centre.
    virtual int getBgWidth() const { return bgWidth; }
    virtual void setBgWidth(int value) { bgWidth = value; }
    virtual bool getShowBg() const { return showBg; }
    virtual void setShowBg(bool value) { showBg = value; }

private:
    engine::PointF start;
    engine::PointF end;
    engine::PointF bgStart;
    engine::PointF bgEnd;
    engine::Rgb8 color;
    engine::Rgb8 bgColor{166, 166, 166};
    float width = 0;
    int count = 0;
    int bgWidth = 0;
    bool showBg = false;
};
