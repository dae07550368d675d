// The default programs and their GLSL ES sources.
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

// Builds the three default programs from source pairs in a table and keeps them in a map by key. A
// lookup that misses runs the loader over the whole table and then searches again, so no earlier
// load call is needed. Entries are added but not removed or replaced here, which keeps pointers
// handed out earlier usable across a reload.
struct ShaderSource {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// GLSL ES gives fragment shaders no default float precision, so each float varying or uniform
// there needs its own qualifier, or the shader does not compile.
const ShaderSource defaultShaders[] = {
    {ShaderPositionColor,
     "attribute vec4 a_position;\n"
     "attribute vec4 a_color;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "varying lowp vec4 v_color;\n"
     "void main() { gl_Position = u_MVPMatrix * a_position; v_color = a_color; }\n",
     "varying lowp vec4 v_color;\n"
     "void main() { gl_FragColor = v_color; }\n"},
    {ShaderPosition_uColor,
     "attribute vec4 a_position;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "uniform float u_pointSize;\n"
     "void main() { gl_Position = u_MVPMatrix * a_position; gl_PointSize = u_pointSize; }\n",
     "uniform lowp vec4 u_color;\n"
     "void main() { gl_FragColor = u_color; }\n"},
    {ShaderPositionTextureColor,
     "attribute vec4 a_position;\n"
     "attribute vec4 a_color;\n"
     "attribute vec2 a_texCoord;\n"
     "uniform mat4 u_MVPMatrix;\n"
     "varying lowp vec4 v_color;\n"
     "varying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = u_MVPMatrix * a_position; v_color = a_color; v_texCoord = a_texCoord; }\n",
     "varying lowp vec4 v_color;\n"
     "varying mediump vec2 v_texCoord;\n"
     "uniform sampler2D u_texture;\n"
     "void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }\n"},
};

}  // namespace

ShaderCache& ShaderCache::shared()
{
    // Never destroyed: objects released at exit still reach it.
    static ShaderCache* cache = new ShaderCache();
    return *cache;
}

void ShaderCache::loadDefaultShaders()
{
    for (const ShaderSource& source : defaultShaders) {
        if (programs_.count(source.key))
            continue;
        // A null result leaves the key absent, so the next load tries that program again.
        if (GLProgram* program = createObject<GLProgram>(std::string(source.vertex), std::string(source.fragment)))
            programs_[source.key] = program;
    }
}

void ShaderCache::reloadDefaultShaders()
{
    // Fills in missing programs first; the loop then reloads each object in place.
    loadDefaultShaders();
    for (auto& entry : programs_)
        entry.second->reload();
}

GLProgram* ShaderCache::getProgram(std::string_view key)
{
    auto found = programs_.find(key);
    // An unknown key misses every time and walks the table again.
    if (found == programs_.end()) {
        loadDefaultShaders();
        found = programs_.find(key);
    }
    return found == programs_.end() ? nullptr : found->second.get();
}

}  // namespace engine
