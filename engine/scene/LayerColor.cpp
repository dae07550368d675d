// Colour layer drawing.
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Fills a layer's content area with one quad whose four corners share the display colour. Without
// a given size the quad covers the window.
bool LayerColor::init(const Rgb8& color, uint8_t opacity)
{
    return init(color, opacity, SceneManager::shared().getWinSize());
}

bool LayerColor::init(const Rgb8& color, uint8_t opacity, const SizeF& size)
{
    if (!Layer::init())
        return false;
    setColor(color);
    setOpacity(opacity);
    // This follows Layer::init, which sets the window's size and would otherwise overwrite the one
    // given.
    setContentSize(size);
    return true;
}

void LayerColor::draw()
{
    const SizeF& size = getContentSize();
    RgbaF color = getDisplayColor();
    ColoredQuad quad{{PointF{0, 0}, PointF{size.width, 0}, PointF{0, size.height}, PointF{size.width, size.height}},
                     {color, color, color, color}};
    Renderer::shared().drawColoredQuad(quad, blendFunc_);
}

}  // namespace engine
