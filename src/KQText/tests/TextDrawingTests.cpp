/*
 * Draws small engines into a recording graphics context and checks the recorded operations instead
 * of pixels. The helper picks out operations by their leading text, so the checks depend on how
 * the context spells them.
 */
#include "TextEngineTestSupport.h"

#include "platform/graphics/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

namespace KQText {
namespace {

using platform::RecordingGraphicsContext;

std::vector<std::string> matching(const RecordingGraphicsContext& context, std::string_view prefix)
{
    std::vector<std::string> result;
    for (const std::string& operation : context.operations()) {
        if (operation.starts_with(prefix))
            result.push_back(operation);
    }
    return result;
}

TEST(TextDrawing, EachRunIsFilledInItsForegroundColourOnItsLine)
{
    auto engine = testing::makeEngine(u"ab");
    // Only the second character gets red, which splits the text into two runs and so calls for two
    // fills.
    engine->setAttribute(TextAttributeKey::foregroundColor, platform::Color::sRGB(1, 0, 0), {1, 1});
    RecordingGraphicsContext context;
    engine->draw(context, {10, 20});
    const auto colours = matching(context, "setFillColor");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0], colours[1]);
    // A depth of zero means that each graphics state saved while drawing was also restored.
    EXPECT_EQ(context.stateDepth(), 0u);
    ASSERT_EQ(matching(context, "fillPath").size(), 2u);
}

TEST(TextDrawing, ComposingTextIsDrawnUnderlined)
{
    auto engine = testing::makeEngine(u"ab");
    RecordingGraphicsContext before;
    engine->draw(before, {0, 0});
    engine->setSelectedRange({2, 0});
    engine->setMarkedText(u"c", {1, 0});
    engine->setSelectedRange({3, 0});
    RecordingGraphicsContext composing;
    engine->draw(composing, {0, 0});
    engine->unmarkText();
    RecordingGraphicsContext committed;
    engine->draw(committed, {0, 0});

    // Both drawings hold the same three characters, so the longer record while composing comes
    // from the marking alone.
    EXPECT_GT(composing.text().size(), committed.text().size());
    EXPECT_GT(committed.text().size(), before.text().size());
}

} // namespace
} // namespace KQText
