// The render command from JavaScript: the symbol drawn through the symbol renderer into a PNG at
// the script's size, weight and mode, in the presentation's colours; the refused sizes and missing
// destinations reported with 1006 and nothing written; and of the temporary files, only the
// command's own removed again.

#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/tests/ScriptVerbTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/graphics/Image.h"

#include <fstream>
#include <unistd.h>

namespace OrvaneAppKitScriptingTests {
namespace {

namespace fs = std::filesystem;

// Renders through scripts and judges the results from the decoded pictures: sizes are compared,
// and the most opaque pixel stands for the ink. Set-up adds a rectangle to the layer Base and
// binds that layer to a script variable which a later script reuses. Refusals are checked by
// number, message and the absence of the target file. The last test watches a temporary folder
// named after the process, to tell the command's own files from those already there.
class RenderCommandTest : public ScriptVerbTest {
protected:
    void SetUp() override
    {
        ScriptVerbTest::SetUp();
        layer->setName("Base");
        forgetUndo();
        run("var layer = document.variants.item(1).alternates.item(1).layers.named('Base');"
            "layer.rectangles.make();");
        forgetUndo();
    }
    fs::path png(const std::string& name) const { return folder / name; }
    // The arguments are pasted right after the file name, so any text must begin with a comma, as
    // in ", atSize: 64". The result is empty if the picture can't be loaded, so callers assert it
    // before use.
    std::optional<platform::Image> rendered(const std::string& arguments, const std::string& name)
    {
        run("document.render({toFile: " + quoted(png(name)) + arguments + "})");
        return platform::Image::load(png(name));
    }
    // The most opaque pixel: the ink's colour.
    static platform::PixelRGBA8 inkColour(const platform::Image& image)
    {
        platform::PixelRGBA8 best;
        // Partly covered edge pixels lose to solid ones, and the strict comparison keeps the first
        // of equals.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const auto pixel = image.pixel(x, y); pixel.alpha > best.alpha)
                    best = pixel;
        return best;
    }
    static fs::path previewFolder()
    {
        // Must match the folder the render command uses, or the checks on leftovers would pass
        // without looking at its files.
        return fs::temp_directory_path() / ("OrvaneSymbolPreview-" + std::to_string(::getpid()));
    }
};

TEST_F(RenderCommandTest, ThePictureFollowsTheSizeWeightAndModeAtTwoPixelsAPoint)
{
    EXPECT_EQ(run("JSON.stringify(document.render({toFile: " + quoted(png("plain.png")) + "}))"), "[]")
        << "a clean compile renders without warnings";
    const auto plain = platform::Image::load(png("plain.png"));
    ASSERT_TRUE(plain);
    // The bound is far below 256 because the width follows the drawn shape, as the weight
    // comparison further down shows.
    EXPECT_GT(plain->width(), 40) << "128 points at two pixels a point";

    const auto half = rendered(", atSize: 64", "half.png");
    ASSERT_TRUE(half);
    // 64 is half the default 128 points; three pixels are allowed for rounding.
    EXPECT_NEAR(half->width(), plain->width() / 2.0, 3);
    EXPECT_NEAR(half->height(), plain->height() / 2.0, 3);

    // A stroked square grows outward with its stroke at heavier weights.
    const auto light = rendered(", weight: Orvane.enums.previewWeight.ultraLight", "light.png");
    const auto heavy = rendered(", weight: Orvane.enums.previewWeight.black", "heavy.png");
    ASSERT_TRUE(light && heavy);
    EXPECT_LT(light->width(), heavy->width());
    const auto unknownWeight = rendered(", weight: 7, atSize: 'big'", "unknown.png");
    ASSERT_TRUE(unknownWeight);
    // The plain picture used the default size and the editor's weight, so equal widths show that
    // both values fell back.
    EXPECT_EQ(unknownWeight->width(), plain->width()) << "unusable values count as absent";
    // Comes after the comparisons with the plain picture, because it changes the weight used when
    // a script gives none.
    showWeight(OrvaneCore::Weight::black);
    const auto presented = rendered("", "presented.png");
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->width(), heavy->width()) << "without a weight, the editor's master weight";

    // Script channels run to 65535 and pixel channels to 255, so full red should read near 255.
    // The limits 200 and 50 leave room for blending and conversion.
    run("document.monochromeColor = [65535, 0, 0]; document.primaryPaletteColor = [0, 0, 65535];");
    const auto red = rendered(", mode: Orvane.enums.renderingMode.monochrome", "red.png");
    const auto blue = rendered(", mode: Orvane.enums.renderingMode.palette", "blue.png");
    ASSERT_TRUE(red && blue);
    EXPECT_GT(inkColour(*red).red, 200);
    EXPECT_LT(inkColour(*red).blue, 50);
    EXPECT_GT(inkColour(*blue).blue, 200);
    EXPECT_LT(inkColour(*blue).red, 50);
}

TEST_F(RenderCommandTest, RefusedRequestsReportTheirReasonAndWriteNothing)
{
    struct Case {
        std::string arguments;
        std::string message;
    };
    const auto target = png("refused.png");
    // NaN is refused with the same message as 4096, whereas a string counts as absent. Zero passes
    // the size limit and fails only at rasterising. The last case names a folder that doesn't
    // exist, and its message gives just the file name.
    const Case cases[] = {
        {"{}", "Say where to render: e.g. 'to POSIX file \"\u2026\"'."},
        {"{toFile: " + quoted(target) + ", atSize: 4096}",
            "The symbol can't be rendered larger than 2048 points."},
        {"{toFile: " + quoted(target) + ", atSize: NaN}",
            "The symbol can't be rendered larger than 2048 points."},
        {"{toFile: " + quoted(target) + ", atSize: 0}", "The symbol couldn't be rasterised."},
        {"{toFile: " + quoted(folder / "missing" / "x.png") + "}",
            "Couldn't write x.png: No such file or directory"},
    };
    for (const auto& each : cases) {
        expectFailure("document.render(" + each.arguments + ")", 1006, each.message);
        EXPECT_FALSE(fs::exists(target)) << each.arguments;
    }
    // Without its rectangle the layer has nothing to draw, so the failure moves from the arguments
    // to the compile step.
    run("layer.canvasItems.remove(1)");
    expectFailure("document.render({toFile: " + quoted(target) + "})", 1006,
        "The symbol couldn't be compiled for rendering.");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(RenderCommandTest, RenderingAVariantShowsItAndKeepsThePreviewsFiles)
{
    auto* editor = dynamic_cast<OrvaneAppKit::ViewModelEditor*>(document->editor().get());
    ASSERT_TRUE(editor);
    // The oval gives the new variant something to compile.
    run("var other = document.variants.make();"
        "other.layers.make().ovals.make();");
    const auto previews = previewFolder();
    fs::create_directories(previews / "preview-7");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // render starts.
    std::ofstream(previews / "preview-7" / "Assets.car") << "kept";

    run("other.render({toFile: " + quoted(png("variant.png")) + "})");
    EXPECT_TRUE(platform::Image::load(png("variant.png")));
    const auto shown = editor->viewModel()->activeAlternate();
    ASSERT_TRUE(shown);
    // The document's other variant is the primary one, so a different role means the view has
    // switched.
    EXPECT_NE(shown->parentVariant()->role(), OrvaneCore::VariantRole::primary)
        << "the rendered variant's alternate is the one shown";
    EXPECT_TRUE(fs::exists(previews / "preview-7" / "Assets.car")) << "a preview's bundle stays";
    for (const auto& entry : fs::directory_iterator(previews))
        EXPECT_EQ(entry.path().filename(), "preview-7") << "the command's own folder is gone";
    // Clears the folder so that the next render has to make it, and therefore has to remove it
    // too.
    fs::remove_all(previews);

    run("document.render({toFile: " + quoted(png("again.png")) + "})");
    EXPECT_FALSE(fs::exists(previews)) << "a folder the command made is removed with its files";
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
