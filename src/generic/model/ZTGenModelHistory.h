// ZTGenModelHistory: the undo and redo queue of the open puzzle and its file "queue.xml" in the
// puzzle's data directory, written when the application or the puzzle closes. Uses pugixml.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Result.h"
#include "generic/model/ZTGenModelHistoryNode.h"

class ZTGenModelHistory : public engine::Object {
public:
    // A queue holding the open puzzle's stored history.
    static ZTGenModelHistory* create();
    ZTGenModelHistory();
    ~ZTGenModelHistory() override;

    // Observes the closing events and reads the queue file of the open puzzle; always true.
    bool init();

    // Number of applied nodes; the index of the first undone one.
    virtual int getPosition() const;
    // Reads a "node" element into a new autoreleased node; fails, and gives none, when its "class"
    // names no node class or the node does not read whole.
    virtual engine::Result decodeHistoryNode(const pugi::xml_node& element, ZTGenModelHistoryNode** node);
    virtual bool encodeHistoryNode(const ZTGenModelHistoryNode* node, pugi::xml_node& element);

    // Appends after the applied nodes and drops the undone ones.
    void add(ZTGenModelHistoryNode* node);
    // Drops the undone nodes.
    void trim();
    // Steps back over the last applied node and returns it; none when there is none.
    ZTGenModelHistoryNode* undo();
    // Steps forward over the first undone node and returns it; none when there is none.
    ZTGenModelHistoryNode* redo();
    bool hasUndo() const;
    bool hasRedo() const;
    // Empties the queue.
    void reset();
    // The last applied node, or none.
    ZTGenModelHistoryNode* peek() const;
    // The node at getPosition() + offset, or none outside the queue.
    ZTGenModelHistoryNode* peekAfter(int offset) const;
    int getLength() const;
    // The queue differs from what was last read or written.
    bool getNeedsSave() const { return needsSave; }

    // Writes the queue file when the queue changed.
    void onClosing(engine::Object* object);
    // Writes the queue file it was read from, that of the puzzle open when it was made.
    void save();

    // Replaces the queue by the one in the file; a failure (queue unchanged) when the file is
    // missing, beyond its bounds or does not parse.
    engine::Result loadQueue(const std::string& path);
    // Writes the queue to the file, atomically, and clears getNeedsSave(); a failure (and nothing
    // cleared) when it could not be written.
    engine::Result saveQueue(const std::string& path);
    // "<data directory>/queue.xml" of the open puzzle; empty without an open puzzle or while its
    // data directory is unknown.
    static std::string getQueueFilePath();
    // Deletes "<writable path><puzzle id>.history" if it exists.
    static void clearHistoryForPuzzle(const std::string& puzzleId);

private:
    int position;
    engine::RefPtr<engine::Array> nodes;
    bool needsSave;
    // Fixed by init: a history outliving its puzzle must not write into the next one's directory.
    std::string queuePath;
};
