/*
 * Checks TextRenderDescription by drawing into recording contexts and comparing the recorded
 * operations as strings, and by comparing bounds after transforms. The drawing tests look at the
 * matrix operations alone or at the full list next to that of the bare engine. The transform tests
 * cover a mapping without an affine form, two chained translations and a quarter turn.
 */
#include "text-canvas/TextRenderDescription.h"

#include "KQText/tests/TextEngineTestSupport.h"
#include "platform/graphics/RecordingGraphicsContext.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace KQTextCanvas {
namespace {

using platform::AffineTransform;
using platform::Rect;
using platform::Size;

std::shared_ptr<const KQText::TextEngine> engine(std::u16string_view text = u"Ag")
{
    return KQText::testing::makeEngine(text, KQText::testing::sans());
}

// Keeps only the matrix operations, in order, so that the expectations do not depend on how glyphs
// are drawn. A scale is recorded as a concatenate too.
std::vector<std::string> concatenations(const platform::RecordingGraphicsContext& context)
{
    std::vector<std::string> result;
    for (const std::string& operation : context.operations()) {
        if (operation.starts_with("concatenate"))
            result.push_back(operation);
    }
    return result;
}

// A mapping that reports no affine form, which sends applying down the path where the transform
// stays as it was.
class MatrixOnly final : public KQCanvasCore::CanvasTransform {
public:
    platform::Point apply(platform::Point point) const override { return point; }
    platform::GraphicsPath transform(const platform::GraphicsPath& path) const override { return path; }
    std::optional<AffineTransform> affine() const override { return std::nullopt; }
};

TEST(TextRenderDescription, ScalesTheContextOnlyWhenAScaleIsNotOne)
{
    const auto text = engine();
    platform::RecordingGraphicsContext plain;
    TextRenderDescription(text, {40, 20}, 1, 1).draw(plain);
    // The description's own transform is recorded even when it is the identity; only the scale is
    // left out at 1.
    EXPECT_EQ(concatenations(plain), (std::vector<std::string> {"concatenate 1 0 0 1 0 0"}));
    EXPECT_EQ(plain.stateDepth(), 0u);

    platform::RecordingGraphicsContext wide;
    const TextRenderDescription twice(text, {40, 20}, 2, 1, AffineTransform::translation(5, 6));
    twice.draw(wide);
    EXPECT_EQ(concatenations(wide),
        (std::vector<std::string> {"concatenate 1 0 0 1 5 6", "concatenate 2 0 0 1 0 0"}));
    EXPECT_EQ(twice.bounds(), Rect::make(5, 6, 80, 20));
    EXPECT_EQ(twice.scaledSize(), (Size {80, 20}));

    platform::RecordingGraphicsContext notANumber;
    TextRenderDescription(text, {40, 20}, std::nan(""), 1).draw(notANumber);
    // Two entries mean that the scale was applied; the text recorded for a value that is not a
    // number is not compared.
    EXPECT_EQ(concatenations(notANumber).size(), 2u);
}

TEST(TextRenderDescription, DrawsTheEngineTextLikeTheEngineItself)
{
    const auto text = engine();
    platform::RecordingGraphicsContext direct;
    text->draw(direct, {0, 0});
    platform::RecordingGraphicsContext described;
    TextRenderDescription(text, text->measuredSize(), 1, 1).draw(described);
    std::vector<std::string> drawn = described.operations();
    // Takes out the identity transform that draw records, which the bare engine's list is not
    // expected to have.
    drawn.erase(std::remove(drawn.begin(), drawn.end(), "concatenate 1 0 0 1 0 0"), drawn.end());
    ASSERT_EQ(drawn.size(), direct.operations().size() + 2); // its own save and restore
    // Starts one entry in, past the saved state.
    EXPECT_TRUE(std::equal(direct.operations().begin(), direct.operations().end(), drawn.begin() + 1));
    // Makes sure that glyphs were drawn, since two lists without any would also match.
    EXPECT_NE(direct.text().find("fillPath"), std::string::npos);
}

TEST(TextRenderDescription, ApplyingTransformsComposesAndSharesTheEngine)
{
    const auto text = engine();
    const TextRenderDescription description(text, {40, 20}, 1, 1);

    const auto unchanged = description.applying(MatrixOnly());
    EXPECT_EQ(dynamic_cast<const TextRenderDescription&>(*unchanged), description);

    // Each call returns a new description, so the shifts add up to (10, 5) while the original
    // stays in place for the rotation below.
    const auto moved
        = description.applying(KQCanvasCore::AffineCanvasTransform(AffineTransform::translation(10, 0)))
              ->applying(KQCanvasCore::AffineCanvasTransform(AffineTransform::translation(0, 5)));
    EXPECT_EQ(moved->bounds(), Rect::make(10, 5, 40, 20));
    EXPECT_EQ(dynamic_cast<const TextRenderDescription&>(*moved).engine(), text);

    const auto turned = description.applying(
        KQCanvasCore::AffineCanvasTransform(AffineTransform::rotation(std::numbers::pi / 2)));
    // A quarter turn takes (x, y) to (-y, x), so the 40 by 20 box spans x from -20 to 0 and y from
    // 0 to 40. The tolerance is there because the cosine of the rounded angle is not exactly zero.
    const Rect box = turned->bounds();
    EXPECT_NEAR(box.minX(), -20, 1e-9);
    EXPECT_NEAR(box.minY(), 0, 1e-9);
    EXPECT_NEAR(box.width(), 20, 1e-9);
    EXPECT_NEAR(box.height(), 40, 1e-9);
}

} // namespace
} // namespace KQTextCanvas
