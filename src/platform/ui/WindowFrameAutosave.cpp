/*
 * Stores a window's frame in user defaults as a dictionary of four numbers and reads it back
 * fitted to the screens present now. What is read back is checked before use, so a missing or
 * malformed entry comes out as nothing rather than as an odd frame. Choosing a screen and fitting
 * the frame to it work on plain rectangles and touch no defaults. No state is kept between calls.
 */
#include "platform/ui/WindowFrameAutosave.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A null intersection counts as zero and so can't win the strict comparison in constrained().
double area(const Rect& rect)
{
    return rect.isNull() ? 0 : rect.width() * rect.height();
}

bool contains(const Rect& screen, const Rect& frame)
{
    // Frames come in whole toolkit units; a rounding error is no reason to move a window.
    constexpr double slack = 1e-9;
    return frame.minX() >= screen.minX() - slack && frame.minY() >= screen.minY() - slack
        && frame.maxX() <= screen.maxX() + slack && frame.maxY() <= screen.maxY() + slack;
}

} // namespace

std::string WindowFrameAutosave::key(std::string_view autosaveName)
{
    return "WindowFrame " + std::string(autosaveName);
}

void WindowFrameAutosave::save(UserDefaults& defaults, std::string_view autosaveName, const Rect& frame)
{
    if (autosaveName.empty())
        return;
    const Rect standard = frame.standardized();
    defaults.set(key(autosaveName),
        DefaultsValue(DefaultsValue::Dictionary {
            {"x", DefaultsValue(standard.minX())},
            {"y", DefaultsValue(standard.minY())},
            {"width", DefaultsValue(standard.width())},
            {"height", DefaultsValue(standard.height())},
        }));
}

std::optional<Rect> WindowFrameAutosave::restore(
    const UserDefaults& defaults, std::string_view autosaveName, const std::vector<Rect>& visibleScreens)
{
    const auto frame = saved(defaults, autosaveName);
    if (!frame)
        return std::nullopt;
    return constrained(*frame, visibleScreens);
}

std::optional<Rect> WindowFrameAutosave::saved(const UserDefaults& defaults, std::string_view autosaveName)
{
    const auto stored = defaults.dictionaryValue(key(autosaveName));
    if (!stored)
        return std::nullopt;
    // Yields an entry only if it is present, reads as a double and is finite; NaN or infinity
    // would upset the comparisons and clamping later.
    auto number = [&](const char* name) -> std::optional<double> {
        const auto found = stored->find(name);
        if (found == stored->end())
            return std::nullopt;
        const auto value = found->second.asDouble();
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        return value;
    };
    const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
    // x and y may be negative, since a screen can lie left of or above the origin; only the size
    // has to be positive.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Rect::make(*x, *y, *width, *height);
}

bool WindowFrameAutosave::liesOn(const Rect& frame, const std::vector<Rect>& visibleScreens)
{
    return std::any_of(visibleScreens.begin(), visibleScreens.end(),
        [&](const Rect& screen) { return contains(screen, frame); });
}

Rect WindowFrameAutosave::constrained(const Rect& frame, const std::vector<Rect>& visibleScreens)
{
    if (visibleScreens.empty())
        return frame;
    // A window only partly on screen hides its edges, its controls or its content; a grabbable
    // title bar is not enough once the screen has shrunk under it.
    if (liesOn(frame, visibleScreens))
        return frame;
    // The strict comparison below lets the earlier screen win a tie. With equally tall screens
    // spanning x 0 to 1000 and 1000 to 2000, a frame 400 wide at x 900 overlaps them by 100 and
    // 300 and goes to the second.
    const Rect* best = &visibleScreens.front();
    double bestOverlap = 0;
    for (const Rect& screen : visibleScreens) {
        const double overlap = area(frame.intersection(screen));
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &screen;
        }
    }
    // The size is cut before the position is set, because clamp needs an upper bound not below its
    // lower one. In the example above x is clamped to 1000 through 1600, so 900 becomes 1000.
    const double width = std::min(frame.width(), best->width());
    const double height = std::min(frame.height(), best->height());
    const double x = std::clamp(frame.minX(), best->minX(), best->maxX() - width);
    const double y = std::clamp(frame.minY(), best->minY(), best->maxY() - height);
    return Rect::make(x, y, width, height);
}

} // namespace platform
