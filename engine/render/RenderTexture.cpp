// Render textures: a texture attached to its own framebuffer.
#include "engine/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GLView.h"
#include "engine/render/DisplayRevision.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

namespace engine {

// An open drawing is ended first, which restores the previous framebuffer and the matrices. The
// framebuffer is deleted only in the context that made it, since elsewhere its number could name
// another object.
RenderTexture::~RenderTexture()
{
    if (drawing_)
        end();
    GLView& view = GLView::shared();
    if (framebuffer_ && view.hasContext() && generation_ == view.getContextGeneration())
        glDeleteFramebuffers(1, &framebuffer_);
}

bool RenderTexture::init(int width, int height)
{
    texture_ = autoreleased(new Texture2D());
    if (!texture_ || !texture_->initEmpty(width, height)) {
        texture_ = nullptr;
        return false;
    }
    texture_->setPremultipliedAlpha(true);
    if (!createFramebuffer())
        return false;
    // An empty begin and end pair clears the new texture to transparent, and end marks its content
    // as changed.
    if (!beginWithClear(RgbaF{0, 0, 0, 0}))
        return false;
    end();
    return true;
}

// Serves both init and begin after a context loss. The previous binding is put back even when the
// framebuffer is incomplete, so the caller's target is untouched.
bool RenderTexture::createFramebuffer()
{
    GLView& view = GLView::shared();
    if (!view.ensureContext())
        return false;
    // A texture without a GL name is made again at its old size, as the framebuffer needs a name
    // to attach.
    if (!texture_->getName() && !texture_->initEmpty(texture_->getPixelsWide(), texture_->getPixelsHigh()))
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    generation_ = view.getContextGeneration();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

// Each successful begin needs one end. Failures return before anything is bound or pushed, and a
// second begin while drawing is refused, as there is one set of saved values.
bool RenderTexture::begin()
{
    GLView& view = GLView::shared();
    if (drawing_ || !texture_ || !view.ensureContext())
        return false;
    // A framebuffer of a lost context is made again, drawing into a fresh texture.
    if (generation_ != view.getContextGeneration() && !createFramebuffer())
        return false;
    // Pending drawing belongs to the target bound so far, so it must go out before the framebuffer
    // changes.
    Renderer::shared().flush();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, texture_->getPixelsWide(), texture_->getPixelsHigh());
    MatrixStack& matrices = MatrixStack::shared();
    matrices.push(MatrixMode::Projection);
    // One unit is one pixel, with the origin at the bottom left: in a texture 256 wide, x = 64
    // lands at -0.5 in clip space. The caller's projection stays below on the stack.
    matrices.load(MatrixMode::Projection,
                  glm::ortho(0.0f, static_cast<float>(texture_->getPixelsWide()), 0.0f,
                             static_cast<float>(texture_->getPixelsHigh()), -1024.0f, 1024.0f));
    matrices.push(MatrixMode::ModelView);
    matrices.loadIdentity(MatrixMode::ModelView);
    drawing_ = true;
    return true;
}

bool RenderTexture::beginWithClear(const RgbaF& color)
{
    if (!begin())
        return false;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Undoes begin, and does nothing when no drawing is open, so pushes and pops stay paired.
void RenderTexture::end()
{
    if (!drawing_)
        return;
    // Must come before the rest: what was recorded since begin has to be drawn while this
    // framebuffer is still bound.
    Renderer::shared().flush();
    DisplayRevision::bump();  // whatever shows the texture shows what was drawn into it
    texture_->contentChanged();
    drawing_ = false;
    MatrixStack& matrices = MatrixStack::shared();
    matrices.pop(MatrixMode::ModelView);
    matrices.pop(MatrixMode::Projection);
    // The matrix stacks are plain memory and are restored in any case; the GL calls below need a
    // context.
    if (!GLView::shared().hasContext())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

// Returns null without a texture or when the framebuffer is not from the current context. Nothing
// is rebuilt here, as a new framebuffer would not hold the old drawing.
Image* RenderTexture::readImage()
{
    GLView& view = GLView::shared();
    if (!texture_ || !view.hasContext() || generation_ != view.getContextGeneration())
        return nullptr;
    // Draws what is still pending, so that a read between begin and end includes it.
    Renderer::shared().flush();
    int width = texture_->getPixelsWide();
    int height = texture_->getPixelsHigh();
    // The bottom row GL reads first is the texture's first row.
    return Image::create(GLView::readFramebuffer(framebuffer_, width, height), width, height, 8, true, true);
}

}  // namespace engine
