// The export command from JavaScript: one symbol written as one template at the destination as
// named, several as a folder of one template per alternate, the warnings as the result; a missing
// destination, a write that fails and a file name that would leave the folder are refused.

#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/tests/ScriptVerbTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <fstream>
#include <sstream>

namespace OrvaneAppKitScriptingTests {
namespace {

namespace fs = std::filesystem;

// Prepares a document whose one named layer holds one shape, so that an export has a drawing to
// write. The tests export through the script, then look at the file system and at the returned
// text for the outcome. Whether one template or a folder is written depends on how many alternates
// there are, which is why a helper adds a second one.
class ExportCommandTest : public ScriptVerbTest {
protected:
    void SetUp() override
    {
        // The inherited set-up has to run first: the layer and controller used below are not set
        // by this class.
        ScriptVerbTest::SetUp();
        layer->setName("Base");
        // The symbol name becomes the stem of the file names in a folder export, such as star.svg
        // and star.ar.svg.
        controller->document()->setSymbolName("star");
        forgetUndo();
        // The script finds the layer by the name set above, so the renaming must come before this.
        // Positions passed to item() count from one.
        run("var layer = document.variants.item(1).alternates.item(1).layers.named('Base');"
            "layer.rectangles.make();");
    }
    // Reads a whole file as text. A file that cannot be opened gives an empty string and no error,
    // so comparing two results proves something just when one of them is known to have text.
    static std::string contents(const fs::path& path)
    {
        std::ifstream stream(path);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    // A second alternate of the variant, for one locale, with a layer and a shape of its own.
    void addLocaleAlternate(const std::shared_ptr<OrvaneCore::VariantModel>& variant, std::string locale)
    {
        // Alternate, layer and shape are made in this order because each later object needs the ID
        // of the one before it.
        auto alternate
            = controller->alternates()->newObject(std::nullopt, [&](OrvaneCore::AlternateModel& made) {
                  made.setParentVariantID(variant->id());
                  // The callback captures the locale by reference and moves it out, so the
                  // parameter must not be used after this.
                  made.setLocaleSet({std::move(locale)});
                  made.setZOrder(1);
              });
        auto second = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
            made.setAlternateID(alternate->id());
            made.setName("Local");
        });
        // The ellipse covers 25 to 45 in both directions: origin 25 plus size 20.
        addShape(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(25, 25, 20, 20)), 3,
            [&](OrvaneCore::ShapeModel& shape) {
                shape.setParentLayerID(second->id());
                shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
                    OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round,
                    OrvaneCore::StrokeJoin::round, 10, std::nullopt, KQCanvasCore::StrokeAlignment::center,
                    std::nullopt, true));
            });
    }
    // Needs a document with at least one variant, as front() on an empty list is undefined.
    std::shared_ptr<OrvaneCore::VariantModel> primaryVariant() const
    {
        return controller->variants()->all().front();
    }
};

TEST_F(ExportCommandTest, OneSymbolIsOneTemplateAtTheDestinationAsNamed)
{
    // The destination has no extension on purpose, so that a name changed by the export would be
    // noticed.
    const auto target = folder / "star-template";
    // The command returns its warnings as an array; turned into text, an empty one reads "[]".
    EXPECT_EQ(run("JSON.stringify(document.export({toFile: " + quoted(target) + "}))"), "[]");
    ASSERT_TRUE(fs::is_regular_file(target)) << "no extension is added";
    EXPECT_NE(contents(target).find("<svg"), std::string::npos);

    const auto variantTarget = folder / "variant.svg";
    run("document.variants.item(1).export({toFile: " + quoted(variantTarget) + "})");
    EXPECT_EQ(contents(variantTarget), contents(target)) << "the variant's one alternate is the document's";
}

TEST_F(ExportCommandTest, SeveralSymbolsAreAFolderOfOneTemplatePerAlternate)
{
    // With two alternates the same toFile parameter names a folder to make, not a file to write.
    addLocaleAlternate(primaryVariant(), "ar");
    const auto documentFolder = folder / "all";
    run("document.export({toFile: " + quoted(documentFolder) + "})");
    EXPECT_TRUE(fs::is_regular_file(documentFolder / "star.svg"));
    // The locale goes between the symbol name and the extension: star, ar and svg give
    // star.ar.svg.
    EXPECT_TRUE(fs::is_regular_file(documentFolder / "star.ar.svg"));

    const auto variantFolder = folder / "deep" / "er" / "variant";
    run("document.variants.item(1).export({toFile: " + quoted(variantFolder) + "})");
    EXPECT_TRUE(fs::is_regular_file(variantFolder / "star.svg")) << "missing parents are made";
    EXPECT_TRUE(fs::is_regular_file(variantFolder / "star.ar.svg"));
}

TEST_F(ExportCommandTest, RefusedExportsReportTheirReasonAndWriteNothingElsewhere)
{
    expectFailure("document.export({})", -1715, "Say where to export: e.g. 'to POSIX file \"\u2026\"'.");
    expectFailure(
        "document.variants.item(1).export()", -1715, "Say where to export: e.g. 'to POSIX file \"\u2026\"'.");
    // The document still has one alternate here, so this is a single-file export. Unlike a folder
    // export, it does not make the missing parent folder.
    expectFailure("document.export({toFile: " + quoted(folder / "missing" / "x.svg") + "})", 1006,
        "Couldn't write x.svg: No such file or directory");
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // A folder cannot be made where a file is.
    const auto occupied = folder / "occupied";
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the export meets it.
    std::ofstream(occupied) << "a file";
    // The second alternate makes the export want a folder, which is what clashes with the existing
    // file.
    addLocaleAlternate(primaryVariant(), "ar");
    expectFailure("document.variants.item(1).export({toFile: " + quoted(occupied) + "})", 1006,
        "The folder couldn't be created.");
    // The document words this failure differently from the variant. Its message ends in a further
    // reason, so the test compares just the fixed start.
    const auto outcome = engine->evaluate("document.export({toFile: " + quoted(occupied) + "})");
    EXPECT_EQ(outcome.errorNumber, 1006);
    EXPECT_TRUE(outcome.errorMessage.starts_with("Couldn\u2019t export \u201Coccupied\u201D: "))
        << outcome.errorMessage;
    EXPECT_EQ(contents(occupied), "a file");

    // A suffix is the document's own text: one with a separator must not reach out of the folder.
    primaryVariant()->setNameSuffix("/../../escaped");
    forgetUndo();
    const auto target = folder / "inside" / "out";
    // The refused name is built from the symbol name, the suffix and the extension: star,
    // /../../escaped and .svg.
    expectFailure("document.variants.item(1).export({toFile: " + quoted(target) + "})", 1006,
        "Couldn't write star/../../escaped.svg: the name isn't a single file name inside the folder.");
    EXPECT_FALSE(fs::exists(folder / "escaped.svg"));
    // is_empty throws for a path that does not exist, so this also shows that the folder was made
    // before the name was refused, and that neither alternate was written.
    EXPECT_TRUE(fs::is_empty(target));
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
