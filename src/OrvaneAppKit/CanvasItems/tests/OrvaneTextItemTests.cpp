/*
 * Tests single-line text items: layout around a baseline anchor, typing, resizing, write-back,
 * baking, duplication, colour, snapping and drawing. A text geometry in a shape model supplies
 * string, size, baseline and optional styling, and the item lays it out in its own text engine.
 * Edits change that engine and the item's frame, and the write-back turns them into a geometry
 * again for one or more weights. What is drawn depends on the engine's presentation and editing
 * state, as live text or as a knockout outline, with an opacity wrapper during a preview. Measured
 * widths come from the test fonts set up for the suite.
 */
#include "text-canvas/TextRenderDescription.h"

#include "KQCanvasCore/Render/OpacityDescription.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/TextStyling/tests/ArchivedRichTextFixtures.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::TextAlignment;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;
using platform::Rect;

class OrvaneTextItemTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the fonts are configured before an item
    // measures text.
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    // Members are set up in declaration order, whatever the constructor lists. The queue is
    // therefore alive when installed, and the controller and engine come after the install.
    OrvaneTextItemTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    // Puts the earlier queue back while the members still exist, so the next test does not start
    // with this one's queue.
    ~OrvaneTextItemTest() override { platform::MainQueue::install(previousQueue); }

    // Fills in the plain fields and leaves styling and archived rich text unset, so a test that
    // needs either adds it to the result.
    static TextGeometry text(std::string string, platform::Point baseline, double size = 20)
    {
        TextGeometry geometry;
        geometry.string = std::move(string);
        geometry.fontSize = size;
        geometry.baseline = baseline;
        return geometry;
    }

    std::shared_ptr<OrvaneCore::ShapeModel> addText(const TextGeometry& geometry)
    {
        return controller->shapes()->newObject(std::nullopt,
            [&](OrvaneCore::ShapeModel& model) { model.setGeometry(ShapeGeometry::text(geometry)); });
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
};

TEST_F(OrvaneTextItemTest, FrameHangsFromTheBaselineAndAnEmptyTextIsOneUnitWide)
{
    const auto model = addText(text("Hi", {100, 50}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    // The frame's origin lies above the first baseline by an amount that depends on the font. The
    // test asks the text engine for it, and no number is fixed here.
    const double offset = item.textEngine().firstBaselineOffset();
    EXPECT_EQ(item.frame().origin, (platform::Point {100, 50 - offset}));
    EXPECT_GT(item.frame().size.width, 1);
    // Reading the geometry back adds the offset again, so the baseline returns to exactly 50
    // instead of drifting.
    EXPECT_EQ(item.textGeometry(Weight::regular).baseline, (platform::Point {100, 50}));

    OrvaneTextItem empty(addText(text("", {0, 0})), engine->defaultLayer()->id(), Weight::regular);
    // Empty text measures no width of its own, and the width of 1 keeps the frame from collapsing.
    EXPECT_EQ(empty.frame().size.width, 1);
}

TEST_F(OrvaneTextItemTest, TheGlyphsSitInsideTheSelectionBox)
{
    for (const double size : {20.0, 64.0}) {
        // The strings cover plain letters, descenders and accented capitals, which reach furthest
        // below and above the line.
        for (const char* string : {"Text", "gjpqy", "\u00C5ngstr\u00F6m"}) {
            SCOPED_TRACE(::testing::Message() << string << " at " << size);
            OrvaneTextItem item(
                addText(text(string, {100, 50}, size)), engine->defaultLayer()->id(), Weight::regular);
            const Rect frame = item.frame();
            const Rect ink = item.glyphOutlinePath().pathBoundingBox();
            // A null box would mean that no outline was produced, and the comparisons below would
            // then say nothing about the glyphs.
            ASSERT_FALSE(ink.isNull());
            // Glyphs may overhang their line box a little. The allowance grows with the font: 1
            // unit at size 20 and 3.2 at size 64.
            const double slack = size * 0.05;
            EXPECT_GE(ink.minX(), frame.minX() - slack);
            EXPECT_LE(ink.maxX(), frame.maxX() + slack);
            EXPECT_GE(ink.minY(), frame.minY() - slack);
            EXPECT_LE(ink.maxY(), frame.maxY() + slack);
            // The box is the line's, not much taller than the glyphs it holds.
            EXPECT_LT(frame.height(), size * 1.6);
        }
    }
}

TEST_F(OrvaneTextItemTest, AlignmentKeepsItsAnchorPoint)
{
    OrvaneTextItem item(addText(text("Wide text", {100, 50})), engine->defaultLayer()->id(), Weight::regular);
    const double width = item.frame().size.width;
    item.setAlignment(TextAlignment::center);
    // The anchor stays at x = 100 and the frame moves around it. Centring puts half the width on
    // each side, and right alignment puts the whole width to the left.
    EXPECT_DOUBLE_EQ(item.frame().origin.x, 100 - width / 2);
    item.setAlignment(TextAlignment::right);
    EXPECT_DOUBLE_EQ(item.frame().origin.x + item.frame().size.width, 100);
    EXPECT_EQ(item.textGeometry(Weight::regular).baseline.x, 100) << "the anchor is the right end";
    item.setAlignment(TextAlignment::left);
    EXPECT_DOUBLE_EQ(item.frame().origin.x, 100);
}

TEST_F(OrvaneTextItemTest, UpdateIgnoresAWeightWhoseGeometryIsNotText)
{
    const auto model = addText(text("Hi", {10, 40}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    const auto before = item.frame();
    // The model now holds a rectangle, from which no text can be laid out. The update has to skip
    // the geometry but still take over other properties, which the lock shows.
    model->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 5, 5)));
    model->setLocked(true);
    item.update(*model, Weight::regular);
    EXPECT_EQ(item.frame(), before);
    EXPECT_TRUE(item.isLocked());
}

TEST_F(OrvaneTextItemTest, WriteBackMovesTheBaselineAndKeepsTheAlignment)
{
    const auto model = addText(text("Hi", {10, 40}));
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    // The alignment is set before the move, so the anchor stays at 10 and the move of 5 brings it
    // to 15, with no frame width involved.
    item.setAlignment(TextAlignment::center);
    item.applyMove({5, 0});
    item.writeBack(*engine);
    const auto stored = *model->geometry().as<TextGeometry>();
    EXPECT_EQ(stored.string, "Hi");
    EXPECT_DOUBLE_EQ(stored.baseline.x, 15);
    EXPECT_DOUBLE_EQ(stored.baseline.y, 40);
    // The model started without styling. The alignment has no place in the plain fields checked
    // above, so the write-back has to create the styling for it.
    ASSERT_TRUE(stored.styling);
    EXPECT_EQ(stored.styling->alignment, TextAlignment::center);
    // The frame computed from the stored model must equal the item's own, otherwise the text would
    // jump when an item is built again from the model.
    EXPECT_EQ(OrvaneTextItem::textFrame(*model, Weight::regular), item.frame());
}

TEST_F(OrvaneTextItemTest, TypedLineBreaksBecomeSpacesAndTheAnchorEndStays)
{
    // Each break character becomes its own space, so a carriage return with a line feed gives two.
    // The text keeps its length, and ranges counted in the typed text still fit.
    const std::pair<const char*, const char*> cases[] = {{"a\nb", "a b"}, {"a\r\nb", "a  b"}, {"\r", " "}};
    for (const auto& [typed, shown] : cases) {
        OrvaneTextItem item(addText(text("", {0, 0})), engine->defaultLayer()->id(), Weight::regular);
        item.insertText(typed, std::nullopt);
        EXPECT_EQ(item.textGeometry(Weight::regular).string, shown);
    }

    OrvaneTextItem right(addText(text("Ab", {200, 50})), engine->defaultLayer()->id(), Weight::regular);
    right.setAlignment(TextAlignment::right);
    // Places the caret after the two letters, with nothing selected, so that the typing extends
    // the text.
    right.setSelectedRange({2, 0});
    const double widthBefore = right.frame().size.width;
    right.insertText("cd", std::nullopt);
    EXPECT_GT(right.frame().size.width, widthBefore);
    EXPECT_DOUBLE_EQ(right.frame().origin.x + right.frame().size.width, 200) << "the right edge stays";
    // The anchor stays at 200 when the alignment changes, so 200 is now the middle of the frame.
    // The deletion then has to shrink the text evenly on both sides.
    right.setAlignment(TextAlignment::center);
    right.deleteBackward();
    EXPECT_DOUBLE_EQ(right.frame().origin.x + right.frame().size.width / 2, 200) << "the centre stays";
}

TEST_F(OrvaneTextItemTest, VerticalAndDocumentMovesGoToTheEndsOfTheOneLine)
{
    OrvaneTextItem item(addText(text("one two", {0, 0})), engine->defaultLayer()->id(), Weight::regular);
    item.setSelectedRange({3, 0});
    // There is no line below or above, so down goes to the end of the seven characters and up goes
    // to the start.
    item.moveCaret(KQCanvasCore::TextMovement::lineDown, false);
    EXPECT_EQ(item.selectedRange(), (platform::TextRange {7, 0}));
    item.moveCaret(KQCanvasCore::TextMovement::lineUp, false);
    EXPECT_EQ(item.selectedRange(), (platform::TextRange {0, 0}));
    // The flag extends the selection. From the caret at 0 the range grows to cover all 7
    // characters, and the next move without the flag collapses it at the start.
    item.moveCaret(KQCanvasCore::TextMovement::documentEnd, true);
    EXPECT_EQ(item.selectedRange(), (platform::TextRange {0, 7}));
    item.moveCaret(KQCanvasCore::TextMovement::documentStart, false);
    EXPECT_EQ(item.selectedRange(), (platform::TextRange {0, 0}));
}

TEST_F(OrvaneTextItemTest, AnEditAtOneWeightKeepsTheOtherWeightsStyling)
{
    OrvaneCore::TextRun run;
    run.length = 2;
    run.fontName = OrvaneCore::Weighted<std::string>("DejaVuSans");
    // The run holds a size for each weight, with 24 for regular and 30 for black. The font size
    // passed to the geometry below matches the regular one.
    run.fontSize = OrvaneCore::Weighted<double>(true, 20, 24, 30);
    TextGeometry geometry = text("Hi", {10, 40}, 24);
    geometry.styling = OrvaneCore::TextStyling {};
    geometry.styling->runs = {run};
    const auto model = addText(geometry);
    // With linking off, an edit at regular might be expected to stay there. The checks at the end
    // show that the string is shared by the weights all the same.
    model->setLinkGeometryAcrossWeightsFlag(false);

    OrvaneTextItem black(model, engine->defaultLayer()->id(), Weight::black);
    EXPECT_EQ(black.currentFont().pointSize(), 30) << "the black weight shows its own size";
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    item.setSelectedRange({2, 0});
    item.insertText("!", std::nullopt);
    item.writeBack(*engine);

    const ShapeGeometry stored = model->geometry(Weight::regular);
    const auto& styling = *stored.as<TextGeometry>()->styling;
    EXPECT_EQ(stored.as<TextGeometry>()->string, "Hi!");
    ASSERT_EQ(styling.runs.size(), 1u);
    // The run grows from 2 to 3 to cover the inserted character, so no second run appears.
    EXPECT_EQ(styling.runs[0].length, 3);
    // The whole weighted size must survive. Writing back just the size shown at regular would put
    // 24 in place of black's 30.
    EXPECT_EQ(styling.runs[0].fontSize, run.fontSize);
    const ShapeGeometry shownAtBlack = model->geometry(Weight::black);
    EXPECT_EQ(shownAtBlack.as<TextGeometry>()->string, "Hi!");
}

TEST_F(OrvaneTextItemTest, HandlesGoWhileTheTextIsEdited)
{
    auto item = std::make_shared<OrvaneTextItem>(
        addText(text("Hi", {10, 40})), engine->defaultLayer()->id(), Weight::regular);
    engine->add({item});
    EXPECT_EQ(item->handles(*engine).size(), 8u);
    engine->textEditing().beginTextEditing(item);
    // Handles disappear while the item is the one being edited and return when editing ends, with
    // no other change to the item.
    EXPECT_TRUE(item->handles(*engine).empty());
    engine->textEditing().endTextEditing();
    EXPECT_EQ(item->handles(*engine).size(), 8u);
}

TEST_F(OrvaneTextItemTest, ResizingStretchesTheScalesAndNaturalSizeRestoresThem)
{
    OrvaneTextItem item(addText(text("Hi", {10, 40})), engine->defaultLayer()->id(), Weight::regular);
    const platform::Size measured = item.textEngine().measuredSize();
    // Both sides are below the minimum and are raised to 4, with the origin kept. The proposal
    // also changes the item, as the scales below show.
    const auto proposed
        = item.proposeResize(Rect::make(3, 5, 2, 1), KQCanvasCore::ResizeHandle::topLeft, *engine);
    EXPECT_EQ(proposed, Rect::make(3, 5, 4, 4));
    // The scale is the frame's side divided by the unscaled measure, so measuring must not include
    // a scale applied earlier.
    EXPECT_DOUBLE_EQ(item.scaleX(), 4 / measured.width);
    EXPECT_DOUBLE_EQ(item.scaleY(), 4 / measured.height);
    EXPECT_FALSE(item.isAtNaturalSize());

    OrvaneTextItem centred(addText(text("Wide", {100, 40})), engine->defaultLayer()->id(), Weight::regular);
    centred.setAlignment(TextAlignment::center);
    const Rect natural = centred.frame();
    // The frame is stretched to twice its width from a fixed left edge, which moves its middle to
    // the left edge plus one natural width. The reset keeps that middle, so the text does not
    // return to where it started.
    centred.revertResize(
        Rect::make(natural.origin.x, natural.origin.y, natural.size.width * 2, natural.size.height), *engine);
    EXPECT_DOUBLE_EQ(centred.scaleX(), 2);
    centred.resetToNaturalSize();
    EXPECT_TRUE(centred.isAtNaturalSize());
    EXPECT_DOUBLE_EQ(centred.frame().size.width, natural.size.width);
    EXPECT_DOUBLE_EQ(centred.textGeometry(Weight::regular).baseline.x, natural.origin.x + natural.size.width)
        << "the centre of the stretched frame is the anchor";

    // Shears of 2 and 0.5 multiply to 1 and flatten the text. With 0.5 and 0.5 the product is
    // 0.25, and the text keeps an area.
    for (const auto& [shear, accepted] : {std::pair {KQCanvasCore::ShearFactors {2, 0.5}, false},
             std::pair {KQCanvasCore::ShearFactors {0.5, 0.5}, true}})
        EXPECT_EQ(item.proposeShear(shear, *engine).has_value(), accepted);
}

TEST_F(OrvaneTextItemTest, ADuplicateStacksOnTopAndShowsTheSourceWeight)
{
    const auto model = addText(text("Hi", {10, 40}));
    auto source = std::make_shared<OrvaneTextItem>(model, engine->defaultLayer()->id(), Weight::black);
    source->setZIndex(7);
    engine->add({source});
    const auto copy = std::dynamic_pointer_cast<OrvaneTextItem>(source->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->zIndex(), 8);
    EXPECT_TRUE(copy->isProvisional());
    // The copy is provisional and yet not a fresh creation, so the two states have to be kept
    // apart.
    EXPECT_FALSE(copy->isFreshCreation());
    EXPECT_EQ(copy->composedWeight(), Weight::black);
    EXPECT_TRUE(copy->ownedClone());
    // The copy works on a clone of its own. Sharing the source's model would make an edit to one
    // text change both.
    EXPECT_NE(copy->ownedClone(), model);
}

TEST_F(OrvaneTextItemTest, BakingAGroupRotationStoresTheAngleAndTheRotatedCentre)
{
    const double angle = 0.5;
    const auto rotation = platform::AffineTransform::rotation(angle);
    // Both alignments are tried because the stored baseline means the left end for one and the
    // middle for the other.
    for (const auto alignment : {TextAlignment::left, TextAlignment::center}) {
        const auto model = addText(text("Hi", {10, 40}));
        OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
        item.setAlignment(alignment);
        const Rect frame = item.frame();
        // The rotation is about the origin, so the frame's centre travels with it. The upright
        // frame is afterwards placed around this new centre, and the angle is stored separately.
        const platform::Point centre = rotation.apply(
            platform::Point {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
        EXPECT_TRUE(item.bakeContainerTransform(rotation));
        EXPECT_NEAR(model->rotation(), angle, 1e-9);
        EXPECT_NEAR(model->shearX(), 0, 1e-9);
        EXPECT_NEAR(model->rotationCenter().x, centre.x, 1e-9);
        EXPECT_NEAR(model->rotationCenter().y, centre.y, 1e-9);
        const ShapeGeometry stored = model->geometry();
        const platform::Point baseline = stored.as<TextGeometry>()->baseline;
        // A centred text has its anchor at the new centre. A left-aligned one starts half a width
        // before it, measured in the upright frame and not along the rotated line.
        if (alignment == TextAlignment::center)
            EXPECT_NEAR(baseline.x, centre.x, 1e-9);
        else
            EXPECT_NEAR(baseline.x, centre.x - frame.size.width / 2, 1e-9);
    }

    const auto moved = addText(text("Hi", {10, 40}));
    OrvaneTextItem item(moved, engine->defaultLayer()->id(), Weight::regular);
    // The baseline moves from (10, 40) to (15, 46), and the centre stays NaN because an unrotated
    // text does not need one.
    item.bakeContainerTransform(platform::AffineTransform::translation(5, 6));
    EXPECT_TRUE(std::isnan(moved->rotationCenter().x)) << "a translation stores no rotation centre";
    const ShapeGeometry stored = moved->geometry();
    EXPECT_NEAR(stored.as<TextGeometry>()->baseline.x, 15, 1e-9);
    EXPECT_NEAR(stored.as<TextGeometry>()->baseline.y, 46, 1e-9);
}

// Replaces the preview's alpha with a number the test can change between drawings, whatever model
// or presentation is asked about. The starting value 1 means no fading.
class PreviewEngine final : public PresentingEngine {
public:
    double alpha = 1;
    double variablePreviewAlpha(const KQFile::ModelID&, const OrvaneCore::PresentationContext&) const override
    {
        return alpha;
    }
};

TEST_F(OrvaneTextItemTest, AnErasingFillDrawsAKnockoutOutlineOnlyWhereItErases)
{
    const auto model = addText(text("Hi", {10, 40}));
    OrvaneCore::Paint paint = OrvaneCore::Paint::defaultPaint();
    // The erase is assigned for monochrome drawing, so the same paint can erase in one render mode
    // and not in another.
    paint.monochrome = OrvaneCore::MonoAssignment::erase;
    model->setFill(paint);
    auto item = std::make_shared<OrvaneTextItem>(model, engine->defaultLayer()->id(), Weight::regular);
    engine->add({item});

    OrvaneCore::PresentationContext presentation;
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::dark;
    engine->setPresentation(presentation);
    const auto erasing
        = std::dynamic_pointer_cast<const KnockoutPathDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(erasing);
    // The erased area is painted in this colour, which goes with the dark canvas scheme. The
    // outline clears the fill but does not erase by clearing.
    EXPECT_EQ(erasing->eraseColour, platform::Color::sRGB(0.13, 0.13, 0.14, 1));
    EXPECT_TRUE(erasing->clearsFill);
    EXPECT_FALSE(erasing->erasesByClearing);

    engine->textEditing().beginTextEditing(item);
    EXPECT_TRUE(std::dynamic_pointer_cast<const KQTextCanvas::TextRenderDescription>(
        item->renderDescription(*engine)))
        << "text being typed is drawn live";
    // Editing has to end before the next check. Otherwise the live text there could come from the
    // editing state and not from the render mode.
    engine->textEditing().endTextEditing();

    // In hierarchical mode the monochrome assignment has no effect, so the fill erases nothing and
    // the outline is not needed.
    presentation.renderMode = OrvaneCore::RenderMode::hierarchical;
    engine->setPresentation(presentation);
    const auto live = std::dynamic_pointer_cast<const KQTextCanvas::TextRenderDescription>(
        item->renderDescription(*engine));
    ASSERT_TRUE(live);
    // The description refers to the item's own text engine and not to a copy, so it draws the
    // layout the item measures and edits.
    EXPECT_EQ(live->engine().get(), &item->textEngine());
}

TEST_F(OrvaneTextItemTest, TheVariablePreviewFadesTheTextAndTheKnockoutWidensItsOutset)
{
    auto preview = std::make_shared<PreviewEngine>();
    const auto model = addText(text("Hi", {10, 40}));
    // The three widths are set per weight, with 2 for regular and 3 for black. The outset checks
    // at the end rely on these two.
    model->setKnockout(OrvaneCore::Knockout(true, OrvaneCore::Weighted<double>(true, 1, 2, 3)));
    OrvaneTextItem item(model, preview->defaultLayer()->id(), Weight::regular);
    // An alpha of -0.5 is raised to 0, so a value below the range gives invisible text and not an
    // invalid opacity.
    for (const auto& [alpha, opacity] : {std::pair {0.4, 0.4}, std::pair {-0.5, 0.0}}) {
        preview->alpha = alpha;
        const auto faded = std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(
            item.renderDescription(*preview));
        ASSERT_TRUE(faded) << alpha;
        EXPECT_DOUBLE_EQ(faded->opacity(), opacity);
        EXPECT_TRUE(std::dynamic_pointer_cast<const KnockoutPathDescription>(faded->content()));
    }
    preview->alpha = 1;
    // At full alpha the opacity wrapper is left out, and the content is returned directly.
    EXPECT_FALSE(
        std::dynamic_pointer_cast<const KQCanvasCore::OpacityDescription>(item.renderDescription(*preview)));

    EXPECT_EQ(item.renderOutset(*preview), 2);
    OrvaneCore::PresentationContext black;
    // The item was built at regular, but its outset follows the weight presented by the engine it
    // is given. It goes from 2 to 3 without an update of the item.
    black.weight = Weight::black;
    preview->setPresentation(black);
    EXPECT_EQ(item.renderOutset(*preview), 3);
}

TEST_F(OrvaneTextItemTest, TheTextColourIsTheFillsDisplayColourAndIsWrittenOnce)
{
    const auto model = addText(text("Hi", {10, 40}));
    model->setFill(OrvaneCore::Paint::defaultPaint());
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    OrvaneCore::PresentationContext presentation;
    presentation.monochromeColour = OrvaneCore::RGBAColor {1, 0, 0, 1};
    const auto fill = item.resolvedFill(presentation);
    ASSERT_TRUE(fill.colour);
    item.applyTextColour(fill.colour);
    EXPECT_EQ(item.textEngine().foregroundColor({0, 2}), fill.colour);
    // The colour is set on the existing characters and also on the default attributes, so text
    // typed later takes it as well.
    EXPECT_EQ(item.textEngine().defaultAttributes().foregroundColor(), fill.colour);

    model->setHasFill(false);
    EXPECT_EQ(item.resolvedFill(presentation).colour, fill.colour)
        << "without an override the own fill shows";
    // Without a colour the characters are reset to black and do not keep the red applied before.
    item.applyTextColour(std::nullopt);
    EXPECT_EQ(item.textEngine().foregroundColor({0, 2}), platform::Color::black());
}

TEST_F(OrvaneTextItemTest, TheBaselineSnapAnchorFollowsTheAlignment)
{
    auto item = std::make_shared<OrvaneTextItem>(
        addText(text("Hi", {100, 50})), engine->defaultLayer()->id(), Weight::regular);
    engine->add({item});
    // The second number is the anchor's position as a share of the frame's width, 0 at the left
    // edge and 1 at the right.
    for (const auto& [alignment, x] :
        {std::pair {TextAlignment::left, 0.0}, std::pair {TextAlignment::right, 1.0}}) {
        item->setAlignment(alignment);
        const auto features = item->snapFeatures(*engine);
        ASSERT_EQ(features.size(), 14u);
        const Rect frame = item->frame();
        // The baseline anchor is expected as the last of the 14 features, so adding or reordering
        // features affects this test.
        EXPECT_EQ(
            features.back().kind, KQCanvasCore::SnapFeatureKind(KQCanvasCore::SnapFeatureKind::Case::anchor));
        const platform::Point* point = features.back().geometry.point();
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->x, frame.origin.x + x * frame.size.width, 1e-9);
        // The height is the baseline's 50, which does not depend on the alignment and differs from
        // the frame's own edges.
        EXPECT_NEAR(point->y, 50, 1e-9);
    }
}

TEST_F(OrvaneTextItemTest, ContainersDecideTheColourOfTheText)
{
    const auto layer = controller->layers()->newObject();
    OrvaneCore::Paint composite = OrvaneCore::Paint::defaultPaint();
    layer->setCompositePaint(composite);
    const auto inLayer = addText(text("Hi", {10, 40}));
    inLayer->setFill(OrvaneCore::Paint::defaultPaint());
    inLayer->setParentLayerID(layer->id());
    OrvaneCore::PresentationContext presentation;
    // The monochrome colour has an alpha of 0.5. The expected text colour has the same blue at
    // alpha 1, so the half opacity must not reach the text itself.
    presentation.monochromeColour = OrvaneCore::RGBAColor {0, 0, 1, 0.5};
    OrvaneTextItem item(inLayer, engine->defaultLayer()->id(), Weight::regular);
    EXPECT_EQ(item.resolvedFill(presentation).colour, platform::Color::sRGB(0, 0, 1, 1).withAlpha(1))
        << "the layer's colour at full opacity";

    inLayer->setFill(OrvaneCore::Paint::eraseEverywhere());
    // An erasing fill has no colour to show, even though the layer would supply one. Inside the
    // composited layer the outline erases by clearing and not by painting.
    EXPECT_FALSE(item.resolvedFill(presentation).colour);
    engine->setPresentation(presentation);
    const auto outline
        = std::dynamic_pointer_cast<const KnockoutPathDescription>(item.renderDescription(*engine));
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->erasesByClearing);

    const auto group = controller->groups()->newObject();
    group->setOverridesChildColours(true);
    // The override is switched on but holds no fill. That still counts as an override, so the
    // text's own default paint must not show through.
    group->setColourOverride(OrvaneCore::ColorOverride {});
    const auto inGroup = addText(text("Hi", {10, 40}));
    inGroup->setFill(OrvaneCore::Paint::defaultPaint());
    inGroup->setParentGroupID(group->id());
    OrvaneTextItem grouped(inGroup, engine->defaultLayer()->id(), Weight::regular);
    const auto fill = grouped.resolvedFill(presentation);
    EXPECT_FALSE(fill.fill) << "an override without a fill removes the text's own";
    EXPECT_FALSE(fill.colour);
}

TEST_F(OrvaneTextItemTest, AStretchOfALinkedTextWithWeightOverridesReachesEveryWeight)
{
    TextGeometry regular = text("Hi", {10, 40});
    // Black differs in position and starts at scale 2, so a ratio and a copied value lead to
    // different results below.
    TextGeometry black = text("Hi", {12, 44});
    black.scaleX = 2;
    const auto model = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setMasterGeometries(
            ShapeGeometry::text(regular), ShapeGeometry::text(regular), ShapeGeometry::text(black));
    });
    // These two conditions define the case: the weights hold different geometries and are linked
    // at the same time. If either were false, the test would no longer cover it.
    ASSERT_TRUE(model->hasPerWeightGeometry());
    ASSERT_TRUE(model->linkGeometryAcrossWeights());
    OrvaneTextItem item(model, engine->defaultLayer()->id(), Weight::regular);
    const Rect frame = item.frame();
    // The frame grows from its left edge, so the anchor of a left-aligned text does not move and
    // the change is a stretch alone.
    item.revertResize(
        Rect::make(frame.origin.x, frame.origin.y, frame.size.width * 1.5, frame.size.height), *engine);
    item.writeBack(*engine);
    const ShapeGeometry atRegular = model->geometry(Weight::regular);
    const ShapeGeometry atBlack = model->geometry(Weight::black);
    EXPECT_NEAR(atRegular.as<TextGeometry>()->scaleX, 1.5, 1e-9);
    // Regular goes from 1 to 1.5, and black is multiplied by the same factor, 2 * 1.5 = 3. Its
    // baseline keeps its own x of 12.
    EXPECT_NEAR(atBlack.as<TextGeometry>()->scaleX, 3, 1e-9) << "the same ratio, not the regular value";
    EXPECT_NEAR(atBlack.as<TextGeometry>()->baseline.x, 12, 1e-9);
}

TEST_F(OrvaneTextItemTest, ArchivedRichTextIsShownAndAnUnreadableOneFallsBackToThePlainFields)
{
    TextGeometry archived = text("Plain", {0, 0});
    // The plain string and its size of 20 stay in the geometry beside the archive. Getting the
    // other string at size 30 shows that the archive takes precedence.
    archived.richTextData = Testing::oneRunArchive();
    const auto engineFromArchive = OrvaneTextItem::makeTextEngine(archived);
    EXPECT_EQ(engineFromArchive->attributedString().string(), u"Hello");
    EXPECT_EQ(engineFromArchive->font({0, 5})->pointSize(), 30);

    // One archive holds no text and the other three bytes are no archive. In both cases the plain
    // string is used, so the text does not vanish.
    for (const platform::Data& data : {Testing::emptyArchive(), platform::Data {1, 2, 3}}) {
        archived.richTextData = data;
        EXPECT_EQ(OrvaneTextItem::makeTextEngine(archived)->attributedString().string(), u"Plain");
    }
}

} // namespace
} // namespace OrvaneAppKit
