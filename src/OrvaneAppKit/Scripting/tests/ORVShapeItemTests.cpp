/*
 * Exercises the scriptable keys of shapes: what a set stores, what a get answers, which error a
 * refused value gives and what undo takes back. Two tables cover the single keys, and their rows
 * can share one shape because each accepted set is undone and each refused one must change
 * nothing. The other tests cover rules that tie keys together, such as linked geometry, varying
 * widths, dashes against stroke alignment, and paint kinds. The last ones follow references
 * through deletion and undo, and check which script class a geometry gets.
 */
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Values/DashPattern.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;

namespace {

class ORVShapeItemTest : public ScriptingTest { };

// The items are stored as reals, because each value is a double. Lists that should hold integers,
// such as the colour read-backs, are written as ScriptList instead.
ScriptValue numbers(std::initializer_list<double> values)
{
    ScriptList list;
    for (double value : values)
        list.emplace_back(value);
    return list;
}

} // namespace

TEST_F(ORVShapeItemTest, EveryWritableKeyIsOneUndoStepThatReadsBack)
{
    auto shape = addRectangle(platform::Rect::make(10, 20, 30, 40));
    // readBack is separate from value because a key may answer in another form: the integer -5
    // comes back as the real -5.0, and the colour component 32767.5 as 32767.
    struct Case {
        const char* key;
        ScriptValue value;
        ScriptValue readBack;
    };
    // A new row needs a value that the shape doesn't have yet; with an equal one, the comparisons
    // after undo would prove nothing.
    const Case cases[] = {
        {"scriptingName", "Body", "Body"},
        {"scriptingLocked", true, true},
        {"scriptingVisible", false, false},
        {"scriptingXPosition", 15.0, 15.0},
        {"scriptingYPosition", -5, -5.0},
        {"scriptingWidth", 60.0, 60.0},
        {"scriptingHeight", 10.0, 10.0},
        {"scriptingBounds", numbers({1, 2, 3, 4}), numbers({1, 2, 3, 4})},
        {"scriptingRotation", 90.0, 90.0},
        {"scriptingXShear", 0.25, 0.25},
        {"scriptingYShear", -0.5, -0.5},
        {"scriptingMonochromeFill", code("OPm3"), code("OPm3")},
        {"scriptingHierarchicalFill", code("OPl2"), code("OPl2")},
        {"scriptingMulticolorFillKind", code("OPk5"), code("OPk5")},
        {"scriptingMulticolorFillColor", numbers({65535, 0, 32767.5}), ScriptList {65535, 0, 32767}},
        {"scriptingMulticolorFillSystemColor", code("OScJ"), code("OScJ")},
        {"scriptingMonochromeStroke", code("OPm2"), code("OPm2")},
        {"scriptingHierarchicalStroke", code("OPl3"), code("OPl3")},
        {"scriptingMulticolorStrokeKind", code("OPk2"), code("OPk2")},
        {"scriptingMulticolorStrokeColor", numbers({0, 65535, 0}), ScriptList {0, 65535, 0}},
        {"scriptingMulticolorStrokeSystemColor", code("OSc8"), code("OSc8")},
        {"scriptingStrokeWidth", 2.5, 2.5},
        {"scriptingStrokeWidthUltralight", 1.0, 1.0},
        {"scriptingStrokeWidthBlack", 9.0, 9.0},
        {"scriptingStrokeWidthVaries", true, true},
        {"scriptingLineCap", code("OCp2"), code("OCp2")},
        {"scriptingLineJoin", code("OJn3"), code("OJn3")},
        {"scriptingStrokeAlignment", code("OSa2"), code("OSa2")},
        {"scriptingMiterLimit", 6.0, 6.0},
        {"scriptingDashed", true, true},
        {"scriptingKnockoutEnabled", true, true},
        {"scriptingKnockoutWidth", 3.0, 3.0},
        {"scriptingKnockoutWidthUltralight", 1.5, 1.5},
        {"scriptingKnockoutWidthBlack", 4.5, 4.5},
        {"scriptingKnockoutWidthVaries", true, true},
        {"scriptingPulseAnimation", true, true},
        {"scriptingRotateAnimation", true, true},
        {"scriptingVariableShadingStep", true, true},
        {"scriptingTags", ScriptList {"a", "b"}, ScriptList {"a", "b"}},
        {"scriptingGeometryLinked", false, false},
        {"scriptingRoundingStyle", code("ORs2"), code("ORs2")},
    };
    for (const auto& each : cases) {
        const ScriptValue before = get(shape, each.key);
        // The encoded form also catches side effects on fields that the key itself doesn't report.
        const auto stored = shape->encode();
        const auto result = set(shape, each.key, each.value);
        // Stops the test on a refused set, since the undo further down would then have no step of
        // this row to take back.
        ASSERT_TRUE(result.succeeded()) << each.key << ": " << result.errorMessage;
        EXPECT_EQ(get(shape, each.key), each.readBack) << each.key;
        ASSERT_TRUE(undo->canUndo()) << each.key;
        EXPECT_EQ(undo->undoActionName(), "") << "a single set has no name of its own";
        undo->undo();
        EXPECT_EQ(get(shape, each.key), before) << each.key << " after undo";
        EXPECT_EQ(shape->encode(), stored) << each.key << ": one undo step restores everything";
        // This holds only if the history was empty when the row began, so addRectangle must leave
        // no undo step and each row must clean up after itself.
        EXPECT_FALSE(undo->canUndo()) << each.key << ": the set was exactly one step";
    }
    EXPECT_NEAR(shape->rotation(), 0, 1e-12);
}

TEST_F(ORVShapeItemTest, RefusedValuesReportTheirErrorAndChangeNothing)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 20, 10));
    const double inf = INFINITY;
    struct Case {
        const char* key;
        ScriptValue value;
        int number;
        const char* message;
    };
    // The error depends on the key as well as the value: a missing value gives -10006 for the x
    // position, 1016 for the width and -1700 for the bounds. Bounds fail in two ways: {10, 10, 10,
    // 40} has four numbers but zero width, which is 1016, while a list of three or five numbers is
    // -1700. Enumeration keys also refuse a code that belongs to another key, as when the line cap
    // is given the join code OJn1.
    const Case cases[] = {
        {"scriptingLocked", ScriptValue {}, -10006, "This kind of canvas item doesn't have that property."},
        {"scriptingXPosition", ScriptValue {}, -10006,
            "This kind of canvas item doesn't have that property."},
        {"scriptingXPosition", std::nan(""), -10006, "This kind of canvas item doesn't have that property."},
        {"scriptingWidth", 0.0, 1016, "Width must be a positive number."},
        {"scriptingWidth", -3.0, 1016, "Width must be a positive number."},
        {"scriptingWidth", ScriptValue {}, 1016, "Width must be a positive number."},
        {"scriptingWidth", inf, 1016, "Width must be a positive number."},
        {"scriptingHeight", std::nan(""), 1016, "Height must be a positive number."},
        {"scriptingBounds", numbers({10, 10, 10, 40}), 1016, "Bounds must have positive width and height."},
        {"scriptingBounds", numbers({0, 0, inf, 10}), 1016, "Bounds must have positive width and height."},
        {"scriptingBounds", numbers({1, 2, 3}), -1700,
            "Bounds must be a {left, top, right, bottom} list of four numbers."},
        {"scriptingBounds", numbers({1, 2, 30, 40, 5}), -1700,
            "Bounds must be a {left, top, right, bottom} list of four numbers."},
        {"scriptingBounds", ScriptValue {}, -1700,
            "Bounds must be a {left, top, right, bottom} list of four numbers."},
        {"scriptingRotation", inf, -1700, "Rotation must be a finite number."},
        {"scriptingStrokeWidth", std::nan(""), -10006,
            "This kind of canvas item doesn't have that property."},
        {"scriptingKnockoutWidthBlack", -inf, -10006, "This kind of canvas item doesn't have that property."},
        {"scriptingMonochromeFill", code("OPl1"), -1700,
            "Monochrome fill must be solid, no paint, or erase."},
        {"scriptingMonochromeStroke", ScriptValue {}, -1700,
            "Monochrome stroke must be solid, no paint, or erase."},
        {"scriptingHierarchicalFill", 7, -1700, "Unknown hierarchical fill level."},
        {"scriptingMulticolorStrokeKind", code("OPk9"), -1700, "Unknown multicolor stroke kind."},
        {"scriptingMulticolorFillColor", numbers({1, 2}), -1700,
            "A color must be a {red, green, blue} triple (0\u201365535)."},
        {"scriptingMulticolorFillColor", numbers({1, 2, 3, 4}), -1700,
            "A color must be a {red, green, blue} triple (0\u201365535)."},
        {"scriptingMulticolorFillSystemColor", code("OScK"), -1700, "Unknown system color."},
        {"scriptingRoundingStyle", code("ORs3"), -1700, "Rounding style must be circular or continuous."},
        {"scriptingLineCap", code("OJn1"), -1700, "Line cap must be butt, round, or square."},
        {"scriptingLineJoin", "round", -1700, "Line join must be miter, round, or bevel."},
        {"scriptingStrokeAlignment", code("OSa4"), -1700,
            "Stroke alignment must be centred stroke, inside stroke, or outside stroke."},
        {"scriptingHasPerWeightGeometry", true, -10006, "That property can't be set."},
    };
    const auto stored = shape->encode();
    for (const auto& each : cases) {
        const auto result = set(shape, each.key, each.value);
        EXPECT_EQ(result.errorNumber, each.number) << each.key;
        EXPECT_EQ(result.errorMessage, each.message) << each.key;
    }
    // Compared once after all rows, so a failure here says that some row changed the shape, but
    // not which one.
    EXPECT_EQ(shape->encode(), stored);
    // A refused set must not leave an empty step behind for the user to undo.
    EXPECT_FALSE(undo->canUndo());
}

// Two equal rectangles get the same move while black is shown. They differ only in whether their
// geometry is linked, which decides whether the other weights follow.
TEST_F(ORVShapeItemTest, GeometricKeysWorkAtTheWeightBeingEdited)
{
    auto unlinked = addRectangle(platform::Rect::make(0, 0, 10, 10));
    auto linked = addRectangle(platform::Rect::make(0, 0, 10, 10));
    ASSERT_TRUE(set(unlinked, "scriptingGeometryLinked", false).succeeded());
    forgetUndo();

    // Has to come before the sets, because a geometric key takes the weight it works on from what
    // the editor shows.
    showWeight(Weight::black);
    ASSERT_TRUE(set(unlinked, "scriptingXPosition", 50.0).succeeded());
    ASSERT_TRUE(set(linked, "scriptingXPosition", 50.0).succeeded());
    EXPECT_EQ(unlinked->geometry(Weight::black).bounds().minX(), 50);
    EXPECT_EQ(unlinked->geometry(Weight::regular).bounds().minX(), 0) << "only black moved";
    EXPECT_EQ(unlinked->geometry(Weight::ultralight).bounds().minX(), 0);
    for (auto weight : {Weight::ultralight, Weight::regular, Weight::black})
        EXPECT_EQ(linked->geometry(weight).bounds().minX(), 50) << "linked geometry moves at every weight";
    // Bounds are {left, top, right, bottom}: setting x to 50 moves the shape without resizing it,
    // so the right edge goes from 10 to 60. These two keys name their weight and answer for it
    // although black is being shown.
    EXPECT_EQ(get(unlinked, "scriptingBlackBounds"), numbers({50, 0, 60, 10}));
    EXPECT_EQ(get(unlinked, "scriptingUltralightBounds"), numbers({0, 0, 10, 10}));
    EXPECT_EQ(get(unlinked, "scriptingHasPerWeightGeometry"), ScriptValue(true));

    // Without an editor the weight stored with the document counts.
    document->storePresentation(document->editor()->presentation(), false);
    // The presentation stored just above was taken from the editor while it showed black, hence
    // the expected weight.
    EXPECT_EQ(registry->currentScriptingWeight(), Weight::black);
}

TEST_F(ORVShapeItemTest, ResizingMapsTheOldBoundsOntoTheNew)
{
    auto oval = addShape(ShapeGeometry::ellipse(platform::Rect::make(0, 0, 20, 10)));
    // The corners are put in order before use: {40, 40, 10, 10} means left 10, top 10, right 40,
    // bottom 40. As Rect::make takes a position and a size, that is 10, 10, 30, 30.
    ASSERT_TRUE(set(oval, "scriptingBounds", numbers({40, 40, 10, 10})).succeeded()) << "swapped corners";
    EXPECT_EQ(oval->geometry(Weight::regular).bounds(), platform::Rect::make(10, 10, 30, 30));
    // A new width keeps the left edge, the top and the height, so only the third number changes,
    // from 30 to 60.
    ASSERT_TRUE(set(oval, "scriptingWidth", 60.0).succeeded());
    EXPECT_EQ(oval->geometry(Weight::regular).bounds(), platform::Rect::make(10, 10, 60, 30));

    // The line is 30 wide and 0 high. Mapping old bounds onto new ones has no scale factor for a
    // zero side, and the width is refused as well even though it isn't zero itself.
    auto line = addShape(ShapeGeometry::line({0, 5}, {30, 5}));
    const auto stored = line->encode();
    for (const auto& [key, value] :
        std::vector<std::pair<const char*, ScriptValue>> {{"scriptingWidth", 10.0}, {"scriptingHeight", 10.0},
            {"scriptingBounds", numbers({0, 0, 5, 5})}}) {
        const auto result = set(line, key, value);
        EXPECT_EQ(result.errorNumber, 1016) << key;
        EXPECT_EQ(result.errorMessage, "Can't resize an item with zero width or height.") << key;
    }
    EXPECT_EQ(line->encode(), stored);
    // The zero height can still be read; only resizing is refused.
    EXPECT_EQ(get(line, "scriptingHeight"), ScriptValue(0.0));
}

TEST_F(ORVShapeItemTest, StrokeAlignmentDashesAndMiterFollowTheirRules)
{
    auto closed = addRectangle(platform::Rect::make(0, 0, 10, 10));
    auto line = addShape(ShapeGeometry::line({0, 0}, {10, 10}));

    // A line has no inside, so alignment needs a closed outline. The centred code is still
    // accepted below, since it asks nothing of the outline.
    EXPECT_EQ(set(line, "scriptingStrokeAlignment", code("OSa3")).errorMessage,
        "Only a closed outline can carry an inside or outside stroke.");
    EXPECT_TRUE(set(line, "scriptingStrokeAlignment", code("OSa1")).succeeded()) << "centre always fits";

    // Aligned inside first, so that dashing has an alignment to reset; on a stroke that was
    // already centred the check below would pass without testing anything.
    ASSERT_TRUE(set(closed, "scriptingStrokeAlignment", code("OSa2")).succeeded());
    ASSERT_TRUE(set(closed, "scriptingDashed", true).succeeded());
    EXPECT_EQ(closed->stroke().dash(), OrvaneCore::DashPattern::dashed());
    EXPECT_EQ(get(closed, "scriptingStrokeAlignment"), code("OSa1")) << "dashing centres the stroke";
    // The rule holds in both directions: turning dashes on recentres the stroke, and while they
    // are on an inside stroke is refused.
    EXPECT_EQ(set(closed, "scriptingStrokeAlignment", code("OSa2")).errorMessage,
        "A dashed stroke can't be aligned inside or outside.");
    ASSERT_TRUE(set(closed, "scriptingDashed", false).succeeded());
    EXPECT_FALSE(closed->stroke().dash());

    // Miter limits are corrected, not refused: 0.5, infinity and NaN are all stored as 1, while 3
    // is kept.
    for (const auto& [given, stored] :
        std::vector<std::pair<double, double>> {{0.5, 1}, {INFINITY, 1}, {std::nan(""), 1}, {3, 3}}) {
        ASSERT_TRUE(set(closed, "scriptingMiterLimit", given).succeeded());
        EXPECT_EQ(closed->stroke().miterLimit(), stored) << given;
    }
}

TEST_F(ORVShapeItemTest, PerWeightWidthsAndPaintKindsFollowTheirRules)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    set(shape, "scriptingKnockoutWidth", 2.0);
    // Taken after the plain key has set a linked width of 2, so the next set writes a value that
    // ultralight already has.
    const auto knockoutBefore = shape->knockout();
    ASSERT_TRUE(set(shape, "scriptingKnockoutWidthUltralight", 2.0).succeeded());
    // Comparing the whole knockout shows that the width wasn't marked as varying either, which
    // equal numbers alone would hide.
    EXPECT_EQ(shape->knockout(), knockoutBefore) << "the same value on a linked width changes nothing";
    set(shape, "scriptingKnockoutWidthUltralight", 1.0);
    // A different value for one weight breaks the link: ultralight becomes 1 while black stays at
    // 2.
    EXPECT_TRUE(shape->knockout().width().isVariable());
    EXPECT_EQ(shape->knockout().width().black, 2.0);
    set(shape, "scriptingKnockoutWidth", 5.0);
    // On a width that varies, the plain key writes regular alone, so 1, 2, 2 becomes 1, 5, 2. On a
    // linked width the same key moves all the weights together.
    EXPECT_EQ(shape->knockout().width().ultralight, 1.0) << "a varying width keeps its outer weights";
    set(shape, "scriptingKnockoutWidthVaries", false);
    // Turning variation off spreads the regular value over the outer weights: 1, 5, 2 becomes 5
    // throughout.
    EXPECT_EQ(shape->knockout().width(), OrvaneCore::Weighted<double>(5.0));

    set(shape, "scriptingMulticolorFillColor", numbers({70000, -5, 32767.5}));
    // Components are divided by 65535 and held to the range 0 to 1, so 70000 is stored as 1.0 and
    // -5 as 0.0 instead of being refused.
    const auto colour = shape->fill().multicolour.colourValue();
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->red, 1.0);
    EXPECT_EQ(colour->green, 0.0);
    // The half is kept in the model, which stores exactly 0.5; it is cut off only when a script
    // reads the colour, giving 32767.
    EXPECT_EQ(colour->blue, 32767.5 / 65535);
    set(shape, "scriptingMulticolorFillKind", code("OPk2"));
    // Switching the kind to a system colour without naming one picks a default, so the paint is
    // complete at once.
    EXPECT_EQ(get(shape, "scriptingMulticolorFillSystemColor"), code("OSc1")) << "red";
    // While the paint is a system colour, the custom colour has no value to report.
    EXPECT_EQ(get(shape, "scriptingMulticolorFillColor"), ScriptValue {});
    set(shape, "scriptingMulticolorFillKind", code("OPk1"));
    // Switching back starts from black, so a script that wants its earlier colour has to read it
    // before changing the kind.
    EXPECT_EQ(get(shape, "scriptingMulticolorFillColor"), (ScriptList {0, 0, 0}))
        << "the first colour is not remembered";
}

TEST_F(ORVShapeItemTest, ADeletedShapeAnswersItsDefaultsAndRefusesSets)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    // Fetched while the shape still exists and used directly afterwards, because a reference to a
    // deleted shape no longer resolves.
    auto facade = registry->facade(shape);
    controller->shapes()->deleteObject(shape);
    // Reads on a deleted shape don't fail. Name, tags and the yes-or-no keys answer a default,
    // whereas stroke width and clip role answer a missing value.
    EXPECT_EQ(getDirect(facade, "scriptingName"), ScriptValue(std::string()));
    EXPECT_EQ(getDirect(facade, "scriptingTags"), ScriptValue(ScriptList {}));
    EXPECT_EQ(getDirect(facade, "scriptingGeometryLinked"), ScriptValue(true));
    EXPECT_EQ(getDirect(facade, "scriptingHasPerWeightGeometry"), ScriptValue(false));
    EXPECT_EQ(getDirect(facade, "scriptingStrokeWidth"), ScriptValue {});
    EXPECT_EQ(getDirect(facade, "scriptingClipRole"), ScriptValue {});
    EXPECT_EQ(facade->objectSpecifier(), nullptr);

    EXPECT_EQ(setDirect(facade, "scriptingLocked", true).errorNumber, -1728);
    EXPECT_EQ(setDirect(facade, "scriptingLocked", true).errorMessage, "That object no longer exists.");
    // The error differs by key: the lock gives the general -1728, but the width refuses with its
    // own -10006 before any check for a deleted object.
    EXPECT_EQ(setDirect(facade, "scriptingWidth", 5.0).errorNumber, -10006) << "the width says so first";
    EXPECT_EQ(setDirect(facade, "scriptingStrokeAlignment", code("OSa2")).errorNumber, -1728)
        << "the closed-outline check needs a shape";
}

TEST_F(ORVShapeItemTest, ShapesAreNamedInsideTheirContainerAndFoundAgain)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    auto group = addGroup();
    auto inGroup = addRectangle(platform::Rect::make(0, 0, 4, 4));
    // Clearing the layer leaves the group as the only container, so the reference below has to
    // lead through the group.
    inGroup->setParentLayerID(std::nullopt);
    inGroup->setParentGroupID(group->id());
    forgetUndo();

    // Taken before the deletion and reused after it, to show that a reference describes a path and
    // is looked up anew each time it is used.
    const auto reference = ref(shape);
    const auto* specifier = reference.objectRef()->specifier.get();
    ASSERT_TRUE(specifier);
    EXPECT_EQ(specifier->key(), "scriptingCanvasItems");
    EXPECT_EQ(specifier->containerClassDescription()->className(), "ORVLayer");
    // The description should name the containers above the shape, from variant through alternate
    // to layer. Only their presence is checked, not their order.
    const auto chain = specifier->description();
    EXPECT_NE(chain.find("scriptingVariants"), std::string::npos) << chain;
    EXPECT_NE(chain.find("scriptingAlternates"), std::string::npos) << chain;
    EXPECT_NE(chain.find("scriptingLayers"), std::string::npos) << chain;
    EXPECT_EQ(kernel->get(reference, "scriptingName").errorNumber, 0);

    EXPECT_EQ(ref(inGroup).objectRef()->specifier->containerClassDescription()->className(), "ORVGroup");
    EXPECT_TRUE(set(inGroup, "scriptingName", "inner").succeeded());

    controller->shapes()->deleteObject(shape);
    EXPECT_EQ(kernel->set(reference, "scriptingName", "x").errorNumber, -1728);
    // The deletion is the latest step, made after the rename of the grouped shape, so one undo is
    // enough to restore the shape.
    undo->undo();
    EXPECT_TRUE(kernel->set(reference, "scriptingName", "back").succeeded()) << "undo brought it back";
    // Looked up by ID in the document instead of read through the old pointer, so the check sees
    // the object that the document now holds.
    EXPECT_EQ(controller->shapes()->objectWithID(shape->id())->name(), "back");

    auto loose = controller->shapes()->newObject();
    EXPECT_EQ(registry->facade(loose)->objectSpecifier(), nullptr)
        << "a shape in no container cannot be named";
}

TEST_F(ORVShapeItemTest, ARecordOfPropertiesIsOneNamedUndoStep)
{
    auto shape = addRectangle(platform::Rect::make(0, 0, 10, 10));
    const auto stored = shape->encode();
    // Three keys go through one call and must undo together. The step gets a name here, while a
    // single set leaves the name empty.
    const auto result = kernel->setProperties(ref(shape),
        ScriptRecord {{"scriptingName", "Both"}, {"scriptingStrokeWidth", 4.0}, {"scriptingLocked", true}});
    ASSERT_TRUE(result.succeeded()) << result.errorMessage;
    EXPECT_EQ(shape->name(), "Both");
    EXPECT_TRUE(shape->isLocked());
    EXPECT_EQ(undo->undoActionName(), "Script Edit");
    undo->undo();
    EXPECT_EQ(shape->encode(), stored);
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(ORVShapeItemTest, TheFactoryMakesTheClassOfTheStoredGeometry)
{
    const std::pair<ShapeGeometry, const char*> kinds[] = {
        {ShapeGeometry::rectangle(platform::Rect::make(0, 0, 1, 1)), "ORVRectangle"},
        {ShapeGeometry::ellipse(platform::Rect::make(0, 0, 1, 1)), "ORVOval"},
        {ShapeGeometry::line({0, 0}, {1, 1}), "ORVLine"},
    };
    // The script class follows the geometry kind, and each class must also count as an
    // ORVShapeItem.
    for (const auto& [geometry, name] : kinds) {
        auto shape = addShape(geometry);
        EXPECT_EQ(registry->facade(shape)->scriptClass().name(), name);
        EXPECT_TRUE(registry->facade(shape)->scriptClass().isKindOf("ORVShapeItem"));
    }
}

} // namespace OrvaneAppKitScriptingTests
