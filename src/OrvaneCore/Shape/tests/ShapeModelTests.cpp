// The shape model's fields and change tracking, the typed rules of its JSON-held values, its
// links, its record and its clone.

#include "ShapeTestSupport.h"

#include "KQFile/KQValueCoding.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneCore::ShapeTesting {
namespace {

// NaN has no JSON number form, which makes it the input for writes that must be refused. It also
// compares unequal to itself, so the tests look for it with isnan.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const platform::Rect square = platform::Rect::make(0, 0, 10, 10);

// This paint does not count as none everywhere, so a test can tell a paint that was kept from one
// a rule has reset.
Paint solidPaint()
{
    return Paint {
        MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour(RGBAColor {1, 0, 0, 1})};
}

// Only the paint and the alignment differ from the default stroke, so what a rule changes in
// either stands out.
StrokeStyle strokeWith(StrokeAlignment alignment, Paint paint = solidPaint())
{
    StrokeStyle style = ShapeModel::defaultStroke();
    style.paint = paint;
    style.alignment = alignment;
    return style;
}

// It has the same three points as the closed path and differs only in the last argument, so a
// different outcome between the two comes from the path being open.
ShapeGeometry openPath()
{
    return pathOf({polygon({{0, 0}, {10, 0}, {10, 10}}, false)});
}

ShapeGeometry closedPath()
{
    return pathOf({polygon({{0, 0}, {10, 0}, {10, 10}}, true)});
}

TEST(ShapeModel, NewShapeHasItsDefaults)
{
    // The shape is built without a controller, so these are the values the model itself starts
    // with.
    const ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    EXPECT_EQ(shape.name(), "Shape");
    EXPECT_TRUE(shape.isVisible());
    EXPECT_FALSE(shape.isLocked());
    EXPECT_EQ(shape.zOrder(), 0);
    EXPECT_EQ(shape.rotation(), 0);
    EXPECT_EQ(shape.shearX(), 0);
    EXPECT_EQ(shape.shearY(), 0);
    // A centre that was not set is NaN in both coordinates, which an equality check could never
    // confirm.
    EXPECT_TRUE(std::isnan(shape.rotationCenter().x) && std::isnan(shape.rotationCenter().y));
    EXPECT_EQ(shape.anchorPoint(), 0);
    EXPECT_EQ(shape.anchorFractions(), (platform::Point {0, 0}));
    EXPECT_TRUE(shape.linkGeometryAcrossWeights());
    EXPECT_TRUE(shape.linkDashRatiosAcrossWeights());
    EXPECT_TRUE(shape.hasFill());
    EXPECT_TRUE(shape.hasStroke());
    EXPECT_FALSE(shape.cornersLinked());
    EXPECT_EQ(shape.cornerStyle(), CornerStyle::circular);
    EXPECT_TRUE(shape.tags().empty());
    EXPECT_EQ(shape.clipRole(), 1);
    EXPECT_FALSE(shape.parentLayerID() || shape.parentGroupID() || shape.clipMaskID());
    EXPECT_EQ(shape.geometry(), ShapeGeometry::rectangle(platform::Rect {}));
    EXPECT_TRUE(shape.fill().isNoneEverywhere());
    const StrokeStyle stroke = shape.stroke();
    EXPECT_TRUE(stroke.paint.isNoneEverywhere());
    // The three widths are 0.5, 1 and 1.75 times the regular 7.5, and they start out linked.
    EXPECT_EQ(stroke.width(), (Weighted<double> {true, 3.75, 7.5, 13.125}));
    EXPECT_EQ(stroke.cap, StrokeCap::round);
    EXPECT_EQ(stroke.join, StrokeJoin::round);
    EXPECT_EQ(stroke.miterLimit(), 10);
    EXPECT_FALSE(stroke.dash().has_value());
    EXPECT_EQ(stroke.alignment, StrokeAlignment::center);
    EXPECT_FALSE(stroke.minimumInnerRadius().has_value());
    EXPECT_TRUE(stroke.minimumInnerRadiusLinked);
    EXPECT_EQ(shape.knockout(), Knockout::none());
    EXPECT_FALSE(shape.hasPerWeightGeometry());
}

TEST(ShapeModel, ChangesAreUndoableAndReportedOnce)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());

    // A new shape is already visible, so this write changes nothing and must leave neither a
    // report nor an undo step.
    shape->setVisible(true);
    EXPECT_TRUE(reports.keys.empty());
    EXPECT_FALSE(controller->undo().canUndo());

    shape->setVisible(false);
    EXPECT_EQ(reports.keys, std::vector<std::string> {"isVisible"});
    controller->undo().undo();
    EXPECT_TRUE(shape->isVisible());
    ASSERT_TRUE(controller->undo().canRedo());
    controller->undo().redo();
    EXPECT_FALSE(shape->isVisible());

    // Undoing a typed write restores the stored text exactly, without running the rules again.
    reports.keys.clear();
    shape->setFill(solidPaint());
    const JSONText filled = shape->fillJSON();
    // A line takes no fill, so this one call writes twice: first the geometry, then a fill reset
    // to none. Each write is an undo step of its own.
    shape->setGeometry(ShapeGeometry::line({0, 0}, {5, 5}));
    EXPECT_TRUE(shape->fill().isNoneEverywhere());
    controller->undo().undo(); // the fill reset
    // Only the fill reset has been undone and the shape is still a line. If undo went through the
    // typed setter, the rule would strip the paint again and the old text would not come back.
    EXPECT_EQ(shape->fillJSON(), filled);
    // In order, the reports are the fill set, the geometry set, the fill reset by the line, and
    // the undo of that reset.
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"fillJSON", "geometryJSON", "fillJSON", "fillJSON"}));
}

TEST(ShapeModel, RectangularGeometryLinksCornersOnlyWhenItBecomesRectangular)
{
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setGeometry(ShapeGeometry::rectangle(square));
    // A new shape already reads as an empty rectangle, yet the first rectangle stored links the
    // corners, because an empty stored text does not count as rectangular.
    EXPECT_TRUE(shape.cornersLinked());
    shape.setCornersLinked(false);
    // Going from a rectangle to a rounded one stays within the rectangular kinds, so the corners
    // the user unlinked stay unlinked.
    shape.setGeometry(ShapeGeometry::roundedRectangle(square, CornerRadii {}));
    EXPECT_FALSE(shape.cornersLinked());
    // The ellipse in between makes the next rectangle a fresh change to a rectangular kind, which
    // links the corners again.
    shape.setGeometry(ShapeGeometry::ellipse(square));
    shape.setGeometry(ShapeGeometry::rectangle(square));
    EXPECT_TRUE(shape.cornersLinked());
}

// A stored path is the encoder's text and reads back whole; the corner rule tells a rectangle by
// what the replaced text reads as, also when a key that names no kind leads it.
TEST(ShapeModel, AStoredPathIsTheEncodersTextAndTheCornerRuleReadsWhatTheTextHolds)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    ShapeGeometry path = closedPath();
    // The second node gets a control point and an inner radius, so the round trip also covers
    // members that a plain polygon leaves unset.
    auto& curved = std::get<PathGeometry>(path.payload).subpaths[0].nodes[1];
    curved.controlIn = platform::Point {9.5, -0.25};
    curved.minimumInnerRadius = 1.5;
    shape->setGeometry(path);
    EXPECT_EQ(shape->geometryJSON().text(), encodeValueJSON(path));
    EXPECT_EQ(reports.keys, std::vector<std::string> {"geometryJSON"});
    const ShapeGeometry read = shape->geometry();
    EXPECT_EQ(read, path);
    // Equality ignores identifiers, so they are checked separately for the subpath and for a node.
    EXPECT_EQ(pathIn(read).subpaths[0].id, pathIn(path).subpaths[0].id);
    EXPECT_EQ(pathIn(read).subpaths[0].nodes[1].id, pathIn(path).subpaths[0].nodes[1].id);
    // Stored again unchanged, nothing is written.
    reports.keys.clear();
    // The value read back carries the same identifiers and so encodes to the stored text, which is
    // why the setter has nothing to write.
    shape->setGeometry(read);
    EXPECT_TRUE(reports.keys.empty());

    const struct {
        const char* stored;
        std::string text;
        // True where the replaced text does not read as a rectangle, so that storing one is a
        // change of kind. Text that cannot be read, or that names two kinds, counts as no
        // rectangle.
        bool linksCorners;
    } cases[] {
        {"a path", encodeValueJSON(closedPath()), true},
        {"a rectangle", encodeValueJSON(ShapeGeometry::rectangle(square)), false},
        {"a rectangle led by another key",
            "{\"a\":1," + encodeValueJSON(ShapeGeometry::rectangle(square)).substr(1), false},
        {"two kinds, which read as none", "{\"ellipse\":{},\"rectangle\":{}}", true},
        {"unreadable text", "{broken", true},
    };
    for (const auto& testCase : cases) {
        // The raw setter is the way to get text into the field that no geometry would encode to,
        // such as a broken one.
        shape->setGeometryJSON(JSONText(testCase.text));
        // The flag is cleared after the text is set and before the rectangle is stored, so a true
        // value afterwards can only come from that last step.
        shape->setCornersLinked(false);
        // This rectangle differs from the one in the table, so the store is a real change in those
        // rows too.
        shape->setGeometry(ShapeGeometry::rectangle(platform::Rect::make(1, 1, 4, 4)));
        EXPECT_EQ(shape->cornersLinked(), testCase.linksCorners) << testCase.stored;
    }
}

TEST(ShapeModel, LinesAndWavesHaveNoFill)
{
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setGeometry(ShapeGeometry::line({0, 0}, {5, 5}));
    EXPECT_TRUE(shape.fillJSON().empty()); // an empty fill text stays empty
    shape.setGeometry(ShapeGeometry::rectangle(square));
    // The fill is set while the shape is a rectangle, which accepts it, so the line that follows
    // has a paint to take away.
    shape.setFill(solidPaint());
    shape.setGeometry(ShapeGeometry::line({0, 0}, {5, 5}));
    // The stored text is decoded directly because fill() reads as none for a line whatever is
    // stored, and would not show that the reset was really written.
    ASSERT_TRUE(decodeCachedJSON<Paint>(shape.fillJSON()).has_value());
    EXPECT_TRUE(decodeCachedJSON<Paint>(shape.fillJSON())->isNoneEverywhere());
    // The rule also holds in the other order: a fill set on a line is stored as none.
    shape.setFill(solidPaint());
    EXPECT_TRUE(decodeCachedJSON<Paint>(shape.fillJSON())->isNoneEverywhere());

    // A fill stored straight into the field reads as none while the geometry is a wave.
    ShapeModel wave(KQFile::ModelID::random(ShapeModel::modelType()));
    wave.setFill(solidPaint());
    WaveGeometry waveGeometry;
    waveGeometry.box = square;
    // Setting the raw text skips the rule of the typed setter, so the stored paint survives and
    // only the reading hides it. The two checks that follow show both sides of this.
    wave.setGeometryJSON(JSONText(encodeValueJSON(ShapeGeometry::wave(waveGeometry))));
    EXPECT_TRUE(wave.fill().isNoneEverywhere());
    EXPECT_FALSE(decodeCachedJSON<Paint>(wave.fillJSON())->isNoneEverywhere());
}

TEST(ShapeModel, TextHasNoStrokePaint)
{
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setStroke(strokeWith(StrokeAlignment::center));
    TextGeometry text;
    text.string.push_back('A');
    text.fontSize = 12;
    // The stroke was painted before the shape became text, so this store has to strip the paint
    // from a stroke that is already there.
    shape.setGeometry(ShapeGeometry::text(text));
    EXPECT_TRUE(shape.isTextShape());
    // The check goes to the stored text, since stroke() would hide the paint of a text shape even
    // if it were still stored.
    EXPECT_TRUE(decodeCachedJSON<StrokeStyle>(shape.strokeJSON())->paint.isNoneEverywhere());
    // A painted stroke set on a text shape loses its paint on the way in, too.
    shape.setStroke(strokeWith(StrokeAlignment::center));
    EXPECT_TRUE(decodeCachedJSON<StrokeStyle>(shape.strokeJSON())->paint.isNoneEverywhere());

    // Whatever the stored text holds, a text shape's stroke reads unpainted.
    shape.setStrokeJSON(JSONText(encodeValueJSON(strokeWith(StrokeAlignment::center))));
    EXPECT_TRUE(shape.stroke().paint.isNoneEverywhere());
}

TEST(ShapeModel, StrokeAlignmentIsCentredWhereTheGeometryCannotAlignIt)
{
    struct Case {
        const char* name;
        ShapeGeometry geometry;
        StrokeAlignment expected;
    };
    const std::vector<Case> cases {
        {"open path", openPath(), StrokeAlignment::center},
        {"closed path", closedPath(), StrokeAlignment::inside},
        {"line", ShapeGeometry::line({0, 0}, {1, 1}), StrokeAlignment::center},
        {"ellipse", ShapeGeometry::ellipse(square), StrokeAlignment::inside},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
        // Each case starts from a rectangle, which can align a stroke inside. The stroke is set
        // before the geometry under test, so a centred result comes from the change of geometry
        // and not from a refused stroke.
        shape.setGeometry(ShapeGeometry::rectangle(square));
        shape.setStroke(strokeWith(StrokeAlignment::inside));
        shape.setGeometry(testCase.geometry);
        EXPECT_EQ(shape.stroke().alignment, testCase.expected);
    }

    // An override that cannot align the stroke centres it, although the base could.
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    shape.setGeometry(ShapeGeometry::rectangle(square));
    shape.setStroke(strokeWith(StrokeAlignment::outside));
    PerWeightShapeValues values;
    // A line cannot have its stroke aligned outside, and it stands at the black weight only. The
    // stroke has one alignment for the whole shape, so that single override centres it.
    values.black = overrideOf(ShapeGeometry::line({0, 0}, {1, 1}));
    shape.setWeightValues(values);
    EXPECT_EQ(shape.stroke().alignment, StrokeAlignment::center);
}

TEST(ShapeModel, AnchorFractionsClampTheCell)
{
    // The cells number a grid of three by three row by row. Cell 5 is column 2 of row 1, which
    // gives (1, 0.5). Values outside 0 to 8 go to the nearest end, so -3 acts as 0 and 12 as 8.
    const std::vector<std::pair<std::int64_t, platform::Point>> cases {
        {-3, {0, 0}}, {0, {0, 0}}, {1, {0.5, 0}}, {4, {0.5, 0.5}}, {5, {1, 0.5}}, {8, {1, 1}}, {12, {1, 1}}};
    ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    for (const auto& [cell, fractions] : cases) {
        shape.setAnchorPoint(cell);
        EXPECT_EQ(shape.anchorFractions(), fractions) << cell;
    }
}

TEST(ShapeModel, LinksResolveOnlyToTheirClassThroughTheController)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    auto group = controller->make<GroupModel>();
    auto layer = controller->make<LayerModel>();
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());

    // The setter takes an id of another class, but looking the link up finds no clip mask, so
    // callers get null and not an object of the wrong type.
    shape->setClipMaskID(group->id());
    EXPECT_EQ(shape->clipMask(), nullptr);
    shape->setParentGroupID(group->id());
    EXPECT_EQ(shape->parentGroup(), group);

    reports.keys.clear();
    shape->setParentLayer(layer);
    EXPECT_EQ(shape->parentLayer(), layer);
    // The change is reported under the name of the link, parentLayer, whereas the record stores it
    // as parentLayerID. The inverse lookup uses the link's name as well.
    EXPECT_EQ(reports.keys, std::vector<std::string> {"parentLayer"});
    EXPECT_EQ(layer->inverse<ShapeModel>("parentLayer"), (std::vector<std::shared_ptr<ShapeModel>> {shape}));

    // This shape is in no collection, so it has no controller to find the group through and the
    // link answers null although the group exists.
    ShapeModel loose(KQFile::ModelID::random(ShapeModel::modelType()));
    loose.setParentGroupID(group->id());
    EXPECT_EQ(loose.parentGroup(), nullptr);
}

TEST(ShapeModel, HomingKeepsOneParent)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    auto layer = controller->make<LayerModel>();
    auto clip = controller->make<ClipMaskModel>();
    shape->home(layer);
    EXPECT_EQ(shape->owningLayer(), layer);
    // Homing in the clip mask also clears the link to the layer, so the shape does not end up with
    // two parents.
    ASSERT_TRUE(shape->home(clip, 0));
    EXPECT_EQ(shape->clipMask(), clip);
    EXPECT_TRUE(shape->isInMaskSlot());
    EXPECT_FALSE(shape->parentLayerID().has_value());
}

TEST(ShapeModel, ValueWithoutJSONFormIsRefusedAndKeepsTheStoredText)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    shape->setGeometry(ShapeGeometry::rectangle(square));
    shape->setStroke(strokeWith(StrokeAlignment::inside));
    PerWeightShapeValues values;
    // The black override differs from the base, so the test can see that refused writes leave this
    // value alone as well.
    values.black = overrideOf(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 20, 20)));
    shape->setWeightValues(values);
    controller->undo().removeAllActions();
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());

    const ShapeGeometry broken = ShapeGeometry::rectangle(platform::Rect::make(nan, 0, 10, 10));
    // These four writes run while the weights are linked and go through the different setters of
    // the base. None may report a change.
    shape->setGeometry(broken);
    shape->setGeometry(broken, Weight::regular);
    shape->setGeometryCollapsingWeights(broken);
    // The first geometry is valid and the other two are not; the whole call is refused, so the
    // base is not stored without its overrides.
    shape->setMasterGeometries(ShapeGeometry::rectangle(square), broken, broken);
    // Unlinking is a valid change and splits the test: the writes after it aim at single weights.
    // It writes the per-weight values and then the flag, which are the only two reports expected
    // at the end.
    shape->setLinkGeometryAcrossWeights(false);
    controller->undo().removeAllActions();
    // The record is taken after unlinking and with an empty history, so any later difference or
    // undo step must come from a write that should have been refused.
    const auto unlinked = *shape->encode();
    shape->setGeometry(broken, Weight::black);
    shape->applyGeometryDelta(platform::AffineTransform::scale(nan, 1), Weight::black);
    shape->setTransform(ObjectTransform {nan, 0, 0, std::nullopt}, Weight::ultralight);
    WeightGestureDelta gesture;
    // Infinity has no JSON number form either, so a gesture carrying it must be refused like one
    // with NaN.
    gesture.translationX = std::numeric_limits<double>::infinity();
    shape->apply(gesture, Weight::regular);
    shape->translateAsObject({nan, 0});

    EXPECT_EQ(*shape->encode(), unlinked);
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"weightValuesJSON", "linkGeometryAcrossWeights"}));
    EXPECT_EQ(shape->geometry(Weight::black), ShapeGeometry::rectangle(platform::Rect::make(0, 0, 20, 20)));
    // A refused geometry must not trigger the alignment rule, so the stroke is still aligned
    // inside.
    EXPECT_EQ(shape->stroke().alignment, StrokeAlignment::inside);
}

TEST(ShapeModel, NewShapeRecordHasItsKeysAndReadsBack)
{
    const ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    const auto record = *shape.encode();
    EXPECT_EQ(record.size(), 25U);
    EXPECT_EQ(*record.at("name").string(), "Shape");
    EXPECT_EQ(record.at("isVisible"), KQFile::ObjectValue(true));
    EXPECT_EQ(record.at("clipRole"), KQFile::ObjectValue(std::int64_t {1}));
    EXPECT_EQ(*record.at("cornerStyle").string(), "circular");
    // JSON has no number for NaN, so an unset centre is written as text and has to read back as
    // NaN.
    EXPECT_EQ(record.at("rotationCenter").toJSON()->dump(), R"(["nan","nan"])");
    // Values still at their default are stored as empty text and not as an encoded default.
    for (const char* key : {"geometryJSON", "fillJSON", "strokeJSON", "knockoutJSON", "weightValuesJSON"})
        EXPECT_EQ(*record.at(key).string(), "") << key;
    // A link that is not set is left out of the record altogether, so the key count above does not
    // include it.
    EXPECT_FALSE(record.contains("parentLayerID"));

    ShapeModel reread(KQFile::ModelID::random(ShapeModel::modelType()));
    ASSERT_TRUE(reread.decode(record).has_value());
    // The two shapes have different ids and still give equal records, so the id is not part of the
    // record.
    EXPECT_EQ(*reread.encode(), record);
    EXPECT_TRUE(std::isnan(reread.rotationCenter().x));
}

TEST(ShapeModel, DecodingKeepsFieldsItCannotReadAndClearsBadLinks)
{
    const auto group = KQFile::ModelID::random(GroupModel::modelType());
    ShapeModel linked(KQFile::ModelID::random(ShapeModel::modelType()));
    linked.setParentGroupID(group);
    const auto linkedRecord = *linked.encode();
    // The link is stored as text that begins with the name of its class, which is how the id says
    // what it points to.
    EXPECT_EQ(*linkedRecord.at("parentGroupID").string(), group.stringValue());
    EXPECT_TRUE(group.stringValue().starts_with("GroupModel/"));
    EXPECT_FALSE(linkedRecord.contains("parentLayerID"));

    struct Case {
        const char* name;
        KQFile::ObjectDictionary record;
        std::function<void(const ShapeModel&)> check;
    };
    const std::vector<Case> cases {
        {"no isVisible", {}, [](const ShapeModel& s) { EXPECT_TRUE(s.isVisible()); }},
        {"isVisible as text", {{"isVisible", KQFile::ObjectValue(std::string("no"))}},
            [](const ShapeModel& s) { EXPECT_TRUE(s.isVisible()); }},
        {"link as number", {{"parentLayerID", KQFile::ObjectValue(std::int64_t {7})}},
            [](const ShapeModel& s) { EXPECT_FALSE(s.parentLayerID()); }},
        {"link as bad text", {{"parentLayerID", KQFile::ObjectValue(std::string("LayerModel/nope"))}},
            [](const ShapeModel& s) { EXPECT_FALSE(s.parentLayerID()); }},
        {"continuous corners", {{"cornerStyle", KQFile::ObjectValue(std::string("continuous"))}},
            [](const ShapeModel& s) { EXPECT_EQ(s.cornerStyle(), CornerStyle::continuous); }},
        {"unknown corners", {{"cornerStyle", KQFile::ObjectValue(std::string("square"))}},
            [](const ShapeModel& s) { EXPECT_EQ(s.cornerStyle(), CornerStyle::circular); }},
        {"undecodable geometry text", {{"geometryJSON", KQFile::ObjectValue(std::string("{broken"))}},
            [](const ShapeModel& s) {
                // The text that cannot be decoded stays stored as it was found; only the reading
                // falls back to the default geometry.
                EXPECT_EQ(s.geometry(), ShapeModel::defaultGeometry());
                EXPECT_EQ(s.geometryJSON().text(), "{broken");
            }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
        // Giving the shape a parent layer first lets the bad link cases show that decoding clears
        // the link, since a new shape has none to lose.
        shape.setParentLayerID(KQFile::ModelID::random(LayerModel::modelType()));
        // A missing or unreadable field does not make the whole decode fail, so the call must
        // succeed even for these records.
        ASSERT_TRUE(shape.decode(testCase.record).has_value());
        testCase.check(shape);
    }
}

TEST(ShapeModel, CloneCopiesEverythingButIdentityAndCollection)
{
    auto controller = makeController();
    auto layer = controller->make<LayerModel>();
    auto shape = makeShape(*controller);
    shape->setName("Leaf");
    shape->setParentLayer(layer);
    shape->setGeometry(closedPath());
    shape->setLinkGeometryAcrossWeights(false);
    auto copy = shape->cloned();
    EXPECT_NE(copy->id(), shape->id());
    EXPECT_EQ(copy->id().type, ShapeModel::modelType());
    // The copy belongs to no collection until it is added to one, which is why renaming it further
    // down leaves no undo step.
    EXPECT_EQ(copy->collection(), nullptr);
    // The records match although the ids differ, so this compares the copied fields alone.
    EXPECT_EQ(*copy->encode(), *shape->encode());
    // Building the shape left steps in the history, which would make the check after the rename
    // meaningless.
    controller->undo().removeAllActions();
    copy->setName("Other");
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ShapeModel, DeletingTheClipMaskClearsTheLinkThroughItsSetter)
{
    auto controller = makeController();
    auto shape = makeShape(*controller);
    auto clip = controller->make<ClipMaskModel>();
    shape->setClipMask(clip);
    ReportedKeys<ShapeModel> reports(*controller->collection<ShapeModel>());
    // The shape itself stays; deleting the mask only empties the link that points to it, so that
    // no id of a deleted object remains.
    controller->collection<ClipMaskModel>()->deleteObject(clip);
    EXPECT_FALSE(shape->clipMaskID().has_value());
    // The one report under the link's name shows that the link was cleared as an ordinary change,
    // which observers of the collection get to see.
    EXPECT_EQ(reports.keys, std::vector<std::string> {"clipMask"});
}

} // namespace
} // namespace OrvaneCore::ShapeTesting
