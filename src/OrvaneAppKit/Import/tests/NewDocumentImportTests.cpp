/*
 * Drives NewDocumentImport::importIntoNewDocument with a document the test makes itself, so the
 * test can inspect it after the import has succeeded or failed. The fixture's run method passes in
 * two callbacks, one handing out that document and one counting discards, while each test supplies
 * the function that fills the model. Success must leave an edited document with an empty undo
 * history, and a window only if display was asked for. Failure must close the document, discard it
 * once and return the typed error.
 */
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <expected>
#include <gtest/gtest.h>
#include <stdexcept>
#include <variant>

namespace {

using OrvaneAppKit::NewDocumentImport;
using OrvaneAppKit::OrvaneDocument;

class NewDocumentImportTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    std::unique_ptr<OrvaneDocument> document = makeDocument();
    int discarded = 0;

    // The factory returns a reference to the member, so ownership stays with the test and a
    // discarded document can still be asked whether it is closed.
    std::expected<OrvaneDocument*, NewDocumentImport::Failure> run(
        bool display, const NewDocumentImport::Populate& populate)
    {
        return NewDocumentImport::importIntoNewDocument(
            "star", display, populate, [&]() -> platform::Document& { return *document; },
            [&](platform::Document&) { ++discarded; });
    }
};

TEST_F(NewDocumentImportTest, ATemplateFillsAShownDocumentThatIsEditedWithNothingToUndo)
{
    auto source = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*source, "sample");
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
    std::vector<std::string> ignored;
    const auto svg = exporter.svg(*source, {}, {}, ignored);
    ASSERT_TRUE(svg);

    auto populate = NewDocumentImport::symbolTemplate(*svg, "star");
    // The real populate function is wrapped to add one warning, because the sheet checked below
    // appears only if there is something to report. An error passes through unchanged, and value()
    // then throws and fails the test.
    auto& result = *run(true, [&](OrvaneCore::OrvaneModelController& controller) {
        auto warnings = populate(controller);
        if (warnings)
            warnings->push_back("a note");
        return warnings;
    }).value();
    EXPECT_EQ(&result, document.get());
    EXPECT_EQ(result.modelController()->document()->symbolName(), "star");
    EXPECT_EQ(result.modelController()->shapes()->all().size(), 2u);
    EXPECT_TRUE(result.isDocumentEdited());
    EXPECT_FALSE(result.undoManager().canUndo());
    EXPECT_EQ(window->presented, 1);
    EXPECT_EQ(window->shown,
        (std::vector<OrvaneAppKit::OrvaneWarning> {{"Imported \u201Cstar\u201D with warnings", "a note"}}));
    EXPECT_EQ(discarded, 0);
}

TEST_F(NewDocumentImportTest, WithoutDisplayThereIsNoWindow)
{
    ASSERT_TRUE(run(false, [](OrvaneCore::OrvaneModelController& controller) {
        OrvaneCore::SampleSymbol::populateEmpty(controller, "quiet");
        return std::vector<std::string> {};
    }));
    EXPECT_EQ(document->window(), nullptr);
    EXPECT_EQ(window->presented, 0);
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(NewDocumentImportTest, AFailedImportClosesTheDocumentAndPassesItsErrorOn)
{
    using OrvaneAppKit::SFSymbolImportError;
    struct Case {
        const char* data;
        SFSymbolImportError::Code code;
    };
    // No SF Symbol, and a template the SVG reader cannot read, whose error it once threw.
    for (const Case c : {Case {"<svg/>", SFSymbolImportError::Code::notSFSymbol},
             Case {"<svg class=\"-sfsymbols-\"><g></svg>", SFSymbolImportError::Code::unreadable}}) {
        SCOPED_TRACE(c.data);
        // The previous case closed its document and raised the counter, so each case starts with a
        // fresh document and a count of zero.
        document = makeDocument();
        discarded = 0;
        const auto made = run(true, NewDocumentImport::symbolTemplate(c.data, "x"));
        ASSERT_FALSE(made);
        // The failure is a variant, and get_if gives null if it holds another kind of error, hence
        // the assertion before the pointer is used.
        const auto* error = std::get_if<SFSymbolImportError>(&made.error());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_FALSE(NewDocumentImport::description(made.error()).empty());
        EXPECT_TRUE(document->isClosed());
        EXPECT_EQ(discarded, 1);
        EXPECT_EQ(window->presented, 0);
    }
}

} // namespace
