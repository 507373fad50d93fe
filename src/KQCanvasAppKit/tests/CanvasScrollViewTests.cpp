/*
 * Tests the scroll view around the canvas: space bar panning, wheel and pinch zooming, zoom to
 * fit, rulers, and the notices sent when the visible part changes. Events go straight to the
 * canvas or ruler widget, and results are read back as magnification, clip origin or calls to a
 * recording callback. The event log shows what reached the engine, so an empty log proves the
 * scroll view kept an event to itself. Plain tests in between check the zoom and tick arithmetic
 * without a widget.
 */
#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "KQCanvasAppKit/CanvasZoom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace CanvasTestSupport {
namespace {

using KQCanvasAppKit::CanvasScrollView;
using KQCanvasAppKit::GuideDragOrientation;
using KQCanvasAppKit::GuideDragPhase;
using KQCanvasAppKit::SpacebarPanController;
using OrvaneTestSupport::UiTestDriver;
namespace CanvasZoom = KQCanvasAppKit::CanvasZoom;
using platform::EventPhase;
using platform::InputEvent;
using platform::ModifierFlags;

// A 400 × 300 scroll view over a 2000 × 1600 canvas, so there is room to scroll both ways at zoom
// 1 and above. The base class is constructed before the members, which matters because a QWidget
// needs a running QApplication.
struct ScrollFixture : WithApplication {
    ScrollFixture()
    {
        engine->setCanvasBounds(rect(0, 0, 2000, 1600));
        engine->setEventContextFactory(factory);
        scroll.resize(400, 300);
        scroll.setEngine(engine);
        scroll.show();
    }
    KQCanvasAppKit::CanvasView& view() { return scroll.canvasView(); }
    // Sent directly to the canvas, so the tests do not depend on the window really holding
    // keyboard focus.
    void key(QEvent::Type type, int key, bool repeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&view(), &event);
    }
    // The changed button is fixed to the left one. The buttons argument is the state after the
    // event, so a press passes the left button and a release passes none.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(
            type, QPointF(at), view().mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }

    // Members are initialised in this order: the factory takes the log, so the log must come
    // first. The scroll view is last and is therefore destroyed first, while the engine still
    // exists.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>(log);
    std::shared_ptr<BaseLayoutEngine> engine = std::make_shared<BaseLayoutEngine>();
    CanvasScrollView scroll;
};

class CanvasScrollViewTest : public ::testing::Test, protected ScrollFixture { };

TEST_F(CanvasScrollViewTest, SpaceBarPansWithoutTheEngineSeeingAnything)
{
    scroll.setSpacebarPanningEnabled(true);
    scroll.setMagnification(2);
    // Moves away from the canvas corner, so the pans below are not cut short at the edge.
    scroll.scrollClipTo({300, 300});
    const Point start = scroll.clipOrigin();
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::armed);
    EXPECT_EQ(view().cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    EXPECT_EQ(view().cursor().shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseMove, {110, 100}, Qt::LeftButton);
    // The content follows the hand, so the origin moves the opposite way: 10 points right at zoom
    // 2 is 5 to the left.
    EXPECT_EQ(scroll.clipOrigin(), (Point {start.x - 5, start.y})) << "10 window points at zoom 2";
    // Releasing space mid-drag keeps panning until the mouse is released.
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::panning);
    mouse(QEvent::MouseMove, {110, 120}, Qt::LeftButton);
    // The pointer went 20 points down, which takes 10 off y. The x shift from the first move is
    // kept.
    EXPECT_EQ(scroll.clipOrigin(), (Point {start.x - 5, start.y - 10}));
    // Released outside the view: the pan still ends.
    mouse(QEvent::MouseButtonRelease, {900, 900}, Qt::NoButton);
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::inactive);
    // Neither the space key nor the mouse events of the whole pan may have left an entry.
    EXPECT_TRUE(log->entries.empty()) << log->last();
    EXPECT_EQ(view().cursor().shape(), Qt::ArrowCursor);

    // Space held again, released without a drag.
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::inactive);
}

TEST_F(CanvasScrollViewTest, SpaceGoesToTheEngineWhenPanningCannotArm)
{
    scroll.setSpacebarPanningEnabled(true);
    // A space first seen as an auto-repeat was pressed before the canvas could notice it, so it
    // must not arm a pan.
    key(QEvent::KeyPress, Qt::Key_Space, true);
    EXPECT_EQ(log->last(), "key 49 mods 0 repeat") << "an auto-repeated first space";
    key(QEvent::KeyRelease, Qt::Key_Space);
    // Overrides how the view learns which buttons are down, since sending events does not change
    // the real mouse state.
    view().pressedMouseButtons = [] { return Qt::LeftButton; };
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(log->last(), "key 49 mods 0") << "a button already down";
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::inactive);
    key(QEvent::KeyRelease, Qt::Key_Space);
    // Put back to none, or the armed state expected at the end could not be reached.
    view().pressedMouseButtons = [] { return Qt::NoButton; };

    // During a drag, space belongs to the drag.
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    key(QEvent::KeyPress, Qt::Key_Space);
    // During a drag, space arrives as its own pair of notices and not as a key entry, and it does
    // not arm a pan.
    EXPECT_EQ(log->last(), "space down");
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log->last(), "space up");
    EXPECT_EQ(view().spacePan().state, SpacebarPanController::State::inactive);
    mouse(QEvent::MouseButtonRelease, {50, 50}, Qt::NoButton);

    // Losing focus resets an armed pan.
    key(QEvent::KeyPress, Qt::Key_Space);
    ASSERT_EQ(view().spacePan().state, SpacebarPanController::State::armed);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&view(), &focusOut);
    // Compared with a fresh controller, so any leftover besides the state would show as well.
    EXPECT_EQ(view().spacePan(), SpacebarPanController());
}

// Builds a wheel event at the middle of the 400 × 300 view. The defaults describe a plain notched
// wheel: no modifiers, no precise deltas and no gesture phases.
InputEvent wheel(double deltaY, ModifierFlags flags = ModifierFlags::none, bool precise = false,
    EventPhase phase = EventPhase::none, EventPhase momentum = EventPhase::none)
{
    InputEvent event;
    event.type = InputEvent::Type::scrollWheel;
    event.location = {200, 150};
    event.scrollingDeltaY = deltaY;
    event.hasPreciseScrollingDeltas = precise;
    event.phase = phase;
    event.momentumPhase = momentum;
    event.modifierFlags = flags;
    return event;
}

TEST_F(CanvasScrollViewTest, WheelZoomsOrScrollsByModeAndModifier)
{
    // An empty factor means the event must scroll, and handleWheel returns false. A factor of 1.0
    // is different: the event is taken as a zoom, but the scale stays as it was.
    struct Case {
        bool zoomsByDefault;
        InputEvent event;
        bool inverted;
        std::optional<double> factor;
    };
    for (const Case& c :
        {
            // A coarse step zooms by exp(0.05 × delta) and a precise one by exp(0.0035 × delta),
            // so 10 gives exp(0.035). Inverting flips the sign: delta 2 gives exp(-0.1). Command
            // or Option swaps the default, so it zooms where a plain wheel scrolls and the
            // reverse. Momentum after a zooming swipe is taken but adds nothing.
            Case {false, wheel(1), false, std::nullopt},
            Case {true, wheel(1), false, std::exp(0.05)},
            Case {false, wheel(1, ModifierFlags::command), false, std::exp(0.05)},
            Case {false, wheel(2, ModifierFlags::option), true, std::exp(-0.1)},
            Case {true, wheel(1, ModifierFlags::command), false, std::nullopt},
            Case {false, wheel(10, ModifierFlags::none, true, EventPhase::changed), false, std::nullopt},
            Case {false, wheel(10, ModifierFlags::option, true, EventPhase::changed), false, std::exp(0.035)},
            Case {false, wheel(10, ModifierFlags::option, true, EventPhase::none, EventPhase::changed), false,
                1.0},
            Case {true, wheel(0), false, 1.0},
        }) {
        // Starting from 1 lets the resulting magnification be read directly as the factor.
        scroll.setMagnification(1);
        // Captures the loop's case by reference, so the hook has to be replaced before any wheel
        // event sent after the loop, as is done below.
        scroll.wheelZoomsByDefault = [&c] { return c.zoomsByDefault; };
        const bool zoomed = scroll.handleWheel(c.event, c.inverted);
        EXPECT_EQ(zoomed, c.factor.has_value()) << c.event.scrollingDeltaY;
        if (c.factor) {
            EXPECT_NEAR(scroll.magnification(), *c.factor, 1e-12) << c.event.scrollingDeltaY;
        }
    }

    // Zooming keeps the point under the pointer in place.
    scroll.setMagnification(1);
    scroll.scrollClipTo({100, 100});
    scroll.wheelZoomsByDefault = [] { return true; };
    // The pointer is at widget x 200 and the clip starts at 100, so view x 300 is under it. Delta
    // 4 zooms by exp(0.2), about 1.221, and the origin must move to about 136.3 to keep 300 there.
    const Point before = view().viewPointFromWidget({200, 150});
    scroll.handleWheel(wheel(4), false);
    const Point after = view().viewPointFromWidget({200, 150});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_NEAR(engine->viewScale(), std::exp(0.2), 1e-12) << "the engine knows the scale";
}

TEST_F(CanvasScrollViewTest, WheelEventsOnTheCanvasReachTheScrollView)
{
    scroll.setMagnification(1);
    scroll.scrollClipTo({100, 100});
    const auto send = [this](QPoint angle, Qt::KeyboardModifiers modifiers) {
        // The pixel delta is left empty and only the angle delta is set, as from a notched wheel.
        // 120 is Qt's value for one notch, which arrives as a delta of 1.
        QWheelEvent event(QPointF(200, 150), view().mapToGlobal(QPointF(200, 150)), QPoint(), angle,
            Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    };
    send({0, -120}, Qt::NoModifier);
    EXPECT_EQ(scroll.magnification(), 1);
    EXPECT_GT(scroll.clipOrigin().y, 100) << "a plain wheel scrolls";
    // On macOS Qt reports the Command key as the Control modifier.
    send({0, 120}, Qt::ControlModifier);
    EXPECT_NEAR(scroll.magnification(), std::exp(0.05), 1e-12) << "Command-wheel zooms";
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(CanvasScrollViewTest, ZoomStaysFiniteAndWithinItsLimits)
{
    scroll.wheelZoomsByDefault = [] { return true; };
    // exp(0.05 × 1e6) overflows to infinity, so one step already leaves the range of a double.
    // Repeating it shows that the limit holds and no bad value builds up.
    for (int i = 0; i < 1000; ++i)
        scroll.handleWheel(wheel(1e6), false);
    EXPECT_EQ(scroll.magnification(), 4);
    for (int i = 0; i < 1000; ++i)
        scroll.handleWheel(wheel(-1e300), false);
    EXPECT_EQ(scroll.magnification(), 0.1);
    // Clamping alone would not help here, since comparisons with NaN are false. The event must
    // leave the scale as it is.
    scroll.handleWheel(wheel(std::nan("")), false);
    EXPECT_EQ(scroll.magnification(), 0.1);
    // A pinch multiplies by 1 + delta, so -3 would give a factor of -2. The result must stop at
    // the lower limit and not turn negative.
    scroll.magnify(EventPhase::changed, -3, {10, 10});
    EXPECT_EQ(scroll.magnification(), 0.1) << "a pinch past zero";
    scroll.setZoomLevel(std::nan(""));
    EXPECT_EQ(scroll.magnification(), 0.1);
    // Unlike NaN, infinity has a direction, so it goes to the upper limit.
    scroll.setZoomLevel(std::numeric_limits<double>::infinity());
    EXPECT_EQ(scroll.magnification(), 4);
    scroll.zoom(rect(0, 0, std::nan(""), 10), 0.1);
    // Fitting something this small overflows the division to infinity, which must not reach the
    // magnification or the clip origin.
    scroll.zoom(rect(0, 0, 1e-320, 1e-320), 0.1);
    EXPECT_EQ(scroll.magnification(), 4);
    EXPECT_TRUE(std::isfinite(scroll.clipOrigin().x) && std::isfinite(scroll.clipOrigin().y));
}

TEST_F(CanvasScrollViewTest, ZoomStepsActualSizeAndPinchPhases)
{
    scroll.setMagnification(3.5);
    // The step is cut at the upper limit of 4; the zoom out from 0.11 below is cut at 0.1 in the
    // same way.
    scroll.zoomIn();
    EXPECT_EQ(scroll.magnification(), 4.0);
    scroll.setMagnification(0.11);
    view().zoomOut();
    EXPECT_EQ(scroll.magnification(), 0.1);
    scroll.setActualSizeMagnification(2);
    view().zoomToActualSize();
    EXPECT_EQ(scroll.magnification(), 2);

    std::vector<std::pair<double, bool>> changes;
    int ended = 0;
    // The second argument tells a change made during a pinch from a finished one.
    scroll.onMagnificationChanged = [&](double m, bool live) { changes.emplace_back(m, live); };
    scroll.onMagnifyGestureEnded = [&] { ++ended; };
    scroll.magnify(EventPhase::began, 0, {0, 0});
    // The pinch scales the current 2 by 1 + 0.5, giving the 3 expected below. The began and ended
    // phases carry no delta and so report no change.
    scroll.magnify(EventPhase::changed, 0.5, {0, 0});
    scroll.magnify(EventPhase::ended, 0, {0, 0});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(3.0, true));
    EXPECT_FALSE(scroll.isLiveMagnifyGesture());
    EXPECT_EQ(ended, 1);
}

TEST(CanvasZoom, FitMaths)
{
    // A point grows by 1 on every side. Otherwise the thin side is extended by half the other
    // side's length at both ends: 8 × 0 at y 10 becomes y 6 to 14, and 0.5 × 6 gets 3 on the left
    // and 3 on the right, making 6.5.
    EXPECT_EQ(CanvasZoom::widenedForFit(rect(5, 5, 0, 0)), rect(4, 4, 2, 2));
    EXPECT_EQ(CanvasZoom::widenedForFit(rect(0, 10, 8, 0)), rect(0, 6, 8, 8));
    EXPECT_EQ(CanvasZoom::widenedForFit(rect(0, 0, 0.5, 6)), rect(-3, 0, 6.5, 6));

    // The padding is a share of the clip kept free on each side, so 0.1 leaves 0.8 of it. The
    // width decides: min(400 / 200, 300 / 100) × 0.8 = 1.6. Centring on (200, 150) puts the origin
    // at (75, 56.25).
    const auto fitted = CanvasZoom::fit(rect(100, 100, 200, 100), {400, 300}, {}, 0.1, 0.1, 4);
    ASSERT_TRUE(fitted);
    EXPECT_DOUBLE_EQ(fitted->magnification, 1.6);
    EXPECT_DOUBLE_EQ(fitted->clipOrigin.x, 200 - 200 / 1.6);
    EXPECT_DOUBLE_EQ(fitted->clipOrigin.y, 150 - 150 / 1.6);
    // The insets take 20 off the width and the height, leaving 400 × 300 for a 100 × 100
    // rectangle, so the height decides at 3. The origin may be negative, here about -23.3, because
    // fitting does not keep to the canvas.
    const auto inset = CanvasZoom::fit(rect(0, 0, 100, 100), {420, 320}, {20, 20, 0, 0}, 0, 0.1, 4);
    ASSERT_TRUE(inset);
    EXPECT_DOUBLE_EQ(inset->magnification, 3);
    EXPECT_DOUBLE_EQ(inset->clipOrigin.x, 50 - (20 + 200) / 3.0) << "centred right of the inset";
    EXPECT_EQ(CanvasZoom::fit(rect(0, 0, 1, 1), {400, 300}, {}, 0, 0.1, 4)->magnification, 4) << "clamped";

    // Half the clip on each side would leave nothing to fit into, so 0.5 is already refused, as
    // are negative and NaN values.
    for (const double padding : {0.5, -0.1, std::nan("")})
        EXPECT_FALSE(CanvasZoom::fit(rect(0, 0, 10, 10), {400, 300}, {}, padding, 0.1, 4)) << padding;
    // A rectangle with an empty side is refused, so a caller that wants to fit a line or a point
    // has to widen it first.
    EXPECT_FALSE(CanvasZoom::fit(rect(0, 0, 0, 10), {400, 300}, {}, 0.1, 0.1, 4));
    EXPECT_FALSE(CanvasZoom::fit(Rect::null(), {400, 300}, {}, 0.1, 0.1, 4));
    EXPECT_FALSE(CanvasZoom::fit(Rect::infinite(), {400, 300}, {}, 0.1, 0.1, 4)->magnification <= 0);
    // The 30 point inset is larger than the 20 point wide clip.
    EXPECT_FALSE(CanvasZoom::fit(rect(0, 0, 10, 10), {20, 300}, {0, 30, 0, 0}, 0.1, 0.1, 4))
        << "no area left";
}

TEST_F(CanvasScrollViewTest, FitsContentAndSelection)
{
    auto shape = std::make_shared<ShapeItem>(
        rect(100, 100, 200, 100), engine->defaultLayer()->id(), platform::Color::sRGB(1, 0, 0));
    engine->add({shape});
    // Run with and without rulers, because they take space from the clip and shift the canvas
    // inside the scroll view.
    for (const bool rulers : {false, true}) {
        scroll.setShowsRulers(rulers);
        scroll.setMagnification(1);
        scroll.zoomToFit();
        const platform::Size clip = scroll.clipSize();
        // zoomToFit keeps a tenth of the clip free on each side, as in the fit arithmetic above; a
        // 400 × 300 clip would give 1.6 for this 200 × 100 shape.
        const double expected = 0.8 * std::min(clip.width / 200, clip.height / 100);
        EXPECT_NEAR(scroll.magnification(), std::min(4.0, expected), 1e-9);
        // Centred in the area right of the left ruler and below the top one.
        const Point centre = view().widgetPoint(view().viewPoint({200, 150}));
        // Mapped into the scroll view's coordinates, since the position within the canvas widget
        // alone would not show an offset caused by the rulers.
        const QPoint inScroll = view().mapTo(&scroll, QPoint(qRound(centre.x), qRound(centre.y)));
        const int left = rulers ? scroll.verticalRuler()->width() : 0;
        const int top = rulers ? scroll.horizontalRuler()->height() : 0;
        // One pixel of slack covers the rounding to whole widget positions.
        EXPECT_NEAR(inScroll.x(), left + clip.width / 2, 1) << rulers;
        EXPECT_NEAR(inScroll.y(), top + clip.height / 2, 1) << rulers;
    }

    EXPECT_FALSE(scroll.canZoomToSelection());
    // A zero-size item would be refused by the fit itself, so this checks that the selection is
    // widened before it is fitted.
    auto dot = std::make_shared<ShapeItem>(
        rect(50, 50, 0, 0), engine->defaultLayer()->id(), platform::Color::sRGB(0, 0, 1));
    engine->add({dot});
    engine->selection().select(LayoutItems {dot}, false);
    ASSERT_TRUE(scroll.canZoomToSelection());
    scroll.setMagnification(1);
    scroll.zoomToSelection();
    EXPECT_EQ(scroll.magnification(), 4) << "a 2 × 2 square, clamped";
}

TEST_F(CanvasScrollViewTest, KeepsTheEngineToldOfTheVisibleCanvas)
{
    // The canvas starts at negative coordinates, so canvas points and view points differ: view (0,
    // 0) is canvas (-100, -50), and the rulers' offsets are those values negated.
    engine->setCanvasBounds(rect(-100, -50, 2000, 1600));
    scroll.setShowsRulers(true);
    EXPECT_EQ(scroll.horizontalRuler()->originOffset, 100);
    EXPECT_EQ(scroll.verticalRuler()->originOffset, 50);
    scroll.setMagnification(2);
    scroll.scrollClipTo({40, 30});
    const platform::Size clip = scroll.clipSize();
    // The clip origin (40, 30) is in view points, so the canvas origin is 40 - 100 and 30 - 50.
    // The size is the clip divided by the zoom of 2.
    EXPECT_EQ(engine->visibleCanvasRect(), rect(-60, -20, clip.width / 2, clip.height / 2));
    // The scroll range follows the canvas bounds.
    engine->setCanvasBounds(rect(-100, -50, 100, 100));
    // At zoom 2 the shrunken canvas is 200 × 200 screen points and fits in the viewport, so there
    // is nothing left to scroll and the old origin must be given up.
    EXPECT_EQ(scroll.clipOrigin(), (Point {0, 0}));
}

TEST_F(CanvasScrollViewTest, EachChangeOfTheViewIsToldOnceTheCanvasDrawsIt)
{
    // What an overlay over the drawing does: it reads where a canvas point now shows.
    const Point watched {500, 400};
    // Empty until the callback runs, so a missing notice cannot be mistaken for a position.
    std::optional<Point> toldAt;
    int told = 0;
    // Reads the position inside the callback. If the notice went out before the canvas had taken
    // up the new origin or scale, the value stored here would be the old one.
    scroll.onVisibleAreaChanged = [&] {
        ++told;
        toldAt = view().widgetPoint(view().viewPoint(watched));
    };
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // Run in this order on the same view, each starting from where the one before it left off. The
    // far corner lies beyond the canvas and is cut back to its edge, which is what makes the
    // larger viewport move the view afterwards.
    const std::vector<Change> changes {
        {"a scroll by a call",
            [&] {
                scroll.scrollClipTo({300, 200});
            }},
        {"a scroll by the bar",
            [&] { scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->value() + 40); }},
        {"a zoom", [&] { scroll.setMagnification(2); }},
        {"a zoom step", [&] { scroll.zoomOut(); }},
        {"a scroll to the far corner",
            [&] {
                scroll.scrollClipTo({5000, 5000});
            }},
        // Kept within the canvas, the view moves back as it grows.
        {"a larger viewport", [&] { scroll.resize(700, 500); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const Point before = view().widgetPoint(view().viewPoint(watched));
        told = 0;
        toldAt.reset();
        change.make();
        // Lets posted layout and resize events run before the final position is read.
        QApplication::processEvents();
        const Point after = view().widgetPoint(view().viewPoint(watched));
        // Guards the test itself: if the watched point had not moved, an early notice would look
        // just like a correct one.
        ASSERT_NE(before, after) << "the change moved nothing";
        EXPECT_GE(told, 1);
        ASSERT_TRUE(toldAt);
        // More than one notice is allowed, but the last must match what the view finally shows.
        EXPECT_EQ(*toldAt, after) << "told before the view drew the new part";
    }
}

TEST(CanvasZoom, RulerTicks)
{
    // Fine ticks fall on the odd multiples of 5, leaving out the multiples of 10. The upper end is
    // included, as the range ending at 35 shows.
    EXPECT_EQ(CanvasZoom::fineTickValues(3, 38), (std::vector<double> {5, 15, 25, 35}));
    EXPECT_EQ(CanvasZoom::fineTickValues(3, 35), (std::vector<double> {5, 15, 25, 35}));
    EXPECT_EQ(CanvasZoom::fineTickValues(-12, 6), (std::vector<double> {-5, 5}));
    EXPECT_TRUE(CanvasZoom::fineTickValues(10, 10).empty());
    // Moves a value to the middle of the pixel that holds it, rounding down first, so -12.5 goes
    // to -13 and back to -12.5.
    EXPECT_EQ(CanvasZoom::pixelCentred(12.3), 12.5);
    EXPECT_EQ(CanvasZoom::pixelCentred(-12.5), -12.5);
    // In these cases the labels end up at least 50 screen points apart: 50 × 1, 20 × 4, 500 × 0.1
    // and 1 × 64. At zoom 4 a step of 10 would give just 40.
    EXPECT_EQ(CanvasZoom::labelStep(1), 50);
    EXPECT_EQ(CanvasZoom::labelStep(4), 20);
    EXPECT_EQ(CanvasZoom::labelStep(0.1), 500);
    EXPECT_EQ(CanvasZoom::labelStep(64), 1);
}

TEST_F(CanvasScrollViewTest, FineTicksAppearFromActualSizeUp)
{
    scroll.setShowsRulers(true);
    KQCanvasAppKit::GuideRulerView& ruler = *scroll.horizontalRuler();
    scroll.setMagnification(0.5);
    EXPECT_TRUE(ruler.fineTickPositions().empty());
    // Slightly below 1 still counts as actual size, so a zoom that lands there with a small error
    // does not lose its fine ticks.
    scroll.setMagnification(0.9995);
    EXPECT_FALSE(ruler.fineTickPositions().empty());
    scroll.setMagnification(2);
    scroll.scrollClipTo({0, 0});
    const std::vector<double> ticks = ruler.fineTickPositions();
    ASSERT_GE(ticks.size(), 2u);
    // 5 × 2 = 10 and 15 × 2 = 30, each then moved to the centre of its pixel.
    EXPECT_EQ(ticks[0], 10.5) << "canvas 5 at zoom 2";
    EXPECT_EQ(ticks[1], 30.5);
}

TEST_F(CanvasScrollViewTest, PullsGuidesFromTheRulersAndAlwaysEndsThePull)
{
    scroll.setShowsRulers(true);
    std::vector<std::tuple<GuideDragOrientation, Point, GuideDragPhase>> steps;
    scroll.setOnRulerGuideDrag(
        [&](GuideDragOrientation o, Point p, GuideDragPhase phase) { steps.emplace_back(o, p, phase); });
    KQCanvasAppKit::GuideRulerView& top = *scroll.horizontalRuler();
    const auto send = [](QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(
            type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    };
    send(top, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    // During a pull the ruler goes on receiving the mouse events in its own coordinates, even over
    // the canvas. The target is picked as (50, 40) in the canvas widget and converted, and the
    // callback must hand back that canvas position.
    const QPoint inCanvas = top.mapFrom(&scroll, view().mapTo(&scroll, QPoint(50, 40)));
    send(top, QEvent::MouseMove, inCanvas, Qt::LeftButton);
    send(top, QEvent::MouseButtonRelease, inCanvas, Qt::NoButton);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(std::get<0>(steps[0]), GuideDragOrientation::horizontal);
    EXPECT_EQ(std::get<2>(steps[0]), GuideDragPhase::began);
    EXPECT_EQ(std::get<1>(steps[1]), (Point {50, 40}));
    EXPECT_EQ(std::get<2>(steps[1]), GuideDragPhase::moved);
    EXPECT_EQ(std::get<2>(steps[2]), GuideDragPhase::ended);

    steps.clear();
    KQCanvasAppKit::GuideRulerView& left = *scroll.verticalRuler();
    send(left, QEvent::MouseButtonPress, {10, 60}, Qt::LeftButton);
    send(left, QEvent::MouseMove, {30, 70}, Qt::LeftButton);
    // A key event has no position, so the cancel has to reuse the one from the last mouse move.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&left, &escape);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(std::get<0>(steps[0]), GuideDragOrientation::vertical);
    EXPECT_EQ(std::get<2>(steps[2]), GuideDragPhase::cancelled);
    EXPECT_EQ(std::get<1>(steps[2]), std::get<1>(steps[1])) << "at the pointer of the last event";

    // A pull whose events stop coming is cancelled rather than left open.
    for (const QEvent::Type lost : {QEvent::FocusOut, QEvent::UngrabMouse, QEvent::WindowDeactivate}) {
        steps.clear();
        send(left, QEvent::MouseButtonPress, {10, 60}, Qt::LeftButton);
        // Qt passes focus changes to handlers as a QFocusEvent, so a plain QEvent of that type
        // would not do. The other two types carry no extra data.
        if (lost == QEvent::FocusOut) {
            QFocusEvent event(QEvent::FocusOut);
            QApplication::sendEvent(&left, &event);
        } else {
            QEvent event(lost);
            QApplication::sendEvent(&left, &event);
        }
        // Exactly the start and the cancel: no move was sent, and the cancel must not be reported
        // twice.
        ASSERT_EQ(steps.size(), 2u) << lost;
        EXPECT_EQ(std::get<2>(steps[1]), GuideDragPhase::cancelled) << lost;
        EXPECT_FALSE(left.isPullingGuide());
    }
}

TEST_F(CanvasScrollViewTest, RulerMenusReceiveTheCanvasCoordinateAlongTheirAxis)
{
    scroll.setShowsRulers(true);
    scroll.setMagnification(2);
    // With the clip at the origin, a ruler position divided by the zoom is the canvas coordinate.
    scroll.scrollClipTo({0, 0});
    std::vector<std::pair<GuideDragOrientation, double>> asked;
    scroll.setRulerContextMenuProvider([&](GuideDragOrientation o, double value) {
        asked.emplace_back(o, value);
        return std::make_shared<platform::Menu>("Ruler");
    });
    // The vertical ruler uses y and ignores x: 80 / 2 = 40. The horizontal one uses x: 60 / 2 =
    // 30.
    EXPECT_TRUE(scroll.verticalRuler()->menuAt({10, 80}));
    EXPECT_TRUE(scroll.horizontalRuler()->menuAt({60, 10}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(GuideDragOrientation::vertical, 40.0));
    EXPECT_EQ(asked[1], std::make_pair(GuideDragOrientation::horizontal, 30.0));
}

} // namespace
} // namespace CanvasTestSupport
