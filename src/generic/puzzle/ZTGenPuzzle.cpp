// ZTGenPuzzle: opening a puzzle (documents, ownership check, identity, puzzle parse, save parse,
// board), the main-puzzle pointer, the play-time clock, the model events, saving and the puzzle id.
#include "generic/puzzle/ZTGenPuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "generic/format/DocumentLimits.h"
#include "generic/format/XmlFileWriter.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/model/ZTGenModelEvents.h"
#include "generic/model/ZTGenModelUpdateNotification.h"
#include "generic/puzzle/ZTGenPuzzleFactory.h"

namespace {

// The handle of the open puzzle. Never destroyed itself, so that a puzzle still open when the
// process ends is not torn down after the engine's singletons it unregisters from.
engine::RefPtr<ZTGenPuzzle>& mainPuzzleHandle()
{
    static auto* handle = new engine::RefPtr<ZTGenPuzzle>();
    return *handle;
}

// The namespace of the save document's root element.
const char* const saveNamespace = "www.zentoria.com/xsd/puzzle/save";

// Play time is counted in whole wall-clock seconds.
int64_t nowSeconds()
{
    return static_cast<int64_t>(std::floor(engine::Clock::now()));
}

std::string textOrEmpty(const engine::String* text)
{
    return text ? text->text() : std::string();
}

// The attribute's value, none when the attribute is absent.
engine::String* valueOrNone(const pugi::xml_attribute& attribute)
{
    return attribute ? engine::String::create(attribute.value()) : nullptr;
}

// The first failure of two.
engine::Result firstOf(const engine::Result& first, const engine::Result& second)
{
    return first ? second : first;
}

}  // namespace

ZTGenPuzzle* ZTGenPuzzle::mainPuzzle()
{
    return mainPuzzleHandle().get();
}

ZTGenPuzzle* ZTGenPuzzle::loadPuzzle(ZTGenPuzzleParams* params)
{
    closePuzzle();
    engine::RefPtr<ZTGenPuzzle>& handle = mainPuzzleHandle();
    handle = engine::RefPtr<ZTGenPuzzle>::adopt(new ZTGenPuzzle());
    // The puzzle keeps the answer as its load result, for the caller to look at.
    static_cast<void>(handle->injectParams(params));
    return handle.get();
}

void ZTGenPuzzle::closePuzzle()
{
    mainPuzzleHandle().reset();
}

ZTGenPuzzle::~ZTGenPuzzle()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
}

engine::Result ZTGenPuzzle::injectParams(ZTGenPuzzleParams* params)
{
    if (!params)
        return loadResult_;
    hostId_ = textOrEmpty(params->getPuzzleId());
    engine::Result loaded = readDocuments(params);
    volumeId_ = params->getVolumeId();
    volumeSize_ = params->getVolumeSize();
    puzzleIndex_ = params->getPuzzleIndex();
    dropForeignSave();
    pzfID_ = params->getPzfPath() ? params->getPzfPath() : engine::String::create("pzf.xml");
    readIdentity();
    loaded = firstOf(loaded, parsePuzzle());
    loadResult_ = firstOf(loaded, readSaveAndBuildBoard());
    return loadResult_;
}

engine::Result ZTGenPuzzle::readDocuments(ZTGenPuzzleParams* params)
{
    puzzlePzf_.reset();
    puzzleSave_.reset();

    // A missing puzzle file leaves the document empty, so the puzzle parse names the missing header;
    // one beyond the bounds is a load error like one that does not parse.
    std::string pzfPath = textOrEmpty(params->getPzfPath());
    engine::Result read = DocumentLimits::puzzleFile.readFile(pzfPath, puzzlePzf_);
    if (read.status() == engine::Result::Status::notFound)
        engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(), "File not found %s", pzfPath.c_str());
    else if (!read)
        engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(),
                           "ZTGenPuzzle::injectParams -> PZF file %s load error. %s", pzfPath.c_str(),
                           read.message().c_str());

    // The save is optional: one that is absent or unparsable keeps what the parser read, silently;
    // one beyond the bounds is dropped, with a warning, and the puzzle opens as never played.
    savePath_ = params->getSavePath();
    if (savePath_) {
        const engine::Result saved = DocumentLimits::save.readFile(savePath_->text(), puzzleSave_);
        if (saved.status() == engine::Result::Status::tooLarge)
            engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(),
                               "ZTGenPuzzle::injectParams -> save file %s refused. %s", savePath_->c_str(),
                               saved.message().c_str());
    }
    return read;
}

void ZTGenPuzzle::dropForeignSave()
{
    pugi::xml_node saveRoot = puzzleSave_.document_element();
    if (!saveRoot)
        return;
    // Only a save whose serial provably equals the puzzle's serial number is kept: with either
    // side absent nothing ties the save to this puzzle.
    pugi::xml_node serialNumber = puzzlePzf_.document_element().child("header").child("serialNumber");
    pugi::xml_attribute serial = saveRoot.child("header").child("code").attribute("serial");
    if (serialNumber && serial && std::strcmp(serialNumber.text().get(), serial.value()) == 0)
        return;
    engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(), "Save + Pzf mismatch. Removing saved data");
    puzzleSave_.reset();
}

void ZTGenPuzzle::readIdentity()
{
    pugi::xml_node header = puzzlePzf_.document_element().child("header");
    pugi::xml_node code = header.child("code");
    family_ = valueOrNone(code.attribute("family"));
    variant_ = valueOrNone(code.attribute("variant"));
    model_ = valueOrNone(code.attribute("model"));
    pugi::xml_node serialNumber = header.child("serialNumber");
    serialNumber_ = serialNumber ? engine::String::create(serialNumber.text().get()) : nullptr;
}

engine::Result ZTGenPuzzle::parsePuzzle()
{
    ZTGenPuzzleFactory* factory = ZTGenPuzzleFactory::getSharedFactory();
    puzzleType_ = factory ? factory->createFormatPuzzle() : nullptr;
    if (!puzzleType_)
        return engine::Result::failure(engine::Result::Status::invalid, "no factory made a puzzle reader");
    engine::Result read = puzzleType_->fromXML(puzzlePzf_.document_element());
    if (!read)
        engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(), "Puzzle PZF XML parse failed: %s",
                           read.message().c_str());
    return read;
}

engine::Result ZTGenPuzzle::readSaveAndBuildBoard()
{
    ZTGenPuzzleFactory* factory = ZTGenPuzzleFactory::getSharedFactory();
    if (!factory)
        return engine::Result::failure(engine::Result::Status::invalid, "no factory made a board");
    saveType_ = factory->createFormatSave();
    pugi::xml_node saveRoot = puzzleSave_.document_element();
    if (saveRoot) {
        // The save's failure only loses progress: the puzzle still loads.
        if (engine::Result read = saveType_->fromXML(saveRoot); !read)
            engine::logMessage(engine::LogPriority::Warn, ZTAppUtils::getLogTag(), "Puzzle Save XML parse failed: %s",
                               read.message().c_str());
        // A negative total is no play time.
        playTimeTotal_ = std::max(0, saveType_->getTotal());
    }
    playTimeStart_ = nowSeconds();

    board_ = factory->createModelBoard();
    if (board_)
        board_->init(getData(), saveType_);
    engine::Result built = board_ && board_->getCellsCount() > 0
                               ? engine::Result::success()
                               : engine::Result::failure(engine::Result::Status::invalid, "the board holds no cells");

    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_HINT_CHANGED, NOTIFY_CLEARED, NOTIFY_SOLVED})
        center.addObserver(this, &ZTGenPuzzle::onPuzzleChanged, name);
    for (const char* name : {NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING})
        center.addObserver(this, &ZTGenPuzzle::onPuzzleClosed, name);

    isSolved_ = board_ && board_->getIsSolved();
    playTimePaused_ = isSolved_;
    return built;
}

void ZTGenPuzzle::onPuzzleChanged(engine::Object* object)
{
    // Only this puzzle's own board moves its clock: a board that outlives its puzzle, or any other,
    // must not.
    auto* notification = dynamic_cast<ZTGenModelUpdateNotification*>(object);
    if (!board_ || !notification || notification->getSender() != board_.get())
        return;
    const std::string name = notification->getName() ? notification->getName()->text() : std::string();
    isNeedSave_ = true;
    if (name == NOTIFY_CLEARED) {
        playTimeTotal_ = 0;
        playTimeStart_ = nowSeconds();
        playTimePaused_ = false;
    } else if (name == NOTIFY_SOLVED) {
        // A revealed solution shows no play time.
        playTimeTotal_ = 0;
        playTimePaused_ = true;
    } else if (!isSolved_ && board_->getIsSolved()) {
        // Just solved by the player: the clock stops without an event. A stopped clock has
        // already counted its stretch.
        if (!playTimePaused_)
            playTimeTotal_ += elapsedSeconds();
        playTimePaused_ = true;
    } else {
        if (playTimeTotal_ <= 0 && playTimePaused_)
            playTimeTotal_ = 1;
        setPlayTimePaused(false);
    }
    isSolved_ = board_->getIsSolved();
}

pugi::xml_document& ZTGenPuzzle::getSavedPuzzle()
{
    ZTGenPuzzleFactory* factory = ZTGenPuzzleFactory::getSharedFactory();
    if (factory && board_) {
        saveType_ = factory->createFormatSave();
        board_->update(saveType_);
        if (board_->getIsCleared())
            saveType_->setTotal(0);
    }
    isNeedSave_ = false;
    puzzleSave_.reset();
    pugi::xml_node root = puzzleSave_.append_child("ssavn:save");
    root.append_attribute("xmlns:ssavn") = saveNamespace;
    if (saveType_)
        saveType_->toXML(root);
    if (board_ && board_->getIsCleared()) {
        root.remove_child("data");
        root.append_child("data").append_child("empty");
    }
    return puzzleSave_;
}

void ZTGenPuzzle::onPuzzleClosed(engine::Object*)
{
    // A puzzle file without a serial number owns no save: one written now could never be read back
    // and would only replace the save that is there.
    if (!loadResult_ || !serialNumber_ || !savePath_ || savePath_->text().empty())
        return;
    if (!XmlFileWriter::saveAtomically(getSavedPuzzle(), savePath_->text(), "\t", pugi::format_indent))
        engine::logMessage(engine::LogPriority::Error, ZTAppUtils::getLogTag(),
                           "ZTGenPuzzle::onPuzzleClosed -> save file %s write error", savePath_->c_str());
}

void ZTGenPuzzle::setPlayTimePaused(bool paused)
{
    if (paused == playTimePaused_)
        return;
    playTimePaused_ = paused;
    if (paused && !isSolved_)
        playTimeTotal_ += elapsedSeconds();
    else
        playTimeStart_ = nowSeconds();
    if (!paused && board_ && !board_->getIsCleared() && !board_->getIsSolved())
        isNeedSave_ = true;
    engine::NotificationCenter::shared().postNotification(NOTIFY_PAUSE_CHANGED);
}

int64_t ZTGenPuzzle::getPlayTime() const
{
    if (playTimePaused_ || isSolved_)
        return playTimeTotal_;
    return playTimeTotal_ + elapsedSeconds();
}

engine::Result ZTGenPuzzle::getPuzzleId(std::string* id) const
{
    return ZTAppUtils::composePuzzleId(textOrEmpty(family_), textOrEmpty(variant_), textOrEmpty(serialNumber_), id);
}

engine::Result ZTGenPuzzle::getDataDir(std::string* dir) const
{
    // The host's id, where the puzzle file was found: whatever ids the file itself carries, its
    // save, queue and view state are never another puzzle's. Without one, the one place that
    // tells why a data directory is missing logs it.
    return ZTAppUtils::getDataDir(hostId_, dir);
}

int64_t ZTGenPuzzle::elapsedSeconds() const
{
    // A wall clock set back makes no play time negative.
    return std::max<int64_t>(0, nowSeconds() - playTimeStart_);
}

ZTGenFormatHeader* ZTGenPuzzle::getHeader() const
{
    return puzzleType_ ? puzzleType_->getHeader() : nullptr;
}

ZTGenFormatData* ZTGenPuzzle::getData() const
{
    return puzzleType_ ? puzzleType_->getData() : nullptr;
}
