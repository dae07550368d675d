// PlaySession: the whole core, with the bridges application, on the test host, driven through
// the JVM exactly as a host drives it (renderer hooks, touches, frames, the activity's entries),
// on a fixed clock and two sample puzzles. Shared by the fuzz targets, their CTest share, the
// storms, the kill loop and the soak; on the test host's entries and the invariants.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class ZTKelGuiBoard;
class ZTKelModelBoard;

class PlaySession {
public:
    // A phone in portrait, in pixels.
    struct Phone {
        int width;
        int height;
        float density;
    };
    // The zoom factor is 1.
    static constexpr Phone kPhone{320, 480, 1};
    // The fuzz targets' phone: the same phone at a fifth of the size and density, so that
    // rasterising frames and texts costs little next to the core's own work (zoom factor 0.2).
    static constexpr Phone kSmallPhone{64, 96, 0.2f};
    // The puzzles a session plays: a 7 x 7 and a 15 x 15 sample, or any other installed by path.
    static constexpr int kPuzzles = 2;

    // Where the host calls that carry no object go: to the test host in the VM, or to the same
    // answers given in this process (NativeTestHost), which the fuzz targets take for speed.
    enum class HostQueries { ThroughTheVm, Native };
    // What a lost surface does to the GL context: destroys it, as on a device, or leaves it to
    // a ContextSweeper, which hands it back emptied for the next surface (the fuzz targets' way:
    // the core's whole reaction without the driver's set-up of a context).
    enum class ContextLoss { Destroyed, Swept };

    // Starts the test host and binds the entries; the engine itself starts with the first begin.
    // Once per process: the writable directory, the phone, the host queries and the context
    // loss then stay. False when the host cannot start.
    static bool start(const std::string& directory, Phone phone = kPhone,
                      HostQueries queries = HostQueries::ThroughTheVm, ContextLoss loss = ContextLoss::Destroyed);
    static PlaySession& shared();
    // The whole file; empty when it cannot be read.
    static std::string readFile(const std::string& path);

    // Back to a known start: foreground, a surface of the phone's size, no finger down, no
    // settings stored, fresh files (the puzzle's view state given when present, none otherwise),
    // and the puzzle open and laid out.
    void begin(int puzzle = 0, const std::optional<std::string>& gui = std::nullopt);
    // The same start with the puzzle's files given by name ("pzf.xml", "save.xml", "queue.xml",
    // "gui.xml"); the puzzle file not given is the sample's, the others none.
    void begin(int puzzle, const std::map<std::string, std::string>& files);
    // Starts the engine when it has not started yet and opens the puzzle from whatever files
    // its directory holds, as a host does after its process was killed.
    void open(int puzzle);
    // The sample a puzzle slot holds, by its file; the next begin installs it.
    void setPuzzleFile(int puzzle, const std::string& pzfPath);
    std::string getPuzzleId(int puzzle) const;
    std::string getDataDir(int puzzle) const;

    // The clock moves on by the seconds, then a frame is rendered.
    void frame(double seconds = 0.025);
    // A finger in view points (y down); moving one that is not down, or lifting it, is sent all
    // the same, as a confused host might.
    void touchBegin(int finger, engine::PointF point);
    void touchMove(const std::vector<int>& fingers, const std::vector<engine::PointF>& points);
    void touchEnd(int finger, engine::PointF point);
    void touchCancel();
    // The activity's commands and queries by name ("nativeUndo", "nativeHasUndo", ...).
    void command(const char* name);
    void queryEverything();
    void setPuzzleParams(const char* puzzleId, const char* volumeId, int puzzleIndex, int volumeSize);
    // Switches to the puzzle of the slot, as the host does when the player picks it.
    void switchTo(int puzzle);
    void setSetting(const char* key, bool value);
    void setBottomInset(int inset);
    void pause();
    void resume();
    void surfaceLost();
    void init(int width, int height);
    void rotate(int width, int height);

    // Where the island's centre is on the screen, in view points; none without a board.
    std::optional<engine::PointF> islandPoint(int island) const;
    // The open puzzle's model and its view; none when no bridges puzzle is open.
    ZTKelModelBoard* model() const;
    ZTKelGuiBoard* view() const;
    bool getIsForeground() const;
    bool hasSurface() const;
    engine::SizeF getSurfaceSize() const { return surface_; }
    const Phone& getPhone() const { return phone_; }

    // The invariants of the open puzzle's model and view.
    void check(const std::string& stage, std::vector<std::string>& problems) const;
    // Goes to the background (the three documents are written), then reopens the puzzle from its
    // files in the foreground and compares what it reads with what was written.
    void closeAndReopen(const std::string& stage, std::vector<std::string>& problems);

private:
    PlaySession() = default;
    // The first renderer init, without a puzzle.
    void startEngine();
    void installPuzzle(int puzzle, const std::map<std::string, std::string>& files) const;
    // Frames until the open board has had its first layout (none without a surface).
    void layOut();
    // The slot of the open puzzle; -1 when none of them is open.
    int openSlot() const;

    std::string directory_;
    Phone phone_ = kPhone;
    // The sample puzzle files, read once (none when unreadable): every begin installs them again.
    std::optional<std::string> pzfTexts_[kPuzzles];
    // The ids the puzzle files compose, read once: every step asks for them.
    std::string ids_[kPuzzles];
    // The clock of every begin, in seconds.
    static constexpr double kStartTime = 1000;
    double now_ = kStartTime;
    bool started_ = false;
    engine::SizeF surface_{kPhone.width, kPhone.height};
    std::map<int, engine::PointF> fingers_;
};
