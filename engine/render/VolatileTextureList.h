// The volatile-texture list: images (or texts) registered for textures, so that every such
// texture is re-created after the GL context was lost. Entries go with their textures.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/FontDefinition.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class VolatileTextureList {
public:
    static VolatileTextureList& shared();

    // Keeps the image (retained) to rebuild the texture from; replaces an earlier entry.
    void addImageTexture(Texture2D* texture, Image* image);
    // Keeps the text and its definition to render the texture again.
    void addStringTexture(Texture2D* texture, const std::string& text, const FontDefinition& font);
    // Called by a texture as it goes.
    void removeTexture(Texture2D* texture);
    bool contains(const Texture2D* texture) const;
    // Re-creates every registered texture in the current context.
    void reloadAllTextures();

private:
    VolatileTextureList() = default;
    struct Entry {
        Texture2D* texture = nullptr;  // not retained: the texture removes itself
        RefPtr<Image> image;
        std::string text;
        FontDefinition font;
    };
    Entry& entryFor(Texture2D* texture);

    std::vector<Entry> entries_;
};

}  // namespace engine
