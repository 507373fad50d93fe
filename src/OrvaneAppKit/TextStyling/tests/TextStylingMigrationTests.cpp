/*
 * Checks that text shapes in older forms end up as one string with a styling whose runs hold
 * per-weight values. The fixture builds shapes in a fresh controller, and the tests either migrate
 * the whole controller, merge a single shape with migratedText, or write a package and read it
 * again. The undo manager is watched throughout, because the migration must leave nothing to undo.
 * Steps registered while building shapes are therefore cleared before a migration whose undo state
 * is checked.
 */
#include "OrvaneAppKit/Document/EditorPostReadNormalisers.h"
#include "OrvaneAppKit/TextStyling/TextStylingMigration.h"
#include "OrvaneAppKit/TextStyling/tests/ArchivedRichTextFixtures.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::TextRun;
using OrvaneCore::TextStyling;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

class TextStylingMigrationTest : public ::testing::Test {
protected:
    // migrateTextStyling takes no font database, so the shared one is set to the test fonts. This
    // runs before the first fixture object is built, whose fonts member is copied from the shared
    // database.
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    TextStylingMigrationTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    // Puts the earlier queue back before the members are destroyed, so later tests do not inherit
    // this fixture's queue.
    ~TextStylingMigrationTest() override { platform::MainQueue::install(previousQueue); }

    // Leaves styling and rich text unset, which is the old plain form with a string and one font;
    // tests add the other parts themselves.
    static TextGeometry text(std::string string, std::optional<std::string> family, double size = 20)
    {
        TextGeometry geometry;
        geometry.string = std::move(string);
        geometry.fontFamily = std::move(family);
        geometry.fontSize = size;
        return geometry;
    }

    // The order here is regular, ultralight, black, while Weighted takes ultralight, regular,
    // black. Expected values therefore list the first two the other way round.
    std::shared_ptr<ShapeModel> addText(
        const TextGeometry& regular, const TextGeometry& ultralight, const TextGeometry& black)
    {
        return controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setMasterGeometries(
                ShapeGeometry::text(regular), ShapeGeometry::text(ultralight), ShapeGeometry::text(black));
        });
    }

    // Only for shapes whose geometry is text, because the result of as() is dereferenced
    // unchecked. The caller gets a copy, so a value taken before a migration can be compared with
    // one taken after it.
    static TextGeometry stored(const ShapeModel& shape)
    {
        const ShapeGeometry geometry = shape.geometry();
        return *geometry.as<TextGeometry>();
    }

    const platform::FontDatabase fonts = platform::FontDatabase::shared().value();

    // Must be declared before previousQueue: members are built in declaration order, and the
    // initialiser of previousQueue installs this queue.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    // Declared before the controller, which is given its address, so that it is destroyed after
    // the fixture's hold on the controller is released.
    platform::UndoManager undo {platform::UndoManager::GroupsByEvent::No};
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(&undo);
};

TEST_F(TextStylingMigrationTest, ADocumentWhoseTextsAreCurrentIsLeftAlone)
{
    TextGeometry current = text("Hi", "DejaVuSans");
    // An empty styling is enough to count as current; what marks an old text is having no styling
    // at all.
    current.styling = TextStyling {};
    const auto shape = addText(current, current, current);
    // A shape that is not text stands beside it, so the migration also has to pass over geometry
    // it cannot convert.
    controller->shapes()->newObject(std::nullopt, [](ShapeModel& model) {
        model.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 4, 4)));
    });
    undo.removeAllActions();
    const TextGeometry before = stored(*shape);
    migrateTextStyling(*controller);
    EXPECT_EQ(stored(*shape), before);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(TextStylingMigrationTest, PlainTextWithAFontPerWeightBecomesOneRunWithPerWeightNames)
{
    const auto shape
        = addText(text("Hello", "DejaVuSans"), text("Hello", "DejaVuSerif"), text("Hello", "DejaVuSans"));
    ASSERT_TRUE(OrvaneCore::needsTextStylingMigration(*shape));
    undo.removeAllActions();
    migrateTextStyling(*controller);

    EXPECT_FALSE(undo.canUndo()) << "the migration cannot be undone";
    EXPECT_FALSE(OrvaneCore::needsTextStylingMigration(*shape));
    const TextGeometry result = stored(*shape);
    EXPECT_EQ(result.string, "Hello");
    ASSERT_TRUE(result.styling);
    ASSERT_EQ(result.styling->runs.size(), 1u);
    const TextRun& run = result.styling->runs[0];
    EXPECT_EQ(run.length, 5);
    // Ultralight was given the serif font, so it comes first. The size was 20 everywhere and stays
    // a single value.
    EXPECT_EQ(run.fontName, Weighted<std::string>(true, "DejaVuSerif", "DejaVuSans", "DejaVuSans"));
    EXPECT_EQ(run.fontSize, Weighted<double>(20));
    EXPECT_EQ(result.styling->tracking, Weighted<double>(0));
    EXPECT_TRUE(result.styling->ligatures);
}

TEST_F(TextStylingMigrationTest, EveryWeightsAttributeChangeCutsTheText)
{
    // Regular is bold for two characters and plain for three; Ultralight is one font throughout.
    TextRun bold;
    bold.length = 2;
    bold.fontName = Weighted<std::string>("DejaVuSans-Bold");
    bold.fontSize = Weighted<double>(20);
    TextRun plain = bold.withLength(3);
    plain.fontName = Weighted<std::string>("DejaVuSans");
    TextGeometry regular = text("Hello", "DejaVuSans");
    regular.styling = TextStyling {};
    regular.styling->runs = {bold, plain};
    // These bytes are no archive, which does not matter: the styling is used when there is one.
    // Their presence alone makes the shape need migration.
    regular.richTextData = platform::Data {1, 2, 3};

    // Regular changes after two characters and ultralight never does. Black has only three
    // characters, but its end makes no cut, because its last attributes carry on. The merged runs
    // are therefore 2 and 3 long.
    const auto shape = addText(regular, text("Hello", "DejaVuSerif"), text("Hel", "DejaVuSans", 30));
    ASSERT_TRUE(OrvaneCore::needsTextStylingMigration(*shape)) << "archived rich text is still stored";
    const auto migrated = migratedText(*shape, fonts);
    ASSERT_TRUE(migrated);
    ASSERT_EQ(migrated->styling.runs.size(), 2u);
    EXPECT_EQ(migrated->styling.runs[0].length, 2);
    EXPECT_EQ(migrated->styling.runs[1].length, 3);
    // The first run holds three names: DejaVuSerif, DejaVuSans-Bold and DejaVuSans.
    EXPECT_TRUE(migrated->styling.runs[0].fontName.isVariable());
    EXPECT_EQ(migrated->styling.runs[0].fontName.regular, "DejaVuSans-Bold");
    EXPECT_EQ(migrated->styling.runs[1].fontName.ultralight, "DejaVuSerif");
    EXPECT_EQ(migrated->styling.runs[1].fontSize.black, 30)
        << "beyond a shorter weight's end, its last attributes";
}

TEST_F(TextStylingMigrationTest, AnEmptyTextGetsTheEmptyStyling)
{
    // Ultralight still names a font, but without characters there is no run to hold it, so the
    // result equals a default styling.
    const auto shape = addText(text("", std::nullopt), text("", "DejaVuSerif"), text("", std::nullopt));
    migrateTextStyling(*controller);
    const TextGeometry result = stored(*shape);
    EXPECT_EQ(result.string, "");
    ASSERT_TRUE(result.styling);
    EXPECT_EQ(*result.styling, TextStyling {});
}

TEST_F(TextStylingMigrationTest, ArchivedRichTextBecomesRunsAndKeepsAMissingFontsName)
{
    TextGeometry archived = text("Hello", "DejaVuSans");
    archived.richTextData = Testing::twoRunArchive();
    const auto shape = addText(archived, archived, archived);
    migrateTextStyling(*controller);
    const TextGeometry result = stored(*shape);
    // The plain string was "Hello" without the accent, so this shows that the text came from the
    // archive.
    EXPECT_EQ(result.string, "H\u00e9llo");
    EXPECT_FALSE(result.richTextData);
    ASSERT_TRUE(result.styling);
    ASSERT_EQ(result.styling->runs.size(), 2u);
    EXPECT_EQ(result.styling->runs[0].fontName, Weighted<std::string>("DejaVuSerif"));
    // The font is not installed, yet its archived name is stored and not that of the font shown in
    // its place.
    EXPECT_EQ(result.styling->runs[1].fontName, Weighted<std::string>("Helvetica-Bold"));
    EXPECT_EQ(result.styling->runs[1].fontSize, Weighted<double>(14));
    EXPECT_TRUE(result.styling->runs[1].underline);
}

TEST_F(TextStylingMigrationTest, ReadingADocumentMigratesItsTextAndLeavesNothingToUndo)
{
    // Has to come before the read below, which migrates only through the installed normalisers;
    // the test never calls the migration itself.
    installEditorPostReadNormalisers();
    OrvaneCore::SampleSymbol::populateEmpty(*controller, "s");
    TextGeometry archived = text("Hello", "DejaVuSans");
    archived.richTextData = Testing::oneRunArchive();
    const auto shape = addText(archived, archived, archived);
    // Nothing has migrated this controller, so the package still holds the archived rich text.
    const auto package = controller->makeFileWrapper();
    ASSERT_TRUE(package);

    // A second undo manager sees only what reading registers, apart from the steps made while
    // building the first document.
    platform::UndoManager readUndo {platform::UndoManager::GroupsByEvent::No};
    const auto reread = OrvaneCore::OrvaneModelController::create(&readUndo);
    ASSERT_TRUE(reread->read(*package));
    // The shape keeps its id through writing and reading, which is how it is found again in the
    // other controller.
    const auto migrated = reread->shapes()->objectWithID(shape->id());
    ASSERT_TRUE(migrated);
    const TextGeometry result = stored(*migrated);
    EXPECT_EQ(result.string, "Hello");
    EXPECT_FALSE(result.richTextData);
    ASSERT_TRUE(result.styling);
    ASSERT_EQ(result.styling->runs.size(), 1u);
    EXPECT_EQ(result.styling->runs[0].fontName, Weighted<std::string>("DejaVuSans-Bold"));
    EXPECT_EQ(result.styling->runs[0].kerning, Weighted<double>(2));
    EXPECT_FALSE(readUndo.canUndo());
}

} // namespace
} // namespace OrvaneAppKit
