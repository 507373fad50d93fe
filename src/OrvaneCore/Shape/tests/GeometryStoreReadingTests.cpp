// A geometry store given what it reads of the shape read ahead stores, and records for undo, what
// a store that reads the shape itself does, and trusts that reading only at the revision it was
// read at. Without overrides the per-weight values read before a store serve the reads after it.

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/GeometryStoreReading.h"
#include "OrvaneCore/Shape/ShapeModelWeightEdit.h"
#include "OrvaneCore/Shape/tests/ShapeTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace ShapeTesting;

ShapeGeometry storeReadingTriangle(double dx, bool closed = true)
{
    return pathOf({polygon({{dx, 0}, {dx + 10, 0}, {dx + 5, 8}}, closed)});
}

// An open path, whose stroke cannot be aligned: its store centres the stroke.
ShapeGeometry storeReadingOpenPath(double dx)
{
    return storeReadingTriangle(dx, false);
}

// The stored values a geometry store may change.
struct StoreFieldTexts {
    std::string geometry;
    std::string fill;
    std::string stroke;
    bool cornersLinked = false;

    static StoreFieldTexts of(const ShapeModel& shape)
    {
        return {shape.geometryJSON().text(), shape.fillJSON().text(), shape.strokeJSON().text(),
            shape.cornersLinked()};
    }
    friend bool operator==(const StoreFieldTexts&, const StoreFieldTexts&) = default;
};

void PrintTo(const StoreFieldTexts& texts, std::ostream* out)
{
    *out << texts.geometry << " | " << texts.fill << " | " << texts.stroke << " | "
         << (texts.cornersLinked ? "linked" : "unlinked");
}

std::optional<StrokeStyle> strokeAligned(std::optional<StrokeAlignment> alignment)
{
    if (!alignment)
        return std::nullopt;
    StrokeStyle stroke = ShapeModel::defaultStroke();
    stroke.alignment = *alignment;
    return stroke;
}

TEST(GeometryStoreReading, AStoreGivenTheReadingStoresAndRecordsWhatAStoreReadingTheShapeDoes)
{
    const std::vector<std::pair<const char*, std::optional<ShapeGeometry>>> storedGeometries {
        {"a path", storeReadingTriangle(0)},
        {"a rectangle", ShapeGeometry::rectangle(platform::Rect::make(1, 2, 30, 20))},
        {"an ellipse", ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4))},
        {"nothing", std::nullopt},
    };
    const std::vector<std::pair<const char*, std::optional<StrokeAlignment>>> strokes {
        {"no stroke stored", std::nullopt},
        {"a centred stroke", StrokeAlignment::center},
        {"an outside stroke", StrokeAlignment::outside},
        {"an inside stroke", StrokeAlignment::inside},
    };
    const std::vector<std::pair<const char*, ShapeGeometry>> newGeometries {
        {"a path", storeReadingTriangle(3)},
        {"an open path", storeReadingOpenPath(3)},
        {"a rectangle", ShapeGeometry::rectangle(platform::Rect::make(5, 5, 10, 10))},
        {"a line", ShapeGeometry::line({0, 0}, {10, 4})},
    };
    for (const auto& [storedLabel, stored] : storedGeometries) {
        for (const auto& [strokeLabel, alignment] : strokes) {
            for (const auto& [newLabel, value] : newGeometries) {
                SCOPED_TRACE(std::string(storedLabel) + ", " + strokeLabel + ", " + newLabel + " stored");
                const auto prepared = [&](TestController& controller) {
                    auto shape = makeShape(controller);
                    if (stored)
                        shape->setGeometryJSON(JSONText(encodeValueJSON(*stored)));
                    if (const auto stroke = strokeAligned(alignment))
                        shape->setStrokeJSON(JSONText(encodeValueJSON(*stroke)));
                    shape->setFill(Paint::noneEverywhere());
                    shape->setCornersLinked(false);
                    controller.undo().removeAllActions();
                    return shape;
                };
                auto readingController = makeController();
                auto readingItself = prepared(*readingController);
                auto givenController = makeController();
                auto given = prepared(*givenController);
                const StoreFieldTexts before = StoreFieldTexts::of(*given);
                ASSERT_EQ(StoreFieldTexts::of(*readingItself), before);

                const GeometryStoreReading reading = given->geometryStoreReading();
                EXPECT_EQ(reading.revision, given->revision());
                EXPECT_EQ(
                    reading.storedIsRectangular, stored && stored->kind() == ShapeGeometry::Kind::rectangle);
                EXPECT_EQ(reading.strokeIsCentred,
                    alignment.value_or(StrokeAlignment::center) == StrokeAlignment::center);

                for (auto* controller : {readingController.get(), givenController.get()})
                    controller->undo().beginUndoGrouping();
                readingItself->setEncodedGeometry(value, EncodedGeometry::of(value));
                given->setEncodedGeometry(value, EncodedGeometry::of(value), reading);
                for (auto* controller : {readingController.get(), givenController.get()})
                    controller->undo().endUndoGrouping();
                const StoreFieldTexts after = StoreFieldTexts::of(*given);
                EXPECT_EQ(after, StoreFieldTexts::of(*readingItself));
                EXPECT_EQ(given->geometry(), value);

                for (auto* controller : {readingController.get(), givenController.get()})
                    controller->undo().undo();
                EXPECT_EQ(StoreFieldTexts::of(*given), before);
                EXPECT_EQ(StoreFieldTexts::of(*readingItself), before);
                EXPECT_FALSE(givenController->undo().canUndo());
                for (auto* controller : {readingController.get(), givenController.get()})
                    controller->undo().redo();
                EXPECT_EQ(StoreFieldTexts::of(*given), after);
                EXPECT_EQ(StoreFieldTexts::of(*readingItself), after);
            }
        }
    }
}

// The store takes the reading's word for what it read at the shape's current revision (shown here
// by readings that say otherwise than the shape), and reads the shape itself once anything changed.
TEST(GeometryStoreReading, OnlyAReadingOfTheCurrentRevisionIsTrusted)
{
    auto controller = makeController();
    const auto outsideStroked = [&] {
        auto shape = makeShape(*controller);
        shape->setGeometry(storeReadingTriangle(0));
        shape->setStroke(*strokeAligned(StrokeAlignment::outside));
        shape->setCornersLinked(false);
        return shape;
    };
    const ShapeGeometry rectangle = ShapeGeometry::rectangle(platform::Rect::make(5, 5, 10, 10));

    auto current = outsideStroked();
    GeometryStoreReading sayingCentred = current->geometryStoreReading();
    ASSERT_FALSE(sayingCentred.strokeIsCentred);
    sayingCentred.strokeIsCentred = true;
    current->setEncodedGeometry(
        storeReadingTriangle(2), EncodedGeometry::of(storeReadingTriangle(2)), sayingCentred);
    EXPECT_EQ(current->stroke().alignment, StrokeAlignment::outside) << "trusted, so the stroke was not read";

    auto rectangular = outsideStroked();
    GeometryStoreReading sayingRectangular = rectangular->geometryStoreReading();
    ASSERT_FALSE(sayingRectangular.storedIsRectangular);
    sayingRectangular.storedIsRectangular = true;
    rectangular->setEncodedGeometry(rectangle, {}, sayingRectangular);
    EXPECT_FALSE(rectangular->cornersLinked()) << "trusted, so the corners stay as they were";

    auto changed = outsideStroked();
    GeometryStoreReading stale = changed->geometryStoreReading();
    stale.strokeIsCentred = true;
    stale.storedIsRectangular = true;
    changed->setHasFill(!changed->hasFill());
    changed->setEncodedGeometry(storeReadingOpenPath(2), EncodedGeometry::of(storeReadingOpenPath(2)), stale);
    EXPECT_EQ(changed->stroke().alignment, StrokeAlignment::center);
    changed->setGeometry(storeReadingTriangle(4));
    stale = changed->geometryStoreReading();
    stale.storedIsRectangular = true;
    changed->setHasFill(!changed->hasFill());
    changed->setEncodedGeometry(rectangle, {}, stale);
    EXPECT_TRUE(changed->cornersLinked());
}

// A shape whose weights override nothing reads the same per-weight values whatever its geometry:
// those read before a store of the geometry are read after it without decoding their text again.
TEST(GeometryStoreReading, PerWeightValuesWithoutOverridesAreNotReadAgainAfterAStore)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    shape->setGeometry(storeReadingTriangle(0));
    shape->setWeightValues(PerWeightShapeValues {});
    ASSERT_FALSE(shape->weightValuesJSON().empty());
    ASSERT_FALSE(shape->hasPerWeightGeometry());
    const ObjectTransform transform = shape->transform(Weight::black);

    shape->setEncodedGeometry(storeReadingTriangle(3), EncodedGeometry::of(storeReadingTriangle(3)));
    DecodeCache::shared().removeAll();
    DecodeCache::forgetRecentValuesEverywhere();
    for (const Weight weight : allWeights) {
        EXPECT_EQ(shape->transform(weight), transform);
        EXPECT_EQ(shape->geometry(weight), storeReadingTriangle(3));
    }
    EXPECT_FALSE(shape->hasPerWeightGeometry());
    EXPECT_EQ(DecodeCache::shared().count(), 0u) << "nothing decoded";
}

} // namespace
} // namespace OrvaneCore
