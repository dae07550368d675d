// ContextSweeper: the sweep of a kept context's objects and the reset of its state.
#include "ContextSweeper.h"

#include <numeric>
#include <vector>

#include <GLES2/gl2.h>

namespace {

// Deletes every name from the first up to the next one the driver would hand out; the next
// sweep starts after it.
template <class Generate, class Delete>
void sweep(unsigned* first, Generate generate, Delete erase)
{
    GLuint next = 0;
    generate(1, &next);
    if (next < *first)
        return;
    std::vector<GLuint> names(next - *first + 1);
    std::iota(names.begin(), names.end(), *first);
    erase(static_cast<GLsizei>(names.size()), names.data());
    *first = next + 1;
}

// The state of ES 2 that a new context starts with (a surfaceless one has an empty viewport
// and scissor box).
void resetState()
{
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLuint slot = 0; slot < static_cast<GLuint>(attributes); ++slot) {
        glDisableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        glVertexAttrib4f(slot, 0, 0, 0, 1);
    }
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glDisable(capability);
    glEnable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBlendEquation(GL_FUNC_ADD);
    glBlendColor(0, 0, 0, 0);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // All the bits of the driver's 8-bit stencil, as it starts them.
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LESS);
    glDepthRangef(0, 1);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonOffset(0, 0);
    glSampleCoverage(1, GL_FALSE);
    glLineWidth(1);
    glHint(GL_GENERATE_MIPMAP_HINT, GL_DONT_CARE);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glViewport(0, 0, 0, 0);
    glScissor(0, 0, 0, 0);
}

}  // namespace

bool ContextSweeper::keep(void* context)
{
    if (kept_)
        return false;
    resetState();
    sweep(&textures_, glGenTextures, glDeleteTextures);
    sweep(&framebuffers_, glGenFramebuffers, glDeleteFramebuffers);
    sweep(&renderbuffers_, glGenRenderbuffers, glDeleteRenderbuffers);
    sweep(&buffers_, glGenBuffers, glDeleteBuffers);
    sweep(
        &shaderObjects_, [](GLsizei, GLuint* name) { *name = glCreateShader(GL_VERTEX_SHADER); },
        [](GLsizei count, const GLuint* names) {
            for (GLsizei i = 0; i < count; ++i) {
                if (glIsProgram(names[i]))
                    glDeleteProgram(names[i]);
                else if (glIsShader(names[i]))
                    glDeleteShader(names[i]);
            }
        });
    // A new context has no error to report.
    while (glGetError() != GL_NO_ERROR) {
    }
    kept_ = context;
    return true;
}

void* ContextSweeper::takeKept()
{
    void* context = kept_;
    kept_ = nullptr;
    return context;
}
