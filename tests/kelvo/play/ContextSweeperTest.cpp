// The swept context loss the fuzz targets take: the context handed back for the next surface
// holds none of the objects made before and reads back every piece of ES 2 state as a context
// the driver has just made, and the engine counts it as a new generation.
#include <array>
#include <map>
#include <string>

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "ContextSweeper.h"
#include "engine/platform/GLView.h"

namespace {

using engine::GLView;

// Every piece of state ES 2 lets one read, by its GL name (and the slot's, for attributes), with
// the bindings told only as bound or not: names go on rising in a swept context.
using State = std::map<std::string, std::array<GLfloat, 4>>;
// Needs a current context. Two readings hold the same keys, so they can be compared entry by
// entry. It is not a pure read: the error query at the end clears the flag it reports.
State state()
{
    State values;
    const auto number = [&](GLenum name, int count = 1) {
        std::array<GLfloat, 4> read{};
        glGetFloatv(name, read.data());
        // Zeroes the places past the count, so that only the components the name has are compared.
        // GL_DEPTH_RANGE with a count of 2 at its start is kept as {0, 1, 0, 0} under the key
        // "2928"; a count of 4 leaves nothing to clear.
        std::fill(read.begin() + count, read.end(), 0.0f);
        values[std::to_string(name)] = read;
    };
    const auto bound = [&](GLenum name) {
        GLint read = 0;
        glGetIntegerv(name, &read);
        // Object names 5 and 900 both become 1, so a rebound object with a higher name still
        // compares equal. The three places left out of the braces are zero.
        values[std::to_string(name)] = {read != 0 ? 1.0f : 0.0f};
    };
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_DITHER, GL_POLYGON_OFFSET_FILL,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        values["enabled " + std::to_string(capability)] = {glIsEnabled(capability) ? 1.0f : 0.0f};
    // The two texture bindings are those of the active unit alone.
    for (GLenum binding : {GL_CURRENT_PROGRAM, GL_FRAMEBUFFER_BINDING, GL_RENDERBUFFER_BINDING, GL_ARRAY_BUFFER_BINDING,
                           GL_ELEMENT_ARRAY_BUFFER_BINDING, GL_TEXTURE_BINDING_2D, GL_TEXTURE_BINDING_CUBE_MAP})
        bound(binding);
    number(GL_ACTIVE_TEXTURE);
    number(GL_VIEWPORT, 4);
    number(GL_SCISSOR_BOX, 4);
    number(GL_COLOR_CLEAR_VALUE, 4);
    number(GL_BLEND_COLOR, 4);
    number(GL_COLOR_WRITEMASK, 4);
    number(GL_DEPTH_RANGE, 2);
    number(GL_POLYGON_OFFSET_FACTOR);
    number(GL_POLYGON_OFFSET_UNITS);
    for (GLenum name : {GL_BLEND_SRC_RGB,
                        GL_BLEND_DST_RGB,
                        GL_BLEND_SRC_ALPHA,
                        GL_BLEND_DST_ALPHA,
                        GL_BLEND_EQUATION_RGB,
                        GL_BLEND_EQUATION_ALPHA,
                        GL_DEPTH_CLEAR_VALUE,
                        GL_STENCIL_CLEAR_VALUE,
                        GL_DEPTH_WRITEMASK,
                        GL_STENCIL_WRITEMASK,
                        GL_STENCIL_FUNC,
                        GL_STENCIL_REF,
                        GL_STENCIL_VALUE_MASK,
                        GL_STENCIL_FAIL,
                        GL_STENCIL_PASS_DEPTH_FAIL,
                        GL_STENCIL_PASS_DEPTH_PASS,
                        GL_STENCIL_BACK_WRITEMASK,
                        GL_STENCIL_BACK_FUNC,
                        GL_STENCIL_BACK_REF,
                        GL_STENCIL_BACK_VALUE_MASK,
                        GL_DEPTH_FUNC,
                        GL_CULL_FACE_MODE,
                        GL_FRONT_FACE,
                        GL_LINE_WIDTH,
                        GL_SAMPLE_COVERAGE_VALUE,
                        GL_SAMPLE_COVERAGE_INVERT,
                        GL_GENERATE_MIPMAP_HINT,
                        GL_PACK_ALIGNMENT,
                        GL_UNPACK_ALIGNMENT})
        number(name);
    // These are the slots useEverything() changes, each in its own way: 0 by its current value, 1
    // by its array pointer, 2 by enabling its array.
    for (GLuint slot = 0; slot < 3; ++slot) {
        for (GLenum name : {GL_VERTEX_ATTRIB_ARRAY_ENABLED, GL_VERTEX_ATTRIB_ARRAY_SIZE, GL_VERTEX_ATTRIB_ARRAY_STRIDE,
                            GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED}) {
            GLfloat read = 0;
            glGetVertexAttribfv(slot, name, &read);
            values["attribute " + std::to_string(slot) + " " + std::to_string(name)] = {read};
        }
        std::array<GLfloat, 4> current{};
        glGetVertexAttribfv(slot, GL_CURRENT_VERTEX_ATTRIB, current.data());
        values["attribute " + std::to_string(slot)] = current;
        void* pointer = nullptr;
        glGetVertexAttribPointerv(slot, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // Only null or not is kept, as an address says nothing about the context.
        values["attribute pointer " + std::to_string(slot)] = {pointer != nullptr ? 1.0f : 0.0f};
    }
    // Read last, so that an error raised by one of the queries above shows too. No error is 0.
    values["error"] = {static_cast<float>(glGetError())};
    return values;
}

// Objects of every kind and every piece of state away from its start, as a frame might leave them.
struct Objects {
    GLuint texture = 0, framebuffer = 0, renderbuffer = 0, buffer = 0, shader = 0, program = 0;
};
// Nothing is deleted here: the names are returned so that the test can ask, after the loss,
// whether they still stand for objects.
Objects useEverything()
{
    Objects made;
    glGenTextures(1, &made.texture);
    glActiveTexture(GL_TEXTURE1);
    // A generated name becomes an object only when it is first bound; without the bind,
    // glIsTexture would be false even before the loss. The same holds for the framebuffer,
    // renderbuffer and buffer below.
    glBindTexture(GL_TEXTURE_2D, made.texture);
    glGenFramebuffers(1, &made.framebuffer);
    // Nothing is attached, so this framebuffer is incomplete, and the completeness check after the
    // loss would fail if it stayed bound.
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glGenRenderbuffers(1, &made.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made.renderbuffer);
    glGenBuffers(1, &made.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, made.buffer);
    made.shader = glCreateShader(GL_FRAGMENT_SHADER);
    made.program = glCreateProgram();
    glUseProgram(made.program);
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        glEnable(capability);
    // Dithering is the one capability read by state() that starts enabled, so it is moved from its
    // start by disabling it.
    glDisable(GL_DITHER);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_SUBTRACT);
    glBlendColor(1, 0.5f, 0, 1);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // Sets the front and back faces alike, as does glStencilMask, so the GL_STENCIL_BACK_ entries
    // change as well.
    glStencilFunc(GL_LESS, 3, 7);
    glStencilMask(1);
    glViewport(1, 2, 3, 4);
    glScissor(4, 3, 2, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glLineWidth(2);
    glEnableVertexAttribArray(2);
    // Static because the attribute keeps the address after this function returns.
    static const GLfloat vertices[4] = {};
    // With a buffer bound, the last argument of glVertexAttribPointer would be an offset into it;
    // unbound, it is a client address and reads back as not null. The stride of 8 bytes is two
    // floats.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_TRUE, 8, vertices);
    glVertexAttrib4f(0, 1, 2, 3, 4);
    glBindTexture(GL_TEXTURE_2D, 12345);  // a name never made: an error pending
    return made;
}

// The reference reading comes from a context made before the sweeper is set; each later reading is
// held against it.
TEST(ContextSweeperTest, TheContextHandedBackIsEmptyAndAtItsStart)
{
    GLView& view = GLView::shared();
    view.setFrameSize(engine::SizeF{8, 8});
    // Drops a context an earlier user of the shared view may have left, so that the reference is
    // read from a new one.
    view.destroyContext();
    ASSERT_TRUE(view.ensureContext());
    const State fresh = state();
    const EGLContext made = eglGetCurrentContext();

    ContextSweeper sweeper;
    view.setContextKeeper(&sweeper);
    // From the second round on, the context being dirtied has already been swept, so whatever one
    // sweep leaves behind would show in the next.
    for (int loss = 0; loss < 3; ++loss) {
        SCOPED_TRACE(loss);
        const Objects before = useEverything();
        const uint64_t generation = view.getContextGeneration();
        view.destroyContext();
        EXPECT_FALSE(view.hasContext());
        ASSERT_TRUE(view.ensureContext());
        EXPECT_EQ(eglGetCurrentContext(), made) << "the driver made a new context";
        // Losing and regaining the context counts once, not once for each call: 5 becomes 6.
        EXPECT_EQ(view.getContextGeneration(), generation + 1);
        const State swept = state();
        for (const auto& [name, value] : fresh)
            EXPECT_EQ(swept.at(name), value) << name;
        // Since names go on rising, an object the view makes after the sweep does not take one of
        // these names and turn the answer true.
        EXPECT_FALSE(glIsTexture(before.texture));
        EXPECT_FALSE(glIsFramebuffer(before.framebuffer));
        EXPECT_FALSE(glIsRenderbuffer(before.renderbuffer));
        EXPECT_FALSE(glIsBuffer(before.buffer));
        EXPECT_FALSE(glIsShader(before.shader));
        EXPECT_FALSE(glIsProgram(before.program));
        // The view's own framebuffer of the new generation is whole.
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    // Leaves the shared view without a pointer to this local sweeper, and lets the next loss reach
    // the driver.
    view.setContextKeeper(nullptr);
    view.destroyContext();
    ASSERT_TRUE(view.ensureContext());
    EXPECT_NE(eglGetCurrentContext(), made) << "without a keeper, a loss destroys the context";
}

}  // namespace
