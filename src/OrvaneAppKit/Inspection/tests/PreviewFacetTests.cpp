/*
 * Writes the preview keys through the proxy and checks what is served back and what the view
 * model's presentation holds. These settings leave no undo step behind. Input that does not fit is
 * handled key by key: some keys keep their last value, others fall back to a default or clamp.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"

#include <cmath>
#include <limits>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::PresentationContext;

class PreviewFacetTest : public SelectionProxyTest { };

TEST_F(PreviewFacetTest, WritesChangeOnePresentationFieldWithoutUndo)
{
    struct Case {
        const char* key;
        InspectorValue written;
        InspectorValue served;
    };
    // The rows run in order on one presentation and build on each other: weight 5 is ignored, so
    // the 2 from the row before is served. An out-of-range background or inactive style drops to 0
    // instead. The preview value clamps to at most 1, so 2.0 gives 1.0, and a NaN becomes 0.
    const Case cases[] {
        {"previewWeight", 2, 2},
        {"previewWeight", 5, 2}, // outside the weights: ignored
        {"previewWeight", "x", 0}, // unreadable reads as the first index
        {"previewMode", 3, 3},
        {"previewMode", -1, 3},
        {"previewSize", 1, 1},
        {"previewValue", 2.0, 1.0},
        {"previewValue", std::numeric_limits<double>::quiet_NaN(), 0.0},
        {"previewValue", 0.25, 0.25},
        {"previewText", "Hi", "Hi"},
        {"previewText", 3, ""},
        {"previewTextEnabled", "1", false},
        {"previewTextEnabled", true, true},
        {"canvasBackground", 3, 3},
        {"canvasBackground", 9, 0},
        {"previewValueInactiveStyle", 1, 1},
        {"previewValueInactiveStyle", 7, 0},
    };
    openFrontmost();
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.key) + " " + each.written.description());
        write(each.key, each.written);
        EXPECT_EQ(proxy->value(each.key), each.served) << proxy->value(each.key).description();
    }
    // The last weight row wrote "x", which left index 0, and that is ultralight.
    EXPECT_EQ(viewModel->presentation().presentation().weight, OrvaneCore::Weight::ultralight);
    EXPECT_EQ(proxy->value("canvasCustomEnabled"), InspectorValue(false));
    EXPECT_FALSE(document.undo->canUndo());
}

TEST_F(PreviewFacetTest, ColoursAreServedAndTakenAsColoursOnly)
{
    openFrontmost();
    const auto red = platform::Color::sRGB(1, 0, 0);
    write("previewMulticolourColour", red);
    EXPECT_EQ(viewModel->presentation().presentation().tintColour, (OrvaneCore::RGBAColor {1, 0, 0, 1}));
    EXPECT_EQ(
        proxy->value("previewMulticolourColour"), InspectorValue(OrvaneCore::RGBAColor {1, 0, 0, 1}.color()));
    write("previewMulticolourColour", "red");
    // Text is not parsed as a colour name, so the red written before stays.
    EXPECT_EQ(viewModel->presentation().presentation().tintColour, (OrvaneCore::RGBAColor {1, 0, 0, 1}));
    // A colour with a NaN component never stores a NaN: the document must stay valid JSON.
    write("previewMulticolourColour", platform::Color::sRGB(std::numeric_limits<double>::quiet_NaN(), 0, 0));
    const auto tint = viewModel->presentation().presentation().tintColour;
    for (double component : {tint.red, tint.green, tint.blue, tint.alpha})
        EXPECT_TRUE(std::isfinite(component));
}

} // namespace
} // namespace OrvaneAppKit::Testing
