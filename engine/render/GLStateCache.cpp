// The GL state cache: plain variables, valid for the current context only.
#include "engine/render/GLStateCache.h"

#include "engine/platform/GLView.h"

namespace engine {
namespace GLStateCache {
namespace {

constexpr unsigned attribCount = 3;

GLuint currentProgram = 0;
GLenum currentSrc = GL_ONE;
GLenum currentDst = GL_ZERO;
GLuint currentTexture = 0;
unsigned enabledAttribs = 0;
// The context the cached values belong to; another one starts from scratch.
uint64_t validGeneration = 0;

}  // namespace

// Sets the real GL state and the cached copy to the same known values. It calls GL directly, since
// the cached setters would come back here through ensureValid or skip calls by comparing with
// stale values.
void invalidate()
{
    GLView& view = GLView::shared();
    view.ensureContext();
    validGeneration = view.getContextGeneration();
    currentProgram = 0;
    currentTexture = 0;
    enabledAttribs = 0;
    glUseProgram(0);
    // Only one bound texture is cached, so unit 0 has to stay the active one for bindTexture2D to
    // be right.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (GLuint slot = 0; slot < attribCount; ++slot)
        glDisableVertexAttribArray(slot);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    currentSrc = GL_ONE;
    // This pair is the usual blend for colours already multiplied by their alpha.
    currentDst = GL_ONE_MINUS_SRC_ALPHA;
    glEnable(GL_BLEND);
    glBlendFunc(currentSrc, currentDst);
}

namespace {
// Run before cached values are compared: in a new context an equal value would otherwise skip a
// call that context still needs.
void ensureValid()
{
    if (validGeneration != GLView::shared().getContextGeneration())
        invalidate();
}
}  // namespace

void useProgram(GLuint program)
{
    ensureValid();
    if (program == currentProgram)
        return;
    currentProgram = program;
    glUseProgram(program);
}

// Blending has no flag of its own, as the pair (GL_ONE, GL_ZERO) stands for off. Leaving that pair
// always differs from the cached one, so glEnable is reached again.
void blendFunc(GLenum src, GLenum dst)
{
    ensureValid();
    if (src == currentSrc && dst == currentDst)
        return;
    currentSrc = src;
    currentDst = dst;
    if (src == GL_ONE && dst == GL_ZERO) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
}

BlendFunc currentBlendFunc()
{
    ensureValid();
    return BlendFunc{currentSrc, currentDst};
}

void bindTexture2D(GLuint texture)
{
    ensureValid();
    if (texture == currentTexture)
        return;
    currentTexture = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void deleteTexture(GLuint texture)
{
    // GL itself unbinds a deleted texture and may hand its name out again; a stale cache entry
    // would then skip the bind of the new texture.
    if (texture == currentTexture)
        currentTexture = 0;
    glDeleteTextures(1, &texture);
}

void deleteProgram(GLuint program)
{
    // Forgetting the name makes the next useProgram call GL even when a new program gets the same
    // number.
    if (program == currentProgram)
        currentProgram = 0;
    glDeleteProgram(program);
}

void enableVertexAttribs(unsigned flags)
{
    ensureValid();
    for (GLuint slot = 0; slot < attribCount; ++slot) {
        // With all three enabled (binary 111) and flags 001, slot 0 is skipped and slots 1 and 2
        // are disabled: two GL calls.
        unsigned bit = 1u << slot;
        bool wanted = (flags & bit) != 0;
        if (wanted == ((enabledAttribs & bit) != 0))
            continue;
        if (wanted)
            glEnableVertexAttribArray(slot);
        else
            glDisableVertexAttribArray(slot);
    }
    enabledAttribs = flags;
}

}  // namespace GLStateCache
}  // namespace engine
