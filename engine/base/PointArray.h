// Point arrays: a counted, ordered list of points, for paths and polygons that travel in object
// arrays and dictionaries like any other object. Out-of-range indices are answered or ignored.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {

class PointArray : public Object {
public:
    static PointArray* create(int capacity = 0)
    {
        PointArray* array = new PointArray();
        if (capacity > 0)
            array->points_.reserve(static_cast<size_t>(capacity));
        return autoreleased(array);
    }

    int count() const { return static_cast<int>(points_.size()); }
    // The point, or (0, 0) when the index is outside the array.
    PointF pointAtIndex(int index) const
    {
        return isIndex(index) ? points_[static_cast<size_t>(index)] : PointF{};
    }
    void addPoint(PointF point) { points_.push_back(point); }
    void removeLastPoint()
    {
        if (!points_.empty())
            points_.pop_back();
    }
    // Contiguous x, y pairs, ready for GL as client-side vertices.
    const PointF* data() const { return points_.data(); }

    std::vector<PointF>::const_iterator begin() const { return points_.begin(); }
    std::vector<PointF>::const_iterator end() const { return points_.end(); }

private:
    bool isIndex(int index) const { return index >= 0 && index < count(); }

    std::vector<PointF> points_;
};

}  // namespace engine
