// The geometry a shape reads back is always what its stored text decodes to, member for member:
// the path the setter stored is kept as the text's decoded form only while that very text is
// stored, whichever way the text changes afterwards.

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"
#include "OrvaneCore/Shape/ShapeModelWeightEdit.h"
#include "OrvaneCore/Shape/tests/ShapeTestSupport.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace OrvaneCore {
namespace {

using namespace ShapeTesting;

// Equality of geometries leaves identifiers out, so they are compared here too.
void expectReadsAsItsText(const ShapeModel& shape, const std::string& label)
{
    // The copy taken here is the reference for the other readers below, so a failure points at the
    // reader that disagrees with it.
    const ShapeGeometry read = shape.geometry();
    // The readers that copy nothing answer what the copy says.
    EXPECT_EQ(shape.geometryKind(), read.kind()) << label;
    EXPECT_EQ(*shape.sharedGeometry(), read) << label;
    // The regular weight is the base itself and has no override of its own. The loop after it
    // takes the two other weights, where the base stands in as long as no override is set.
    EXPECT_FALSE(shape.overrideGeometry(Weight::regular)) << label;
    for (Weight weight : {Weight::ultralight, Weight::black})
        EXPECT_EQ(shape.overrideGeometry(weight).value_or(read), shape.geometry(weight)) << label;
    // An empty text has nothing to decode and reads as the default geometry, so the check ends
    // here. The case that clears the text leaves this way.
    if (shape.geometryJSON().empty()) {
        EXPECT_EQ(read, ShapeModel::defaultGeometry()) << label;
        return;
    }
    // The text is decoded here apart from the shape, so a kept path that belongs to an earlier
    // text shows up as a difference.
    const auto decoded = decodeValueJSON<ShapeGeometry>(shape.geometryJSON().text());
    // This has to be fatal: the dereference of the decoded path further down relies on both values
    // being of the same kind.
    ASSERT_EQ(read, decoded) << label;
    EXPECT_TRUE(shape.geometryEquals(decoded)) << label;
    const auto* readPath = read.as<PathGeometry>();
    if (!readPath)
        return;
    const PathGeometry& decodedPath = *decoded.as<PathGeometry>();
    // The counts are asserted before indexing, here and for the nodes, because a mismatch would
    // send the loops past the end of the shorter list.
    ASSERT_EQ(readPath->subpaths.size(), decodedPath.subpaths.size()) << label;
    for (std::size_t index = 0; index < decodedPath.subpaths.size(); ++index) {
        EXPECT_EQ(readPath->subpaths[index].id, decodedPath.subpaths[index].id) << label;
        ASSERT_EQ(readPath->subpaths[index].nodes.size(), decodedPath.subpaths[index].nodes.size()) << label;
        for (std::size_t node = 0; node < decodedPath.subpaths[index].nodes.size(); ++node)
            EXPECT_EQ(readPath->subpaths[index].nodes[node].id, decodedPath.subpaths[index].nodes[node].id)
                << label;
    }
}

// The corners lie at (dx, 0), (dx + 10, 0) and (dx + 5, 8), so triangle(3) spans x from 3 to 13.
// Two calls with the same dx compare equal whatever identifiers their nodes carry, while a
// different dx gives a different value and frame.
ShapeGeometry triangle(double dx)
{
    return pathOf({polygon({{dx, 0}, {dx + 10, 0}, {dx + 5, 8}})});
}

TEST(ShapeModelKeptGeometry, EveryWayTheTextChangesReadsBackAsTheStoredText)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    shape->setGeometry(triangle(0));
    controller->undo().removeAllActions();
    // This record holds triangle(0) and serves twice: it resets the shape before each case, and
    // one case decodes it over a newer path.
    const auto stored = *shape->encode();

    struct Case {
        const char* label;
        std::function<void(ShapeModel&)> change;
    };
    const std::vector<Case> cases {
        {"a path stored", [](ShapeModel& s) { s.setGeometry(triangle(3)); }},
        {"an equal path stored again", [](ShapeModel& s) { s.setGeometry(triangle(0)); }},
        {"a path stored, then undone",
            [&](ShapeModel& s) {
                // The undo puts the text of triangle(0) back without a new call of the setter, so
                // the path kept for triangle(3) must no longer be answered.
                s.setGeometry(triangle(3));
                controller->undo().undo();
            }},
        {"a path stored, undone and redone",
            [&](ShapeModel& s) {
                s.setGeometry(triangle(3));
                controller->undo().undo();
                controller->undo().redo();
            }},
        {"two paths stored, the second undone",
            [&](ShapeModel& s) {
                s.setGeometry(triangle(3));
                // Clearing the history between the two stores leaves only the second to undo, so
                // the shape must read triangle(3) afterwards and not triangle(0).
                controller->undo().removeAllActions();
                s.setGeometry(triangle(7));
                controller->undo().undo();
            }},
        {"another kind stored",
            [](ShapeModel& s) { s.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 4, 4))); }},
        {"the raw text set",
            [](ShapeModel& s) { s.setGeometryJSON(JSONText(encodeValueJSON(triangle(9)))); }},
        {"the text cleared", [](ShapeModel& s) { s.setGeometryJSON(JSONText()); }},
        {"the record decoded, as a file loads it",
            [](ShapeModel& s) {
                s.setGeometry(triangle(3));
                auto record = *s.encode();
                // The record is taken while triangle(3) is stored and then given the text of
                // triangle(5). Decoding it swaps the text behind the setter's back while the path
                // of triangle(3) may still be kept.
                record.insert_or_assign("geometryJSON", KQFile::ObjectValue(encodeValueJSON(triangle(5))));
                // A failed assertion leaves only this lambda; the check after the case still runs.
                ASSERT_TRUE(s.decode(record).has_value());
            }},
        {"the stored record decoded back",
            [&](ShapeModel& s) {
                s.setGeometry(triangle(3));
                ASSERT_TRUE(s.decode(stored).has_value());
            }},
        {"moved as an object",
            [](ShapeModel& s) {
                s.translateAsObject({2, 1});
            }},
        {"an edit at a weight",
            [](ShapeModel& s) {
                applyEditAtWeight(s, Weight::regular, triangle(4), s.transform(Weight::regular));
            }},
        {"an edit at a weight given its encoded text",
            [](ShapeModel& s) {
                const ShapeGeometry moved = triangle(4);
                applyEditAtWeight(
                    s, Weight::regular, moved, s.transform(Weight::regular), EncodedGeometry::of(moved));
            }},
        {"stored across the weights",
            [](ShapeModel& s) { s.setMasterGeometries(triangle(1), triangle(0), triangle(2)); }},
    };
    for (const Case& testCase : cases) {
        // Decoding the record first takes back what the previous case wrote, per-weight values
        // included. Storing through the setter then gives the shape a path it may keep, which is
        // the state each change is meant to upset.
        ASSERT_TRUE(shape->decode(stored).has_value());
        shape->setGeometry(triangle(0));
        // With the reset out of the history, an undo inside a case takes back that case's own
        // store.
        controller->undo().removeAllActions();
        testCase.change(*shape);
        expectReadsAsItsText(*shape, testCase.label);
    }
}

TEST(ShapeModelKeptGeometry, AnEncodedTextIsTheSettersByteForByteAndUndoesAlike)
{
    auto controller = makeController();
    auto serial = makeShape(*controller);
    auto encoded = makeShape(*controller);
    serial->setGeometry(triangle(0));
    encoded->setGeometry(triangle(0));
    // The text carries node identifiers, and the two shapes got their triangles from separate
    // calls, so the starting text is taken from the very shape it is later compared with.
    const std::string before = encoded->geometryJSON().text();
    controller->undo().removeAllActions();

    // Both shapes store this one object, identifiers included; otherwise their texts could not be
    // compared byte for byte.
    const ShapeGeometry moved = triangle(2.5);
    const EncodedGeometry text = EncodedGeometry::of(moved);
    serial->setGeometry(moved);
    encoded->setEncodedGeometry(moved, text);
    EXPECT_EQ(encoded->geometryJSON().text(), serial->geometryJSON().text());
    EXPECT_EQ(text.text.text(), encodeValueJSON(moved));
    EXPECT_EQ(*text.value, moved);
    expectReadsAsItsText(*encoded, "stored");

    // Both shapes share the controller's history and the encoded store came last, so this undo
    // reaches it and leaves the other shape on the moved path, ready for the comparison after the
    // redo.
    controller->undo().undo();
    EXPECT_EQ(encoded->geometryJSON().text(), before);
    expectReadsAsItsText(*encoded, "undone");
    controller->undo().redo();
    EXPECT_EQ(encoded->geometryJSON().text(), serial->geometryJSON().text());
    expectReadsAsItsText(*encoded, "redone");

    // Only a path has a text worked out ahead; the setter encodes every other kind itself.
    EXPECT_TRUE(EncodedGeometry::of(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 1, 1))).empty());
}

// A frame handed with the text answers weightFrame only for the corner style the shape draws; the
// frames read equal those of a shape that worked them out itself, also once the store is undone.
TEST(ShapeModelKeptGeometry, AFrameHandedWithTheTextIsTheOneTheShapeWouldWorkOut)
{
    auto controller = makeController();
    auto handed = makeShape(*controller);
    auto worked = makeShape(*controller);
    handed->setGeometry(triangle(0));
    worked->setGeometry(triangle(0));
    // The second shape never receives a frame, so its answers are the measure for the first.
    const auto expectSameFrames = [&](const std::string& label) {
        for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black})
            EXPECT_EQ(handed->weightFrame(weight), worked->weightFrame(weight)) << label;
    };

    const ShapeGeometry moved = triangle(3.5);
    // Given a corner style, the encoder also fills in a frame worked out in that style, which the
    // shape may then use.
    handed->setEncodedGeometry(moved, EncodedGeometry::of(moved, handed->cornerStyle()));
    worked->setGeometry(moved);
    expectSameFrames("handed in the shape's style");

    // A frame worked out in another style is not the shape's.
    const ShapeGeometry again = triangle(7);
    EncodedGeometry other = EncodedGeometry::of(again, handed->cornerStyle());
    // The frame is relabelled with whichever style the shape does not draw, so the shape has to
    // turn it down and work out its own.
    other.frame->style
        = handed->cornerStyle() == CornerStyle::circular ? CornerStyle::continuous : CornerStyle::circular;
    // These bounds lie far from triangle(7), which spans x from 7 to 17, so a shape that used the
    // frame would fail the comparison.
    other.frame->bounds = platform::Rect::make(-100, -100, 1, 1);
    handed->setEncodedGeometry(again, other);
    worked->setGeometry(again);
    expectSameFrames("handed in another style");

    // The last two stores were one on each shape, so two undos bring both back to triangle(3.5).
    controller->undo().undo();
    controller->undo().undo();
    expectSameFrames("undone");
}

// A reading of the stored geometry taken when its text was read tells a value of another frame
// apart without decoding the text, as after a file loads; a value of the same frame, or a reading
// of a text no longer stored, is compared with the decoded text, and each answer is the plain one.
TEST(ShapeModelKeptGeometry, AReadingOfTheStoredTextTellsAnotherFrameApartUndecoded)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    shape->setGeometry(triangle(0));
    auto record = *shape->encode();
    record.insert_or_assign("geometryJSON", KQFile::ObjectValue(encodeValueJSON(triangle(1))));
    const auto loaded = [&] {
        ASSERT_TRUE(shape->decode(record).has_value());
        // Both the shared cache and the recent values are emptied, since either could answer for
        // the text without decoding it.
        DecodeCache::shared().removeAll();
        DecodeCache::forgetRecentValuesEverywhere();
    };
    const auto readAfterLoading = [&] {
        loaded();
        // The reading is given the frame of triangle(1), which is what the loaded text holds: x
        // from 1 to 11 and y from 0 to 8.
        return shape->storedGeometryReading(triangle(1).bounds(shape->cornerStyle()));
    };

    struct Case {
        const char* label;
        ShapeGeometry value;
        bool storedTextChanged;
        // Whether the comparison is expected to decode the stored text, seen as a growth of the
        // shared cache.
        bool decodes;
    };
    // The moved triangle spans x from 4 to 14 against the stored 1 to 11, so the frames alone
    // settle it. The last case has corners (1, 0), (11, 0) and (1, 8), which give the stored frame
    // with other points, so only the decoded text can tell them apart.
    const std::vector<Case> cases {
        {"moved", triangle(4), false, false},
        {"the same value", triangle(1), false, true},
        {"moved, the text stored since", triangle(4), true, true},
        {"the same frame, other points", pathOf({polygon({{1, 0}, {11, 0}, {1, 8}})}), false, true},
    };
    for (const Case& testCase : cases) {
        const auto reading = readAfterLoading();
        ASSERT_TRUE(reading) << testCase.label;
        // The new text again holds a triangle(1), so the right answer stays the same and only the
        // reading goes out of date.
        if (testCase.storedTextChanged)
            shape->setGeometryJSON(JSONText(encodeValueJSON(triangle(1))));
        // The steps since loading may have filled the caches again, and a text already decoded
        // would hide the decode being counted.
        DecodeCache::shared().removeAll();
        DecodeCache::forgetRecentValuesEverywhere();
        const auto encoded = EncodedGeometry::of(testCase.value, shape->cornerStyle());
        // The count is taken after the value is encoded, so that only the comparison itself can
        // raise it.
        const std::size_t before = DecodeCache::shared().count();
        const bool equal = shape->geometryEquals(testCase.value, encoded, reading);
        EXPECT_EQ(DecodeCache::shared().count() > before, testCase.decodes) << testCase.label;
        // The plain comparison may decode the text itself, so it runs after the count has been
        // checked.
        EXPECT_EQ(equal, shape->geometryEquals(testCase.value)) << testCase.label;
    }

    // An edit given the reading stores the moved value.
    const auto reading = readAfterLoading();
    const ShapeGeometry moved = triangle(4);
    applyEditAtWeight(*shape, Weight::regular, moved, shape->transform(Weight::regular),
        EncodedGeometry::of(moved, shape->cornerStyle()), reading);
    EXPECT_EQ(shape->geometry(), moved);
    expectReadsAsItsText(*shape, "edited given the reading");
}

} // namespace
} // namespace OrvaneCore
