// The content interpreter driven through the importer on pages written by hand: paths, styles,
// clips, the state stack, colours, forms and the bounds that keep hostile pages harmless.

#include "PDFTestDocuments.h"

#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "canvas-pdf/PDFContentInterpreter.h"
#include "canvas-pdf/PDFImporter.h"
#include "vector-scene/VectorScene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

using namespace KQVectorScene;
using KQCanvasPDF::PDFContentInterpreter;
using KQCanvasPDF::PDFImporter;

namespace {

std::pair<VectorScene, VectorImportReport> read(const std::string& pdf)
{
    return PDFImporter {}.makeScene(PDFTestDocuments::bytes(pdf));
}

std::vector<VectorShape> shapes(const VectorScene& scene)
{
    std::vector<VectorShape> result;
    for (const auto& graphic : scene.root.children)
        if (graphic.shape())
            result.push_back(*graphic.shape());
    return result;
}

void expectRect(const platform::Rect& actual, const platform::Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

int count(const VectorImportReport& report, const std::string& message)
{
    return int(std::ranges::count_if(report.diagnostics,
        [&](const VectorDiagnostic& diagnostic) { return diagnostic.message == message; }));
}

// A form object (number 5) drawing content, listed in the page's resources as /F.
std::string withForm(const std::string& pageContent, const std::string& formContent,
    const std::string& formEntries = "/BBox [0 0 100 100]")
{
    return PDFTestDocuments::page(pageContent, "/Resources << /XObject << /F 5 0 R >> >>",
        {PDFTestDocuments::stream(
            "/Type /XObject /Subtype /Form " + formEntries + " /Resources << /XObject << /F 5 0 R >> >>",
            formContent)});
}

} // namespace

TEST(PDFContentInterpreter, FilledTriangleIsOneBlackNonZeroShape)
{
    auto [scene, report] = read(PDFTestDocuments::page("0 0 m 10 0 l 10 10 l h f"));
    auto found = shapes(scene);
    ASSERT_EQ(found.size(), 1u);
    const VectorShape& shape = found[0];
    ASSERT_EQ(shape.path.subpaths.size(), 1u);
    EXPECT_TRUE(shape.path.subpaths[0].isClosed);
    EXPECT_NEAR(shape.path.enclosedArea(), 50, 1e-9);
    EXPECT_EQ(shape.style.fill, VectorPaint::color({0, 0, 0, 1}));
    EXPECT_EQ(shape.style.fillRule, KQCanvasCore::FillRule::nonZero);
    EXPECT_FALSE(shape.style.stroke);
    EXPECT_FALSE(shape.clipPath);
    EXPECT_EQ(shape.source.name.raw(), "path");
    EXPECT_TRUE(report.diagnostics.empty());
}

TEST(PDFContentInterpreter, StrokeWidthScalesWithTheMatrix)
{
    struct Case {
        const char* matrix;
        double width;
    };
    for (auto [matrix, width] : {Case {"2 0 0 2 0 0", 6}, Case {"4 0 0 1 0 0", 6}}) {
        auto [scene, report] = read(PDFTestDocuments::page(std::string(matrix) + " cm 3 w 0 0 m 5 5 l S"));
        auto found = shapes(scene);
        ASSERT_EQ(found.size(), 1u) << matrix;
        EXPECT_DOUBLE_EQ(*found[0].style.strokeWidth, width) << matrix;
        EXPECT_EQ(found[0].style.fill, VectorPaint::none()) << matrix;
    }
    auto [scene, report] = read(PDFTestDocuments::page("2 0 0 2 0 0 cm 0 0 m 5 5 l S"));
    expectRect(shapes(scene)[0].path.bounds(), {{0, 0}, {10, 10}});
}

TEST(PDFContentInterpreter, ClipAppliesToLaterPaths)
{
    {
        auto [scene, report] = read(PDFTestDocuments::page("0 0 10 10 re W n 0 0 20 20 re f"));
        auto found = shapes(scene);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(found[0].clipPath);
        ASSERT_EQ(found[0].clipPath->size(), 1u);
        expectRect((*found[0].clipPath)[0].shape()->path.bounds(), {{0, 0}, {10, 10}});
    }
    {
        auto [scene, report] = read(PDFTestDocuments::page("0 0 10 10 re W f 0 0 20 20 re f"));
        auto found = shapes(scene);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_FALSE(found[0].clipPath);
        EXPECT_TRUE(found[1].clipPath);
    }
    {
        // Two clips intersect; an even-odd clip of nested squares leaves a ring.
        auto [scene, report]
            = read(PDFTestDocuments::page("0 0 20 20 re 5 5 10 10 re W* n 10 0 20 20 re W n 0 0 40 40 re f"));
        auto found = shapes(scene);
        ASSERT_EQ(found.size(), 1u);
        const KQCanvasCore::Path& clip = (*found[0].clipPath)[0].shape()->path;
        EXPECT_NEAR(std::abs(clip.enclosedArea()), 200 - 50, 1e-6);
        EXPECT_FALSE(clip.contains({12, 12}));
        EXPECT_TRUE(clip.contains({17, 17}));
        EXPECT_FALSE(clip.contains({3, 3}));
    }
}

TEST(PDFContentInterpreter, OperatorsAndOperands)
{
    struct Case {
        const char* content;
        VectorColor fill;
    };
    const Case cases[] = {
        {"q 1 0 0 rg Q 0 0 5 5 re f", {0, 0, 0, 1}},
        {"/P0 scn 0 0 5 5 re f", {0, 0, 0, 1}},
        {"0.5 /P0 scn 0 0 5 5 re f", {0.5, 0.5, 0.5, 1}},
        {"0.2 0.4 scn 0 0 5 5 re f", {0, 0, 0, 1}},
        {"0 1 0 0 k 0 0 5 5 re f", {1, 0, 1, 1}},
        {"0.1 0.2 0.3 rg 0 0 5 5 re f", {0.1, 0.2, 0.3, 1}},
        {"0.3 0.2 0.1 sc 0 0 5 5 re f", {0.3, 0.2, 0.1, 1}},
        // Too few operands: the operator does nothing.
        {"0.2 0.4 rg 0 0 5 5 re f", {0, 0, 0, 1}},
        // Unbalanced Q at page level is ignored.
        {"Q Q 0.25 g Q 0 0 5 5 re f", {0.25, 0.25, 0.25, 1}},
    };
    for (const auto& [content, fill] : cases) {
        auto [scene, report] = read(PDFTestDocuments::page(content));
        auto found = shapes(scene);
        ASSERT_EQ(found.size(), 1u) << content;
        EXPECT_EQ(found[0].style.fill, VectorPaint::color(fill)) << content;
    }
    // A move with one operand is ignored: the line starts at the earlier point.
    auto [scene, report] = read(PDFTestDocuments::page("1 1 m 7 m 3 3 l S"));
    expectRect(shapes(scene)[0].path.bounds(), {{1, 1}, {2, 2}});
}

TEST(PDFContentInterpreter, DashesAndLineSettingsScale)
{
    auto [scene, report]
        = read(PDFTestDocuments::page("2 0 0 2 0 0 cm [1 /x 3] 0.5 d 1 J 2 j 4 M 0 0 m 5 0 l S"));
    auto found = shapes(scene);
    ASSERT_EQ(found.size(), 1u);
    const VectorStyle& style = found[0].style;
    EXPECT_EQ(style.dashPattern, (std::vector<double> {2, 6}));
    EXPECT_DOUBLE_EQ(*style.dashPhase, 1);
    EXPECT_EQ(style.lineCap, platform::LineCap::round);
    EXPECT_EQ(style.lineJoin, platform::LineJoin::bevel);
    EXPECT_DOUBLE_EQ(*style.miterLimit, 4);
}

TEST(PDFContentInterpreter, UnsupportedContentIsReportedOnce)
{
    std::string content;
    for (int i = 0; i < 10; ++i)
        content += "BT /F1 12 Tf (hi) Tj ET ";
    content += "/Sh sh /Im Do";
    auto [scene, report] = read(PDFTestDocuments::page(content, "/Resources << /XObject << /Im 5 0 R >> >>",
        {PDFTestDocuments::stream("/Type /XObject /Subtype /Image /Width 1 /Height 1", "x")}));
    EXPECT_TRUE(scene.root.children.empty());
    EXPECT_EQ(count(report, "PDF text is not imported"), 1);
    EXPECT_EQ(count(report, "PDF shading is not imported"), 1);
    EXPECT_EQ(count(report, "PDF image is not imported"), 1);
    EXPECT_EQ(report.diagnostics.size(), 3u);
}

TEST(PDFContentInterpreter, SelfInvokingFormStopsAtTwelveLevels)
{
    auto [scene, report] = read(withForm("/F Do", "0 0 10 10 re f /F Do"));
    EXPECT_EQ(shapes(scene).size(), 12u);
    EXPECT_EQ(count(report, "A PDF form nested too deeply (or cyclically) and was skipped"), 1);
}

TEST(PDFContentInterpreter, FormMatrixAndBoundingBox)
{
    auto [scene, report] = read(withForm(
        "1 0 0 1 5 5 cm /F Do 0 0 1 1 re f", "0 0 50 50 re f", "/BBox [0 0 4 3] /Matrix [2 0 0 2 0 0]"));
    auto found = shapes(scene);
    ASSERT_EQ(found.size(), 2u);
    expectRect(found[0].path.bounds(), {{5, 5}, {100, 100}});
    expectRect((*found[0].clipPath)[0].shape()->path.bounds(), {{5, 5}, {8, 6}});
    // Outside the form the caller's state is back: no clip, no form matrix.
    EXPECT_FALSE(found[1].clipPath);
    expectRect(found[1].path.bounds(), {{5, 5}, {1, 1}});
}

// A transparency group is composited as a whole with the alpha in force where it is painted, and
// its content starts opaque; the scene has no group opacity, so a translucent group is reported.
TEST(PDFContentInterpreter, TranslucentTransparencyGroupsAreReportedAndTheirContentStartsOpaque)
{
    const std::string group = "/BBox [0 0 100 100] /Group << /S /Transparency >>";
    const struct {
        const char* label;
        std::string page;
        std::string formEntries;
        bool reported;
        std::optional<double> contentOpacity;
        std::optional<double> afterOpacity;
    } cases[] = {
        {"a group painted at half alpha", "/A gs /F Do 0 0 1 1 re f", group, true, std::nullopt, 0.5},
        {"an opaque group", "/F Do", group, false, std::nullopt, std::nullopt},
        {"a plain form at half alpha takes the alpha", "/A gs /F Do", "/BBox [0 0 100 100]", false, 0.5,
            std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto pdf = PDFTestDocuments::page(c.page,
            "/Resources << /ExtGState << /A << /ca 0.5 /CA 0.5 >> >> /XObject << /F 5 0 R >> >>",
            {PDFTestDocuments::stream("/Type /XObject /Subtype /Form " + c.formEntries, "0 0 10 10 re f")});
        auto [scene, report] = read(pdf);
        const auto found = shapes(scene);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found[0].style.fillOpacity, c.contentOpacity);
        if (found.size() > 1) {
            EXPECT_EQ(found[1].style.fillOpacity, c.afterOpacity)
                << "the caller's alpha is back after the form";
        }
        EXPECT_EQ(count(report, "PDF transparency group opacity is not imported"), c.reported ? 1 : 0);
    }
}

TEST(PDFContentInterpreter, UnbalancedRestoreInsideFormKeepsCallerState)
{
    // The form's Q cannot pop the page's saved scale, and its q is dropped at the form's end.
    auto [scene, report] = read(withForm(
        "q 2 0 0 2 0 0 cm /F Do 0 0 1 1 re f Q 0 0 1 1 re f", "Q Q 0 0 1 1 re f q 3 0 0 3 0 0 cm", ""));
    auto found = shapes(scene);
    ASSERT_EQ(found.size(), 3u);
    expectRect(found[0].path.bounds(), {{0, 0}, {2, 2}});
    expectRect(found[1].path.bounds(), {{0, 0}, {2, 2}});
    expectRect(found[2].path.bounds(), {{0, 0}, {1, 1}});
}

TEST(PDFContentInterpreter, FormFanOutIsBounded)
{
    // Each form invokes the next eight times: unbounded, 8^11 entries. With one square per form
    // the number of form entries runs out first; with thirty, the number of shapes.
    struct Case {
        int squaresPerForm;
        std::size_t expectedShapes;
        const char* expectedWarning;
    };
    const Case cases[] = {
        {1, std::size_t(PDFContentInterpreter::maximumFormCount),
            "A PDF page uses forms too many times; the rest were skipped"},
        {30, PDFContentInterpreter::maximumShapeCount,
            "A PDF page has too many shapes; the rest were skipped"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> objects;
        constexpr int levels = 12;
        for (int level = 0; level < levels; ++level) {
            std::string content;
            for (int i = 0; i < c.squaresPerForm; ++i)
                content += "0 0 1 1 re f ";
            if (level + 1 < levels)
                for (int i = 0; i < 8; ++i)
                    content += "/N Do ";
            std::string resources = level + 1 < levels
                ? "/Resources << /XObject << /N " + std::to_string(6 + level) + " 0 R >> >>"
                : "";
            objects.push_back(
                PDFTestDocuments::stream("/Type /XObject /Subtype /Form " + resources, content));
        }
        auto [scene, report]
            = read(PDFTestDocuments::page("/N Do", "/Resources << /XObject << /N 5 0 R >> >>", objects));
        EXPECT_EQ(scene.root.children.size(), c.expectedShapes) << c.squaresPerForm;
        EXPECT_EQ(count(report, c.expectedWarning), 1) << c.squaresPerForm;
    }

    // One form draws another 4095 times, within the number of form entries. Every drawing counts
    // against what one page may read: its operands (which cost as much to read as operators) and
    // its bytes, however few the file holds.
    std::string manyDrawings;
    for (int i = 0; i + 1 < PDFContentInterpreter::maximumFormCount; ++i)
        manyDrawings += "/B Do ";
    std::string thousandOperands;
    for (int i = 0; i < 1000; ++i)
        thousandOperands += "1 ";
    const std::string square = "0 0 1 1 re f";
    struct Drawing {
        const char* what;
        std::string content;
        const char* expectedWarning;
        double expectedShapes;
    };
    const Drawing drawings[] = {
        {"a thousand operands", thousandOperands + square,
            "A PDF page has too many operators and operands; the rest were skipped",
            double(PDFContentInterpreter::maximumTokenCount) / 1006},
        {"sixteen kilobytes of blanks", std::string(16384 - square.size(), ' ') + square,
            "A PDF content stream is too large and was skipped",
            double(PDFContentInterpreter::maximumContentBytes) / 16384},
    };
    for (const Drawing& d : drawings) {
        auto [scene, report]
            = read(PDFTestDocuments::page("/A Do", "/Resources << /XObject << /A 5 0 R >> >>",
                {PDFTestDocuments::stream(
                     "/Type /XObject /Subtype /Form /Resources << /XObject << /B 6 0 R >> >>", manyDrawings),
                    PDFTestDocuments::stream("/Type /XObject /Subtype /Form", d.content)}));
        EXPECT_EQ(count(report, d.expectedWarning), 1) << d.what;
        // The calls that draw them count too.
        EXPECT_NEAR(double(scene.root.children.size()), d.expectedShapes, 20) << d.what;
    }
}

std::string repeated(const std::string& text, int times)
{
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(PDFContentInterpreter, DeeplyNestedContentIsBoundedAndReported)
{
    const std::string tooManySaves
        = "A PDF page saves its graphics state too deeply; the deepest saves were ignored";
    const std::string tooDeep = "A PDF content stream nests its operands too deeply and was skipped";
    // Brackets inside strings, hexadecimal strings, comments and inline image data are no nesting.
    const std::string quoted = "[(" + repeated("[", 40) + ")] TJ <5b5b> pop % " + repeated("[", 40)
        + "\nBI /W 1 /H 1 /BPC 8 /CS /G ID " + repeated("[", 40) + " EI ";
    struct Case {
        const char* what;
        std::string content;
        std::size_t shapes;
        const std::string* warning;
    };
    const Case cases[] = {
        // The saves past the limit are ignored with their restores: the outer scale still ends
        // where the content restores it.
        {"a million nested saves", repeated("q ", 1'000'000) + "0 0 1 1 re f", 1, &tooManySaves},
        {"nested saves and their restores",
            "q 2 0 0 2 0 0 cm " + repeated("q ", 600'000) + "0 0 1 1 re f " + repeated("Q ", 600'000)
                + "0 0 1 1 re f Q 0 0 1 1 re f",
            3, &tooManySaves},
        {"saves up to the limit",
            repeated("q ", int(PDFContentInterpreter::maximumStateDepth)) + "0 0 1 1 re f "
                + repeated("Q ", int(PDFContentInterpreter::maximumStateDepth)),
            1, nullptr},
        {"half a million nested arrays", repeated("[", 500'000) + " 0 0 1 1 re f", 0, &tooDeep},
        {"half a million nested dictionaries", repeated("<< /A ", 500'000) + " 0 0 1 1 re f", 0, &tooDeep},
        {"brackets that are no nesting", quoted + "0 0 1 1 re f", 1, nullptr},
    };
    for (const auto& c : cases) {
        auto [scene, report] = read(PDFTestDocuments::page(c.content));
        const auto found = shapes(scene);
        EXPECT_EQ(found.size(), c.shapes) << c.what;
        for (const auto* warning : {&tooManySaves, &tooDeep})
            EXPECT_EQ(count(report, *warning), warning == c.warning ? 1 : 0) << c.what << ": " << *warning;
        if (c.shapes == 3 && found.size() == 3) {
            expectRect(found[0].path.bounds(), {{0, 0}, {2, 2}});
            expectRect(found[1].path.bounds(), {{0, 0}, {2, 2}});
            expectRect(found[2].path.bounds(), {{0, 0}, {1, 1}});
        }
    }
    // A form deep in saves ends with its own skipped saves: the caller's Q still restores.
    auto [scene, report] = read(withForm(
        "q 2 0 0 2 0 0 cm /F Do 0 0 1 1 re f Q 0 0 1 1 re f", repeated("q ", 300) + "0 0 1 1 re f", ""));
    const auto found = shapes(scene);
    ASSERT_EQ(found.size(), 3u);
    expectRect(found[1].path.bounds(), {{0, 0}, {2, 2}});
    expectRect(found[2].path.bounds(), {{0, 0}, {1, 1}});
    EXPECT_EQ(count(report, tooManySaves), 1);
}

TEST(PDFContentInterpreter, DecodedContentIsBoundedAcrossForms)
{
    // One megabyte of blanks drawn a hundred times decodes to more than the page may use.
    std::string page = "0 0 1 1 re f ";
    for (int i = 0; i < 100; ++i)
        page += "/F Do ";
    auto [scene, report] = read(withForm(page, std::string(1 << 20, ' ') + "0 0 2 2 re f", ""));
    EXPECT_EQ(count(report, "A PDF content stream is too large and was skipped"), 1);
    EXPECT_LT(scene.root.children.size(), 101u);
    EXPECT_GE(scene.root.children.size(), 2u);
}

namespace {

const std::string tooComplex = "part of the artwork was too complex and was left out";

// An even-odd clip of curves that each cross every other one several times: its self-crossing
// pass searches every pair of them, far more work than drawn artwork asks for.
std::string mutuallyCrossingClip(int curves)
{
    std::string content = "0 0 m ";
    double fromX = 0;
    for (int i = 0; i < curves; ++i) {
        const double y = 100.0 * (i % 2 == 0 ? i : curves - i) / curves;
        const double toX = i % 2 == 0 ? 100 : 0;
        content += fmt::format("{} {} {} {} {} {} c ", 100 - fromX, y, fromX, 100 - y, toX, 100 - y);
        fromX = toX;
    }
    return content + "h W* n ";
}

} // namespace

TEST(PDFContentInterpreter, ClipTooComplexIsSkippedAndReported)
{
    const std::string content = mutuallyCrossingClip(96) + "0 0 10 10 re f";
    auto [scene, report] = read(PDFTestDocuments::page(content));
    // The page keeps what it has: the square, drawn without the clip that could not be computed.
    auto found = shapes(scene);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].clipPath);
    ASSERT_EQ(count(report, tooComplex), 1);
    EXPECT_EQ(report.diagnostics.front().element, "W");

    // A clip of ordinary size is computed as before.
    auto [plain, plainReport] = read(PDFTestDocuments::page(mutuallyCrossingClip(3) + "0 0 10 10 re f"));
    ASSERT_EQ(shapes(plain).size(), 1u);
    EXPECT_TRUE(shapes(plain)[0].clipPath);
    EXPECT_EQ(count(plainReport, tooComplex), 0);
}

TEST(PDFContentInterpreter, ClipWorkIsBoundedPerPage)
{
    // Each clip stays within its own budget; together they would cost more than the page's. They
    // are moved apart so that none reuses the operand another prepared.
    std::string content;
    constexpr int clips = 10;
    for (int i = 0; i < clips; ++i)
        content
            += "q 1 0 0 1 " + std::to_string(i) + " 0 cm " + mutuallyCrossingClip(30) + "0 0 10 10 re f Q ";
    const std::string pdf = PDFTestDocuments::page(content);

    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("clips", pdf.data(), pdf.size());
    PDFContentInterpreter interpreter;
    interpreter.interpret(QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle());

    const auto& work = interpreter.clipWork();
    EXPECT_TRUE(work.exhausted());
    EXPECT_LE(
        work.spent(), PDFContentInterpreter::maximumPageClipWork + KQCanvasCore::curveCrossingPairBudget);
    const auto& graphics = interpreter.graphics();
    ASSERT_EQ(graphics.size(), std::size_t(clips));
    EXPECT_TRUE(graphics.front().shape()->clipPath);
    EXPECT_FALSE(graphics.back().shape()->clipPath);
    EXPECT_EQ(count(interpreter.report(), tooComplex), 1);
}

TEST(PDFContentInterpreter, SegmentsHeldByShapesAndClipsAreBounded)
{
    // One clip of many segments, copied into every shape painted under it.
    constexpr int clipSegments = 20'000;
    std::string content = "0 0 m ";
    for (int i = 1; i < clipSegments; ++i)
        content += std::to_string(i % 100) + " " + std::to_string(i / 100 % 100) + " l ";
    content += "h W n ";
    for (int i = 0; i < 100; ++i)
        content += "0 0 1 1 re f ";
    auto [scene, report] = read(PDFTestDocuments::page(content));
    const auto segments = [](const KQCanvasCore::Path& path) {
        std::size_t total = 0;
        for (const auto& subpath : path.subpaths)
            total += subpath.segments.size();
        return total;
    };
    std::size_t held = 0;
    for (const auto& shape : shapes(scene))
        held += segments(shape.path) + segments(shape.clipPath->front().shape()->path);
    EXPECT_GT(scene.root.children.size(), 10u);
    EXPECT_LT(scene.root.children.size(), 100u);
    EXPECT_LE(held, PDFContentInterpreter::maximumSegmentCount);
    EXPECT_GT(held + clipSegments + 4, PDFContentInterpreter::maximumSegmentCount);
    EXPECT_EQ(count(report, tooComplex), 1);
}
