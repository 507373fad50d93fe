/*
 * Checks the outline that the engine gives for its text, first against FreeType's own outlines and
 * then with underlines and strikethroughs united into it. Plain glyphs are compared by their
 * contours, curves and bounds. Decorated text is compared as a region, by counting outer contours
 * and by asking at a grid of points whether both paths contain them, since equal regions need not
 * have equal elements. The expected region is built from the undecorated glyph path and caret
 * positions, which the tests read before setting any decoration.
 */
#include "TextEngineTestSupport.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQText/TextDecoration.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <ft2build.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

namespace KQText {
namespace {

using platform::AffineTransform;
using platform::GraphicsPath;
using platform::PathElement;
using platform::Rect;
using testing::makeEngine;

// At 2048 points a DejaVu design unit is one point.
constexpr double unitSize = 2048;

std::size_t countElements(const GraphicsPath& path, PathElement::Type type)
{
    std::size_t count = 0;
    for (const PathElement& element : path.elements())
        count += element.type == type;
    return count;
}

// Owns a FreeType library and one face opened from it. The face is released first, because
// releasing the library also destroys the faces that belong to it.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Failures are recorded with EXPECT because the ASSERT macros return from the function, which
    // a constructor does not allow.
    explicit FreeTypeFace(const std::string& file)
    {
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
    }
    ~FreeTypeFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // The result refers to the face's single glyph slot, which the next load overwrites, so finish
    // with one character before asking for another. Without scaling the coordinates are design
    // units, which match points at unitSize.
    const FT_Outline& outline(char32_t character)
    {
        EXPECT_EQ(
            FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
        return face->glyph->outline;
    }
};

// Walks the outline and counts its quadratic curves. Counting the off-curve points would need more
// care, and the points alone do not show the segments, as TrueType leaves out on-curve points
// between two off-curve ones.
std::size_t conicCount(const FT_Outline& outline)
{
    // Zeroed so that the shift and delta fields leave the coordinates alone. Decomposing calls all
    // four functions as needed, so each must be set, and each returns 0 because another value
    // would stop the walk.
    FT_Outline_Funcs functions {};
    functions.move_to = [](const FT_Vector*, void*) { return 0; };
    functions.line_to = [](const FT_Vector*, void*) { return 0; };
    functions.conic_to = [](const FT_Vector*, const FT_Vector*, void* user) {
        ++*static_cast<std::size_t*>(user);
        return 0;
    };
    functions.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 0; };
    std::size_t count = 0;
    // FreeType's signature takes a non-const outline, hence the cast; the last argument reaches
    // the callbacks as user.
    EXPECT_EQ(FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &functions, &count), 0);
    return count;
}

TEST(GlyphPath, GlyphsMatchFreeTypesOutlinesStandingOnTheFirstBaseline)
{
    const platform::Font font = testing::sans(unitSize);
    FreeTypeFace freeType("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (char32_t character : std::u32string_view(U"gO8\u00E9")) {
        SCOPED_TRACE(static_cast<unsigned>(character));
        // Each tested character fits in one UTF-16 unit, which this cast relies on.
        const std::u16string text(1, static_cast<char16_t>(character));
        auto engine = makeEngine(text, font);
        const GraphicsPath path = engine->glyphPath();
        const FT_Outline& outline = freeType.outline(character);

        EXPECT_EQ(
            countElements(path, PathElement::Type::moveTo), static_cast<std::size_t>(outline.n_contours));
        EXPECT_EQ(countElements(path, PathElement::Type::closeSubpath),
            static_cast<std::size_t>(outline.n_contours));
        // One curve for each quadratic one shows that curves are neither split nor flattened on
        // the way.
        EXPECT_EQ(countElements(path, PathElement::Type::curveTo), conicCount(outline));

        FT_BBox box {};
        // This box is computed from the curves themselves and not from their control points, so it
        // can be compared with pathBoundingBox.
        ASSERT_EQ(FT_Outline_Get_BBox(const_cast<FT_Outline*>(&outline), &box), 0);
        const double baseline = engine->firstBaselineOffset();
        const Rect bounds = path.pathBoundingBox();
        EXPECT_NEAR(bounds.minX(), box.xMin, 1e-6);
        EXPECT_NEAR(bounds.maxX(), box.xMax, 1e-6);
        // The y axis turns over, so the glyph's top gives the smaller y: with a baseline of 1900
        // and a yMax of 1500 the top is at 400.
        EXPECT_NEAR(bounds.minY(), baseline - box.yMax, 1e-6);
        EXPECT_NEAR(bounds.maxY(), baseline - box.yMin, 1e-6);
    }
}

TEST(GlyphPath, TheWholeTextIsOneLineEvenInABox)
{
    auto engine = makeEngine(u"aaaa bbbb");
    // Three advances are too narrow for either word, so a wrapped outline could not pass the
    // checks that follow. The last b starts at eight advances, and the bottom must stay within the
    // first line.
    engine->setContainerSize(platform::Size {3 * testing::monoAdvance(), 200});
    const Rect bounds = engine->glyphPath().pathBoundingBox();
    EXPECT_GT(bounds.maxX(), 8 * testing::monoAdvance());
    EXPECT_LT(bounds.maxY(), engine->caretRect(0).maxY());
    EXPECT_TRUE(makeEngine(u"")->glyphPath().isEmpty());
}

TEST(GlyphPath, RunsWithoutAFontAddNoOutline)
{
    AttributedText content(u"ab", {});
    content.setAttribute({1, 1}, TextAttributeKey::font, testing::mono());
    TextEngine engine(content, {}, platform::testFonts());
    auto alone = makeEngine(u"b");
    // Only b has a font, so equal contour counts mean that a added nothing.
    EXPECT_EQ(countElements(engine.glyphPath(), PathElement::Type::moveTo),
        countElements(alone->glyphPath(), PathElement::Type::moveTo));
}

// The signed area of each closed subpath from its end and control points; enough to tell outer
// contours from holes.
std::vector<double> orientedAreas(const GraphicsPath& path)
{
    std::vector<double> areas;
    std::vector<platform::Point> polygon;
    // Closes the polygon gathered so far and adds its shoelace area. The square (0,0), (2,0),
    // (2,2), (0,2) sums to 8 and gives 4; walked the other way it gives -4, and that sign tells a
    // hole from an outer contour.
    auto finish = [&] {
        double area = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            area += a.x * b.y - b.x * a.y;
        }
        // Fewer than three points enclose nothing. This also covers the call at the first moveTo,
        // when no points have been gathered yet.
        if (polygon.size() > 2)
            areas.push_back(area / 2);
        polygon.clear();
    };
    for (const PathElement& element : path.elements()) {
        if (element.type == PathElement::Type::moveTo)
            finish();
        for (const platform::Point& point : element.usedPoints())
            polygon.push_back(point);
    }
    // No moveTo follows the last subpath, so it has to be finished here.
    finish();
    return areas;
}

// The contour with the largest area is taken to be an outer one, and those turning the same way
// are counted with it: areas 50, -8 and 3 give 2. The path must have at least one area, since the
// largest one is read without a check.
std::size_t outerContours(const GraphicsPath& path)
{
    const std::vector<double> areas = orientedAreas(path);
    const double largest = *std::ranges::max_element(areas, {}, [](double a) { return std::abs(a); });
    return static_cast<std::size_t>(
        std::ranges::count_if(areas, [&](double a) { return (a > 0) == (largest > 0); }));
}

TEST(GlyphPath, AnUnderlineCrossingDescendersBecomesOneRegionWithTheLetters)
{
    const platform::Font font = testing::sans(100);
    auto plain = makeEngine(u"gyp", font);
    // One outer contour for each letter; the holes turn the other way and are not counted.
    EXPECT_EQ(outerContours(plain->glyphPath()), 3u);

    auto underlined = makeEngine(u"gyp", font);
    underlined->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {0, 3});
    const GraphicsPath path = underlined->glyphPath();
    EXPECT_EQ(outerContours(path), 1u);
    // Between the letters, on the underline.
    const double baseline = underlined->firstBaselineOffset();
    const double underlineY = baseline - font.metrics().underlinePosition;
    // The caret before y stands between g and y, where the undecorated text has no ink at the
    // underline's height.
    const double between = underlined->caretRect(1).minX();
    EXPECT_TRUE(path.contains({between, underlineY}));
    EXPECT_FALSE(plain->glyphPath().contains({between, underlineY}));
}

TEST(GlyphPath, ALongDecoratedLineIsTheSameRegionAsOneUnionOfEverything)
{
    const platform::Font font = testing::sans(100);
    const std::u16string text = u"gyp mud carry wombat";
    auto engine = makeEngine(text, font);
    // Taken before the attributes are set below, so this path holds the letters alone.
    const GraphicsPath glyphs = engine->glyphPath();
    const double baseline = engine->firstBaselineOffset();
    const auto x = [&](std::size_t offset) { return engine->caretRect(offset).minX(); };
    const AffineTransform flip {1, 0, 0, -1, 0, baseline};
    platform::GraphicsPathBuilder decorations;
    decorations.addRect(underlineRect(font, 0, x(text.size())), flip);
    // Offsets 8 to 13 are the word carry, the same range that the engine is given as {8, 5}.
    decorations.addRect(strikethroughRect(font, x(8), x(13) - x(8)), flip);
    const GraphicsPath expected = KQCanvasCore::Path(decorations.build(), KQCanvasCore::FillRule::nonZero)
                                      .unionWith(KQCanvasCore::Path(glyphs, KQCanvasCore::FillRule::nonZero))
                                      .graphicsPath();

    engine->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {0, text.size()});
    engine->setAttribute(TextAttributeKey::strikethroughStyle, std::int64_t {1}, {8, 5});
    const GraphicsPath united = engine->glyphPath();
    EXPECT_EQ(outerContours(united), 1u);
    const Rect bounds = expected.pathBoundingBox();
    EXPECT_EQ(united.pathBoundingBox(), bounds);
    std::size_t differences = 0;
    // Sampling starts a little inside the bounds, because on an edge two equal regions might
    // answer differently.
    for (double px = bounds.minX() + 0.137; px < bounds.maxX(); px += 2.91) {
        for (double py = bounds.minY() + 0.093; py < bounds.maxY(); py += 2.37)
            differences += united.contains({px, py}) != expected.contains({px, py});
    }
    EXPECT_EQ(differences, 0u);
}

// Letters united with their piece of underline are kept for later layouts, on any thread: a
// layout that finds them must outline exactly as the one that made them, and letters that meet
// other pieces (a strikethrough too) must not be taken for them.
TEST(GlyphPath, AnUnderlinedLineLaidOutAgainOutlinesTheSameOnEveryThread)
{
    const platform::Font font = testing::sans(37.25);
    const std::u16string text = u"quietly boxing wizards jump; ogle gold";
    auto outline = [&](bool struckThrough) {
        auto engine = makeEngine(text, font);
        engine->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {0, text.size()});
        if (struckThrough)
            engine->setAttribute(TextAttributeKey::strikethroughStyle, std::int64_t {1}, {8, 6});
        return engine->glyphPath();
    };
    const GraphicsPath first = outline(false);
    // One region with the underline, and the dots of the i's, the j and the semicolon.
    EXPECT_EQ(outerContours(first), 6u);
    // Compared element by element and not just as a region, so the second engine must give the
    // very same path.
    EXPECT_EQ(outline(false), first);
    // The slots exist before the threads start, so the vector does not move while they write. Each
    // thread fills its own slot, and the slots are read only after all threads have been joined.
    std::vector<std::optional<GraphicsPath>> others(4);
    std::vector<std::thread> threads;
    for (auto& other : others)
        threads.emplace_back([&] { other = outline(false); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& other : others)
        EXPECT_EQ(other, first);

    auto engine = makeEngine(text, font);
    const GraphicsPath glyphs = engine->glyphPath();
    const double baseline = engine->firstBaselineOffset();
    const auto x = [&](std::size_t offset) { return engine->caretRect(offset).minX(); };
    const AffineTransform flip {1, 0, 0, -1, 0, baseline};
    platform::GraphicsPathBuilder decorations;
    decorations.addRect(underlineRect(font, 0, x(text.size())), flip);
    // Offsets 8 to 14 are the word boxing, which outline(true) strikes through as {8, 6}.
    decorations.addRect(strikethroughRect(font, x(8), x(14) - x(8)), flip);
    const GraphicsPath expected = KQCanvasCore::Path(decorations.build(), KQCanvasCore::FillRule::nonZero)
                                      .unionWith(KQCanvasCore::Path(glyphs, KQCanvasCore::FillRule::nonZero))
                                      .graphicsPath();
    const GraphicsPath both = outline(true);
    const Rect bounds = expected.pathBoundingBox();
    EXPECT_EQ(both.pathBoundingBox(), bounds);
    std::size_t differences = 0;
    // The steps are smaller than in the test above, as the letters are set at 37.25 points instead
    // of 100.
    for (double px = bounds.minX() + 0.137; px < bounds.maxX(); px += 0.91) {
        for (double py = bounds.minY() + 0.093; py < bounds.maxY(); py += 0.77)
            differences += both.contains({px, py}) != expected.contains({px, py});
    }
    EXPECT_EQ(differences, 0u);
}

TEST(GlyphPath, DecorationsAreAtLeastATwentiethOfTheSizeThick)
{
    const platform::Font font = testing::sans(unitSize);
    const auto metrics = font.metrics();
    // The minimum shows only if the font's own underline is thinner than it, here 2048 / 20 =
    // 102.4, so the test stops if that does not hold.
    ASSERT_LT(metrics.underlineThickness, unitSize / 20);
    const double thickness = unitSize / 20;

    auto engine = makeEngine(u"  ", font); // spaces draw no glyph outline of their own
    const double baseline = engine->firstBaselineOffset();
    const double width = engine->measuredSize().width;
    engine->setAttribute(TextAttributeKey::underlineStyle, std::int64_t {1}, {0, 2});
    Rect underline = engine->glyphPath().pathBoundingBox();
    EXPECT_NEAR(underline.height(), thickness, 1e-9);
    // The position counts upwards from the baseline, so it is subtracted where y grows downwards.
    EXPECT_NEAR(underline.midY(), baseline - metrics.underlinePosition, 1e-9);
    EXPECT_NEAR(underline.width(), width, 1e-9);

    engine->setAttribute(TextAttributeKey::underlineStyle, std::nullopt, {0, 2});
    engine->setAttribute(TextAttributeKey::strikethroughStyle, std::int64_t {1}, {0, 2});
    const Rect strike = engine->glyphPath().pathBoundingBox();
    // The strikethrough is nine tenths as thick as the underline, here 92.16, and is centred at
    // half the x-height above the baseline.
    EXPECT_NEAR(strike.height(), thickness * 0.9, 1e-9);
    EXPECT_NEAR(strike.midY(), baseline - metrics.xHeight / 2, 1e-9);
}

} // namespace
} // namespace KQText
