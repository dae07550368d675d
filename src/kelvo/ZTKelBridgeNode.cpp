// The bridge node's drawing: band first, then its lines, every point through the node-to-world
// transform so that zoom and pan move and scale them.
#include "kelvo/ZTKelBridgeNode.h"

#include <cmath>

#include "generic/gui/ZTGenGuiPrimitives.h"
#include "generic/gui/ZTGenGuiUtils.h"
#include "generic/host/ZTAppUtils.h"

using engine::PointF;

// Starts the node blank, reading the zoom factor once for its sizes, then on each draw paints what
// the fields ask for: a band, one line, or two parallel lines.
bool ZTKelBridgeNode::init()
{
    if (!Node::init())
        return false;
    start = end = bgStart = bgEnd = PointF{};
    color = engine::Rgb8{0, 0, 0};
    bgColor = engine::Rgb8{166, 166, 166};
    float zoomFactor = ZTGenGuiUtils::getZoomFactor();
    width = (ZTAppUtils::isDeviceTablet() ? 6 : 4.5f) * zoomFactor;
    count = 0;
    bgWidth = static_cast<int>(std::floor(18 * zoomFactor));
    showBg = false;
    return true;
}

void ZTKelBridgeNode::draw()
{
    useBlendFunc(engine::BlendFunc::straightAlpha());
    // Most candidates of a board show nothing: they need no world transforms.
    if (!showBg && count != 1 && count != 2)
        return;
    // Begun only after the early return, so each begin here meets its end below.
    engine::Transform transform = beginWorldDraw(this);
    float scale = transform[0][0];
    auto world = [&transform](PointF point) { return engine::applyTransform(transform, point); };
    if (showBg) {
        float half = bgWidth / 2.0f;
        bool vertical = bgStart.x == bgEnd.x;
        // Widens the band across its run only, giving opposite corners: width 18 from (10,0) to
        // (10,50) spans (1,0) to (19,50).
        PointF across = vertical ? PointF{half, 0} : PointF{0, half};
        drawRectAA(world(bgStart - across), world(bgEnd + across), engine::toRgbaF(bgColor));
    }
    engine::RgbaF lineColor = engine::toRgbaF(color);
    // The transform moves the end points but not a plain width, so that is scaled by hand.
    float lineWidth = width * scale;
    if (count == 1) {
        drawLineAA(world(start), world(end), lineWidth, LineCapNone, lineColor);
    } else if (count == 2) {
        float offset = 0.3f * bgWidth;
        PointF apart = start.x == end.x ? PointF{offset, 0} : PointF{0, offset};
        drawLineAA(world(start + apart), world(end + apart), lineWidth, LineCapNone, lineColor);
        drawLineAA(world(start - apart), world(end - apart), lineWidth, LineCapNone, lineColor);
    }
    endWorldDraw(this, transform);
}
