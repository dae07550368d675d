// ZTGenPuzzle: the one open puzzle: its two documents and their readers, its identity, the volume
// facts from the host, the play-time clock and its board. Knows no genre: the shared
// ZTGenPuzzleFactory makes the genre's objects. On pugixml, the engine's files, log and clock.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "generic/format/ZTGenFormatPuzzle.h"
#include "generic/format/ZTGenFormatSave.h"
#include "generic/model/ZTGenModelBoard.h"
#include "generic/puzzle/ZTGenPuzzleParams.h"

class ZTGenPuzzle : public engine::Object {
public:
    // The open puzzle, or none.
    static ZTGenPuzzle* mainPuzzle();
    // Closes the open puzzle, makes a new one the open puzzle and loads it from the params; its
    // getLoadResult tells whether it loaded whole. The main-puzzle handle holds the one reference.
    static ZTGenPuzzle* loadPuzzle(ZTGenPuzzleParams* params);
    // Lets go of the open puzzle, if any, which destroys it unless something else retains it; no
    // puzzle is open afterwards. Writes nothing.
    static void closePuzzle();
    ~ZTGenPuzzle() override;

    // The puzzle file's reader; none when no factory was installed.
    virtual ZTGenFormatPuzzle* getPuzzleType() const { return puzzleType_; }
    virtual ZTGenFormatSave* getSaveType() const { return saveType_; }
    virtual ZTGenModelBoard* getBoard() const { return board_; }
    // The board's last known solved state.
    virtual bool getIsSolved() const { return isSolved_; }
    // A change happened since the last composed save.
    virtual bool getIsNeedSave() const { return isNeedSave_; }
    virtual pugi::xml_document& getPuzzlePzf() { return puzzlePzf_; }
    virtual pugi::xml_document& getPuzzleSave() { return puzzleSave_; }
    // The puzzle file's path, "pzf.xml" when the params carried none.
    virtual engine::String* getPzfID() const { return pzfID_; }
    // The identity from the puzzle file; none for an absent attribute or element.
    virtual engine::String* getFamily() const { return family_; }
    virtual engine::String* getVariant() const { return variant_; }
    virtual engine::String* getModel() const { return model_; }
    virtual engine::String* getSerialNumber() const { return serialNumber_; }
    virtual engine::String* getVolumeId() const { return volumeId_; }
    virtual int getVolumeSize() const { return volumeSize_; }
    virtual int getPuzzleIndex() const { return puzzleIndex_; }
    virtual bool getPlayTimePaused() const { return playTimePaused_; }
    // Stops (true) or restarts the clock; posts NOTIFY_PAUSE_CHANGED when the state changes.
    virtual void setPlayTimePaused(bool paused);

    // Reads the documents, checks that the save belongs to the puzzle, parses the puzzle file and
    // the save, builds the board and observes it. Goes on past every problem (each is logged) and
    // answers the first that keeps the puzzle from loading whole, as getLoadResult does after it.
    engine::Result injectParams(ZTGenPuzzleParams* params);
    // Observer of the model events: the need-save flag and the clock.
    void onPuzzleChanged(engine::Object* object);
    // Composes the save document of the current state into the save DOM and returns it.
    pugi::xml_document& getSavedPuzzle();
    // Observer of the closing events: writes "save.xml" atomically, so that a crash at any moment
    // leaves the old save or the new one. A puzzle that did not load whole, or has no serial number
    // to tie a save to it, never replaces a save.
    void onPuzzleClosed(engine::Object* object);
    // Success when the puzzle file was found and read without error and its board holds cells;
    // otherwise the first reason it did not load whole.
    const engine::Result& getLoadResult() const { return loadResult_; }
    // Whole seconds played: the total, plus the running stretch while the clock runs.
    int64_t getPlayTime() const;
    // Family, variant and serial number run together (absent parts as empty text), by
    // ZTAppUtils::composePuzzleId: fails, giving the empty id, when a part is longer than 100
    // characters.
    engine::Result getPuzzleId(std::string* id) const;
    // The folder of the host's puzzle id, where its puzzle file was found: its save, queue and
    // view state live there and nowhere else, whatever ids the puzzle file carries. Fails (and
    // logs why) when the host gave no id that names a folder.
    engine::Result getDataDir(std::string* dir) const;
    ZTGenFormatHeader* getHeader() const;
    ZTGenFormatData* getData() const;

private:
    ZTGenPuzzle() = default;

    // Loading, in order; each answers the first problem that keeps the puzzle from loading whole.
    engine::Result readDocuments(ZTGenPuzzleParams* params);
    void dropForeignSave();
    void readIdentity();
    engine::Result parsePuzzle();
    engine::Result readSaveAndBuildBoard();
    // Whole seconds since the running clock was last started; never below 0.
    int64_t elapsedSeconds() const;

    engine::RefPtr<ZTGenFormatPuzzle> puzzleType_;
    engine::RefPtr<ZTGenFormatSave> saveType_;
    engine::RefPtr<ZTGenModelBoard> board_;
    bool isSolved_ = false;
    bool isNeedSave_ = false;
    pugi::xml_document puzzlePzf_;
    pugi::xml_document puzzleSave_;
    engine::RefPtr<engine::String> pzfID_;
    engine::RefPtr<engine::String> family_;
    engine::RefPtr<engine::String> variant_;
    engine::RefPtr<engine::String> model_;
    engine::RefPtr<engine::String> serialNumber_;
    engine::RefPtr<engine::String> volumeId_;
    int volumeSize_ = 0;
    int puzzleIndex_ = -1;
    bool playTimePaused_ = false;
    int64_t playTimeTotal_ = 0;
    // Wall-clock second at which the running clock was last started.
    int64_t playTimeStart_ = 0;
    engine::RefPtr<engine::String> savePath_;
    // Nothing is loaded until injectParams ran.
    engine::Result loadResult_ = engine::Result::failure(engine::Result::Status::invalid, "no puzzle loaded");
    // The host's puzzle id, from the params.
    std::string hostId_;
};
