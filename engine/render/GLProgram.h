// A linked shader program with the engine's attribute slots and its built-in uniform
// "u_MVPMatrix". It keeps its sources, so it can be rebuilt in a new context.
#pragma once

#include <string>

#include <GLES2/gl2.h>

#include "engine/base/Object.h"

namespace engine {

class GLProgram : public Object {
public:
    ~GLProgram() override;

    // Compiles and links; false (logged) when either shader or the link fails.
    bool init(const std::string& vertexSource, const std::string& fragmentSource);
    // Rebuilds the program from its sources in the current context (after a context loss); a
    // program the current context still holds stays as it is.
    bool reload();

    // Makes it current; pending batched quads are drawn first, with the program they need (a
    // frame being recorded is then drawn whole: what follows is drawn outside the renderer).
    // A program of a lost context is rebuilt first.
    void use();
    // Sets "u_MVPMatrix" from the matrix stacks.
    void setUniformsForBuiltins();
    GLint getUniformLocation(const char* name) const;
    void setUniform1f(GLint location, float value);
    void setUniform4f(GLint location, float x, float y, float z, float w);
    // The GL program object; it changes when the program is rebuilt.
    GLuint getProgram() const { return program_; }

private:
    bool build();
    void destroy();
    // Linked in the context that is current now.
    bool isCurrent() const;
    void rebuildIfStale();

    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint program_ = 0;
    GLint mvpLocation_ = -1;
    GLint samplerLocation_ = -1;
    unsigned long long generation_ = 0;
};

}  // namespace engine
