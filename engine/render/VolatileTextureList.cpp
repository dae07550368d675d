// The volatile-texture list.
#include "engine/render/VolatileTextureList.h"

#include <algorithm>

#include "engine/render/TextRenderer.h"

namespace engine {

// Keeps one entry per registered texture, holding either a retained image or a text with its font
// definition, and uploads them all again on request. Both ways of registering go through entryFor,
// which resets an earlier entry, so image and text never mix. Textures are held as bare pointers,
// so each must be removed before it is destroyed.
VolatileTextureList& VolatileTextureList::shared()
{
    // Never destroyed: objects released at exit still reach it.
    static VolatileTextureList* list = new VolatileTextureList();
    return *list;
}

VolatileTextureList::Entry& VolatileTextureList::entryFor(Texture2D* texture)
{
    for (Entry& entry : entries_) {
        if (entry.texture == texture)
            return entry = Entry{texture, nullptr, {}, {}};
    }
    entries_.push_back(Entry{texture, nullptr, {}, {}});
    return entries_.back();
}

void VolatileTextureList::addImageTexture(Texture2D* texture, Image* image)
{
    if (texture && image)
        entryFor(texture).image = image;
}

void VolatileTextureList::addStringTexture(Texture2D* texture, const std::string& text, const FontDefinition& font)
{
    if (!texture)
        return;
    // The reference is good only until entries_ next grows or shrinks.
    Entry& entry = entryFor(texture);
    entry.text = text;
    entry.font = font;
}

void VolatileTextureList::removeTexture(Texture2D* texture)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [texture](const Entry& entry) { return entry.texture == texture; }),
                   entries_.end());
}

bool VolatileTextureList::contains(const Texture2D* texture) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [texture](const Entry& entry) { return entry.texture == texture; });
}

void VolatileTextureList::reloadAllTextures()
{
    for (Entry& entry : entries_) {
        if (entry.image) {
            // Not initWithImage: that removes the texture from this list, which would break the
            // loop over entries_.
            entry.texture->reloadFromImage(entry.image);
            continue;
        }
        entry.texture->reloadFromImage(TextRenderer::renderText(entry.text, entry.font));
    }
}

}  // namespace engine
