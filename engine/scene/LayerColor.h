// Colour layers: a layer filled with its colour and opacity through a blend function, drawn as
// one coloured quad over its content size (the window's, or the size given).
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer, public Colorable {
public:
    static LayerColor* create(const Rgb8& color, uint8_t opacity) { return createObject<LayerColor>(color, opacity); }
    static LayerColor* create(const Rgb8& color, uint8_t opacity, const SizeF& size)
    {
        return createObject<LayerColor>(color, opacity, size);
    }
    using Layer::init;  // the base forms stay callable beside these
    bool init(const Rgb8& color, uint8_t opacity);
    bool init(const Rgb8& color, uint8_t opacity, const SizeF& size);

    // Source alpha, one minus source alpha unless set.
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { DisplayRevision::assign(blendFunc_, blend); }

    void draw() override;

private:
    BlendFunc blendFunc_ = BlendFunc::straightAlpha();
};

}  // namespace engine
