// Primitive drawing with the uniform-colour program.
#include "engine/render/DrawPrimitives.h"

#include "engine/platform/GLView.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace DrawPrimitives {
namespace {

// Caches the uniform-colour program and its uniform locations between draws. Each draw calls
// init(), which looks the locations up again only when the GL program object has changed.
GLProgram* program = nullptr;
GLuint programObject = 0;  // the GL program the locations below belong to
GLint colorLocation = -1;
GLint pointSizeLocation = -1;

}  // namespace

void init()
{
    program = ShaderCache::shared().getProgram(ShaderPosition_uColor);
    if (!program) {
        // Zero matches no real program object, so the locations are looked up afresh once the
        // program is available.
        programObject = 0;
        return;
    }
    program->use();  // rebuilds a program of a lost context
    // Compared only after use(), which may have replaced the object and made the old locations
    // stale.
    if (program->getProgram() == programObject)
        return;
    programObject = program->getProgram();
    colorLocation = program->getUniformLocation("u_color");
    pointSizeLocation = program->getUniformLocation("u_pointSize");
}

void reset()
{
    program = nullptr;
    programObject = 0;
    colorLocation = pointSizeLocation = -1;
}

void drawSolidPoly(const PointF* points, unsigned count, const RgbaF& color, bool strip)
{
    if (!points || count < 3 || !GLView::shared().hasContext())
        return;
    init();
    if (!program)
        return;
    Renderer::shared().flush();  // what is queued lies below
    program->setUniformsForBuiltins();
    program->setUniform4f(colorLocation, color.r, color.g, color.b, color.a);
    program->setUniform1f(pointSizeLocation, 1.0f);
    GLStateCache::enableVertexAttribs(VertexAttribFlagPosition);
    glVertexAttribPointer(VertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, points);
    // With four points a fan fills triangles 0-1-2 and 0-2-3, a strip 0-1-2 and 1-2-3, so the
    // order of the points must suit the mode.
    glDrawArrays(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(count));
    Renderer::shared().addDrawCalls(1);
}

}  // namespace DrawPrimitives
}  // namespace engine
