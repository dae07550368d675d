// ZTKelXNode: the X mark the bridges board shows over a filled island, the two diagonals of a
// rectangle drawn every frame with the anti-aliased primitives. On the engine's node and the
// drawing toolkit.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/DisplayRevision.h"
#include "engine/scene/Node.h"

class ZTKelXNode : public engine::Node {
public:
    // The node even when its init failed.
    static ZTKelXNode* create(const engine::RectF& frame);

    // In world coordinates; the width grows with the on-screen scale and the zoom factor.
    void draw() override;

    virtual const engine::RectF& getFrame() const { return frame; }
    // Alpha included: a colour never set is fully transparent.
    virtual const engine::RgbaF& getColor() const { return color; }
    virtual void setColor(const engine::RgbaF& value) { engine::DisplayRevision::assign(color, value); }
    using engine::Node::init;  // the base form stays callable beside this one
    virtual bool init(const engine::RectF& value);
    // Before the scale factors.
    void setWidth(float value) { engine::DisplayRevision::assign(width, value); }
    float getWidth() const { return width; }

private:
    engine::RectF frame;
    engine::RgbaF color;
    // The diagonals' ends: lower left to upper right, upper left to lower right.
    engine::PointF corners[4];
    float width = 0;
};
