// PlaySession: the host's side of a play through the JVM, the fresh start of every run, and the
// close-and-reopen comparison of the three documents.
#include "PlaySession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <pugixml.hpp>

#include "BoardInvariants.h"
#include "ContextSweeper.h"
#include "HostEntries.h"
#include "NativeTestHost.h"
#include "TestHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/Window.h"
#include "engine/scene/SceneManager.h"
#include "generic/app/GenericApplication.h"
#include "generic/host/HostMethod.h"
#include "generic/host/ZTAppUtils.h"
#include "generic/puzzle/ZTGenPuzzle.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

// The puzzle id the core composes for the puzzle file: family, variant and serial number.
std::string composedId(const std::string& pzfText)
{
    pugi::xml_document document;
    // The parse result is not looked at: pugixml gives a missing node or attribute the value "",
    // so a broken or empty text reaches the composition as empty parts.
    document.load_string(pzfText.c_str());
    pugi::xml_node header = document.document_element().child("header");
    std::string id;
    engine::Result composed = ZTAppUtils::composePuzzleId(header.child("code").attribute("family").value(),
                                                          header.child("code").attribute("variant").value(),
                                                          header.child("serialNumber").text().get(), &id);
    return composed ? id : std::string();
}

// Null when there is no application yet or it is of another class; the callers test for that
// before they use it.
GenericApplication* application()
{
    return dynamic_cast<GenericApplication*>(engine::Application::shared());
}

}  // namespace

bool PlaySession::start(const std::string& directory, Phone phone, HostQueries queries, ContextLoss loss)
{
    PlaySession& session = shared();
    // A directory already set marks the session as started. A second call then changes nothing and
    // succeeds only for the same directory and width: after a start at width 320, one with
    // kSmallPhone (64) gives false. The height, density, queries and loss are not compared.
    if (!session.directory_.empty())
        return session.directory_ == directory && session.phone_.width == phone.width;
    // Nothing is stored in the session before both calls succeed, so a failed start leaves it
    // unmarked and a later call tries again.
    if (!TestHost::start(TestHost::Variant::Full) || !HostEntries::bind())
        return false;
    if (queries == HostQueries::Native) {
        // Static because the address is handed over and used long after this call; the sweeper
        // below is static for the same reason.
        static NativeTestHost host(phone.density);
        HostMethod::setDouble(&host);
    }
    if (loss == ContextLoss::Swept) {
        static ContextSweeper sweeper;
        engine::GLView::shared().setContextKeeper(&sweeper);
    }
    session.directory_ = directory;
    session.phone_ = phone;
    session.surface_ = engine::SizeF{static_cast<float>(phone.width), static_cast<float>(phone.height)};
    engine::FileUtils::shared().setWritablePath(directory);
    engine::FileUtils::shared().addSearchPath(KELVO_ASSET_DIR);
    session.setPuzzleFile(0, std::string(KELVO_PUZZLES_DIR) + "/KelvoB0701.pzf.xml");
    session.setPuzzleFile(1, std::string(KELVO_PUZZLES_DIR) + "/KelvoB1501.pzf.xml");
    return true;
}

std::string PlaySession::readFile(const std::string& path)
{
    std::string text;
    // A file that is not there reads as the empty text.
    static_cast<void>(engine::FileUtils::shared().getStringFromFile(path, &text));
    return text;
}

PlaySession& PlaySession::shared()
{
    static PlaySession session;
    return session;
}

void PlaySession::setPuzzleFile(int puzzle, const std::string& pzfPath)
{
    std::string text;
    // Emptied before the read, so that a file that cannot be read leaves the slot without a text
    // instead of with the previous sample's. The id is composed again from the new text either
    // way, which keeps the two in step.
    pzfTexts_[puzzle].reset();
    if (engine::FileUtils::shared().getStringFromFile(pzfPath, &text))
        pzfTexts_[puzzle] = text;
    ids_[puzzle] = composedId(text);
}

std::string PlaySession::getPuzzleId(int puzzle) const
{
    return ids_[puzzle];
}

std::string PlaySession::getDataDir(int puzzle) const
{
    std::string dir;
    return ZTAppUtils::dataDirUnder(directory_ + "/", "kelvo", getPuzzleId(puzzle), &dir) ? dir : std::string();
}

void PlaySession::installPuzzle(int puzzle, const std::map<std::string, std::string>& files) const
{
    std::error_code ignored;
    const std::string dir = getDataDir(puzzle);
    // The whole directory goes first, so that no save, queue or view state of an earlier run is
    // left beside the new files. On the first run there is nothing to remove.
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    // A puzzle file given by the caller takes the place of the sample's; with neither, the
    // directory gets no pzf.xml.
    if (!files.count("pzf.xml") && pzfTexts_[puzzle])
        std::ofstream(dir + "/pzf.xml", std::ios::binary) << *pzfTexts_[puzzle];
    for (const auto& [name, contents] : files)
        std::ofstream(dir + "/" + name, std::ios::binary) << contents;
}

void PlaySession::startEngine()
{
    if (started_)
        return;
    // The clock and the window size are set before the init, which runs with both in place. Later
    // calls return above, so begin() and open() may both call this without a second first init.
    engine::Clock::fix(now_);
    engine::setWindowSize(engine::SizeF{static_cast<float>(phone_.width), static_cast<float>(phone_.height)});
    HostEntries::init(phone_.width, phone_.height);
    started_ = true;
}

void PlaySession::open(int puzzle)
{
    startEngine();
    switchTo(puzzle);
    frame();
}

void PlaySession::begin(int puzzle, const std::optional<std::string>& gui)
{
    std::map<std::string, std::string> files;
    // An empty text still makes a gui.xml of no bytes; only an absent value makes no file at all.
    if (gui)
        files["gui.xml"] = *gui;
    begin(puzzle, files);
}

void PlaySession::begin(int puzzle, const std::map<std::string, std::string>& files)
{
    TestHost::reset();
    // Given before startEngine(), so that the first init already finds the answers. For
    // kSmallPhone they are "0.200000" and "64 96".
    TestHost::setAnswer("GenAppUtils.getDeviceDensity", std::to_string(phone_.density));
    TestHost::setAnswer("GenAppUtils.getDeviceSize", std::to_string(phone_.width) + " " + std::to_string(phone_.height));
    // The settings of a new install: a run's settings steps write them to their file.
    std::error_code ignored;
    std::filesystem::remove(engine::UserDefaults::shared().filePath(), ignored);
    engine::UserDefaults::shared().reset();
    // Every start at the same moment, so that nothing a run does depends on the runs before it
    // (a clock going back is no time to the engine).
    now_ = kStartTime;
    // startEngine() fixes the clock only the first time; for every later run this line sets it
    // back to 1000.
    engine::Clock::fix(now_);
    startEngine();
    // Sends a cancel only for fingers the previous run left down, so on the first run it does
    // nothing.
    touchCancel();
    if (!hasSurface())
        init(phone_.width, phone_.height);
    if (!getIsForeground())
        resume();
    // Away from both puzzles, so that the next opening reads the fresh files, before the turn
    // back to the phone: no board is laid out again only to be closed.
    setPuzzleParams("", "", 0, 0);
    // This also puts surface_ back to the phone's size, which an earlier init or rotation may have
    // left at something like 4000 x 100.
    rotate(phone_.width, phone_.height);
    // Both slots are installed, not just the one to be opened: a later switch to the other then
    // finds its sample file and nothing a previous run saved there.
    for (int slot = 0; slot < kPuzzles; ++slot)
        installPuzzle(slot, slot == puzzle ? files : std::map<std::string, std::string>());
    open(puzzle);
}

void PlaySession::frame(double seconds)
{
    // The time moves before the render, so the frame sees the new moment. The default of 0.025
    // makes 40 frames a second; 0 renders again at the same moment.
    now_ += seconds;
    engine::Clock::fix(now_);
    HostEntries::render();
}

void PlaySession::touchBegin(int finger, engine::PointF point)
{
    fingers_[finger] = point;
    HostEntries::touchBegin(finger, point.x, point.y);
}

void PlaySession::touchMove(const std::vector<int>& fingers, const std::vector<engine::PointF>& points)
{
    std::vector<float> xs, ys;
    for (size_t i = 0; i < fingers.size() && i < points.size(); ++i) {
        // Only a finger that is down has its point updated. Assigning without this test would add
        // the finger to the map, and a later cancel would name one that never began. The move
        // itself is passed on either way.
        if (fingers_.count(fingers[i]))
            fingers_[fingers[i]] = points[i];
        xs.push_back(points[i].x);
        ys.push_back(points[i].y);
    }
    HostEntries::touchesMove(fingers, xs, ys);
}

void PlaySession::touchEnd(int finger, engine::PointF point)
{
    fingers_.erase(finger);
    HostEntries::touchEnd(finger, point.x, point.y);
}

void PlaySession::touchCancel()
{
    // With no finger down nothing is sent, unlike touchEnd(), which passes on any lift.
    if (fingers_.empty())
        return;
    std::vector<int> ids;
    std::vector<float> xs, ys;
    // The host's cancel names every finger still down at its last known point, in ascending order
    // of id, since the map is sorted.
    for (const auto& [id, point] : fingers_) {
        ids.push_back(id);
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    fingers_.clear();
    HostEntries::touchesCancel(ids, xs, ys);
}

void PlaySession::command(const char* name)
{
    HostEntries::command(name);
}

void PlaySession::queryEverything()
{
    // The answers are dropped here; the calls only have to run through in whatever state the
    // session is.
    for (const char* flag : {"nativeHasUndo", "nativeHasRedo", "nativeIsSolved", "nativeIsCleared",
                             "nativeGetIsAutoFillOn", "nativeGetIsAssistantHintDisplayed"})
        HostEntries::flag(flag);
    HostEntries::flag("isRuntimeArch64", HostEntries::utilsClass);
    for (const char* number : {"nativeGetErrorsCount", "nativeGetNextMoveHintCategory", "nativeGetBottomInset"})
        HostEntries::number(number);
    HostEntries::playTime();
}

void PlaySession::setPuzzleParams(const char* puzzleId, const char* volumeId, int puzzleIndex, int volumeSize)
{
    HostEntries::setPuzzleParams(puzzleId, volumeId, puzzleIndex, volumeSize);
    // As the frame loop would: the previous puzzle's board and history go now.
    engine::AutoreleasePool::shared().drain();
}

void PlaySession::switchTo(int puzzle)
{
    // The temporary id string lives until the call returns, so its pointer is valid throughout.
    // The index counts from 1: slot 0 is puzzle 1 of 20.
    setPuzzleParams(getPuzzleId(puzzle).c_str(), "volume", puzzle + 1, 20);
}

void PlaySession::setSetting(const char* key, bool value)
{
    HostEntries::setBoolForKey(key, value);
    // Sent after the value is stored, so that the application is told of a change it can already
    // read.
    HostEntries::command("nativeSettingsChanged");
}

void PlaySession::setBottomInset(int inset)
{
    HostEntries::setBottomInset(inset);
}

void PlaySession::pause()
{
    HostEntries::pause();
}

void PlaySession::resume()
{
    HostEntries::resume();
}

void PlaySession::surfaceLost()
{
    HostEntries::surfaceLost();
}

void PlaySession::init(int width, int height)
{
    // Kept even for odd sizes: touches are spread over this size, and closeAndReopen() makes a
    // lost surface again with it.
    surface_ = engine::SizeF{static_cast<float>(width), static_cast<float>(height)};
    HostEntries::init(width, height);
}

void PlaySession::rotate(int width, int height)
{
    surface_ = engine::SizeF{static_cast<float>(width), static_cast<float>(height)};
    HostEntries::surfaceChanged(width, height);
}

std::optional<engine::PointF> PlaySession::islandPoint(int island) const
{
    ZTKelGuiBoard* board = view();
    // The model is asked for the count, so a layer alone is not enough. A caller that gets nothing
    // picks another point or skips the gesture.
    if (!board || !model() || island < 0 || island >= model()->getCellsCount())
        return std::nullopt;
    const engine::PointF world = board->convertToWorldSpace(board->getCellCenterByIndex(island));
    // World y grows upwards and the host's grows downwards, so it is turned over: in a window 480
    // high, world y 100 becomes 380.
    return engine::PointF{world.x, engine::SceneManager::shared().getWinSize().height - world.y};
}

ZTKelModelBoard* PlaySession::model() const
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    // Null also when the open puzzle's board is of another kind, so callers need just one test.
    return puzzle ? dynamic_cast<ZTKelModelBoard*>(puzzle->getBoard()) : nullptr;
}

ZTKelGuiBoard* PlaySession::view() const
{
    GenericApplication* shell = application();
    return shell ? dynamic_cast<ZTKelGuiBoard*>(GenericApplication::findGuiBoard(shell->getGuiBoardScene())) : nullptr;
}

bool PlaySession::getIsForeground() const
{
    GenericApplication* shell = application();
    return shell && shell->getIsForeground();
}

bool PlaySession::hasSurface() const
{
    return engine::GLView::shared().hasContext();
}

// The condition is tested before each frame, so a board already visible costs none and leaves the
// clock alone. One that never shows is given up after three frames, 75 ms of the fixed clock.
void PlaySession::layOut()
{
    // A pushed scene starts with the next frame, the layout it schedules with the one after.
    for (int frames = 0; frames < 3 && !(view() && view()->isVisible()); ++frames)
        frame();
}

int PlaySession::openSlot() const
{
    ZTGenPuzzle* puzzle = ZTGenPuzzle::mainPuzzle();
    std::string id;
    // Matched by id alone, so a sample opened with an odd volume or index still counts as its
    // slot. If both slots held the same id, the lower would be returned.
    for (int slot = 0; puzzle && puzzle->getPuzzleId(&id) && slot < kPuzzles; ++slot) {
        if (id == getPuzzleId(slot))
            return slot;
    }
    return -1;
}

void PlaySession::check(const std::string& stage, std::vector<std::string>& problems) const
{
    ZTKelModelBoard* board = model();
    // No open board is not reported as a problem; a caller that requires one has to test for it,
    // as runViewState() does.
    if (!board)
        return;
    BoardInvariants::checkModel(board, stage, problems);
    ZTKelGuiBoard* layer = view();
    // The view is compared with the model only when it shows this very board; a layer with another
    // board or none is passed over.
    if (layer && layer->hasBoard() == board)
        BoardInvariants::checkView(layer, stage, problems);
}

void PlaySession::closeAndReopen(const std::string& stage, std::vector<std::string>& problems)
{
    if (!hasSurface())
        init(static_cast<int>(surface_.width), static_cast<int>(surface_.height));
    if (!getIsForeground())
        resume();
    // The first layout reads the view state: a board not laid out yet has none to write.
    layOut();
    // The init may have opened the host's last puzzle, whatever that was.
    const int slot = openSlot();
    // With neither sample open there is nothing to compare, and the call ends without a problem.
    if (slot < 0 || !model() || !view())
        return;
    pause();
    // Taken from the live objects between the pause and the resume, so it is the state as it was
    // at the writing. It must come before the parameters change, because that lets the old board
    // go and leaves these pointers dangling.
    const BoardInvariants::SavedState written = BoardInvariants::SavedState::of(model(), view());
    resume();
    // The empty id leaves the puzzle first, so that the switch back is a real opening from the
    // files.
    setPuzzleParams("", "", 0, 0);
    switchTo(slot);
    layOut();
    ZTKelModelBoard* board = model();
    ZTKelGuiBoard* layer = view();
    // Both were there before the close, so a missing one here is a failure of the reopening.
    if (!board || !layer) {
        problems.push_back(stage + ": reopening gives no board");
        return;
    }
    BoardInvariants::SavedState expected = written;
    // A board takes its maximum zoom from the window it was made in: one made in another window
    // than the writer brings the stored scale into its own limits.
    const float low = std::max(ZTGenGuiBoard::kLeastZoom, layer->getMinZoom());
    const float high = std::max(ZTGenGuiBoard::kLeastZoom, layer->getMaxZoom());
    // The small factors keep rounding from counting as out of range: with a maximum of 2, a scale
    // up to 2.00002 is still expected back unchanged. The smaller limit is the lower bound, in
    // case the minimum lies above the maximum.
    if (written.scale > high * (1 + 1e-5f) || written.scale < std::min(low, high) * (1 - 1e-5f)) {
        // The maximum wins when the limits cross. With limits 1 and 2, a stored 3 is expected back
        // as 2; with a minimum of 1.5 and a maximum of 1.2, a stored 1 comes back as 1.2. The
        // position is then taken from the reopened layer itself, so in this case it is not put to
        // the test.
        expected.scale = std::min(high, std::max(low, written.scale));
        expected.x = layer->getPosition().x;
        expected.y = layer->getPosition().y;
    }
    const BoardInvariants::SavedState read = BoardInvariants::SavedState::of(board, layer);
    // The default zoom as the zoom applies it, inside the limits.
    const float defaultScale =
        std::max(ZTGenGuiBoard::kLeastZoom,
                 std::min(layer->getMaxZoom(),
                          std::max(layer->getMinZoom(), board->getIsSolved() ? layer->getMinZoom() : layer->getInitialZoom())));
    if (!expected.readsBackAs(read, defaultScale))
        problems.push_back(stage + ": reopening reads " + read.describe() + " for " + expected.describe());
}
