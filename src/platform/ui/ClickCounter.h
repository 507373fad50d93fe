#pragma once

// Counts quick clicks in a row: a press of the same button within the double-click interval of the
// previous press and close to it continues the count, anything else starts again at 1.

#include "platform/graphics/Point.h"

namespace platform {

class ClickCounter {
public:
    ClickCounter(double interval, double slop)
        : m_interval(interval)
        , m_slop(slop)
    {
    }

    // The click count of a press at this time and place.
    int press(int button, double timestamp, Point location);

private:
    double m_interval;
    double m_slop;
    int m_button = -1;
    double m_lastTime = 0;
    Point m_lastLocation;
    int m_count = 0;
};

} // namespace platform
