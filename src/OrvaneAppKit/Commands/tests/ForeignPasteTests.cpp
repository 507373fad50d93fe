#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

class ForeignPasteTest : public EditCommandTest {
protected:
    platform::MemoryPasteboard pasteboard;
    ClipboardCommands commands() { return ClipboardCommands(*viewModel); }

    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> texts()
    {
        std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> found;
        for (const auto& shape : controller().shapes()->all()) {
            if (shape->geometry().as<OrvaneCore::TextGeometry>())
                found.push_back(shape);
        }
        return found;
    }
};

TEST_F(ForeignPasteTest, PlainTextBecomesOneTextShapeOnTopOfEveryShape)
{
    addShape(Rect::make(0, 0, 4, 4), 12);
    open();
    pasteboard.setString(
        std::string(platform::PasteboardType::utf8PlainText), "  first line\r\nsecond\tline \n");
    EXPECT_EQ(commands().pasteAvailability(pasteboard), PasteAvailability::foreign);
    const auto before = modelSnapshot(controller());
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste in Place");
    const auto pasted = texts();
    ASSERT_EQ(pasted.size(), 1u);
    const OrvaneCore::ShapeGeometry geometry = pasted[0]->geometry();
    const auto* text = geometry.as<OrvaneCore::TextGeometry>();
    EXPECT_EQ(text->string, "first line second\tline");
    EXPECT_EQ(text->fontSize, 64);
    EXPECT_EQ(text->baseline, (platform::Point {25, 45}));
    EXPECT_EQ(pasted[0]->name(), "Text");
    EXPECT_EQ(pasted[0]->zOrder(), 13);
    EXPECT_EQ(pasted[0]->parentLayerID(), layer->id());
    EXPECT_EQ(viewModel->currentTool(), ToolKind::select);
    EXPECT_EQ(engine().selectedItems(), KQCanvasCore::LayoutItems {viewModel->item(pasted[0]->id())});
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, WhiteSpaceAloneCreatesNothing)
{
    open();
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), " \n\t\r\n ");
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_TRUE(texts().empty());
}

TEST_F(ForeignPasteTest, APastedPNGFillsTheGlyphBoxAndIsNotMovedByThePlacement)
{
    const auto alternate = layer->alternate();
    alternate->setLeftMargin(OrvaneCore::Weighted<double>(10));
    alternate->setRightMargin(OrvaneCore::Weighted<double>(90));
    alternate->setCapline(10);
    alternate->setBaseline(60);
    open();
    std::vector<std::uint8_t> pixels(200 * 100 * 4, 0xff);
    const auto png = platform::Image::fromPremultipliedARGB32(200, 100, pixels, 800)->pngData();
    ASSERT_TRUE(png);
    pasteboard.setData(std::string(platform::PasteboardType::png), *png);
    asOneEvent([&] {
        EXPECT_TRUE(commands().paste(PastePlacement::viewportCentered(), {500, 500}, pasteboard));
    });
    EXPECT_EQ(document.undo->undoActionName(), "Paste") << "the paste renames Place Image";
    ASSERT_EQ(controller().images()->count(), 1u);
    const auto image = controller().images()->all().front();
    EXPECT_EQ(image->frame(), Rect::make(10, 15, 80, 40));
    EXPECT_EQ(image->naturalSize(), (platform::Size {200, 100}));
    EXPECT_EQ(image->name(), "Image");
    ASSERT_TRUE(image->imageFile());
    EXPECT_EQ(image->imageFile()->type, "image");
    EXPECT_EQ(image->imageFile()->data, *png);
}

TEST_F(ForeignPasteTest, UnreadableImageDataCreatesNothing)
{
    open();
    pasteboard.setData(std::string(platform::PasteboardType::png), platform::dataFromString("not a png"));
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_EQ(controller().images()->count(), 0u);
}

} // namespace
} // namespace OrvaneAppKit
