// A board layer for tests of the generic layer: a fixed cell size, the tuning it was made with, a
// plain cursor, and gesture hooks that record their calls ("tap 20,100") and answer what the test sets.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "generic/gui/ZTGenGuiBoard.h"
#include "generic/gui/ZTGenGuiCursor.h"

class TestBoard : public ZTGenGuiBoard {
public:
    static constexpr int kCellSize = 40;

    // With the tuning it answers (the layer's defaults unless given).
    static TestBoard* create(const BoardTuning& tuning = BoardTuning{}) { return engine::createObject<TestBoard>(tuning); }
    using ZTGenGuiBoard::init;
    bool init(const BoardTuning& tuning)
    {
        tuned = tuning;
        return init();
    }

    int getCellSize() override { return kCellSize; }
    BoardTuning tuning() const override { return tuned; }
    // Makes the cursor first, as a product board does.
    void initializeGui() override
    {
        setCursor(ZTGenGuiCursor::create());
        addChild(getCursor(), 100);
        ZTGenGuiBoard::initializeGui();
    }

    bool handleBeginGesture(engine::PointF point) override { return record("begin", point, beginResult); }
    bool handleDragGesture(engine::PointF point) override { return record("drag", point, dragResult); }
    bool handlePressGesture(engine::PointF point) override { return record("press", point, pressResult); }
    bool handleTapGesture(engine::PointF point) override { return record("tap", point, true); }
    bool handleEndGesture(engine::PointF point) override { return record("end", point, endResult); }
    bool handleMultiBeginGesture(engine::PointF point) override
    {
        return record("multiBegin", point, ZTGenGuiBoard::handleMultiBeginGesture(point) && multiBeginResult);
    }
    bool handleMultiEndGesture(engine::PointF point) override
    {
        return record("multiEnd", point, ZTGenGuiBoard::handleMultiEndGesture(point));
    }
    // The layer's own zoom and pan, recorded with the factor and the movement.
    bool handleZoomGesture(engine::PointF point, float factor) override
    {
        record("zoom", engine::PointF{factor, 0}, true);
        return ZTGenGuiBoard::handleZoomGesture(point, factor);
    }
    bool handlePanGesture(engine::PointF point, engine::PointF delta) override
    {
        record("pan", delta, true);
        return ZTGenGuiBoard::handlePanGesture(point, delta);
    }
    void detectedTapGesture(engine::PointF point) override { record("detectedTap", point, true); }
    void detectedPressGesture(engine::PointF point) override { record("detectedPress", point, true); }
    void detectedDragGesture(engine::PointF point) override { record("detectedDrag", point, true); }

    // The calls since the last take.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    bool beginResult = true;
    bool dragResult = true;
    bool pressResult = true;
    bool endResult = true;
    bool multiBeginResult = true;

private:
    bool record(const char* name, engine::PointF point, bool result)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s %g,%g", name, static_cast<double>(point.x), static_cast<double>(point.y));
        calls.emplace_back(text);
        return result;
    }

    std::vector<std::string> calls;
    BoardTuning tuned;
};
