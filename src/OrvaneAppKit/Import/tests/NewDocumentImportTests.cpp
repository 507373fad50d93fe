#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Import/NewDocumentImport.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using OrvaneAppKit::NewDocumentImport;
using OrvaneAppKit::OrvaneDocument;

class NewDocumentImportTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    std::unique_ptr<OrvaneDocument> document = makeDocument();
    int discarded = 0;

    OrvaneDocument& run(bool display, const NewDocumentImport::Populate& populate)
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
    auto& result = run(true, [&](OrvaneCore::OrvaneModelController& controller) {
        auto warnings = populate(controller);
        warnings.push_back("a note");
        return warnings;
    });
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
    run(false, [](OrvaneCore::OrvaneModelController& controller) {
        OrvaneCore::SampleSymbol::populateEmpty(controller, "quiet");
        return std::vector<std::string> {};
    });
    EXPECT_EQ(document->window(), nullptr);
    EXPECT_EQ(window->presented, 0);
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(NewDocumentImportTest, AFailedImportClosesTheDocumentAndPassesItsErrorOn)
{
    try {
        run(true, NewDocumentImport::symbolTemplate("<svg/>", "x"));
        FAIL();
    } catch (const OrvaneAppKit::SFSymbolImportError& error) {
        EXPECT_EQ(error.code(), OrvaneAppKit::SFSymbolImportError::Code::notSFSymbol);
    }
    EXPECT_TRUE(document->isClosed());
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(window->presented, 0);
}

} // namespace
