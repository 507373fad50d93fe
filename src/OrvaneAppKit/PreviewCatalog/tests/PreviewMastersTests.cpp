/*
 * Checks how symbol masters become preview masters and when a preview is withheld. Hand-made
 * masters go through conversion, are compared scale by scale by the command letters of their
 * paths, and reach the preview only if the letters agree within a scale. The fixtures build on one
 * another: written makes one master, compatible makes a set that passes, and divergingMedium adds
 * the one that fails. The blanking test shares one state across its calls, so the order of its
 * steps matters.
 */
#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using OrvaneCore::Scale;
using OrvaneCore::SFGlyphWeight;
using SymbolMaster = OrvaneCore::SFSymbolExporter::SymbolMaster;

namespace {

// The metrics run from 1 to 7 without repeats, so a conversion that swaps two fields fails the
// equality test below. The class attribute stands before the path data, so a scan has to get past
// it.
SymbolMaster written(SFGlyphWeight weight, Scale scale, std::string pathData)
{
    SymbolMaster master;
    master.weight = weight;
    master.scale = scale;
    master.master.svg = "<svg viewBox=\"0 0 10 10\"><path class=\"x\" d=\"" + pathData + "\"/></svg>";
    master.master.baseline = 1;
    master.master.capline = 2;
    master.master.canvas = {10, 10};
    master.master.referencePointSize = 3;
    master.master.insetTop = 4;
    master.master.insetLeft = 5;
    master.master.insetBottom = 6;
    master.master.insetRight = 7;
    return master;
}

// The small masters differ in coordinates but both read MLZ. The medium one reads MCZ, which
// conflicts with nothing because it is alone in its scale.
std::vector<SymbolMaster> compatible()
{
    return {written(SFGlyphWeight::ultralight, Scale::small, "M0 0 L1 1 Z"),
        written(SFGlyphWeight::black, Scale::small, "M0 0 L5 7 Z"),
        written(SFGlyphWeight::regular, Scale::medium, "M1 1 C1 2 3 4 5 6 Z")};
}

// Sets MLZ against the regular master's MCZ at medium scale. The new master goes last, which the
// grouping check relies on when it looks at back().
std::vector<SymbolMaster> divergingMedium()
{
    auto masters = compatible();
    masters.push_back(written(SFGlyphWeight::black, Scale::medium, "M1 1 L2 2 Z"));
    return masters;
}

std::size_t occurrences(const std::string& text, std::string_view part)
{
    // The search resumes one character after a hit, so overlapping matches count too.
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(PreviewMastersTest, SignaturesKeepOnlyAbsoluteCommandLetters)
{
    // Signatures of several paths run together in document order. H, V and A leave no letter
    // although they are absolute, so the fourth case gives MZ. In the fifth, a d that is an
    // attribute's value does not start path data.
    const std::pair<std::string_view, std::string_view> cases[] {
        {R"(<path d="M0 0 L1 1 Z"/>)", "MLZ"},
        {R"(<path d="M0 0 C1 1 2 2 3 3 Q4 4 5 5 Z"/><path d="M9 9 L8 8"/>)", "MCQZML"},
        {R"(<path d="m0 0 l1 1 z"/>)", ""},
        {R"(<path d="M0 0 H4 V4 A1 1 0 0 1 2 2 Z"/>)", "MZ"},
        {R"(<path id="d" x="M"/>)", ""},
        // An attribute without its closing quote ends the scan.
        {R"(<path d="M0 0 L1 1 Z"/><path d="M0 0 C)", "MLZ"},
    };
    for (const auto& [svg, signature] : cases)
        EXPECT_EQ(pathCommandSignature(svg), signature) << svg;
}

TEST(PreviewMastersTest, AScaleIsIncompatibleWhenItsMastersDifferInStructure)
{
    EXPECT_EQ(incompatibleScale(catalogMasters(compatible())), std::nullopt);
    EXPECT_EQ(incompatibleScale(catalogMasters(divergingMedium())), Scale::medium);
    EXPECT_EQ(incompatibleScale({}), std::nullopt);
    // Relative commands count for nothing, so such a master matches one without paths.
    EXPECT_EQ(incompatibleScale(catalogMasters({written(SFGlyphWeight::regular, Scale::large, "m0 0 l1 1 z"),
                  written(SFGlyphWeight::black, Scale::large, "")})),
        std::nullopt);
    // With two scales incompatible the smaller is named.
    auto both = divergingMedium();
    // Small now holds MLZ twice and MQZ, while medium still mixes MCZ and MLZ. The small culprit
    // is appended last, so the answer follows the order of the scales and not that of the list.
    both.push_back(written(SFGlyphWeight::regular, Scale::small, "M0 0 Q1 1 2 2 Z"));
    EXPECT_EQ(incompatibleScale(catalogMasters(both)), Scale::small);

    const auto groups = mastersByScale(catalogMasters(divergingMedium()));
    // Stops the test here on a wrong grouping, before at() could throw for a missing scale. Two
    // small and two medium masters went in, and back() shows that a group keeps the input order.
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups.at(Scale::small).size(), 2U);
    EXPECT_EQ(groups.at(Scale::medium).back().weight, SFGlyphWeight::black);
}

TEST(PreviewMastersTest, ConversionCarriesTheSVGAndMetrics)
{
    const auto master = catalogMaster(written(SFGlyphWeight::bold, Scale::large, "M0 0 Z"));
    EXPECT_EQ(master,
        (CarBuilder::Master {SFGlyphWeight::bold, Scale::large,
            "<svg viewBox=\"0 0 10 10\"><path class=\"x\" d=\"M0 0 Z\"/></svg>", 1, 2, 3, 4, 5, 6, 7}));
}

TEST(PreviewMastersTest, AnIncompatibleScaleBlanksThePreviewAndWarnsOncePerReason)
{
    std::vector<std::pair<std::string, std::string>> raised;
    // The callback holds raised by reference, so raised is declared first and outlives the state.
    PreviewBlankState state {std::nullopt,
        [&](const std::string& title, const std::string& detail) { raised.emplace_back(title, detail); }};

    // Without a conversion there is nothing to judge: the result is empty and the advisory raises
    // no warning.
    EXPECT_EQ(previewMasters(std::nullopt, {"ignored"}, "preview", state), std::nullopt);
    EXPECT_TRUE(raised.empty());

    // One capture spans both calls. The skip is logged by both, hence 2, but the warning is raised
    // only by the first because the reason has not changed by the second. The advisory appears
    // once, as only the first call passes it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        previewMasters(convertedMasters(divergingMedium()), {"a stroke was outlined"}, "preview", state),
        std::nullopt);
    EXPECT_EQ(previewMasters(convertedMasters(divergingMedium()), {}, "preview", state), std::nullopt);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        occurrences(logged, "Orvane preview: skipped rendering — The symbol's medium-scale masters"), 2U);
    EXPECT_EQ(occurrences(logged, "Orvane preview warning: a stroke was outlined"), 1U);
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(raised[0].first, "The preview can’t show this symbol");
    EXPECT_EQ(raised[0].second,
        "The symbol's medium-scale masters aren't point-compatible across weights, so SF Symbols can't "
        "interpolate "
        "them (usually per-weight geometry whose outlines have diverging structures). The preview shows a "
        "placeholder; View ▸ Onion Skin ▸ Diverging Geometry highlights the mismatching shapes.");
    // The state keeps the very text that was raised, which is what a later reason can be compared
    // with.
    EXPECT_EQ(state.previewBlankReason, raised[0].second);

    // A good conversion clears the reason, so the next incompatibility warns again.
    const auto good = previewMasters(convertedMasters(compatible()), {}, "preview", state);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), 3U);
    EXPECT_EQ(state.previewBlankReason, std::nullopt);
    // The capture only keeps the expected message out of the test output, so its text is dropped.
    testing::internal::CaptureStderr();
    previewMasters(convertedMasters(divergingMedium()), {}, "preview", state);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(raised.size(), 2U);
    // An empty list converts to an empty list, which is a valid result and differs from the
    // missing one that blanks the preview.
    EXPECT_EQ(previewMasters(convertedMasters(std::vector<SymbolMaster> {}), {}, "preview", state),
        std::vector<CarBuilder::Master> {});
}

TEST(PreviewMastersTest, ReplacePairsNeedBothSidesInterpolable)
{
    EXPECT_EQ(pairPreviewMasters(std::nullopt, "animation"), std::nullopt);
    const auto pair = pairPreviewMasters(PairWrittenMasters {compatible(), compatible(), {}}, "animation");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->from.size(), 3U);
    EXPECT_EQ(pair->to.size(), 3U);

    // The diverging set is tried once on either side, and both failures must log, which gives the
    // count of 2.
    testing::internal::CaptureStderr();
    EXPECT_EQ(pairPreviewMasters(PairWrittenMasters {compatible(), divergingMedium(), {}}, "animation"),
        std::nullopt);
    EXPECT_EQ(pairPreviewMasters(PairWrittenMasters {divergingMedium(), compatible(), {}}, "animation"),
        std::nullopt);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(logged,
                  "Orvane animation: skipped replace pair — medium-scale masters aren't point-compatible"),
        2U);
}
