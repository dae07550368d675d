// ContextSweeper: keeps the GL context of a lost surface and hands it back for the next one
// emptied, as the driver would make it: every texture, framebuffer, renderbuffer, buffer, shader
// and program gone, and the state the engine sets back at its defaults. The engine sees a new
// context generation and makes everything again, as after a real loss; what it is spared is
// the driver's own set-up of a context, which under the sanitizers costs more than the rest of
// a fuzzed run. Names are not used again, as a new context's would be. On engine::ContextKeeper.
#pragma once

#include "engine/platform/GLView.h"

class ContextSweeper : public engine::ContextKeeper {
public:
    bool keep(void* context) override;
    void* takeKept() override;

private:
    void* kept_ = nullptr;
    // The first name of each kind not swept yet: the driver hands names out in rising order.
    unsigned textures_ = 1;
    unsigned framebuffers_ = 1;
    unsigned renderbuffers_ = 1;
    unsigned buffers_ = 1;
    unsigned shaderObjects_ = 1;  // shaders and programs share their names
};
