// ViewStateRun: loading the hostile view state, the gestures after it, and the written file.
#include "ViewStateRun.h"

#include <algorithm>

#include <pugixml.hpp>

#include "BoardInvariants.h"
#include "PlaySession.h"
#include "kelvo/ZTKelGuiBoard.h"
#include "kelvo/ZTKelModelBoard.h"

namespace {

// A pinch apart and back, a two-finger pan, a drag from the first island towards the next, a tap,
// each in a few frames of 50 ms; the distances are those of a 320-point phone, scaled to the
// session's.
void gestures(PlaySession& session, std::vector<std::string>& problems)
{
    const PlaySession::Phone phone = session.getPhone();
    const float u = phone.width / 320.0f;
    const engine::PointF middle{phone.width / 2.0f, phone.height / 2.0f};
    session.touchBegin(0, {middle.x - 30 * u, middle.y});
    session.touchBegin(1, {middle.x + 30 * u, middle.y});
    for (int step = 1; step <= 3; ++step) {
        session.frame(0.05);
        session.touchMove({0, 1}, {{middle.x - (30 + 24.0f * step) * u, middle.y},
                                   {middle.x + (30 + 24.0f * step) * u, middle.y}});
    }
    for (int step = 1; step <= 3; ++step) {
        session.frame(0.05);
        session.touchMove({0, 1}, {{middle.x - (102 - 20.0f * step) * u, middle.y + 16.0f * step * u},
                                   {middle.x + (102 - 20.0f * step) * u, middle.y + 16.0f * step * u}});
    }
    session.touchEnd(1, {middle.x + 42 * u, middle.y + 48 * u});
    session.touchEnd(0, {middle.x - 42 * u, middle.y + 48 * u});
    session.frame(0.5);
    session.check("after the pinch", problems);

    if (std::optional<engine::PointF> from = session.islandPoint(0)) {
        session.touchBegin(0, *from);
        for (int step = 1; step <= 2; ++step) {
            session.frame(0.05);
            session.touchMove({0}, {{from->x + 30.0f * step * u, from->y}});
        }
        session.touchEnd(0, {from->x + 60 * u, from->y});
        session.frame();
        session.check("after the drag", problems);
        session.touchBegin(0, *from);
        session.frame(0.1);
        session.touchEnd(0, *from);
        session.frame(0.5);
        session.check("after the tap", problems);
    }
}

}  // namespace

std::vector<std::string> runViewState(PlaySession& session, const std::string& gui)
{
    std::vector<std::string> problems;
    session.begin(0, gui);
    session.check("after loading", problems);
    gestures(session, problems);
    session.pause();
    session.check("after closing", problems);
    ZTKelGuiBoard* view = session.view();
    ZTKelModelBoard* model = session.model();
    if (!view || !model) {
        problems.push_back("the puzzle has no board");
        return problems;
    }
    const std::string text = PlaySession::readFile(session.getDataDir(0) + "/gui.xml");
    pugi::xml_document document;
    pugi::xml_node root;
    if (!document.load_string(text.c_str()) || std::string((root = document.document_element()).name()) != "gui") {
        problems.push_back("the written view state does not parse: " + text);
        return problems;
    }
    const BoardInvariants::SavedState shown = BoardInvariants::SavedState::of(model, view);
    BoardInvariants::SavedState written = shown;
    written.scale = root.child("Scale").attribute("value").as_float(-1);
    written.x = root.child("Position").attribute("x").as_float(-1e9f);
    written.y = root.child("Position").attribute("y").as_float(-1e9f);
    // A cursor a drag left off the grid is stored as it is and read as the nearest cell.
    written.cursorRow = std::clamp(root.child("Cursor").attribute("row").as_int(-1), 0, model->getRowsCount() - 1);
    written.cursorCol = std::clamp(root.child("Cursor").attribute("col").as_int(-1), 0, model->getColsCount() - 1);
    // A cleared board keeps the file it had; otherwise the file holds what the layer shows.
    if (!model->getIsCleared() && !shown.readsBackAs(written, shown.scale))
        problems.push_back("the written view state reads " + written.describe() + " for " + shown.describe());
    session.resume();
    session.closeAndReopen("reopening", problems);
    return problems;
}
