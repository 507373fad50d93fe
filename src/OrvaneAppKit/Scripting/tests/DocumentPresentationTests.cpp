/*
 * Follows a presentation change made on a document to the place it lands. Once ensureViewModel has
 * run, the setters change the editor's presentation; after populateIfEmpty alone, they write to
 * the document model and mark the document edited. Neither path may leave an undo step.
 */
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::Weight;

namespace {

class DocumentPresentationTest : public OrvaneAppKitTests::DocumentTestFixture { };

} // namespace

TEST_F(DocumentPresentationTest, WithTheEditorOpenTheCanvasFollowsWithoutAnUndoStep)
{
    auto document = makeDocument();
    document->ensureViewModel();
    // Opening the editor may have registered actions, so the stack is emptied to make the last
    // check speak for the two setters alone.
    document->undoManager().removeAllActions();
    int posted = 0;
    auto observation = document->editor()->presentationDidChange().connect([&] { ++posted; });

    const auto before = document->effectivePresentation();
    document->setPresentationWeight(Weight::black);
    document->setPresentationSecondaryPaletteColour(0.25, 0.5, 0.75, 1);
    const auto after = document->effectivePresentation();
    EXPECT_EQ(document->editor()->presentation().weight, Weight::black);
    EXPECT_EQ(after.paletteColours.secondary, (OrvaneCore::RGBAColor {0.25, 0.5, 0.75, 1}));
    EXPECT_EQ(after.paletteColours.primary, before.paletteColours.primary);
    EXPECT_EQ(after.paletteColours.tertiary, before.paletteColours.tertiary);
    EXPECT_EQ(after.renderMode, before.renderMode);
    // At least one post for each setter; extra posts are allowed.
    EXPECT_GE(posted, 2);
    EXPECT_FALSE(document->undoManager().canUndo());
}

TEST_F(DocumentPresentationTest, WithoutTheEditorTheStoredPresentationChangesAndTheDocumentIsEdited)
{
    auto document = makeDocument();
    document->populateIfEmpty();
    ASSERT_FALSE(document->modelController()->document()->presentation());
    const auto defaults = OrvaneAppKit::presentationFromDocumentDefaults(this->defaults);
    EXPECT_EQ(document->effectivePresentation(), defaults);
    EXPECT_FALSE(document->modelController()->document()->presentation()) << "reading stores nothing";

    document->setPresentationShadingValue(0.25);
    // The first write stores a whole presentation: the defaults that were in effect, with just the
    // shading value replaced.
    auto expected = defaults;
    expected.vdsValue = 0.25;
    EXPECT_EQ(document->modelController()->document()->presentation(), expected);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager().canUndo());
}

} // namespace OrvaneAppKitScriptingTests
