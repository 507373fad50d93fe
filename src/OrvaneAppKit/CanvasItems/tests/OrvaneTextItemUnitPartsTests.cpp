/*
 * Checks when texts in a colour-overriding group are drawn as one unit and when they draw
 * themselves, first by pixels and then by the descriptions an item returns for named render parts.
 * The fixture builds the group and two coinciding texts, opens the document and makes the
 * presentation colour half transparent black. One coat of that colour over white can be told from
 * two, so the darkest pixel shows how the glyphs were combined. Each change to the models is
 * followed by a run of the queue before the items are asked again.
 */
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "platform/text/tests/TestFonts.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::RenderPart;
using OrvaneCore::ColorOverride;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using platform::Rect;

// Two texts of the same glyphs at the same place in a group that overrides its children's colours,
// drawn half transparent, so that wherever the glyphs are inked they overlap.
class OrvaneTextItemUnitPartsTest : public Testing::EditCommandTest {
protected:
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    std::shared_ptr<OrvaneCore::GroupModel> group = addGroup();
    std::vector<std::shared_ptr<ShapeModel>> texts;

    void SetUp() override
    {
        group->setOverridesChildColours(true);
        group->setColourOverride(ColorOverride {Paint::defaultPaint(), Paint::defaultPaint()});
        for (int index = 0; index < 2; ++index) {
            OrvaneCore::TextGeometry text;
            text.string = "HI";
            text.fontSize = 40;
            text.baseline = {10, 45};
            // The unit rectangle is just a starting value: the callback replaces it with the text
            // geometry, and it hangs the shape under the group instead of a layer.
            texts.push_back(addShape(Rect::make(0, 0, 1, 1), index, [&](ShapeModel& shape) {
                shape.setGeometry(OrvaneCore::ShapeGeometry::text(text));
                shape.setFill(Paint::defaultPaint());
                shape.setParentLayerID(std::nullopt);
                shape.setParentGroupID(group->id());
            }));
        }
        open();
        // The presentation is reached through the view model, so this follows open(). At opacity
        // 0.5, black over white leaves 255 × 0.5, about 128, and a second coat leaves about 64.
        viewModel->presentation().modifyPresentation([](OrvaneCore::PresentationContext& presentation) {
            presentation.monochromeColour = OrvaneCore::RGBAColor::black.withOpacity(0.5);
        });
        document.queue->runUntilIdle();
    }

    // Gives null when the item found is not a text item, so tests assert the result before relying
    // on it.
    std::shared_ptr<OrvaneTextItem> textItem(std::size_t index)
    {
        return std::dynamic_pointer_cast<OrvaneTextItem>(viewModel->items().item(texts[index]->id()));
    }

    // The red channel of the darkest pixel the group draws on white.
    int darkest()
    {
        const auto image = Testing::drawImage(100, 60, [&](platform::GraphicsContext& context) {
            // The white ground is what turns opacity into a grey level that can be measured.
            context.setFillColor(platform::Color::sRGB(1, 1, 1));
            context.fillRect(Rect::make(0, 0, 100, 60));
            KQCanvasRenderer::ImmediateModeRenderer().drawItems(
                {viewModel->items().item(group->id())}, context, engine());
        });
        // Starting from white means that a group drawing nothing returns 255 and fails the
        // expectations instead of passing them.
        int value = 255;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x)
                value = std::min<int>(value, image.pixel(x, y).red);
        }
        return value;
    }
};

TEST_F(OrvaneTextItemUnitPartsTest, OverlappingTextsDrawAsOneUnitUnlessOneIsBeingTyped)
{
    ASSERT_TRUE(textItem(0) && textItem(1));
    EXPECT_TRUE(textItem(0)->participatesInRenderParts(engine()));
    // One coat gives 127.5; glyphs painted one after the other would give about 64 here. The
    // tolerance of 3 leaves room for rounding.
    EXPECT_NEAR(darkest(), 128, 3) << "the overlap of the glyphs does not add up";

    // Editing takes just this text out of the unit. The other still paints its coat through the
    // unit, 255 to 127.5, and the typed text halves that again to 63.75.
    engine().textEditing().beginTextEditing(textItem(1));
    EXPECT_FALSE(textItem(1)->participatesInRenderParts(engine()));
    EXPECT_TRUE(textItem(0)->participatesInRenderParts(engine()));
    EXPECT_NEAR(darkest(), 64, 3) << "the text being typed draws itself over the unit";
    // Editing ends first, so that what follows depends on the group's override alone.
    engine().textEditing().endTextEditing();

    asOneEvent([&] { controller().performChangeGroup([&] { group->setOverridesChildColours(false); }); });
    document.queue->runUntilIdle();
    EXPECT_FALSE(textItem(0)->participatesInRenderParts(engine()));
    EXPECT_NEAR(darkest(), 64, 3) << "without the unit each text draws itself";
}

TEST_F(OrvaneTextItemUnitPartsTest, TheGlyphsTakePartInTheFillPassesOnly)
{
    group->setKnockout(OrvaneCore::Knockout {true, OrvaneCore::Weighted<double> {3.0}});
    document.queue->runUntilIdle();
    const auto item = textItem(0);
    ASSERT_TRUE(item);
    // Yields null both when the item has no description for the part and when the description is
    // of another type. It asks the item afresh on every call, so it can be used again after the
    // model changes.
    const auto describe = [&](const char* name) {
        return std::dynamic_pointer_cast<const KnockoutPathDescription>(
            item->renderDescription(engine(), RenderPart(name)));
    };

    const auto eraser = describe(UnitOverridePlan::eraser);
    ASSERT_TRUE(eraser);
    EXPECT_EQ(eraser->knockoutWidth, 3) << "the unit container's knockout width";
    EXPECT_TRUE(eraser->clearsFill);
    EXPECT_FALSE(eraser->fillColour);
    EXPECT_FALSE(eraser->path.isEmpty());
    const auto clear = describe(UnitOverridePlan::fillClear);
    ASSERT_TRUE(clear);
    EXPECT_TRUE(clear->clearsFill);
    // Clearing the fill covers the glyphs without a margin; the width of 3 belongs to the eraser
    // part.
    EXPECT_EQ(clear->knockoutWidth, 0);
    for (const char* name : {UnitOverridePlan::fill, UnitOverridePlan::fillAndStroke}) {
        const auto painted = describe(name);
        ASSERT_TRUE(painted) << name;
        ASSERT_TRUE(painted->fillColour) << name;
        // The presentation colour has opacity 0.5, yet the glyphs must be opaque: applied in both
        // places, the opacity would come to 0.25.
        EXPECT_EQ(painted->fillColour->alpha(), 1) << "the unit's opacity is the pass's, " << name;
        EXPECT_FALSE(painted->clearsFill) << name;
    }
    // A name that is no part of the plan gets no description, just like the stroke parts.
    for (const char* name : {UnitOverridePlan::stroke, UnitOverridePlan::strokeClear, "other"})
        EXPECT_FALSE(describe(name)) << name;

    texts[0]->setHasFill(false);
    document.queue->runUntilIdle();
    // The item fetched before the change is asked again, so it has to follow its model rather than
    // keep an earlier answer.
    EXPECT_FALSE(item->participatesInRenderParts(engine()));
    EXPECT_FALSE(describe(UnitOverridePlan::fill)) << "a text without a fill has nothing to draw";
}

} // namespace
} // namespace OrvaneAppKit
