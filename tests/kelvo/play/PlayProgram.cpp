// PlayProgram: the byte decoder and the step table of the play programs.
#include "PlayProgram.h"

#include <limits>
#include <random>
#include <string>

#include "PlaySession.h"

namespace {

// Reads the program's bytes; past the end every read is 0, so any input is a whole program.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return position_ >= size_; }
    uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
    int32_t int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return static_cast<int32_t>(value);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A coordinate over the screen and a little beyond, mostly; now and then one a host should
// never send.
float coordinate(ByteReader& in, float extent)
{
    const uint8_t kind = in.byte();
    switch (kind) {
    case 255: return std::numeric_limits<float>::quiet_NaN();
    case 254: return std::numeric_limits<float>::infinity();
    case 253: return -1e30f;
    case 252: return 1e30f;
    default: return -40 + (extent + 80) * kind / 251.0f;
    }
}

// A point on the screen, or near an island of the open board, so that drags start on islands.
engine::PointF point(PlaySession& session, ByteReader& in)
{
    const uint8_t target = in.byte();
    if (target >= 128) {
        if (std::optional<engine::PointF> island = session.islandPoint(target - 128)) {
            const float dx = (static_cast<int>(in.byte()) - 128) / 4.0f;
            const float dy = (static_cast<int>(in.byte()) - 128) / 4.0f;
            return engine::PointF{island->x + dx, island->y + dy};
        }
    }
    const engine::SizeF size = session.getSurfaceSize();
    const float x = coordinate(in, size.width);
    return engine::PointF{x, coordinate(in, size.height)};
}

// Parameters a confused or hostile host may send.
const char* const oddIds[] = {nullptr, "", "Kelvo", "KelvoB07", "../../../../tmp/KelvoB0701", "KelvoB0701/../KelvoB1501",
                              "KelvoB07\xc3\xa9" "1", "\xed\xa0\x80\xed\xb0\x80", "KelvoB0701 ", "KelvoB9999"};
constexpr size_t oddCount = sizeof oddIds / sizeof oddIds[0];
struct Surface {
    int width;
    int height;
};
// The session's phone either way round, and surfaces a host should never report.
Surface surface(const PlaySession& session, uint8_t pick)
{
    const PlaySession::Phone phone = session.getPhone();
    const Surface odd[] = {{phone.width, phone.height}, {phone.height, phone.width}, {200, 700}, {1, 1},
                           {0, 0}, {-5, 300}, {4000, 100}};
    return odd[pick % (sizeof odd / sizeof odd[0])];
}

const char* const actionNames[] = {"begin", "move", "move both", "end", "cancel", "wait", "frames", "undo", "redo",
                                   "check", "restart", "solve", "settings", "bottom inset", "pause", "resume",
                                   "surface lost", "init", "rotate", "switch", "odd params", "other entries", "close"};
enum Action {
    Begin, Move, MoveBoth, End, Cancel, Wait, Frames, Undo, Redo, Check, Restart, Solve, Settings, BottomInset, Pause,
    Resume, SurfaceLost, Init, Rotate, Switch, OddParams, OtherEntries, Close, ActionCount
};

// Runs the next action; returns it.
int step(PlaySession& session, ByteReader& in, std::vector<std::string>& problems)
{
    const int action = in.byte() % ActionCount;
    const int finger = in.byte() % 2;
    switch (action) {
    case Begin: session.touchBegin(finger, point(session, in)); break;
    case Move: session.touchMove({finger}, {point(session, in)}); break;
    case MoveBoth: {
        const engine::PointF first = point(session, in);
        session.touchMove({0, 1}, {first, point(session, in)});
        break;
    }
    case End: session.touchEnd(finger, point(session, in)); break;
    case Cancel: session.touchCancel(); break;
    case Wait: session.frame(in.byte() / 100.0); break;
    case Frames:
        for (int frames = in.byte() % 8; frames >= 0; --frames)
            session.frame();
        break;
    case Undo: session.command("nativeUndo"); break;
    case Redo: session.command("nativeRedo"); break;
    case Check: session.command("nativeShowErrors"); break;
    case Restart: session.command("nativeRestart"); break;
    case Solve: session.command("nativeSolve"); break;
    case Settings: session.setSetting(finger ? "Settings-ShowErrors" : "Settings-ShowTime", in.byte() % 2); break;
    case BottomInset: session.setBottomInset(in.int32()); break;
    case Pause: session.pause(); break;
    case Resume: session.resume(); break;
    case SurfaceLost: session.surfaceLost(); break;
    case Init: {
        const Surface size = surface(session, in.byte());
        session.init(size.width, size.height);
        break;
    }
    case Rotate: {
        const Surface size = surface(session, in.byte());
        session.rotate(size.width, size.height);
        break;
    }
    case Switch: session.switchTo(finger); break;
    case OddParams: {
        // An odd id, or the id of a puzzle with an odd volume, index and size.
        const size_t odd = in.byte() % (oddCount + PlaySession::kPuzzles);
        const std::string known = odd >= oddCount ? session.getPuzzleId(static_cast<int>(odd - oddCount)) : "";
        const char* volume = oddIds[in.byte() % oddCount];
        const int32_t index = in.int32();
        const int32_t volumeSize = in.int32();
        session.setPuzzleParams(odd >= oddCount ? known.c_str() : oddIds[odd], volume, index, volumeSize);
        break;
    }
    case OtherEntries:
        for (const char* entry : {"nativeFixErrors", "nativeActionsShowed"})
            session.command(entry);
        session.queryEverything();
        break;
    case Close: session.closeAndReopen("close", problems); break;
    default: break;
    }
    return action;
}

}  // namespace

std::vector<std::string> runPlayProgram(PlaySession& session, const uint8_t* data, size_t size)
{
    std::vector<std::string> problems;
    session.begin();
    session.check("after opening", problems);
    ByteReader in(data, size);
    // Past that many steps a program is cut, so that no input costs more than a few opened
    // puzzles; the fuzzer varies the steps it keeps.
    constexpr int kMostSteps = 32;
    for (int index = 0; index < kMostSteps && !in.atEnd() && problems.empty(); ++index) {
        const int action = step(session, in, problems);
        session.check("step " + std::to_string(index) + " (" + actionNames[action] + ")", problems);
    }
    session.closeAndReopen("the end", problems);
    return problems;
}

std::vector<uint8_t> randomPlayProgram(uint32_t seed, int actions)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < actions; ++i) {
        bytes.push_back(static_cast<uint8_t>(random() % ActionCount));
        for (int argument = 0; argument < 9; ++argument)
            bytes.push_back(static_cast<uint8_t>(random()));
    }
    return bytes;
}
