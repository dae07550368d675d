// ZTGenModelHistory: the queue, its closing-event observer and the "queue.xml" document, read
// within its bounds (DocumentLimits) and streamed when written. The path is in the open puzzle's
// data directory (ZTGenPuzzle).
#include "generic/model/ZTGenModelHistory.h"

#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "generic/format/DocumentLimits.h"
#include "generic/format/XmlFileWriter.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelCellHistoryNode.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/puzzle/ZTGenPuzzle.h"

ZTGenModelHistory* ZTGenModelHistory::create()
{
    return engine::createObject<ZTGenModelHistory>();
}

ZTGenModelHistory::ZTGenModelHistory() : position(-1), needsSave(false) {}

ZTGenModelHistory::~ZTGenModelHistory()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

bool ZTGenModelHistory::init()
{
    auto& center = engine::NotificationCenter::shared();
    center.addObserver(this, &ZTGenModelHistory::onClosing, NOTIFY_SYSTEM_APP_CLOSING);
    center.addObserver(this, &ZTGenModelHistory::onClosing, NOTIFY_SYSTEM_PUZZLE_CLOSING);
    queuePath = getQueueFilePath();
    if (!loadQueue(queuePath)) {
        nodes = engine::Array::create();
        position = 0;
    }
    needsSave = false;
    return true;
}

int ZTGenModelHistory::getPosition() const
{
    return position;
}

engine::Result ZTGenModelHistory::decodeHistoryNode(const pugi::xml_node& element, ZTGenModelHistoryNode** node)
{
    *node = nullptr;
    std::string kind = element.attribute("class").as_string();
    ZTGenModelHistoryNode* made = nullptr;
    if (kind == "CellHistoryNode")
        made = engine::autoreleased(new ZTGenModelCellHistoryNode());
    else if (kind == "HistoryNode")
        made = engine::autoreleased(new ZTGenModelHistoryNode());
    else
        return engine::Result::failure(engine::Result::Status::invalid,
                                       "generic/model/ZTGenModelHistory::decodeHistoryNode: class " + kind + " unknown");
    // A node that does not read whole would replay defaults (cell 0, say): it is left out like
    // a node of an unknown class.
    engine::Result read = made->initWithCoder(element);
    if (read)
        *node = made;
    return read;
}

bool ZTGenModelHistory::encodeHistoryNode(const ZTGenModelHistoryNode* node, pugi::xml_node& element)
{
    node->encodeWithCoder(element);
    bool isCell = dynamic_cast<const ZTGenModelCellHistoryNode*>(node) != nullptr;
    element.append_attribute("class") = isCell ? "CellHistoryNode" : "HistoryNode";
    return true;
}

void ZTGenModelHistory::add(ZTGenModelHistoryNode* node)
{
    if (!node || !nodes)
        return;
    nodes->insertObject(node, position);
    position += 1;
    trim();
    needsSave = true;
}

void ZTGenModelHistory::trim()
{
    if (!hasRedo())
        return;
    needsSave = true;
    while (nodes->count() > position)
        nodes->removeLastObject();
}

ZTGenModelHistoryNode* ZTGenModelHistory::undo()
{
    if (!hasUndo())
        return nullptr;
    needsSave = true;
    position -= 1;
    return static_cast<ZTGenModelHistoryNode*>(nodes->objectAtIndex(position));
}

ZTGenModelHistoryNode* ZTGenModelHistory::redo()
{
    if (!hasRedo())
        return nullptr;
    needsSave = true;
    return static_cast<ZTGenModelHistoryNode*>(nodes->objectAtIndex(position++));
}

bool ZTGenModelHistory::hasUndo() const
{
    return nodes && position > 0;
}

bool ZTGenModelHistory::hasRedo() const
{
    return nodes && position < nodes->count();
}

void ZTGenModelHistory::reset()
{
    position = 0;
    trim();
}

ZTGenModelHistoryNode* ZTGenModelHistory::peek() const
{
    return peekAfter(-1);
}

ZTGenModelHistoryNode* ZTGenModelHistory::peekAfter(int offset) const
{
    long long index = static_cast<long long>(position) + offset;
    if (index < 0 || index >= getLength())
        return nullptr;
    return static_cast<ZTGenModelHistoryNode*>(nodes->objectAtIndex(static_cast<int>(index)));
}

int ZTGenModelHistory::getLength() const
{
    return nodes ? nodes->count() : 0;
}

void ZTGenModelHistory::onClosing(engine::Object*)
{
    if (needsSave)
        save();
}

void ZTGenModelHistory::save()
{
    // A puzzle whose data directory is unknown keeps its queue in memory only, as it always did.
    if (queuePath.empty())
        return;
    if (const engine::Result saved = saveQueue(queuePath); !saved)
        engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(), "ZTGenModelHistory::save -> %s",
                           saved.message().c_str());
}

engine::Result ZTGenModelHistory::loadQueue(const std::string& path)
{
    if (!engine::FileUtils::shared().isFileExist(path))
        return engine::Result::failure(engine::Result::Status::notFound, "no queue file " + path);
    pugi::xml_document document;
    const engine::Result read = DocumentLimits::queue.readFile(path, document);
    if (!read) {
        engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(),
                           "ZTGenModelHistory::init -> data file %s load error. %s", path.c_str(),
                           read.message().c_str());
        return read;
    }
    pugi::xml_node root = document.document_element();
    const int stored = root.attribute("position").as_int();
    engine::Array* kept = engine::Array::create();
    int elements = 0;
    int keptBeforeStored = 0;
    for (pugi::xml_node element = root.child("node"); element; element = element.next_sibling("node"), ++elements) {
        // A data fragment beyond its bounds is refused like a broken node; the rest stays.
        if (engine::Result held = DocumentLimits::queueFragment.holds(element.child("data")); !held) {
            engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(),
                               "ZTGenModelHistory::init -> data file %s node %d left out. %s", path.c_str(), elements,
                               held.message().c_str());
            continue;
        }
        // A node of an unknown class, or one that does not read whole, is left out; the rest of
        // the queue stays usable, and the position still parts the applied nodes from the undone ones.
        ZTGenModelHistoryNode* node = nullptr;
        if (!decodeHistoryNode(element, &node))
            continue;
        kept->addObject(node);
        if (elements < stored)
            keptBeforeStored += 1;
    }
    nodes = kept;
    position = stored >= 0 && stored < elements ? keptBeforeStored : kept->count();
    needsSave = false;
    return engine::Result::success();
}

engine::Result ZTGenModelHistory::saveQueue(const std::string& path)
{
    if (path.empty() || !nodes)
        return engine::Result::failure(engine::Result::Status::writeError,
                                       "the queue has no file: no puzzle open, or its data directory unknown");
    // Streamed node by node into the temporary file, so that a crash never leaves half a queue
    // and no more than one node is ever held as XML. Each node is one line; a node with a kept
    // data fragment keeps it on that line as it was read, without an indent that would grow with
    // its depth.
    const engine::FileUtils& files = engine::FileUtils::shared();
    const engine::Result written = files.writeFileAtomically(path, [this](const engine::FileUtils::Sink& sink) {
        XmlFileWriter writer(sink);
        const std::string head = "<?xml version=\"1.0\"?>\n<history position=\"" + std::to_string(position) + "\"";
        sink(head.data(), head.size());
        if (nodes->count() == 0) {
            sink(" />\n", 4);
            return;
        }
        sink(">\n", 2);
        for (engine::Object* object : *nodes) {
            pugi::xml_document scratch;
            pugi::xml_node element = scratch.append_child("node");
            encodeHistoryNode(static_cast<ZTGenModelHistoryNode*>(object), element);
            if (element.first_child()) {
                sink("\t", 1);
                element.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
                sink("\n", 1);
            } else {
                element.print(writer, "\t", pugi::format_indent, pugi::encoding_utf8, 1);
            }
        }
        sink("</history>\n", 11);
    });
    // A queue that could not be written stays marked, so the next closing tries again.
    if (!written)
        return written;
    needsSave = false;
    return engine::Result::success();
}

std::string ZTGenModelHistory::getQueueFilePath()
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    if (!puzzle)
        return std::string();
    std::string directory;
    if (!puzzle->getDataDir(&directory))
        return std::string();
    return directory + "/queue.xml";
}

void ZTGenModelHistory::clearHistoryForPuzzle(const std::string& puzzleId)
{
    // An id that could name a file outside the writable directory is refused.
    if (puzzleId.empty() || puzzleId.find('/') != std::string::npos)
        return;
    auto& files = engine::FileUtils::shared();
    std::string path = files.getWritablePath() + puzzleId + ".history";
    if (files.isFileExist(path))
        files.removeFile(path);
}
