#include "LayoutTestSupport.h"

#include "KQCanvasCore/Geometry/DistanceMeasurement.h"

#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

struct MeasuringFixture : Fixture {
    LayoutItemRef selected = makeItem(rect(0, 0, 10, 10), layerID(), 0);
    LayoutItemRef other = makeItem(rect(30, 0, 10, 10), layerID(), 1);
    MeasuringFixture()
    {
        engine.add({selected, other});
        engine.setMeasurementHoverModifier(EventModifiers::option);
    }
};

TEST(MeasurementOverlay, ShownOnlyWithModifierSelectionAndAnotherItem)
{
    MeasuringFixture f;
    f.engine.mouseMoved({35, 5}, EventModifiers::option);
    EXPECT_FALSE(f.engine.measurementOverlay()) << "nothing selected";
    f.engine.selection().select(LayoutItems {f.selected}, false);
    f.engine.mouseMoved({5, 5}, EventModifiers::option);
    EXPECT_FALSE(f.engine.measurementOverlay()) << "over the selection itself";
    f.engine.mouseMoved({35, 5}, EventModifiers::shift);
    EXPECT_FALSE(f.engine.measurementOverlay()) << "without the modifier";

    f.recorder->clear();
    f.engine.mouseMoved({35, 5}, EventModifiers {EventModifiers::option, EventModifiers::shift});
    ASSERT_TRUE(f.engine.measurementOverlay());
    EXPECT_EQ(f.engine.measurementOverlay()->reference, rect(0, 0, 10, 10));
    EXPECT_EQ(f.engine.measurementOverlay()->target, rect(30, 0, 10, 10));
    EXPECT_EQ(f.engine.measurementOverlay()->segments,
        DistanceMeasurement::gapSegments(rect(0, 0, 10, 10), rect(30, 0, 10, 10)));
    EXPECT_EQ(f.recorder->posted, std::vector {LayoutContext::empty});

    f.engine.mouseMoved({36, 6}, EventModifiers::option);
    EXPECT_EQ(f.recorder->posted.size(), 1u) << "an unchanged overlay posts nothing";

    f.engine.flagsChanged({});
    EXPECT_FALSE(f.engine.measurementOverlay()) << "releasing the modifier uses the last hover point";
    EXPECT_EQ(f.recorder->posted.size(), 2u);

    f.other->setLocked(true);
    f.engine.flagsChanged(EventModifiers::option);
    EXPECT_FALSE(f.engine.measurementOverlay()) << "locked items are not measured";
}

TEST(MeasurementOverlay, ModifierSettingAndClearing)
{
    MeasuringFixture f;
    f.engine.selection().select(LayoutItems {f.selected}, false);
    f.engine.setMeasurementHoverModifier(std::nullopt);
    f.engine.mouseMoved({35, 5}, EventModifiers::option);
    EXPECT_FALSE(f.engine.measurementOverlay());
    f.engine.setMeasurementHoverModifier(EventModifiers {});
    f.engine.mouseMoved({35, 5}, {});
    EXPECT_TRUE(f.engine.measurementOverlay()) << "an empty modifier needs no key";

    f.recorder->clear();
    f.engine.clearMeasurementOverlay();
    f.engine.clearMeasurementOverlay();
    EXPECT_EQ(f.recorder->posted.size(), 1u);

    f.engine.mouseMoved({35, 5}, {});
    f.engine.mouseDown({35, 5}, {}, 1);
    EXPECT_FALSE(f.engine.measurementOverlay()) << "a press removes it";
    f.engine.mouseMoved({35, 5}, {});
    f.recorder->clear();
    f.engine.pointerExited();
    EXPECT_FALSE(f.engine.measurementOverlay());
    EXPECT_EQ(f.recorder->posted, std::vector {LayoutContext::empty}) << "no hover highlight to clear";
}

} // namespace
} // namespace KQCanvasCore
