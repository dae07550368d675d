// The X node's drawing: its two diagonals through the node-to-world transform.
#include "kelvo/ZTKelXNode.h"

#include "generic/gui/ZTGenGuiPrimitives.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/host/ZTAppUtils.h"

using engine::PointF;

// Works out the diagonals' ends and a device-dependent width once in init; draw then only
// transforms and scales them each frame, so later moves or zooms need no new setup.
ZTKelXNode* ZTKelXNode::create(const engine::RectF& frame)
{
    ZTKelXNode* node = engine::autoreleased(new ZTKelXNode());
    node->init(frame);
    return node;
}

bool ZTKelXNode::init(const engine::RectF& value)
{
    if (!Node::init())
        return false;
    width = ZTAppUtils::isDeviceTablet() ? 1.1f : 0.8f;
    frame = value;
    // Each diagonal's ends must stay adjacent, 0 with 1 and 2 with 3, because draw steps through
    // them in twos.
    corners[0] = PointF{frame.minX(), frame.minY()};
    corners[1] = PointF{frame.maxX(), frame.maxY()};
    corners[2] = PointF{frame.minX(), frame.maxY()};
    corners[3] = PointF{frame.maxX(), frame.minY()};
    return true;
}

void ZTKelXNode::draw()
{
    engine::Transform transform = beginWorldDraw(this);
    useBlendFunc(engine::BlendFunc::straightAlpha());
    // The ends are transformed before drawing, so the width is scaled separately: 0.8 at scale 2
    // and zoom 1.5 gives 2.4.
    float lineWidth = width * transform[0][0] * ZTGenGuiUtils::getZoomFactor();
    for (int i = 0; i < 4; i += 2)
        drawLineAA(engine::applyTransform(transform, corners[i]), engine::applyTransform(transform, corners[i + 1]),
                   lineWidth, LineCapNone, color);
    endWorldDraw(this, transform);
}
