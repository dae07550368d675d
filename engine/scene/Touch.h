// One finger on the screen, as the touch dispatcher hands it to layers: its id and its locations
// in view coordinates (window points, y growing downwards, origin at the top left).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class Touch : public Object {
public:
    static Touch* create(int id, PointF viewLocation) { return createObject<Touch>(id, viewLocation); }
    bool init(int id, PointF viewLocation)
    {
        id_ = id;
        location_ = previous_ = viewLocation;
        return true;
    }

    int getId() const { return id_; }
    PointF getLocationInView() const { return location_; }
    PointF getPreviousLocationInView() const { return previous_; }
    // The same locations in window coordinates (y growing upwards).
    PointF getLocation() const;
    PointF getPreviousLocation() const;

    // The finger moved: the current location becomes the previous one.
    void moveTo(PointF viewLocation)
    {
        previous_ = location_;
        location_ = viewLocation;
    }

private:
    int id_ = 0;
    PointF location_;
    PointF previous_;
};

}  // namespace engine
