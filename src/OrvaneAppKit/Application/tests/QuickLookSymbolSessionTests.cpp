/*
 * Checks a session that opens a document from disk and draws its symbol at a given size, weight
 * and render mode. The fixture fills a model controller, turns it into a package and writes that
 * to a temporary folder, so the sessions read real files rather than models in memory. The tests
 * then look at the pixels of the pictures, at the errors thrown for packages that cannot be read,
 * and at the model a session has loaded.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using OrvaneAppKit::QuickLookSymbolSession;
using OrvaneCore::RenderMode;
using OrvaneCore::Weight;

class QuickLookSymbolSessionTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    // Runs fill on a new controller, then damage on the finished package just before it is
    // written. This way a test can produce files that the controller itself would not write. Names
    // must differ within a test, since the name alone decides the path.
    std::filesystem::path writeDocument(const std::string& name,
        const std::function<void(OrvaneCore::OrvaneModelController&)>& fill,
        const std::function<void(platform::FileWrapper&)>& damage = {})
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        fill(*controller);
        auto package = controller->makeFileWrapper();
        EXPECT_TRUE(package);
        // A default-constructed function tests as false, so documents written without a damage
        // step skip the call.
        if (damage)
            damage(*package);
        const auto path = folder / (name + ".orv");
        platform::DocumentContainer::write(*package, path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    std::filesystem::path sample()
    {
        return writeDocument(
            "star", [](auto& controller) { OrvaneCore::SampleSymbol::populate(controller, "star"); });
    }

    // The box of the pixels that are not white.
    static std::optional<std::array<int, 4>> inkBox(const platform::Image& image)
    {
        // The bounds start inside out, so the first ink pixel replaces all four. If there is none,
        // right stays at -1, which is how a blank picture is recognised.
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const auto pixel = image.pixel(x, y);
                // Nearly white pixels count as background: 251 in all three channels is skipped,
                // while a single channel at 250 or less makes the pixel ink.
                if (pixel.red > 250 && pixel.green > 250 && pixel.blue > 250)
                    continue;
                // The bounds include the ink pixels themselves, so a box from 10 to 19 is ten
                // pixels wide.
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        if (right < 0)
            return std::nullopt;
        return std::array<int, 4> {left, top, right, bottom};
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(QuickLookSymbolSessionTest, TheSymbolIsCentredOnWhiteWithinAnEightPercentMargin)
{
    QuickLookSymbolSession session(sample());
    for (double side : {64.0, 150.0}) {
        auto picture = session.image(side, Weight::regular, RenderMode::monochrome);
        ASSERT_TRUE(picture);
        const auto& image = picture->bitmap.image;
        EXPECT_FALSE(picture->bitmap.isTemplate);
        // The side is given in points and the bitmap has two pixels for each: 64 gives 128 pixels
        // and 150 gives 300.
        ASSERT_EQ(image.width(), static_cast<int>(2 * side));
        EXPECT_EQ(image.pixel(0, 0), (platform::PixelRGBA8 {255, 255, 255, 255}));
        auto box = inkBox(image);
        ASSERT_TRUE(box);
        const double pixels = 2 * side;
        // For a side of 64 this is 0.08 × 128 = 10.24 pixels, and for 150 it is 24.
        const double margin = 0.08 * pixels;
        const auto [left, top, right, bottom] = *box;
        // The longer axis touches the margin on both ends; the other is centred.
        const bool wide = right - left >= bottom - top;
        const int near = wide ? left : top;
        const int far = wide ? right : bottom;
        // The tolerance of 2.5 pixels leaves room for rounding and for soft edges that inkBox
        // takes as background.
        EXPECT_NEAR(near, margin, 2.5) << side;
        // The last pixel has index pixels - 1, and far is itself inked. In a picture of 128 pixels
        // with far at 117, 10 pixels remain free behind the symbol.
        EXPECT_NEAR(pixels - 1 - far, margin, 2.5) << side;
        const int crossNear = wide ? top : left;
        const int crossFar = wide ? bottom : right;
        // Only equal space on both sides is required here, not its amount, because the shorter
        // axis does not reach the margin.
        EXPECT_NEAR(crossNear, pixels - 1 - crossFar, 2.5) << side;
    }
}

TEST_F(QuickLookSymbolSessionTest, WeightsAndModesGiveDifferentPicturesOfOneSession)
{
    QuickLookSymbolSession session(sample());
    auto pixels = [&](Weight weight, RenderMode mode) {
        auto picture = session.image(40, weight, mode);
        EXPECT_TRUE(picture);
        auto data = picture->bitmap.image.premultipliedARGB32();
        // The bytes are copied out because the picture ends with this lambda. All pictures have
        // the same side, so a difference comes from what is drawn and not from the size.
        return std::vector<std::uint8_t>(data.begin(), data.end());
    };
    const auto ultralight = pixels(Weight::ultralight, RenderMode::monochrome);
    const auto regular = pixels(Weight::regular, RenderMode::monochrome);
    const auto black = pixels(Weight::black, RenderMode::monochrome);
    EXPECT_NE(ultralight, regular);
    EXPECT_NE(regular, black);
    EXPECT_NE(pixels(Weight::regular, RenderMode::multicolour), regular);
}

TEST_F(QuickLookSymbolSessionTest, AnEmptyDocumentOpensAndHasNoPicture)
{
    const auto path = writeDocument("empty", [](auto&) {});
    // Opening succeeds although there is nothing to draw; the lack shows up as an empty result for
    // each weight, not as an exception.
    QuickLookSymbolSession session(path);
    for (auto weight : OrvaneCore::allWeights)
        EXPECT_FALSE(session.image(32, weight, RenderMode::monochrome));
}

TEST_F(QuickLookSymbolSessionTest, UnreadablePackagesThrowTheTextsOfAnOpen)
{
    // Turns the exception of a failed open into its text. If the open succeeds, the fallback "no
    // error" contains neither expected message, so the searches below fail and print it. An
    // exception of another type is not caught and fails the test.
    auto cause = [&](const std::filesystem::path& path) -> std::string {
        try {
            QuickLookSymbolSession session(path);
        } catch (const platform::DocumentError& error) {
            return error.cause();
        }
        return "no error";
    };
    const auto fill = [](auto& controller) { OrvaneCore::SampleSymbol::populate(controller, "star"); };
    const auto missing = writeDocument(
        "missing", fill, [](platform::FileWrapper& package) { package.removeChild("data.json"); });
    EXPECT_NE(
        cause(missing).find("The document is missing its data and can\u2019t be opened."), std::string::npos)
        << cause(missing);
    const auto newer = writeDocument("newer", fill, [](platform::FileWrapper& package) {
        auto json
            = nlohmann::json::parse(platform::stringView(*package.child("data.json")->regularFileContents()));
        // Only the version is changed and the rest of the JSON is written back as it was, so the
        // refusal can come from nothing but the version number.
        json["version"] = 9999;
        package.setChild(
            "data.json", platform::FileWrapper::regularFile(platform::dataFromString(json.dump())));
    });
    EXPECT_NE(cause(newer).find(
                  "This document was created by a newer version of the app and can\u2019t be opened."),
        std::string::npos)
        << cause(newer);
    // For a file that does not exist only the type of the exception is checked, not its text.
    EXPECT_THROW(QuickLookSymbolSession(folder / "nowhere.orv"), platform::DocumentError);
}

TEST_F(QuickLookSymbolSessionTest, ASealedGroupIsReadAsAPlainGroupAsTheEditorReadsIt)
{
    std::optional<KQFile::ModelID> sealed;
    const auto path = writeDocument("sealed", [&](OrvaneCore::OrvaneModelController& controller) {
        OrvaneCore::SampleSymbol::populate(controller, "star");
        // The symbol has to be populated first, because the group needs an existing layer as its
        // parent.
        const auto layer = controller.layers()->all().front();
        sealed = controller.groups()
                     ->newObject(std::nullopt,
                         [&](OrvaneCore::GroupModel& group) {
                             group.setParentLayerID(layer->id());
                             group.setAdornmentKind(OrvaneCore::AdornmentKind::badgePlate);
                         })
                     ->id();
    });
    QuickLookSymbolSession session(path);
    ASSERT_TRUE(sealed);
    // The identifier noted while writing finds the same group in the model that was read back,
    // which relies on identifiers surviving the save.
    const auto group = session.viewModel()->controller()->groups()->objectWithID(*sealed);
    ASSERT_TRUE(group);
    // The group was written with an adornment kind. Finding it and then seeing no adornment shows
    // that loading keeps the group and drops just that role.
    EXPECT_FALSE(group->isAdornment());
}

} // namespace
