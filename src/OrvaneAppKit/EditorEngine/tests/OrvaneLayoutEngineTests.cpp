/*
 * Exercises the layout engine on its own, without a document or view model. The fixture puts plain
 * or role-tagged items on the engine's default layer, and the role decides whether an item counts
 * towards the content bounds or may be selected. The remaining tests cover change notices, the
 * opacity of variable previews, the resolving of the colour scheme and the handle style.
 */
#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"
#include "KQCanvasCore/Render/OpacityDescription.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "OrvaneAppKit/CanvasItems/EditorItemRole.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::PresentationContext;
using platform::Rect;

// Carries its role through a second base class, so the engine can find it on an item it holds as a
// LayoutItem. The role is fixed at construction. A plain LayoutItem has no such interface and can
// be selected like any ordinary item.
class RoleItem : public LayoutItem, public EditorItemRoleProviding {
public:
    RoleItem(const Rect& frame, platform::UUID parent, EditorItemRole role)
        : LayoutItem(platform::UUID::random(), frame, parent)
        , m_role(role)
    {
    }
    EditorItemRole editorItemRole() const override { return m_role; }

private:
    EditorItemRole m_role;
};

struct EngineFixture : ::testing::Test {
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();

    // Without a role it makes a plain LayoutItem, not a RoleItem with some default. The returned
    // pointer is the one given to the engine, so tests can compare selected items by identity.
    std::shared_ptr<LayoutItem> add(const Rect& frame, std::optional<EditorItemRole> role = std::nullopt)
    {
        const platform::UUID parent = engine->defaultLayer()->id();
        LayoutItemRef item = role ? std::make_shared<RoleItem>(frame, parent, *role)
                                  : std::make_shared<LayoutItem>(platform::UUID::random(), frame, parent);
        engine->add({item});
        return item;
    }
};

TEST_F(EngineFixture, NewEngineHasTheInitialState)
{
    EXPECT_FALSE(engine->guidesLocked);
    EXPECT_TRUE(engine->outlinesInvisibleShapes());
    EXPECT_TRUE(engine->eraseErasesGrid());
    EXPECT_TRUE(engine->variableThresholdsByShape.empty());
    EXPECT_EQ(engine->presentation(), PresentationContext::defaultContext());
    // Building an engine must neither solve nor warm any inner fillets.
    EXPECT_EQ(engine->innerFillets().solveCount(), 0u);
    EXPECT_EQ(engine->innerFillets().warmedCount(), 0u);
}

TEST_F(EngineFixture, DisplayFlagsReportOnlyRealChangesAsModifiedItems)
{
    std::vector<LayoutContext> posted;
    auto token
        = engine->didChange().connect([&](const LayoutContext& context) { posted.push_back(context); });

    // Already true in a new engine, so setting it again must stay silent. Of the four setter calls
    // here, two change a value, the erase flag to false and the outline flag to false, hence the
    // two notices expected.
    engine->setEraseErasesGrid(true);
    EXPECT_TRUE(posted.empty());
    engine->setEraseErasesGrid(false);
    engine->setOutlinesInvisibleShapes(true);
    engine->setOutlinesInvisibleShapes(false);

    LayoutContext expected;
    expected.itemsModified = true;
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], expected);
    EXPECT_EQ(posted[1], expected);
}

TEST_F(EngineFixture, GuidesAndPlainGhostsAreNotContent)
{
    add(Rect::make(0, 0, 10, 10), EditorItemRole::guide);
    add(Rect::make(50, 50, 10, 10), EditorItemRole::onionGhost);
    // Both items have frames, yet the result is empty and not a zero rectangle, so callers must
    // test it before use.
    EXPECT_FALSE(engine->contentBounds());

    auto sealed = add(Rect::make(20, 30, 5, 6), EditorItemRole::sealedOnionGhost);
    ASSERT_TRUE(engine->contentBounds());
    // Equal to the sealed ghost's bounds alone, so the guide and the plain ghost still add nothing
    // once real content exists.
    EXPECT_EQ(*engine->contentBounds(), engine->canvasVisualBounds(*sealed));

    // The rotation anchor does count as content, although it can't be selected: its right edge,
    // 100 + 1 = 101, becomes the new maximum.
    add(Rect::make(100, 100, 1, 1), EditorItemRole::rotationAnchor);
    EXPECT_EQ(engine->contentBounds()->maxX(), 101);
}

TEST_F(EngineFixture, MarqueeNeverSelectsGuidesOrTheRotationAnchor)
{
    auto guide = add(Rect::make(0, 0, 100, 1), EditorItemRole::guide);
    auto anchor = add(Rect::make(5, 5, 2, 2), EditorItemRole::rotationAnchor);
    auto first = add(Rect::make(10, 10, 10, 10));
    auto second = add(Rect::make(30, 10, 10, 10));

    // The filter sits in the selection itself: all four items are passed in, the guide and the
    // anchor are dropped, and the other two keep their order.
    engine->selection().select({guide, first, anchor, second}, false);

    const LayoutItems selected = engine->selection().selectedItems();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], first);
    EXPECT_EQ(selected[1], second);
}

TEST_F(EngineFixture, VariablePreviewOpacityFollowsThresholds)
{
    const auto shape = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    struct Case {
        double threshold;
        double value;
        OrvaneCore::VDSInactiveStyle style;
        double alpha;
    };
    using OrvaneCore::VDSInactiveStyle;
    // A shape is active once the value reaches its threshold: 0.5 against 0.5 gives 1, while 0.49
    // gives 0.3 or 0 by style. Threshold 0 is the exception, as value 0 is still inactive there
    // and 0.01 is active; a bare "value >= threshold" would fail the first two rows.
    const Case cases[] = {
        {0, 0, VDSInactiveStyle::dim, 0.3},
        {0, 0, VDSInactiveStyle::hide, 0},
        {0, 0.01, VDSInactiveStyle::dim, 1},
        {0.5, 0.5, VDSInactiveStyle::dim, 1},
        {0.5, 0.49, VDSInactiveStyle::dim, 0.3},
        {0.5, 0.49, VDSInactiveStyle::hide, 0},
    };
    for (const Case& test : cases) {
        engine->variableThresholdsByShape[shape] = test.threshold;
        PresentationContext context;
        context.vdsValue = test.value;
        context.vdsInactiveStyle = test.style;
        EXPECT_DOUBLE_EQ(engine->variablePreviewAlpha(shape, context), test.alpha)
            << "threshold " << test.threshold << " value " << test.value;
    }
    // Without a shape ID there is no threshold to look up, and the result is fully opaque.
    EXPECT_EQ(engine->variablePreviewAlpha(std::nullopt, PresentationContext {}), 1);
}

TEST_F(EngineFixture, PreviewOpacityWrapsOnlyDimmedDescriptions)
{
    const auto shape = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    const auto other = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    engine->variableThresholdsByShape[shape] = 0.5;
    PresentationContext context;
    // 0.2 is below the threshold of 0.5, so the shape is inactive. The inactive style is left at
    // its default, which dims to 0.3.
    context.vdsValue = 0.2;
    RenderDescriptionRef plain
        = std::make_shared<PathDescription>(platform::GraphicsPath::rect(Rect::make(0, 0, 1, 1)),
            std::nullopt, std::nullopt, StrokeAttributes {}, FillRule::nonZero);

    // other has no threshold entry, so the very same pointer comes back: undimmed content gets no
    // opacity layer around it.
    EXPECT_EQ(engine->applyingVariablePreview(plain, other, context), plain);
    const auto dimmed = std::dynamic_pointer_cast<const OpacityDescription>(
        engine->applyingVariablePreview(plain, shape, context));
    ASSERT_TRUE(dimmed);
    EXPECT_DOUBLE_EQ(dimmed->opacity(), 0.3);
    // The wrapper refers to the original description and doesn't copy it.
    EXPECT_EQ(dimmed->content(), plain);
}

TEST_F(EngineFixture, SystemSchemeFollowsTheAppearanceAndLightStaysLight)
{
    auto appearance = std::make_shared<platform::AppearanceProvider>();
    appearance->update(platform::AppearanceName::dark);
    engine->setAppearance(appearance);

    PresentationContext presentation;
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::system;
    engine->setPresentation(presentation);
    // The system choice is resolved through the appearance provider, here dark. An explicit light,
    // set next, wins over that same dark appearance.
    EXPECT_EQ(engine->resolvedPresentation().canvasColourScheme, OrvaneCore::CanvasColorScheme::dark);
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::light;
    engine->setPresentation(presentation);
    EXPECT_EQ(engine->resolvedPresentation().canvasColourScheme, OrvaneCore::CanvasColorScheme::light);
    appearance->update(platform::AppearanceName::light);
    presentation.canvasColourScheme = OrvaneCore::CanvasColorScheme::system;
    engine->setPresentation(presentation);
    EXPECT_EQ(engine->resolvedPresentation().canvasColourScheme, OrvaneCore::CanvasColorScheme::light);
}

TEST_F(EngineFixture, HandlesAreDiamondsWhileShearing)
{
    EXPECT_EQ(engine->resizeHandleStyle(), HandleStyle::square);
    auto factory = std::make_shared<StandardEventContextFactory>();
    engine->setEventContextFactory(factory);
    EXPECT_EQ(engine->resizeHandleStyle(), HandleStyle::square);
    // Set on the factory after it was installed, with no further call on the engine, so the handle
    // style must be read from the factory each time it is asked for.
    factory->shearMode = true;
    EXPECT_EQ(engine->resizeHandleStyle(), HandleStyle::diamond);
}

} // namespace
