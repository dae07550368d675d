// The shader cache: the engine's default programs by key, built on first use and rebuilt in
// place after a context loss (pointers to them stay valid).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/render/GLProgram.h"

namespace engine {

// Position (attribute 0, 2 floats) and colour (attribute 1, 4 floats) per vertex.
constexpr const char* ShaderPositionColor = "ShaderPositionColor";
// Position only; colour from "u_color", point size from "u_pointSize".
constexpr const char* ShaderPosition_uColor = "ShaderPosition_uColor";
// Sprites: position, colour, texture coordinates (attribute 2); texture times colour.
constexpr const char* ShaderPositionTextureColor = "ShaderPositionTextureColor";

class ShaderCache {
public:
    static ShaderCache& shared();

    // Builds every default program that is not built yet.
    void loadDefaultShaders();
    // Rebuilds every default program the current context does not hold (after a loss: all).
    void reloadDefaultShaders();
    // None for an unknown key. Looked up without making a string: sprites ask every frame.
    GLProgram* getProgram(std::string_view key);

private:
    ShaderCache() = default;
    std::map<std::string, RefPtr<GLProgram>, std::less<>> programs_;
};

}  // namespace engine
