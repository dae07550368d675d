// The GL state cache: the current program, blend function, bound texture and enabled vertex
// attributes, so that repeated settings cost no GL call. Invalidate it whenever the real state
// may differ (a new context, or GL calls made behind its back).
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/BlendFunc.h"

namespace engine {

// Vertex attribute slots every engine shader binds.
enum VertexAttrib : GLuint {
    VertexAttribPosition = 0,
    VertexAttribColor = 1,
    VertexAttribTexCoords = 2,
};

// Flags for enableVertexAttribs.
enum VertexAttribFlag : unsigned {
    VertexAttribFlagNone = 0,
    VertexAttribFlagPosition = 1u << 0,
    VertexAttribFlagColor = 1u << 1,
    VertexAttribFlagTexCoords = 1u << 2,
    VertexAttribFlagPosColorTex = VertexAttribFlagPosition | VertexAttribFlagColor | VertexAttribFlagTexCoords,
};

namespace GLStateCache {

// Forgets everything cached and sets the engine's GL defaults (blending on, no depth test).
void invalidate();
void useProgram(GLuint program);
// (GL_ONE, GL_ZERO) switches blending off.
void blendFunc(GLenum src, GLenum dst);
BlendFunc currentBlendFunc();
void bindTexture2D(GLuint texture);
// Deletes the texture and forgets it when it is the bound one.
void deleteTexture(GLuint texture);
void deleteProgram(GLuint program);
// Enables exactly the attributes of the flags, disabling the others.
void enableVertexAttribs(unsigned flags);

}  // namespace GLStateCache
}  // namespace engine
