// BoardTuning: what a genre may tune on the board layer, in one value its board answers once, at
// the layer's init. The defaults here are the layer's own. Plain data, no dependencies.
#pragma once

struct BoardTuning {
    // Least gap kept between the board and the window edges, points.
    float margin = 20;
    // Maximum zoom, before the zoom factor.
    float maxZoomPhone = 2.4f;
    float maxZoomTablet = 3;
    // Smallest displayed cell the minimum zoom allows, points before the zoom factor.
    float minCellSizePhone = 17;
    float minCellSizeTablet = 23;
    // Movement that cancels a pending long press, and the largest tap-candidate radius; view
    // points per unit of device density.
    float pressSlop = 10;
    // Largest radius of a tap, view points per unit of device density.
    float tapSlop = 20;
    // Longest duration of a tap, seconds.
    double tapTime = 0.3;
    // Seconds from touch-down to the long press; 0 or less: no long press.
    double longPressDelay = 0.35;
};
