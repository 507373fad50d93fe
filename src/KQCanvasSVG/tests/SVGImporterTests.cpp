#include "KQCanvasSVG/Canvas/SVGCanvasImport.h"
#include "KQCanvasSVG/SVGImporter.h"
#include "KQCanvasSVG/SVGParseError.h"
#include "vector-scene/VectorGroup.h"

#include <gtest/gtest.h>

using namespace KQVectorScene;
using KQCanvasSVG::SVGImporter;

namespace {

struct Call {
    std::string tag;
    bool hasParent = false;
    platform::AffineTransform toParent;
    platform::AffineTransform container;
};

// Maps shapes to one item each, places groups with a new container when asked, and declines
// everything else with the configured disposition.
class RecordingMapper : public VectorImportMapper {
public:
    bool groupsGetContainers = false;
    VectorUnsupportedDisposition declined = VectorUnsupportedDisposition::preserveOpaque;
    std::vector<Call> calls;
    std::vector<std::int64_t> zs;
    bool ended = false;

    std::optional<VectorMapResult> map(const VectorGraphic& graphic, VectorImportContext& context) override
    {
        auto toParent
            = graphic.shape() ? context.transformInParent(*graphic.shape()) : platform::AffineTransform();
        calls.push_back({graphic.tag(), context.parent() != nullptr, toParent, context.containerTransform()});
        if (graphic.group())
            return VectorMapResult::handled(groupsGetContainers ? std::make_shared<int>(0) : nullptr);
        if (graphic.shape()) {
            zs.push_back(context.nextZ());
            auto item = std::make_shared<KQCanvasCore::LayoutItem>(
                platform::UUID::random(), platform::Rect::make(0, 0, 1, 1), platform::UUID());
            return VectorMapResult::items({item});
        }
        return std::nullopt;
    }

    VectorUnsupportedDisposition disposition(
        const VectorUnsupportedFeature&, const VectorGraphic&, VectorImportContext&) override
    {
        return declined;
    }

    void didEndImport(const VectorImportResult&, VectorImportContext&) override { ended = true; }
};

std::vector<std::string> messages(const VectorImportReport& report)
{
    std::vector<std::string> result;
    for (const auto& diagnostic : report.diagnostics)
        result.push_back(diagnostic.message);
    return result;
}

std::span<const std::uint8_t> bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(VectorImportDriver, MapsTheViewBoxOntoTheTarget)
{
    auto viewBox = platform::Rect::make(0, 0, 100, 50);
    auto target = platform::Rect::make(10, 10, 200, 200);
    auto mapped = VectorImportContext::rootTransform({target, false}, viewBox);
    EXPECT_EQ(mapped.apply(platform::Point {100, 50}), (platform::Point {210, 210}));
    EXPECT_EQ(mapped.apply(platform::Point {0, 0}), (platform::Point {10, 10}));
    EXPECT_EQ(VectorImportContext::rootTransform({target, true}, viewBox).apply(platform::Point {0, 0}),
        (platform::Point {10, 210}));
    EXPECT_EQ(
        VectorImportContext::rootTransform({std::nullopt, true}, viewBox).apply(platform::Point {3, 10}),
        (platform::Point {3, 40}));
    EXPECT_TRUE(VectorImportContext::rootTransform({}, viewBox).isIdentity());
    EXPECT_TRUE(
        VectorImportContext::rootTransform({target, false}, platform::Rect::make(0, 0, 0, 50)).isIdentity());
}

TEST(VectorImportDriver, FlattensGroupsOrWalksIntoNewContainers)
{
    const char* svg
        = "<svg viewBox='0 0 10 10'><g transform='translate(5 0)'><rect width='1' height='1'/></g></svg>";
    KQCanvasCore::BaseLayoutEngine engine;
    RecordingMapper flattening;
    auto result = importSVG(SVGImporter {}, bytes(svg), engine, flattening);
    ASSERT_EQ(flattening.calls.size(), 2u);
    EXPECT_FALSE(flattening.calls[1].hasParent);
    EXPECT_EQ(flattening.calls[1].toParent, platform::AffineTransform::translation(5, 0));
    EXPECT_EQ(engine.items().size(), 1u);
    EXPECT_TRUE(flattening.ended);
    EXPECT_TRUE(result.report.diagnostics.empty());

    RecordingMapper containing;
    containing.groupsGetContainers = true;
    importSVG(SVGImporter {}, bytes(svg), engine, containing);
    EXPECT_EQ(containing.calls[0].container, platform::AffineTransform::translation(5, 0));
    EXPECT_TRUE(containing.calls[1].hasParent);
    EXPECT_TRUE(containing.calls[1].toParent.isIdentity());
}

TEST(VectorImportDriver, AppliesTheDispositionOfDeclinedGraphics)
{
    const char* svg
        = "<svg><foo/><rect width='1' height='1'/><rect width='1' height='1'/><text>a</text></svg>";
    KQCanvasCore::BaseLayoutEngine engine;
    RecordingMapper preserving;
    auto preserved = importSVG(SVGImporter {}, bytes(svg), engine, preserving);
    EXPECT_EQ(preserved.preserved.size(), 2u);
    EXPECT_EQ(messages(preserved.report),
        (std::vector<std::string> {"unsupported element <foo> preserved as foreign",
            "1 text element not imported", "unsupported foreignElement(\"foo\"), preserved",
            "unsupported text, preserved"}));
    EXPECT_EQ(preserving.zs, (std::vector<std::int64_t> {0, 1}));

    RecordingMapper skipping;
    skipping.declined = VectorUnsupportedDisposition::skip;
    auto skipped = importSVG(SVGImporter {}, bytes("<svg><foo/></svg>"), engine, skipping);
    EXPECT_EQ(messages(skipped.report),
        (std::vector<std::string> {"unsupported element <foo> preserved as foreign",
            "unsupported foreignElement(\"foo\"), skipped", "node skipped"}));
    EXPECT_EQ(skipped.report.diagnostics.back().element, "foo");

    RecordingMapper approximating;
    approximating.declined = VectorUnsupportedDisposition::approximate;
    auto approximated = importSVG(SVGImporter {}, bytes("<svg><text>a</text></svg>"), engine, approximating);
    EXPECT_EQ(approximated.report.diagnostics.back().message, "approximate not yet applied; preserved");
    EXPECT_EQ(approximated.report.diagnostics.back().severity, VectorDiagnostic::Severity::warning);
    EXPECT_FALSE(approximated.report.hasErrors());

    RecordingMapper failing;
    failing.declined = VectorUnsupportedDisposition::fail;
    try {
        importSVG(SVGImporter {}, bytes("<svg><image/></svg>"), engine, failing);
        ADD_FAILURE() << "no error";
    } catch (const VectorImportError& error) {
        EXPECT_EQ(error.feature().kind, VectorUnsupportedFeature::Kind::image);
    }
    EXPECT_FALSE(failing.ended);
}

TEST(SVGImporter, RefusesBytesThatAreNotXMLBeforeTouchingTheEngine)
{
    KQCanvasCore::BaseLayoutEngine engine;
    RecordingMapper mapper;
    EXPECT_THROW(importSVG(SVGImporter {}, bytes("not svg"), engine, mapper), KQCanvasSVG::SVGParseError);
    EXPECT_TRUE(mapper.calls.empty());
    EXPECT_TRUE(engine.items().empty());
    std::string text = "<svg><rect width='1' height='2'/></svg>";
    EXPECT_EQ(SVGImporter {}.makeScene(text).first, SVGImporter {}.makeScene(bytes(text)).first);
}
