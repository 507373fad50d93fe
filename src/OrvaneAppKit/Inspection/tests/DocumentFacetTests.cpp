/*
 * Checks the document-wide inspector values, the left margin and the symbol name, by writing them
 * through the selection proxy and looking at the model, the served value and the undo name. Margin
 * writes depend on the link flag and the presented weight, so both are set before the write.
 * Refused input must leave the stored value alone, and for the name it must also sound the alert,
 * which is counted through a replaced shared service.
 */
#include "OrvaneAppKit/Inspection/InspectorServices.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::Weight;
using OrvaneCore::Weighted;

class DocumentFacetTest : public SelectionProxyTest {
protected:
    // Fetched anew at each use. A missing alternate is recorded as a failure without ending the
    // test, so callers need an active one.
    std::shared_ptr<OrvaneCore::AlternateModel> alternate()
    {
        auto active = viewModel->activeAlternate();
        EXPECT_TRUE(active);
        return active;
    }
    static std::vector<double> values(const Weighted<double>& margin)
    {
        return {margin.ultralight, margin.regular, margin.black};
    }
};

TEST_F(DocumentFacetTest, MarginWritesMoveLinkedMarginsByTheirDeltaAndUnlinkedOnesAtTheirWeight)
{
    struct Case {
        bool linked;
        Weighted<double> margin;
        Weight presented;
        double written;
        std::vector<double> expected;
        std::int64_t state;
        const char* note;
    };
    // Linked margins move by the change at the presented weight: regular goes from 12 to 15, so
    // 10, 12, 14 becomes 13, 15, 17. State 1 means linked and differing, 2 linked and alike, 0
    // unlinked.
    const Case cases[] {
        {true, Weighted<double> {true, 10, 12, 14}, Weight::regular, 15, {13, 15, 17}, 1, ""},
        {true, Weighted<double> {10.0}, Weight::black, 6, {6, 6, 6}, 2, ""},
        {false, Weighted<double> {10.0}, Weight::ultralight, 4, {4, 10, 10}, 0,
            "Editing only the Ultralight weight"},
    };
    openFrontmost();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.note);
        alternate()->setMarginsLinkedAcrossWeights(each.linked);
        alternate()->setLeftMargin(each.margin);
        alternate()->setRightMargin(Weighted<double> {0.0});
        present(each.presented);
        // Taken after the case has set up its margins, so the undo is measured against the write
        // alone.
        const auto before = storedDataJSON();
        write("leftMarginValue", each.written);
        EXPECT_EQ(values(alternate()->leftMargin()), each.expected);
        EXPECT_EQ(proxy->value("leftMarginValue"), InspectorValue(each.written));
        EXPECT_EQ(read("marginsVariationState"), InspectorValue(each.state));
        EXPECT_EQ(read("marginsWeightNote"), InspectorValue(each.note));
        EXPECT_EQ(document.undo->undoActionName(), "Move Margin");
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
    }
}

TEST_F(DocumentFacetTest, MarginTextMustSpellANumberInFull)
{
    openFrontmost();
    alternate()->setLeftMargin(Weighted<double> {10.0});
    write("leftMarginValue", "12.5");
    EXPECT_EQ(alternate()->leftMargin().regular, 12.5);
    // A leading blank, a trailing unit, empty text and non-finite numbers are each refused whole:
    // no leading part is used, and 12.5 stays.
    for (const char* refused : {" 12.5", "12.5pt", "", "inf", "nan"}) {
        SCOPED_TRACE(refused);
        write("leftMarginValue", refused);
        EXPECT_EQ(alternate()->leftMargin().regular, 12.5);
    }
}

TEST_F(DocumentFacetTest, SymbolNameFollowsTheNameRulesAndSoundsTheAlertOnARefusal)
{
    int beeps = 0;
    // The hook is shared by the whole process and holds a reference to a local, so it must be
    // reset before this test returns.
    InspectorServices::shared().beep = [&] { ++beeps; };
    struct Case {
        InspectorValue written;
        const char* stored;
        int beeps;
    };
    // Anything but text counts as the empty name, which is no valid name either.
    const Case cases[] {
        {InspectorValue("star.fill"), "star.fill", 0},
        {InspectorValue("star.fill"), "star.fill", 0},
        {InspectorValue("Not A Name!"), "star.fill", 1},
        {InspectorValue(""), "star.fill", 1},
        {InspectorValue(std::int64_t {12}), "star.fill", 1},
        {InspectorValue(true), "star.fill", 1},
    };
    openFrontmost();
    EXPECT_EQ(read("symbolName"), InspectorValue("sample"));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        const auto& each = cases[index];
        // Cleared for each case, so the expected number is the beeps of one write and not a
        // running total.
        beeps = 0;
        write("symbolName", each.written);
        EXPECT_EQ(proxy->value("symbolName"), InspectorValue(each.stored));
        EXPECT_EQ(beeps, each.beeps);
        // The first case makes the rename. Writing the same name again, or a refused one, must
        // leave that undo name in place.
        EXPECT_EQ(document.undo->undoActionName(), "Rename Symbol");
    }
    InspectorServices::shared() = {};
}

} // namespace
} // namespace OrvaneAppKit::Testing
