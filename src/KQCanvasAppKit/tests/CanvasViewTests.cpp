/*
 * Sends synthetic mouse, key, focus and tablet events to a canvas view and checks what comes out
 * the other side. What the engine receives is read back as text entries in a shared log, so one
 * string pins the canvas point, the modifier bits and the click count together. What the view
 * keeps for itself, such as its conversions, hover cursor and handling of a missing engine, is
 * asked of it directly. Cursor images are tested apart from the view, against a resource directory
 * that holds for the whole process and must be put back after use.
 */
#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasCursors.h"
#include "KQCanvasAppKit/CanvasEventModifiers.h"
#include "KQCanvasCore/Interaction/FreehandInkContext.h"

#include <QKeyEvent>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace CanvasTestSupport {
namespace {

using KQCanvasAppKit::CanvasView;
using OrvaneTestSupport::UiTestDriver;
using platform::ModifierFlags;

// GoogleTest makes a fresh object for every TEST_F, so bounds, zoom, log and replaced hooks never
// carry over from one test to the next. Test bodies are subclasses of this one, which is why
// protected inheritance is enough for them to use view, engine, factory and log by name.
class CanvasViewTest : public ::testing::Test, protected CanvasFixture { };

TEST_F(CanvasViewTest, ConvertsBetweenWidgetViewAndCanvasPointsAtEveryZoom)
{
    // An origin away from zero makes a conversion that forgets the bounds' offset fail; with
    // bounds at (0, 0) it would pass unnoticed.
    engine->setCanvasBounds(rect(-50, -20, 1000, 800));
    EXPECT_EQ(view->canvasPoint({0, 0}), (Point {-50, -20}));
    EXPECT_EQ(view->viewPoint({-50, -20}), (Point {0, 0}));
    struct Case {
        Point visibleOrigin;
        double magnification;
        Point widget;
        Point canvas;
    };
    // The expected point is bounds origin + visible origin + widget / magnification. For the third
    // case x is -50 + 100 + 10 / 0.5 = 70 and y is -20 + 40 + 20 = 40. The last case has a widget
    // point of zero, so there the zoom must not touch the visible origin: -50 + 7 = -43.
    for (const Case& c : {Case {{0, 0}, 1, {10, 10}, {-40, -10}}, Case {{0, 0}, 2, {10, 10}, {-45, -15}},
             Case {{100, 40}, 0.5, {10, 10}, {70, 40}}, Case {{7, 3}, 4, {0, 0}, {-43, -17}}}) {
        view->setVisibleArea(c.visibleOrigin, c.magnification);
        const Point canvas = view->canvasPoint(view->viewPointFromWidget(c.widget));
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-9) << c.magnification;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-9) << c.magnification;
        // The way back starts from the computed canvas point, so both directions must be inverses
        // of one another at this zoom.
        const Point back = view->widgetPoint(view->viewPoint(canvas));
        EXPECT_NEAR(back.x, c.widget.x, 1e-9);
        EXPECT_NEAR(back.y, c.widget.y, 1e-9);
    }
    // A magnification that would break the conversions is refused.
    for (const double bad : {0.0, -1.0, std::nan("")}) {
        view->setVisibleArea({0, 0}, bad);
        // 4 is what the last row of the table left behind, so adding or reordering rows changes
        // this number too.
        EXPECT_EQ(view->magnification(), 4);
    }

    // The offset of the bounds belongs to the engine, so without one canvas and view points are
    // the same.
    view->setEngine(nullptr);
    EXPECT_EQ(view->canvasToViewTransform(), platform::AffineTransform::identity());
}

TEST_F(CanvasViewTest, ForwardsPressesDragsAndReleasesInCanvasPointsWithModifiers)
{
    engine->setCanvasBounds(rect(-50, -20, 1000, 800));
    view->setVisibleArea({0, 0}, 2);
    // Two steps from (10, 10) to (30, 50) pass through (20, 30). At magnification 2 that middle
    // point is canvas (-50 + 10, -20 + 15) = (-40, -5), and the end is (-35, 5). Shift counts 1
    // and Control 2, which gives mods 3.
    UiTestDriver::drag(*view, {10, 10}, {30, 50}, 2, Qt::ShiftModifier | Qt::ControlModifier);
    // The entries are indexed below, so a short log has to end the test here instead of reading
    // past its end.
    ASSERT_GE(log->entries.size(), 4u);
    EXPECT_EQ(log->entries[0], "down (-45, -15) mods 3 count 1");
    EXPECT_EQ(log->entries[1], "drag (-40, -5) mods 3");
    EXPECT_EQ(log->entries[2], "drag (-35, 5) mods 3");
    EXPECT_EQ(log->entries[3], "up (-35, 5) mods 3");

    log->entries.clear();
    UiTestDriver::click(*view, {10, 10}, Qt::LeftButton, {}, 2);
    // The entry is searched for because the first press of the double click and the releases may
    // be logged around it.
    EXPECT_NE(std::find(log->entries.begin(), log->entries.end(), "down (-45, -15) mods 0 count 2"),
        log->entries.end())
        << "the second press counts two clicks";

    // Emptied first, so that anything found afterwards must come from the right or middle button.
    log->entries.clear();
    UiTestDriver::click(*view, {10, 10}, Qt::RightButton);
    UiTestDriver::click(*view, {10, 10}, Qt::MiddleButton);
    EXPECT_TRUE(log->entries.empty()) << "only the left button reaches the engine";
}

TEST_F(CanvasViewTest, WithoutAnEngineEventsDoNothingAndKeysGoToThePlatform)
{
    view->setEngine(nullptr);
    UiTestDriver::drag(*view, {10, 10}, {30, 50});
    EXPECT_TRUE(log->entries.empty());
    // A key event starts out accepted, so finding it unaccepted afterwards shows that the view
    // ignored it and Qt may offer it to others.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &press);
    EXPECT_FALSE(press.isAccepted());
    // Drawing still runs, with the identity and scale 1.
    EXPECT_FALSE(UiTestDriver::screenshot(*view).isNull());
}

TEST_F(CanvasViewTest, MapsKeysAndModifiersToTheEnginesCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::string expected;
    };
    // Each modifier has a bit of its own: Shift 1, Control 2, Alt 4 and Meta 8. They add up, as
    // the Key_Up row shows with 1 + 2 = 3.
    for (const Case& c : {Case {Qt::Key_Escape, Qt::NoModifier, "key 53 mods 0"},
             Case {Qt::Key_Backspace, Qt::NoModifier, "key 51 mods 0"},
             Case {Qt::Key_Delete, Qt::NoModifier, "key 117 mods 0"},
             Case {Qt::Key_Left, Qt::ControlModifier, "key 123 mods 2"},
             Case {Qt::Key_Right, Qt::AltModifier, "key 124 mods 4"},
             Case {Qt::Key_Down, Qt::MetaModifier, "key 125 mods 8"},
             Case {Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, "key 126 mods 3"},
             Case {Qt::Key_Space, Qt::NoModifier, "key 49 mods 0"}}) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(view.get(), &press);
        // Checked between press and release, since the release might log an entry of its own and
        // become the last one.
        EXPECT_EQ(log->last(), c.expected) << c.key;
        // Let go with the same modifiers, so that no key, Space included, is still held when the
        // next row starts.
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers);
        QApplication::sendEvent(view.get(), &release);
    }

    using KQCanvasAppKit::eventModifiers;
    // Flags without a counterpart in the engine are dropped rather than passed on: Caps Lock alone
    // gives no bits at all. The other two checks fill the three low bits (1 + 2 + 4 = 7) and then
    // bit 8 by itself, although three flags go in.
    EXPECT_EQ(eventModifiers(ModifierFlags::capsLock).rawValue, 0u);
    EXPECT_EQ(
        eventModifiers(ModifierFlags::shift | ModifierFlags::option | ModifierFlags::command).rawValue, 7u);
    EXPECT_EQ(
        eventModifiers(ModifierFlags::control | ModifierFlags::function | ModifierFlags::numericPad).rawValue,
        8u);
}

TEST_F(CanvasViewTest, HoverCursorFollowsTheFactoryHandlesAndModifierChanges)
{
    // The view asks the factory for a cursor as the pointer moves, so the proposal has to be in
    // place before the move is sent.
    factory->proposedCursor = CursorType::make(CursorType::Kind::crosshair);
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    EXPECT_EQ(view->hoverCursor().kind, CursorType::Kind::crosshair);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(log->last(), "move (50, 50) mods 0");
    // The modifier change further down is answered at this remembered point, so the rest of the
    // test means little without it.
    ASSERT_TRUE(view->lastHoverCanvasPoint());

    QMouseEvent elsewhere(QEvent::MouseMove, QPointF(300, 50), view->mapToGlobal(QPointF(300, 50)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &elsewhere);
    EXPECT_EQ(view->hoverCursor().kind, CursorType::Kind::arrow);

    // A modifier change updates the cursor at the last hover point before the pointer moves.
    QApplication::sendEvent(view.get(), &move);
    // Changed after the move was handled, while the view still shows the crosshair. The I-beam can
    // then appear only if the key event makes the view ask again.
    factory->proposedCursor = CursorType::make(CursorType::Kind::iBeam);
    // Replaces the lookup of the real pointer, whose position on the machine running the test
    // could be anywhere.
    view->pointerLocation = [this] { return view->mapToGlobal(QPoint(50, 50)); };
    // As the window system reports it: the state before the press, which Qt's event turns into
    // the state after.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &shift);
    EXPECT_EQ(view->hoverCursor().kind, CursorType::Kind::iBeam);
    EXPECT_EQ(log->last(), "hover flags mods 1");

    // Leaving restores the arrow and tells the engine.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasViewTest, TheModifiersHeldAreReadAgainAsTheKeyboardGoesAndComesBack)
{
    // The move comes first so that the view has a hover point when the modifiers change.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &alt);
    // Shows that Alt was seen as held; otherwise the later change to mods 0 would prove nothing.
    ASSERT_EQ(log->last(), "hover flags mods 4");

    // The release of a lone Alt goes to the menu bar with the focus: the view never hears it,
    // and what Alt shows on the canvas would stay up with the key let go.
    view->heldModifiers = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
    // The hook is replaced before the event is sent, because the view reads the held modifiers
    // while it handles the focus change.
    QFocusEvent toMenuBar(QEvent::FocusOut, Qt::MenuBarFocusReason);
    QApplication::sendEvent(view.get(), &toMenuBar);
    EXPECT_EQ(log->last(), "hover flags mods 0");

    // Back with Shift held from elsewhere: the view knows before any key or move reaches it.
    view->heldModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(view.get(), &back);
    // No key event reported Shift, so the 1 can only have come from asking which modifiers are
    // held.
    EXPECT_EQ(log->last(), "hover flags mods 1");
}

TEST(CanvasCursors, TheKitShipsItsCursorImages)
{
    // Qt needs a running application before pixmaps and cursors are made, so this is declared
    // ahead of them and outlives them.
    WithApplication app;
    using KQCanvasAppKit::qtCursor;
    const QCursor rotate = qtCursor(CursorType::rotate(ResizeHandle::bottomRight));
    EXPECT_EQ(rotate.shape(), Qt::BitmapCursor);
    EXPECT_EQ(rotate.pixmap().width(), 32);
    EXPECT_EQ(rotate.hotSpot(), QPoint(7, 7));
    // Different cache keys mean different pixmaps: the corners do not share one image.
    EXPECT_NE(
        qtCursor(CursorType::rotate(ResizeHandle::topLeft)).pixmap().cacheKey(), rotate.pixmap().cacheKey());
    const QCursor resize = qtCursor(CursorType::make(CursorType::Kind::resizeNorthSouth));
    EXPECT_EQ(resize.shape(), Qt::BitmapCursor);
    EXPECT_EQ(resize.hotSpot(), QPoint(resize.pixmap().width() / 2, resize.pixmap().height() / 2));
}

TEST(CanvasCursors, ImageDrawnAndSystemCursors)
{
    WithApplication app;
    using KQCanvasAppKit::qtCursor;
    QTemporaryDir directory;
    ASSERT_TRUE(QDir(directory.path()).mkdir("Cursors"));
    // Twice as wide as the cursor that is expected, and not square, so that both the scaling and
    // the kept proportions show: 64 x 32 becomes 32 x 16.
    QPixmap wide(64, 32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(directory.path() + "/Cursors/rotateTopLeft.png"));
    QPixmap move(20, 10);
    move.fill(Qt::blue);
    ASSERT_TRUE(move.save(directory.path() + "/Cursors/moveCursor.png"));
    // Set after the last ASSERT of this test, so an early return cannot leave the process looking
    // in a directory that is about to be deleted.
    KQCanvasAppKit::setCursorResourceDirectory(directory.path());

    const QCursor rotate = qtCursor(CursorType::rotate(ResizeHandle::topLeft));
    EXPECT_EQ(rotate.pixmap().size(), QSize(32, 16));
    // The rotate hot spot is fixed and does not scale with the image, while the move cursor below
    // takes the middle of its own: 20 x 10 gives (10, 5).
    EXPECT_EQ(rotate.hotSpot(), QPoint(7, 7));
    EXPECT_EQ(
        qtCursor(CursorType::rotate(ResizeHandle::topLeft)).pixmap().cacheKey(), rotate.pixmap().cacheKey())
        << "made once per name";
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::move)).hotSpot(), QPoint(10, 5));
    // Missing images give the arrow, for good.
    EXPECT_EQ(qtCursor(CursorType::rotate(ResizeHandle::bottomRight)).shape(), Qt::ArrowCursor);
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::resizeEastWest)).shape(), Qt::ArrowCursor);
    // The names double as file names: the image saved above as rotateTopLeft.png follows the same
    // pattern.
    EXPECT_EQ(KQCanvasAppKit::cursorName(CursorType::rotate(ResizeHandle::bottomRight)), "rotateBottomRight");
    EXPECT_EQ(KQCanvasAppKit::cursorName(CursorType::make(CursorType::Kind::resizeNorthSouth)),
        "northSouthResizeCursor");

    // The directory holds no images for these kinds, yet they must not fall back to the arrow,
    // because they are drawn in code.
    for (const auto kind : {CursorType::Kind::textInsert, CursorType::Kind::pen, CursorType::Kind::pencil}) {
        const QCursor drawn = qtCursor(CursorType::make(kind));
        EXPECT_EQ(drawn.pixmap().size(), QSize(24, 24));
        const QImage image = drawn.pixmap().toImage();
        int opaque = 0;
        // Counts pixels that are more than half opaque. Asking for over 20 of the 576 catches a
        // blank drawing without tying the test to its exact shape.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 20) << KQCanvasAppKit::cursorName(CursorType::make(kind));
    }
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::textInsert)).hotSpot(), QPoint(11, 15));
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::pen)).hotSpot(), QPoint(2, 2));
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::iBeam)).shape(), Qt::IBeamCursor);
    EXPECT_EQ(qtCursor(CursorType::make(CursorType::Kind::operationNotAllowed)).shape(), Qt::ForbiddenCursor);
    // The directory is shared by the whole process and the temporary one goes away with this test,
    // so the built-in resources are restored for whatever runs next.
    KQCanvasAppKit::setCursorResourceDirectory(":/KQCanvasAppKit");
}

class RecordingInkDelegate final : public KQCanvasCore::FreehandInkDelegate {
public:
    // Stores a copy of the ink, so strokes can still be examined once the context that drew them
    // is gone.
    void freehandInkDidFinish(const RetainedInk& ink, BaseLayoutEngine&) override { strokes.push_back(ink); }
    std::vector<RetainedInk> strokes;
};

TEST_F(CanvasViewTest, FeedsInkSamplesToAnInkCapturingContext)
{
    auto delegate = std::make_shared<RecordingInkDelegate>();
    // Every context gets the same delegate, so the mouse stroke and the pen stroke end up in one
    // list, in the order they were drawn.
    factory->makeMouseContext = [delegate] {
        return std::make_unique<KQCanvasCore::FreehandInkContext>(
            delegate, platform::Color::sRGB(0, 0, 1), 2);
    };
    UiTestDriver::click(*view, {20, 30});
    ASSERT_EQ(delegate->strokes.size(), 1u);
    ASSERT_EQ(delegate->strokes[0].samples.size(), 2u) << "one for the press, one before the release";
    EXPECT_EQ(delegate->strokes[0].samples[0].location, (Point {20, 30}));
    EXPECT_EQ(delegate->strokes[0].samples[0].tilt, (Point {0, 0}));

    // A pen hands its tilt.
    const auto penDevice = std::make_unique<QPointingDevice>("pen", 42, QInputDevice::DeviceType::Stylus,
        QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    // Events carry a bare pointer to the device, so the owner above has to live until the last one
    // is sent.
    const QPointingDevice* pen = penDevice.get();
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // The values after the positions are the pressure, 0.5, and the tilt in degrees, 30 and
        // -30, which the stroke must report as 0.5 and -0.5.
        QTabletEvent event(type, pen, at, view->mapToGlobal(at), 0.5, 30, -30, 0, 0, 0, Qt::NoModifier,
            Qt::LeftButton, buttons);
        QApplication::sendEvent(view.get(), &event);
    };
    send(QEvent::TabletPress, {40, 40}, Qt::LeftButton);
    send(QEvent::TabletMove, {50, 40}, Qt::LeftButton);
    // The buttons are those still held after the event, hence none on release.
    send(QEvent::TabletRelease, {50, 40}, Qt::NoButton);
    ASSERT_EQ(delegate->strokes.size(), 2u);
    ASSERT_EQ(delegate->strokes[1].samples.size(), 3u);
    EXPECT_EQ(delegate->strokes[1].samples[0].pressure, 0.5);
    EXPECT_EQ(delegate->strokes[1].samples[0].tilt, (Point {0.5, -0.5}));
}

} // namespace
} // namespace CanvasTestSupport
