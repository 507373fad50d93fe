/*
 * Checks the geometry behind the thumbnails' common scale. The margins and guides of an alternate
 * span its glyph box, the largest box over the alternates and weights gives the framing side, and
 * a window of that side is centred on the box of the alternate shown. The fixture supplies two
 * alternates from different variants, which each test shapes with its own numbers.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/Sidebar/ThumbnailFraming.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

// The first alternate belongs to the sample symbol and the second to a blank variant added through
// the view model, so a framing side has to look across variants.
struct FramingDocument {
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::AlternateModel> first;
    std::shared_ptr<OrvaneCore::AlternateModel> second;

    FramingDocument()
    {
        first = OrvaneCore::SampleSymbol::populate(*document.controller, "box")->primaryAlternate();
        auto viewModel = document.open();
        second = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, nullptr, false)
                     ->primaryAlternate();
    }

    static void shape(OrvaneCore::AlternateModel& alternate, Weighted<double> left, Weighted<double> right,
        double capline, double baseline)
    {
        alternate.setLeftMargin(left);
        alternate.setRightMargin(right);
        alternate.setCapline(capline);
        alternate.setBaseline(baseline);
    }
};

TEST(ThumbnailFraming, TheSideComesFromTheLargestGlyphBoxOfAnyAlternateAndWeight)
{
    FramingDocument f;
    // 100 × 80 and 60 × 140: the taller box decides, with 20 points of room.
    FramingDocument::shape(*f.first, Weighted<double>(0), Weighted<double>(100), 10, 90);
    // The boxes measure 60 by 140 and 100 by 80; 140 is the largest extent, and 140 + 20 = 160.
    FramingDocument::shape(*f.second, Weighted<double>(20), Weighted<double>(80), 0, 140);
    EXPECT_EQ(ThumbnailFraming::thumbnailFramingSide({f.first, f.second}), 160);

    // Margins that differ per weight: the black weight is widest, whatever weight is shown.
    FramingDocument::shape(
        *f.first, Weighted<double>(true, 10, 5, -50), Weighted<double>(true, 90, 95, 150), 10, 90);
    // The black box runs from -50 to 150, so 200 + 20 = 220 now beats the 140 of the other
    // alternate.
    EXPECT_EQ(ThumbnailFraming::thumbnailFramingSide({f.first, f.second}), 220);
    // Without alternates there is no side at all, rather than a side of 0 or of the bare 20
    // points.
    EXPECT_EQ(ThumbnailFraming::thumbnailFramingSide({}), std::nullopt);
}

TEST(ThumbnailFraming, MarginsAndGuidesGiveTheSameBoxWhicheverWayRoundTheyLie)
{
    FramingDocument f;
    FramingDocument::shape(*f.first, Weighted<double>(10), Weighted<double>(70), 20, 100);
    // Left and right as well as capline and baseline are swapped; the box must still start at the
    // smaller values and have a positive size.
    FramingDocument::shape(*f.second, Weighted<double>(70), Weighted<double>(10), 100, 20);
    EXPECT_EQ(ThumbnailFraming::glyphBox(*f.first, Weight::regular), platform::Rect::make(10, 20, 60, 80));
    EXPECT_EQ(ThumbnailFraming::glyphBox(*f.second, Weight::regular), platform::Rect::make(10, 20, 60, 80));
    const auto window = ThumbnailFraming::canvasWindow(*f.second, Weight::regular, 130);
    // The centre is that of the box, (10 + 60 / 2, 20 + 80 / 2), while the side is taken as passed
    // in.
    EXPECT_EQ(window.centre, (platform::Point {40, 60}));
    EXPECT_EQ(window.side, 130);
}

} // namespace
