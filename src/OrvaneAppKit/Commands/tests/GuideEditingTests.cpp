/*
 * Reads and moves margin guides and custom guides, both directly through GuideEditing and through
 * GuideEditorModel, which adds a starting value, text formatting and a commit. Margin values live
 * on the layer's alternate as one number per weight, and the weight presented on the canvas picks
 * the number the editor shows and changes. Guides that do not exist and documents that are gone
 * give zero or an empty result, and edits to them return false.
 */
#include "OrvaneAppKit/Commands/GuideEditing.h"
#include "OrvaneAppKit/Commands/GuideEditorModel.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GuideLine;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using Selection = CanvasPresentation::GuideSelection;

class GuideEditingTest : public Testing::EditCommandTest {
protected:
    // Changes the weight in a copy of the current presentation and sets the whole copy back, so
    // its other settings keep their values.
    void presentWeight(Weight weight)
    {
        auto presentation = viewModel->presentation().presentation();
        presentation.weight = weight;
        viewModel->presentation().setPresentation(presentation);
    }
};

TEST_F(GuideEditingTest, TheEditorShowsTheMarginAtThePresentedWeightAndMovesItAsOneStep)
{
    const auto alternate = layer->alternate();
    // Three different values, in the order ultralight, regular, black, so a read or write at the
    // wrong weight shows up.
    alternate->setLeftMargin(Weighted<double> {true, 4, 6, 12.34567});
    open();
    presentWeight(Weight::black);
    GuideEditorModel editor(viewModel, Selection::leftMargin());
    EXPECT_EQ(editor.initialValue(), 12.34567);
    // Rounding affects only the text: the initial value keeps all its digits, 12.34567, while the
    // formatted one reads 12.346.
    EXPECT_EQ(GuideEditorModel::formatted(editor.initialValue()), "12.346");

    asOneEvent([&] { EXPECT_TRUE(editor.endEditing(20)); });
    EXPECT_EQ(alternate->leftMargin(), (Weighted<double> {true, 4, 6, 20})) << "only the black weight moves";
    EXPECT_EQ(document.undo->undoActionName(), "Move Guide");
    document.undo->undo();
    EXPECT_EQ(alternate->leftMargin()[Weight::black], 12.34567);
}

TEST_F(GuideEditingTest, ALinkedCustomGuideMovesAtEveryWeightAndAMissingOneNot)
{
    const auto alternate = layer->alternate();
    const GuideLine guide(platform::UUID::random(), GuideLine::Axis::horizontal, 30, true);
    alternate->setCustomGuides({guide});
    open();
    GuideEditing editing(*viewModel);
    EXPECT_EQ(editing.guidePosition(Selection::userGuide(guide.id), Weight::ultralight), 30);
    asOneEvent(
        [&] { EXPECT_TRUE(editing.setGuidePosition(Selection::userGuide(guide.id), Weight::regular, 44)); });
    // The edit named only the regular weight, yet a linked guide takes 44 at all three.
    EXPECT_EQ(alternate->customGuides().front().positions, Weighted<double>(44.0));

    // A fresh random id matches no guide on the alternate, so the read gives an empty optional and
    // the write reports false.
    const auto missing = Selection::userGuide(platform::UUID::random());
    EXPECT_FALSE(editing.guidePosition(missing, Weight::regular));
    EXPECT_FALSE(editing.setGuidePosition(missing, Weight::regular, 1));
    EXPECT_EQ(GuideEditorModel(viewModel, missing).initialValue(), 0);
}

TEST_F(GuideEditingTest, AnEditorOutlivingItsDocumentShowsZeroAndDropsEdits)
{
    open();
    GuideEditorModel editor(viewModel, Selection::rightMargin());
    // Drops the fixture's reference while the editor lives on, so the editor has to notice that
    // the view model is gone each time it is used.
    viewModel.reset();
    EXPECT_EQ(editor.initialValue(), 0);
    EXPECT_FALSE(editor.endEditing(5));
}

TEST(GuideEditorModelTest, PositionsShowAtMostThreeFractionDigits)
{
    // The cases cover dropped trailing zeros, rounding at the third digit (1.23456 gives 1.235)
    // and a tiny negative that must read "0" and not "-0".
    for (const auto& [value, text] : std::vector<std::pair<double, std::string>> {
             {40, "40"}, {12.5, "12.5"}, {-0.0001, "0"}, {1.23456, "1.235"}, {-7.25, "-7.25"}})
        EXPECT_EQ(GuideEditorModel::formatted(value), text) << value;
}

} // namespace
} // namespace OrvaneAppKit
