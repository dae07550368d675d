// ZTGenGuiCursor: the point a single-finger drag moves over the board; a coloured node that keeps
// itself inside the window. Its look is the product board's. On the engine's nodes and window.
#pragma once

#include "engine/scene/Node.h"

class ZTGenGuiCursor : public engine::ColorNode {
public:
    static ZTGenGuiCursor* create() { return engine::createObject<ZTGenGuiCursor>(); }

    // Bounded, no offset.
    bool init() override;

    // A bounded cursor in a parent stays inside the window rectangle, inset by the offset.
    virtual bool getIsBounded() const { return isBounded; }
    virtual void setIsBounded(bool bounded) { isBounded = bounded; }
    virtual float getBoundingOffset() const { return boundingOffset; }
    virtual void setBoundingOffset(float offset) { boundingOffset = offset; }

    // Clamps the point's window location into the bounds, each coordinate on its own.
    void setPosition(const engine::PointF& position) override;
    using engine::Node::setPosition;

protected:
    bool isBounded = true;
    float boundingOffset = 0;
};
