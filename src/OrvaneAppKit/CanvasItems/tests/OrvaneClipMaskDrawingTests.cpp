/*
 * Builds clip masks in a document, opens it in a view model and checks both the drawn pixels and
 * the container type of the resulting canvas item. Shapes join a mask through its id and a role
 * number, where role 0 shapes form the mask and role 1 shapes the content. The drawing test
 * renders the item alone into a bitmap and reduces one column to a string, so a clipped span can
 * be compared by position. Models are added before the document is opened, and later edits go
 * through the undoable helper.
 */
#include "KQCanvasCore/Layout/ClippingContainer.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

#include <string>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using platform::Rect;

class OrvaneClipMaskDrawingTest : public Testing::EditCommandTest {
protected:
    std::shared_ptr<ClipMaskModel> addClip(const std::function<void(ClipMaskModel&)>& more = {})
    {
        return controller().clipMasks()->newObject(std::nullopt, [&](ClipMaskModel& clip) {
            clip.setParentLayerID(layer->id());
            if (more)
                more(clip);
        });
    }
    void addMember(const std::shared_ptr<ClipMaskModel>& clip, std::int64_t role, const Rect& rect)
    {
        controller().shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(rect));
            shape.setClipMaskID(clip->id());
            shape.setClipRole(role);
            shape.setFill(Paint::defaultPaint());
            shape.setHasStroke(false);
        });
    }

    // Runs the edit as one event inside one change group, then drains the queue so that work
    // posted there is finished before the caller draws again.
    void undoable(const std::function<void()>& edit)
    {
        asOneEvent([&] { controller().performChangeGroup([&] { edit(); }); });
        document.queue->runUntilIdle();
    }

    // One letter per unit of canvas height at x, from y = 0 up: '#' where something is drawn, '.'
    // where the white background shows. The bitmap's rows run top first, the canvas's y up.
    std::string column(const KQCanvasCore::LayoutItemRef& item, int x, int height = 60)
    {
        const auto image = Testing::drawImage(80, height, [&](platform::GraphicsContext& context) {
            // The white ground gives untouched pixels a red of 255. A shape counts as drawn when
            // red falls below 128, so the fill used by the members has to be dark in red.
            context.setFillColor(platform::Color::sRGB(1, 1, 1));
            context.fillRect(Rect::make(0, 0, 80, height));
            KQCanvasRenderer::ImmediateModeRenderer().drawItems({item}, context, engine());
        });
        std::string rows;
        for (int y = 0; y < height; ++y)
            rows += OrvaneTestSupport::pixelAtYUp(image, x, y).red < 128 ? '#' : '.';
        return rows;
    }
};

TEST_F(OrvaneClipMaskDrawingTest, ContentIsDrawnOnlyWhereTheMaskIs)
{
    const auto clip = addClip();
    addMember(clip, 0, Rect::make(0, 0, 80, 40));
    addMember(clip, 1, Rect::make(10, 10, 60, 40));
    open();
    const auto item = viewModel->items().item(clip->id());
    ASSERT_TRUE(item);
    // The content spans 10 to 50 and the mask 0 to 40, so 10 to 40 remains: 10 empty units, 30
    // drawn and 20 empty, 60 in total.
    EXPECT_EQ(column(item, 40), std::string(10, '.') + std::string(30, '#') + std::string(20, '.'))
        << "content 10 to 50 clipped by the mask 0 to 40";

    undoable([&] { clip->setOffset({0, 15}); });
    EXPECT_EQ(column(item, 40), std::string(25, '.') + std::string(30, '#') + std::string(5, '.'))
        << "the clip mask's offset moves mask and content together";
}

TEST_F(OrvaneClipMaskDrawingTest, TheItemIsOneCompositingContainer)
{
    const auto clip = addClip();
    open();
    const auto item = viewModel->items().item(clip->id());
    ASSERT_TRUE(item);
    const auto* compositing = dynamic_cast<const KQCanvasCore::CompositingContainer*>(item.get());
    ASSERT_TRUE(compositing) << "both its clipping and its pass interfaces lead to the same base";
    EXPECT_EQ(compositing->groupOpacity(), 1);
    // With two separate base subobjects the direct cast above would be ambiguous and give null.
    // Reaching the same address through each interface shows that they share one.
    EXPECT_EQ(static_cast<const KQCanvasCore::CompositingContainer*>(
                  dynamic_cast<const KQCanvasCore::ClippingContainer*>(item.get())),
        compositing);
    EXPECT_EQ(static_cast<const KQCanvasCore::CompositingContainer*>(
                  dynamic_cast<const KQCanvasCore::PassCompositingContainer*>(item.get())),
        compositing);
}

} // namespace
} // namespace OrvaneAppKit
