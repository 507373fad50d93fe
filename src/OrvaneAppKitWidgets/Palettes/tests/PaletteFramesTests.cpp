/*
 * Checks the geometry that places palettes around a document or along the screen edges, and the
 * mode that hides the visible palettes and brings them back. Rectangles count y upward, so a top
 * edge is maxY, and neighbours keep a gap of 12. The layout tests compare plain rectangles
 * exactly. The hide-all tests drive the real state machine over fake windows, whose callbacks
 * change a list of visible names and write a log, so that both the outcome and the order of calls
 * can be checked.
 */
#include "OrvaneAppKitWidgets/Palettes/PaletteArranger.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteHideAllMachine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace OrvaneAppKitWidgets {
namespace {

using platform::Rect;

TEST(PaletteArrangerTest, EdgeLayoutOfTheDefaultSizesOnALaptopScreen)
{
    // The tools hang from the top: 875 - 268 = 607. In the right column the inspector stands at
    // the bottom and the layers get what is left above the gap: 460 + 12 = 472 and 875 - 472 =
    // 403. The document fills the area right of the tools, from 104 + 12 = 116, and above the
    // preview, from 306 + 12 = 318.
    const auto layout = PaletteArranger::edgeLayout({}, Rect::make(0, 0, 1440, 875));
    EXPECT_EQ(layout.tools, Rect::make(0, 607, 104, 268));
    EXPECT_EQ(layout.inspector, Rect::make(1160, 0, 280, 460));
    EXPECT_EQ(layout.layers, Rect::make(1160, 472, 280, 403));
    EXPECT_EQ(layout.animationPreview, Rect::make(0, 0, 320, 620));
    EXPECT_EQ(layout.preview, Rect::make(332, 0, 816, 306));
    EXPECT_EQ(layout.document, Rect::make(116, 318, 1032, 557));
}

TEST(PaletteArrangerTest, LayoutAroundTheDocumentThenFittedIntoTheScreen)
{
    const auto document = Rect::make(300, 200, 800, 600);
    // The inspector runs from the document's bottom, 200, to 660; after the gap the layers get the
    // rest, 800 - 672 = 128. Both previews have their tops at 200 - 12 = 188, which gives -292 and
    // -432. Nothing is clamped at this stage; fit() does that.
    const auto layout = PaletteArranger::layoutAround(document, {});
    EXPECT_EQ(layout.tools, Rect::make(184, 532, 104, 268));
    EXPECT_EQ(layout.layers, Rect::make(1112, 672, 280, 128));
    EXPECT_EQ(layout.inspector, Rect::make(1112, 200, 280, 460));
    EXPECT_EQ(layout.preview, Rect::make(300, -292, 800, 480));
    EXPECT_EQ(layout.animationPreview, Rect::make(-32, -432, 320, 620));
    EXPECT_EQ(layout.document, document);

    const auto screen = Rect::make(0, 0, 1440, 875);
    EXPECT_EQ(PaletteArranger::fit(layout.preview, screen), Rect::make(300, 0, 800, 480));
    EXPECT_EQ(PaletteArranger::fit(layout.animationPreview, screen), Rect::make(0, 0, 320, 620));
    // Larger than the screen: shrunk to it and kept inside.
    EXPECT_EQ(PaletteArranger::fit(Rect::make(-50, 100, 2000, 2000), screen), screen);
}

TEST(PaletteArrangerTest, AShortDocumentKeepsTheLayersAtTheirMinimumAndDropsTheInspector)
{
    // The document spans 200 to 600, too short for an inspector of 460 and the layers. The layers
    // keep 120, from 480 up, and the inspector ends at 468 and reaches below the document's
    // bottom.
    const auto layout = PaletteArranger::layoutAround(Rect::make(300, 200, 800, 400), {});
    EXPECT_EQ(layout.layers.height(), 120);
    EXPECT_EQ(layout.layers.minY(), 480);
    EXPECT_LT(layout.inspector.minY(), 200);
    EXPECT_EQ(layout.inspector.maxY(), 480 - 12);
    // A screen too small for the columns gives empty areas, never negative ones.
    const auto tiny = PaletteArranger::edgeLayout({}, Rect::make(0, 0, 300, 200));
    EXPECT_EQ(tiny.preview.width(), 0);
    EXPECT_EQ(tiny.document.width(), 0);
    EXPECT_EQ(tiny.layers.height(), 120);
}

TEST(PaletteArrangerTest, PlacementBesideTheDocumentIsKeptOnTheScreen)
{
    const auto document = Rect::make(300, 200, 800, 600);
    // Only the palette's width is passed, so the middle placements put its top edge, not its
    // centre, at the document's middle, 200 + 300 = 500. On the left the width is subtracted: 300
    // - 12 - 104 = 184.
    EXPECT_EQ(paletteTopLeft(document, 104, PalettePlacement::leftTop), (platform::Point {184, 800}));
    EXPECT_EQ(paletteTopLeft(document, 280, PalettePlacement::rightTop), (platform::Point {1112, 800}));
    EXPECT_EQ(paletteTopLeft(document, 150, PalettePlacement::rightMiddle), (platform::Point {1112, 500}));
    EXPECT_EQ(paletteTopLeft(document, 320, PalettePlacement::leftMiddle), (platform::Point {-32, 500}));

    const Rect screen = Rect::make(0, 0, 1440, 875);
    struct Case {
        platform::Point topLeft;
        platform::Size size;
        platform::Point kept;
    };
    // The point is the top left corner with y upward, so a palette 268 high needs its top between
    // 268 and 875. When it is too large for both limits, the top and left edges win.
    for (const auto& [topLeft, size, kept] : std::vector<Case> {
             {{-92, 800}, {104, 268}, {0, 800}}, // near the left edge: onto it
             {{1400, 800}, {280, 187}, {1160, 800}}, // past the right edge
             {{100, 950}, {104, 268}, {100, 875}}, // above the top
             {{100, 50}, {104, 268}, {100, 268}}, // below the bottom
             {{100, 500}, {2000, 1000}, {0, 875}}, // larger: left and top edges on the screen's
         })
        EXPECT_EQ(clampTopLeft(topLeft, size, screen), kept) << topLeft.x << "," << topLeft.y;
    EXPECT_EQ(clampTopLeft({-92, 800}, {104, 268}, std::nullopt), (platform::Point {-92, 800}));
}

// Windows with a visibility flag, known by their names.
struct FakeWindows {
    std::vector<std::string> windows {"tools", "layers", "inspector", "warnings"};
    std::vector<std::string> visible {"tools", "layers", "warnings"};
    std::vector<std::string> log;

    // The callbacks are matched by position and capture this, so the object must stay where it was
    // built.
    PaletteHideAllMachine machine {
        PaletteHideAllMachine::Windows {[this] {
                                            std::vector<PaletteHideAllMachine::Window> all;
                                            // The handles are the addresses of the vector's own
                                            // strings, hence the loop by reference; a copy's
                                            // address would dangle.
                                            for (const auto& window : windows)
                                                all.push_back(&window);
                                            return all;
                                        },
            [this](PaletteHideAllMachine::Window window) { return isVisible(name(window)); },
            [this](PaletteHideAllMachine::Window window) {
                std::erase(visible, name(window));
                log.push_back("out " + name(window));
            },
            [this](PaletteHideAllMachine::Window window) {
                visible.push_back(name(window));
                log.push_back("front " + name(window));
            },
            [this] {
                log.push_back("abandon");
                std::erase(visible, "inspector");
            },
            [this] {
                log.push_back("tools");
                if (!isVisible("tools"))
                    visible.push_back("tools");
            }}};

    static std::string name(PaletteHideAllMachine::Window window)
    {
        return *static_cast<const std::string*>(window);
    }
    bool isVisible(const std::string& name) const
    {
        return std::find(visible.begin(), visible.end(), name) != visible.end();
    }
};

TEST(PaletteHideAllTest, HideAllAndRestoreBringBackExactlyTheHiddenWindows)
{
    FakeWindows f;
    f.machine.hideAll();
    EXPECT_TRUE(f.machine.isActive());
    EXPECT_TRUE(f.visible.empty());
    EXPECT_FALSE(f.machine.anyPaletteVisible());
    // Hiding again while on does nothing.
    f.machine.hideAll();
    f.machine.restoreAll();
    EXPECT_FALSE(f.machine.isActive());
    // Six entries: the second hideAll() added none, and the windows come back in the order in
    // which they were hidden.
    EXPECT_EQ(f.log,
        (std::vector<std::string> {
            "out tools", "out layers", "out warnings", "front tools", "front layers", "front warnings"}));
    // The inspector was hidden before and stays so.
    EXPECT_FALSE(f.isVisible("inspector"));
    f.log.clear();
    f.machine.restoreAll();
    EXPECT_TRUE(f.log.empty());
}

TEST(PaletteHideAllTest, NothingVisibleDoesNotEnterTheMode)
{
    FakeWindows f;
    f.visible.clear();
    f.machine.hideAll();
    EXPECT_FALSE(f.machine.isActive());
    f.visible.push_back("layers");
    f.machine.hideAll();
    EXPECT_TRUE(f.machine.isActive());
}

TEST(PaletteHideAllTest, AWindowGoneWhileHiddenIsNotRestored)
{
    FakeWindows f;
    f.machine.hideAll();
    // The warnings palette's document closed meanwhile.
    f.windows.pop_back();
    f.machine.restoreAll();
    EXPECT_TRUE(f.isVisible("tools"));
    EXPECT_TRUE(f.isVisible("layers"));
    EXPECT_FALSE(f.isVisible("warnings"));
}

TEST(PaletteHideAllTest, ShowingOnePaletteAbandonsTheModeAndBringsBackOnlyTheTools)
{
    FakeWindows f;
    f.machine.hideAll();
    f.log.clear();
    // Abandoning forgets the remembered windows, which is why the restoreAll() further down leaves
    // the layers hidden.
    f.machine.abandonHideAll();
    EXPECT_FALSE(f.machine.isActive());
    EXPECT_EQ(f.log, (std::vector<std::string> {"abandon", "tools"}));
    EXPECT_TRUE(f.isVisible("tools"));
    EXPECT_FALSE(f.isVisible("layers"));
    // The next toggle hides again instead of restoring.
    f.machine.restoreAll();
    EXPECT_FALSE(f.isVisible("layers"));
    f.machine.hideAll();
    EXPECT_TRUE(f.machine.isActive());
    // Abandoning while off does nothing.
    FakeWindows idle;
    idle.machine.abandonHideAll();
    EXPECT_TRUE(idle.log.empty());
}

} // namespace
} // namespace OrvaneAppKitWidgets
