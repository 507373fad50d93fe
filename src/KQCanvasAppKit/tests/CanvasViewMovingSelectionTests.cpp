#include "CanvasTestSupport.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Layout/LayoutDependent.h"
#include "KQCanvasRenderer/CanvasRenderPass.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/TaskPool.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace CanvasTestSupport {
namespace {

using OrvaneTestSupport::UiTestDriver;

// A shape the selection tool can move, counting how often it is asked for its drawing and for its
// frame.
class MovableShape : public ShapeItem, public Movable {
public:
    using ShapeItem::ShapeItem;
    RenderDescriptionRef renderDescription(const BaseLayoutEngine& engine) const override
    {
        ++draws;
        return ShapeItem::renderDescription(engine);
    }
    Rect frame() const override
    {
        ++frameReads;
        return ShapeItem::frame();
    }
    mutable int draws = 0;
    mutable int frameReads = 0;
};

// Follows its shape at an offset and says it moved along, as the onion skin's ghosts do; told to
// stop, it stays where it is, saying that it moved by nothing or saying nothing.
class Ghost : public ShapeItem, public LayoutDependent {
public:
    enum class Stop { no, sayingSo, silently };
    Ghost(std::shared_ptr<LayoutItem> target, Point offset, const UUID& layer)
        : ShapeItem(target->frame().offsetBy(offset.x, offset.y), layer, platform::Color::sRGB(0.2, 0.7, 0.2))
        , m_target(std::move(target))
        , m_offset(offset)
    {
    }
    Rect frame() const override
    {
        ++frameReads;
        return ShapeItem::frame();
    }
    UUIDSet layoutDependencies() const override { return {m_target->id()}; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) override
    {
        if (stop != Stop::no) {
            if (stop == Stop::sayingSo)
                engine.dependentMovedAlong(*this, {0, 0});
            return;
        }
        const Rect followed = m_target->frame().offsetBy(m_offset.x, m_offset.y);
        const Rect was = ShapeItem::frame();
        setFrame(followed);
        engine.dependentMovedAlong(*this, {followed.minX() - was.minX(), followed.minY() - was.minY()});
    }
    void layoutDependencyRemoved(const UUIDSet&, BaseLayoutEngine&) override { }
    mutable int frameReads = 0;
    Stop stop = Stop::no;

private:
    std::shared_ptr<LayoutItem> m_target;
    Point m_offset;
};

// Follows its target's frame at an offset, as a ghost follows its shape; or stays where it is.
class Follower : public ShapeItem, public LayoutDependent {
public:
    Follower(std::shared_ptr<LayoutItem> target, Point offset, bool follows, const UUID& layer)
        : ShapeItem(target->frame().offsetBy(offset.x, offset.y), layer, platform::Color::sRGB(0, 0.6, 0))
        , m_target(std::move(target))
        , m_offset(offset)
        , m_follows(follows)
    {
    }
    RenderDescriptionRef renderDescription(const BaseLayoutEngine& engine) const override
    {
        ++draws;
        return ShapeItem::renderDescription(engine);
    }
    UUIDSet layoutDependencies() const override { return {m_target->id()}; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine&) override
    {
        if (m_follows)
            setFrame(m_target->frame().offsetBy(m_offset.x, m_offset.y));
    }
    void layoutDependencyRemoved(const UUIDSet&, BaseLayoutEngine&) override { }
    mutable int draws = 0;

private:
    std::shared_ptr<LayoutItem> m_target;
    Point m_offset;
    bool m_follows;
};

class MoveFactory : public EventContextFactory {
public:
    std::unique_ptr<MouseEventContext> createMouseContext(
        Point, const LayoutItemRef& item, EventModifiers, int, BaseLayoutEngine&) override
    {
        return std::make_unique<SelectAndMoveContext>(item);
    }
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t, EventModifiers, BaseLayoutEngine&) override
    {
        return nullptr;
    }
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override { return nullptr; }
};

class CanvasViewMovingSelectionTest : public ::testing::Test, protected CanvasFixture {
protected:
    void SetUp() override { engine->setEventContextFactory(std::make_shared<MoveFactory>()); }

    std::shared_ptr<MovableShape> add(const Rect& frame, platform::Color fill, std::int64_t z)
    {
        auto shape = std::make_shared<MovableShape>(frame, layerID(), fill);
        shape->stroke = platform::Color::sRGB(0, 0, 0);
        shape->setZIndex(z);
        engine->add({shape});
        return shape;
    }

    // The frame the view shows now, and the same canvas drawn in full by the view's renderer
    // into a bitmap of its own, which keeps no pictures.
    void expectFrameMatchesAFullDrawing(const std::string& when)
    {
        UiTestDriver::screenshot(*view);
        const QImage& shown = view->frameImage();
        ASSERT_FALSE(shown.isNull()) << when;
        auto bitmap = platform::CairoGraphicsContext::createImage(shown.width(), shown.height());
        const double scale = shown.devicePixelRatio();
        bitmap->translate(0, shown.height());
        bitmap->scale(scale, -scale);
        bitmap->scale(view->magnification(), view->magnification());
        bitmap->translate(-view->visibleOrigin().x, -view->visibleOrigin().y);
        const Rect area = view->visibleViewRect();
        view->renderer()->render(KQCanvasRenderer::CanvasRenderPass::make(*bitmap, area,
            rect(0, 0, engine->canvasBounds().width(), engine->canvasBounds().height()),
            view->canvasToViewTransform(), engine->viewScale()));
        const platform::Image full = *bitmap->makeImage();
        int differing = 0;
        std::string first;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y);
                const platform::PixelRGBA8 b = full.pixel(x, y);
                if (std::abs(a.red() - b.red) > 2 || std::abs(a.green() - b.green) > 2
                    || std::abs(a.blue() - b.blue) > 2) {
                    if (differing++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << when << ": first at " << first;
    }

    void drag(Point to) { engine->mouseDragged(to, {}); }
};

// A drag draws the moving selection (its shapes, what follows them and their selection outlines)
// once, and then lays that picture where the move puts it; every frame still shows what a full
// drawing shows, also when the picture must be drawn again: shapes brought in from past the
// frame's edge, a change made during the drag, and something drawn above the selection that the
// selection reaches.
TEST_F(CanvasViewMovingSelectionTest, FramesOfADragShowWhatAFullDrawingShows)
{
    add(rect(20, 20, 300, 40), platform::Color::sRGB(0.8, 0.8, 1), 0);
    auto first = add(rect(40, 100, 50, 40), platform::Color::sRGB(1, 0, 0), 1);
    auto second = add(rect(120, 110, 40, 50), platform::Color::sRGB(0, 0, 1), 2);
    // Mostly past the frame's right edge: it comes in as the drag goes on.
    auto outside = add(rect(380, 120, 300, 30), platform::Color::sRGB(1, 0.5, 0), 3);
    // Above the selection in the stacking order, out of its way at first.
    auto above = add(rect(20, 250, 30, 30), platform::Color::sRGB(0.5, 0, 0.5), 10);
    auto follower = std::make_shared<Follower>(first, Point {0, 50}, true, layerID());
    auto stayer = std::make_shared<Follower>(second, Point {90, 60}, false, layerID());
    engine->add({follower, stayer});
    engine->selection().select({first, second, outside}, false);
    expectFrameMatchesAFullDrawing("before the drag");

    engine->mouseDown({60, 120}, {}, 1);
    drag({70, 120});
    expectFrameMatchesAFullDrawing("the first step draws the picture");
    // The second step finds the dependent that stays behind and draws the picture without it.
    drag({75, 121});
    expectFrameMatchesAFullDrawing("the dependent that stays is left out");
    const int drawn = first->draws;
    const int followerDrawn = follower->draws;
    const int stayerDrawn = stayer->draws;
    for (const Point to : {Point {90, 118}, Point {100, 125}, Point {101, 125}}) {
        drag(to);
        expectFrameMatchesAFullDrawing("a step of the picture");
    }
    // The frames of the picture ask nothing of what moves; the full drawings do, once each.
    EXPECT_EQ(first->draws, drawn + 3);
    EXPECT_EQ(follower->draws, followerDrawn + 3);
    EXPECT_EQ(stayer->draws, stayerDrawn + 6) << "what does not follow is drawn with the rest";

    // Far enough that the part of the long shape the picture left out comes into the frame.
    drag({-240, 125});
    expectFrameMatchesAFullDrawing("shapes brought in from past the edge");

    outside->fill = platform::Color::sRGB(0, 0.5, 0.5);
    engine->itemsDidChange();
    drag({-239, 125});
    expectFrameMatchesAFullDrawing("a change during the drag");

    // The shape above now lies over the moved ones.
    drag({40, 270});
    expectFrameMatchesAFullDrawing("a shape above the selection");
    drag({60, 120});
    expectFrameMatchesAFullDrawing("back out of its way");

    engine->mouseUp({60, 120}, {});
    expectFrameMatchesAFullDrawing("the drop");
    (void)above;
}

// The frames of a drag of many shapes whose ghosts say they move along tell from the engine that
// the picture holds, without asking any moved shape or ghost where it is; a ghost that stops
// following, whether it says so or not, has the picture checked and drawn again without it.
TEST_F(CanvasViewMovingSelectionTest, TheFramesOfALargeDragAskNoMovedItemWhereItIs)
{
    engine->snapping().setSnappingEnabled(false);
    std::vector<std::shared_ptr<MovableShape>> shapes;
    std::vector<std::shared_ptr<Ghost>> ghosts;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 12; ++column) {
            shapes.push_back(add(rect(10 + column * 30, 10 + row * 20, 20, 12),
                platform::Color::sRGB(column / 12.0, row / 6.0, 0.6), row * 12 + column));
            ghosts.push_back(std::make_shared<Ghost>(shapes.back(), Point {5, 130}, layerID()));
        }
    }
    engine->add(LayoutItems(ghosts.begin(), ghosts.end()));
    engine->selection().select(LayoutItems(shapes.begin(), shapes.end()), false);
    UiTestDriver::screenshot(*view);
    const auto reads = [&] {
        int total = 0;
        for (const auto& shape : shapes)
            total += shape->frameReads;
        for (const auto& ghost : ghosts)
            total += ghost->stop == Ghost::Stop::no ? ghost->frameReads : 0;
        return total;
    };
    // The frame a step shows, with how often drawing it asked the moved items their frames.
    const auto step = [&](Point to) {
        drag(to);
        const int before = reads();
        UiTestDriver::screenshot(*view);
        return reads() - before;
    };

    engine->mouseDown({20, 16}, {}, 1);
    step({24, 18});
    expectFrameMatchesAFullDrawing("the first step");
    step({27, 19});
    expectFrameMatchesAFullDrawing("the second step");
    for (const Point to : {Point {31, 22}, Point {36, 22}, Point {40, 30}}) {
        EXPECT_EQ(step(to), 0) << "a step asked the moved items where they are";
        expectFrameMatchesAFullDrawing("a step of the picture");
    }

    ghosts[3]->stop = Ghost::Stop::sayingSo;
    step({44, 31});
    expectFrameMatchesAFullDrawing("a ghost that says it stays");
    step({47, 33});
    expectFrameMatchesAFullDrawing("the step after a ghost that says it stays");
    EXPECT_EQ(step({49, 34}), 0) << "the picture without the ghost asked the moved items where they are";
    expectFrameMatchesAFullDrawing("a later step without the ghost");

    ghosts[20]->stop = Ghost::Stop::silently;
    step({52, 36});
    expectFrameMatchesAFullDrawing("a ghost that stays silently");
    step({55, 37});
    expectFrameMatchesAFullDrawing("the step after a ghost that stays silently");

    engine->mouseUp({55, 37}, {});
    expectFrameMatchesAFullDrawing("the drop");
}

// The frame that ends the drag of a large selection shows the drag's last picture while its own
// pixels are drawn on another thread; once they arrive the view shows them without drawing the
// canvas again. A change while they are drawn, or the view going away, must not leave them shown.
TEST_F(CanvasViewMovingSelectionTest, TheDropOfALargeSelectionIsDrawnOffTheMainThread)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    view->setBackgroundRasterOperations(0);
    auto first = add(rect(40, 100, 50, 40), platform::Color::sRGB(1, 0, 0), 1);
    auto second = add(rect(120, 110, 40, 50), platform::Color::sRGB(0, 0, 1), 2);
    engine->selection().select({first, second}, false);
    const auto waitForPixels = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view->isDrawingFrameInBackground() && std::chrono::steady_clock::now() < deadline)
            queue->runUntilIdle();
    };

    enum class After { nothing, change, closing };
    for (const After after : {After::nothing, After::change, After::closing}) {
        const std::string when = after == After::nothing ? "untouched"
            : after == After::change                     ? "changed meanwhile"
                                                         : "closed meanwhile";
        engine->mouseDown({60, 120}, {}, 1);
        drag({70, 125});
        drag({83, 131});
        const QImage lastStep = UiTestDriver::screenshot(*view);
        engine->mouseUp({83, 131}, {});
        const QImage dropped = UiTestDriver::screenshot(*view);
        ASSERT_TRUE(view->isDrawingFrameInBackground()) << when;
        EXPECT_EQ(UiTestDriver::differingPixels(dropped, lastStep, 0), 0)
            << when << ": the drag's picture stands in";

        if (after == After::closing) {
            view.reset();
            queue->runUntilIdle();
            break;
        }
        if (after == After::change) {
            second->fill = platform::Color::sRGB(0, 0.6, 0);
            engine->itemsDidChange();
        }
        waitForPixels();
        EXPECT_FALSE(view->isDrawingFrameInBackground()) << when;
        const int drawn = first->draws;
        expectFrameMatchesAFullDrawing(when);
        // The full drawing asks once; the paint showing the arrived pixels asks nothing.
        EXPECT_EQ(first->draws, drawn + (after == After::nothing ? 1 : 2)) << when;
        // Back where it started, for the next round.
        engine->mouseDown({83, 131}, {}, 1);
        drag({70, 125});
        drag({60, 120});
        engine->mouseUp({60, 120}, {});
        UiTestDriver::screenshot(*view);
        waitForPixels();
        expectFrameMatchesAFullDrawing(when + ", moved back");
    }
    platform::MainQueue::install(previous);
}

// The full frame before a drag's first step, of an operation or more per shape, is destroyed off
// the main thread; frames outside a drag are destroyed where they are, as their memory serves
// the next full frame. Every frame still shows what a full drawing shows.
TEST_F(CanvasViewMovingSelectionTest, TheFullFrameBeforeADragsFirstStepIsDestroyedOffTheMainThread)
{
    LayoutItems shapes;
    for (int index = 0; index < 900; ++index)
        shapes.push_back(add(rect(20 + (index % 30) * 9, 20 + (index / 30) * 9, 6, 6),
            platform::Color::sRGB(0.1 * (index % 10), 0.4, 0.8), index + 1));
    engine->selection().select(shapes, false);
    UiTestDriver::screenshot(*view);
    ASSERT_NE(view->frameList(), nullptr);
    ASSERT_GE(view->frameList()->operationCount(), 4096u) << "too small a frame to be left to the pool";

    engine->mouseDown({23, 23}, {}, 1);
    UiTestDriver::screenshot(*view);
    const std::size_t pressFrame = view->frameList()->operationCount();
    ASSERT_GE(pressFrame, 4096u);
    const std::size_t destroyed = view->frameList()->operationsDestroyedInReset();
    drag({30, 27});
    UiTestDriver::screenshot(*view);
    ASSERT_TRUE(engine->hasActiveDrag());
    EXPECT_EQ(view->frameList()->operationsDestroyedInReset(), destroyed)
        << "the first step destroyed the press's frame";
    expectFrameMatchesAFullDrawing("first step");
    drag({41, 33});
    expectFrameMatchesAFullDrawing("second step");
    engine->mouseUp({41, 33}, {});
    UiTestDriver::screenshot(*view);
    engine->itemsDidChange();
    UiTestDriver::screenshot(*view);
    const std::size_t afterDrop = view->frameList()->operationsDestroyedInReset();
    engine->itemsDidChange();
    UiTestDriver::screenshot(*view);
    EXPECT_GE(view->frameList()->operationsDestroyedInReset(), afterDrop + 4096)
        << "a full frame outside a drag was not destroyed where it was";
    expectFrameMatchesAFullDrawing("after the drop");
}

// A change of a reason the view was told only refines what it shows (an area worked out in the
// background replacing its stand-in) has its frame's pixels drawn off the main thread, the last
// frame standing in meanwhile; a change of another reason, or a refinement that comes with any
// other change before the frame, is drawn at once. Every frame ends as a full drawing's.
TEST_F(CanvasViewMovingSelectionTest, OnlyAFrameThatRefinesWhatIsShownIsDrawnOffTheMainThread)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    view->setBackgroundRasterOperations(0);
    const LayoutChangeReason refinement {"test.refinement"};
    view->drawsRefinementsInBackground(refinement);
    auto shape = add(rect(40, 100, 50, 40), platform::Color::sRGB(1, 0, 0), 1);
    const auto notify = [&](std::initializer_list<LayoutChangeReason> reasons, bool modified) {
        LayoutContext context;
        context.customReasons = reasons;
        context.itemsModified = modified;
        engine->notifyChange(context);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool drawnBehind;
    };
    const std::vector<Case> cases {
        {"a refinement", [&] { notify({refinement}, false); }, true},
        {"another reason", [&] { notify({LayoutChangeReason {"test.other"}}, false); }, false},
        {"a refinement with another reason",
            [&] {
                notify({refinement, LayoutChangeReason {"test.other"}}, false);
            },
            false},
        {"a refinement that modifies items", [&] { notify({refinement}, true); }, false},
        {"a refinement after a change",
            [&] {
                engine->itemsDidChange();
                notify({refinement}, false);
            },
            false},
    };
    int round = 0;
    for (const Case& each : cases) {
        expectFrameMatchesAFullDrawing(std::string(each.name) + ": before");
        const QImage before = UiTestDriver::screenshot(*view);
        shape->fill = ++round % 2 ? platform::Color::sRGB(0, 0, 1) : platform::Color::sRGB(1, 0, 0);
        each.change();
        const QImage after = UiTestDriver::screenshot(*view);
        EXPECT_EQ(view->isDrawingFrameInBackground(), each.drawnBehind) << each.name;
        if (each.drawnBehind) {
            EXPECT_EQ(UiTestDriver::differingPixels(after, before, 0), 0)
                << each.name << ": the last frame stands in";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (view->isDrawingFrameInBackground() && std::chrono::steady_clock::now() < deadline)
                queue->runUntilIdle();
        }
        expectFrameMatchesAFullDrawing(each.name);
    }
    platform::MainQueue::install(previous);
}

// After a press on a large selection its picture is recorded, and its pixels drawn off the main
// thread; the first step of its move takes it (its shapes and what follows them then ask for
// nothing) only while it shows the view and the canvas as they are, and the frame is a full
// drawing's either way. The step may also come before the pixels are drawn.
TEST_F(CanvasViewMovingSelectionTest, TheFirstStepTakesThePictureDrawnAheadOnlyWhileItHolds)
{
    auto& renderer = dynamic_cast<KQCanvasRenderer::ImmediateModeRenderer&>(*view->renderer());
    renderer.movingSelectionAheadOperations = 0;
    auto first = add(rect(40, 100, 50, 40), platform::Color::sRGB(1, 0, 0), 1);
    auto second = add(rect(120, 110, 40, 50), platform::Color::sRGB(0, 0, 1), 2);
    auto other = add(rect(250, 60, 40, 40), platform::Color::sRGB(0, 0.6, 0), 3);
    auto follower = std::make_shared<Follower>(first, Point {0, 50}, true, layerID());
    engine->add({follower});

    struct Case {
        std::string change;
        std::function<void()> make;
        bool waitsForThePool;
    };
    const Case cases[] {
        {"nothing", [] {}, true},
        {"nothing, pressed at once", [] {}, false},
        {"the selection",
            [&] {
                engine->selection().select({first, second, other}, false);
            },
            true},
        {"the zoom",
            [&] {
                view->setVisibleArea({0, 0}, 2);
            },
            true},
        {"a shape",
            [&] {
                second->fill = platform::Color::sRGB(0.5, 0.5, 0);
                engine->itemsDidChange();
            },
            true},
        {"the view's size", [&] { view->resize(420, 310); }, true},
    };
    for (const Case& each : cases) {
        const bool unchanged = each.change.starts_with("nothing");
        engine->selection().select({first, second}, false);
        view->setVisibleArea({0, 0}, 1);
        view->resize(400, 300);
        UiTestDriver::screenshot(*view);
        engine->mouseDown({60, 120}, {}, 1);
        view->prepareForMove();
        ASSERT_TRUE(renderer.hasMovingSelectionAhead()) << each.change;
        if (each.waitsForThePool) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!renderer.isMovingSelectionAheadDrawn() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            EXPECT_TRUE(renderer.isMovingSelectionAheadDrawn()) << each.change;
        }
        each.make();
        UiTestDriver::screenshot(*view);
        const int drawn = first->draws;
        const int followerDrawn = follower->draws;
        drag({70, 126});
        UiTestDriver::screenshot(*view);
        EXPECT_FALSE(renderer.hasMovingSelectionAhead()) << each.change << ": taken or dropped";
        EXPECT_EQ(first->draws == drawn, unchanged) << each.change;
        EXPECT_EQ(follower->draws == followerDrawn, unchanged) << each.change;
        expectFrameMatchesAFullDrawing("the first step after a change of " + each.change);
        drag({77, 129});
        expectFrameMatchesAFullDrawing("the next step after a change of " + each.change);
        engine->mouseUp({77, 129}, {});
        // Back where it started, for the next case.
        engine->mouseDown({77, 129}, {}, 1);
        drag({60, 120});
        engine->mouseUp({60, 120}, {});
    }
}

// The view's own press readies the move once the press's frame is drawn, and not once the drag
// has begun by then.
TEST_F(CanvasViewMovingSelectionTest, APressOnTheSelectionReadiesItsMove)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    auto& renderer = dynamic_cast<KQCanvasRenderer::ImmediateModeRenderer&>(*view->renderer());
    renderer.movingSelectionAheadOperations = 0;
    auto first = add(rect(40, 100, 50, 40), platform::Color::sRGB(1, 0, 0), 1);
    auto second = add(rect(120, 110, 40, 50), platform::Color::sRGB(0, 0, 1), 2);
    engine->selection().select({first, second}, false);
    UiTestDriver::screenshot(*view);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };

    send(QEvent::MouseButtonPress, {60, 120}, Qt::LeftButton);
    EXPECT_FALSE(renderer.hasMovingSelectionAhead()) << "the press's own frame comes first";
    EXPECT_FALSE(engine->keepsCanvasForPress());
    queue->runUntilIdle();
    ASSERT_TRUE(renderer.hasMovingSelectionAhead());
    EXPECT_TRUE(engine->keepsCanvasForPress()) << "work in the background would spoil the picture";
    const int drawn = first->draws;
    send(QEvent::MouseMove, {70, 126}, Qt::LeftButton);
    queue->runUntilIdle();
    UiTestDriver::screenshot(*view);
    EXPECT_FALSE(renderer.hasMovingSelectionAhead()) << "taken by the first step";
    EXPECT_EQ(first->draws, drawn) << "the first step draws none of the moved shapes";
    expectFrameMatchesAFullDrawing("the first step of the view's own drag");
    send(QEvent::MouseButtonRelease, {70, 126}, Qt::NoButton);
    queue->runUntilIdle();
    EXPECT_FALSE(engine->keepsCanvasForPress());
    UiTestDriver::screenshot(*view);

    // A drag that begins before the view's turn comes finds nothing readied.
    send(QEvent::MouseButtonPress, {70, 126}, Qt::LeftButton);
    send(QEvent::MouseMove, {60, 120}, Qt::LeftButton);
    queue->runUntilIdle();
    EXPECT_FALSE(renderer.hasMovingSelectionAhead()) << "the drag began first";
    EXPECT_FALSE(engine->keepsCanvasForPress());
    UiTestDriver::screenshot(*view);
    expectFrameMatchesAFullDrawing("a drag that began before the view's turn");
    send(QEvent::MouseButtonRelease, {60, 120}, Qt::NoButton);
    queue->runUntilIdle();
    platform::MainQueue::install(previous);
}

// The view, its renderer and the engine may go while the pixels drawn ahead are being drawn.
TEST_F(CanvasViewMovingSelectionTest, TheViewMayGoWhileThePictureIsDrawnAhead)
{
    auto& renderer = dynamic_cast<KQCanvasRenderer::ImmediateModeRenderer&>(*view->renderer());
    renderer.movingSelectionAheadOperations = 0;
    LayoutItems shapes;
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 16; ++column)
            shapes.push_back(add(rect(10 + column * 24, 10 + row * 24, 20, 20),
                platform::Color::sRGB(column / 16.0, row / 12.0, 0.5), row * 16 + column));
    engine->selection().select(shapes, false);
    UiTestDriver::screenshot(*view);
    engine->mouseDown({15, 15}, {}, 1);
    view->prepareForMove();
    ASSERT_TRUE(renderer.hasMovingSelectionAhead());
    const std::weak_ptr<KQCanvasRenderer::CanvasRenderer> gone = view->renderer();
    view.reset();
    engine.reset();
    EXPECT_TRUE(gone.expired());
    // Whatever the pool still draws is its own: a later task finds the pool working as before.
    EXPECT_EQ(
        platform::TaskPool::shared().submit(platform::TaskPriority::Background, [] { return 1; }).get(), 1);
}

} // namespace
} // namespace CanvasTestSupport
