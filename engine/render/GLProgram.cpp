// Shader programs: compile, bind the engine's attribute slots, link; rebuilt per context.
#include "engine/render/GLProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

const char* const logTag = "GLProgram";

// Returns 0 on failure, after the driver's message is logged and the shader object deleted, so a
// caller has nothing to clean up for a shader that did not compile.
GLuint compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // Starts empty so that the log line has a valid string even if GL writes nothing; a longer
    // message is cut to fit the 512 bytes with its terminator.
    char info[512] = "";
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logMessage(LogPriority::Error, logTag, "%s shader: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLProgram::~GLProgram()
{
    destroy();
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return build();
}

bool GLProgram::reload()
{
    // A renderer init that lost nothing (the same context) finds the program still linked: a
    // rebuild would make the same program again, at the price of the driver's compile and of
    // the code it generates for it at the next draws.
    if (isCurrent())
        return true;
    return build();
}

// All three conditions are needed: a name alone may come from an earlier context, and a matching
// generation does not mean that a context exists right now.
bool GLProgram::isCurrent() const
{
    const GLView& view = GLView::shared();
    return program_ && generation_ == view.getContextGeneration() && view.hasContext();
}

void GLProgram::destroy()
{
    // A program of a lost context is gone with it; deleting its name could hit a new object.
    if (isCurrent())
        GLStateCache::deleteProgram(program_);
    program_ = 0;
    mvpLocation_ = samplerLocation_ = -1;
}

// The old program goes first, so after any failure program_ is 0 and both locations are -1, never
// a mix of old and new.
bool GLProgram::build()
{
    destroy();
    if (!GLView::shared().ensureContext())
        return false;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    // One of the two may have compiled. Both can be deleted without a test because GL ignores
    // shader name 0.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots take effect at link time only, so they must be bound before glLinkProgram.
    // They match the slots GLStateCache enables.
    glBindAttribLocation(program, VertexAttribPosition, "a_position");
    glBindAttribLocation(program, VertexAttribColor, "a_color");
    glBindAttribLocation(program, VertexAttribTexCoords, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char info[512] = "";
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        logMessage(LogPriority::Error, logTag, "link: %s", info);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // Recorded only after a successful link: a rebuild that failed in a new context leaves the old
    // generation, and the next use tries again.
    generation_ = GLView::shared().getContextGeneration();
    mvpLocation_ = glGetUniformLocation(program, "u_MVPMatrix");
    samplerLocation_ = glGetUniformLocation(program, "u_texture");
    // glUniform1i writes to the program in use, hence the useProgram before it. The value 0 is
    // texture unit 0, the unit GLStateCache makes active, and a new program object needs it set
    // again.
    if (samplerLocation_ >= 0) {
        GLStateCache::useProgram(program);
        glUniform1i(samplerLocation_, 0);
    }
    return true;
}

void GLProgram::rebuildIfStale()
{
    if (generation_ != GLView::shared().getContextGeneration())
        build();
}

// The flush comes first because drawing the pending batches may make another program current; the
// program set last is the one that stays.
void GLProgram::use()
{
    Renderer::shared().flush();
    rebuildIfStale();
    GLStateCache::useProgram(program_);
}

// Flushing first draws what is pending before this program's matrix changes. The location is
// tested after the rebuild, which looks it up anew; a shader without the uniform leaves everything
// as it is.
void GLProgram::setUniformsForBuiltins()
{
    Renderer::shared().flush();
    rebuildIfStale();
    if (mvpLocation_ < 0)
        return;
    glm::mat4 mvp = MatrixStack::shared().modelViewProjection();
    GLStateCache::useProgram(program_);
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
}

// A location holds for the current program object only and must be asked for again after a
// rebuild. The -1 for a missing program or name is harmless, as glUniform calls ignore it.
GLint GLProgram::getUniformLocation(const char* name) const
{
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

// Makes this program current first, since GL sets uniforms on the program in use. Unlike use, it
// neither flushes nor rebuilds.
void GLProgram::setUniform1f(GLint location, float value)
{
    GLStateCache::useProgram(program_);
    glUniform1f(location, value);
}

void GLProgram::setUniform4f(GLint location, float x, float y, float z, float w)
{
    GLStateCache::useProgram(program_);
    glUniform4f(location, x, y, z, w);
}

}  // namespace engine
