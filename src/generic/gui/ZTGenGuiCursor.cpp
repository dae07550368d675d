// ZTGenGuiCursor: the window bounds of the cursor's position. On the engine's nodes and scene manager.
#include "generic/gui/ZTGenGuiCursor.h"

#include "engine/scene/SceneManager.h"
#include "generic/gui/ZTGenGuiUtils.h"

bool ZTGenGuiCursor::init()
{
    isBounded = true;
    boundingOffset = 0;
    return true;
}

void ZTGenGuiCursor::setPosition(const engine::PointF& position)
{
    engine::Node* parent = getParent();
    if (!parent || !isBounded) {
        Node::setPosition(position);
        return;
    }
    const engine::SizeF window = engine::SceneManager::shared().getWinSize();
    const float inset = boundingOffset;
    const engine::RectF bounds{{inset, inset}, {window.width - 2 * inset, window.height - 2 * inset}};
    const engine::PointF world = parent->convertToWorldSpace(position);
    const engine::PointF clamped = ZTGenGuiUtils::boundPoint(world, bounds);
    // Converting back only when clamped keeps an inside point exactly as given.
    Node::setPosition(clamped == world ? position : parent->convertToNodeSpace(clamped));
}
