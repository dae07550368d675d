// XmlFileWriter: pugixml's writer onto the engine's atomic file write, so that a document goes to
// its temporary file piece by piece instead of being composed as one text first.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"

class XmlFileWriter : public pugi::xml_writer {
public:
    explicit XmlFileWriter(const engine::FileUtils::Sink& sink) : sink_(sink) {}
    void write(const void* data, size_t size) override { sink_(static_cast<const char*>(data), size); }

    // Replaces the file with the document, saved with the indent and flags in UTF-8.
    static engine::Result saveAtomically(const pugi::xml_document& document, const std::string& path, const char* indent,
                               unsigned int flags)
    {
        return engine::FileUtils::shared().writeFileAtomically(path, [&](const engine::FileUtils::Sink& sink) {
            XmlFileWriter writer(sink);
            document.save(writer, indent, flags, pugi::encoding_utf8);
        });
    }

private:
    const engine::FileUtils::Sink& sink_;
};
