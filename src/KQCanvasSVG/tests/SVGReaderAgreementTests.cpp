// Small files of the SVG syntax that real documents use and a reader easily gets wrong (colour
// functions, gradients that take what they lack from the gradients they refer to, dash lengths with
// units, ellipses with one radius, focal radii, namespaces, collapsing and overflowing gradient
// transforms), read, built and drawn by us and compared pixel by pixel with librsvg's drawing of the
// same file.
#include "ImportRendering.h"
#include "SceneDrawing.h"
#include "support/TemporaryDirectory.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

using namespace KQCanvasSVGTest;

namespace {

constexpr int side = 96;

// Two renderers of one outline differ only in the partial coverage of the pixels an edge crosses;
// a wrong paint, dash or outline turns whole pixels. A pixel disagrees when its coverage, or the
// amount of a colour channel it carries, differs by more than half; the share is of the pixels
// with ink in either drawing.
double disagreeingShare(const platform::Image& a, const platform::Image& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return 1;
    int ink = 0;
    int disagreeing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y);
            const auto q = b.pixel(x, y);
            const double alphaP = p.alpha / 255.0;
            const double alphaQ = q.alpha / 255.0;
            if (alphaP > 0.02 || alphaQ > 0.02)
                ++ink;
            const auto carried = [](std::uint8_t channel, double alpha) { return channel / 255.0 * alpha; };
            const bool differs = std::abs(alphaP - alphaQ) > 0.5
                || std::abs(carried(p.red, alphaP) - carried(q.red, alphaQ)) > 0.5
                || std::abs(carried(p.green, alphaP) - carried(q.green, alphaQ)) > 0.5
                || std::abs(carried(p.blue, alphaP) - carried(q.blue, alphaQ)) > 0.5;
            if (differs)
                ++disagreeing;
        }
    }
    return ink > 0 ? static_cast<double>(disagreeing) / ink : 0;
}

std::string document(const std::string& content)
{
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )~"
           R"~(viewBox="0 0 24 24">)~"
        + content + "</svg>";
}

// Black from opaque at the start of a gradient to clear at its end.
constexpr const char* fading = R"~(<stop offset="0"/><stop offset="1" stop-opacity="0"/>)~";

} // namespace

TEST(SVGReaderAgreement, CasesDrawAsLibrsvgDrawsThem)
{
    struct Case {
        const char* name;
        std::string svg;
    };
    const Case cases[] = {
        {"colour functions",
            document(R"~(<linearGradient id="g"><stop offset="0" stop-color="hsla(0, 100%, 50%, 0.25)"/>)~"
                     R"~(<stop offset="1" stop-color="hsla(0turn 100% 50% / 25%)"/></linearGradient>)~"
                     R"~(<rect width="24" height="8" fill="hsl(240, 100%, 50%)"/>)~"
                     R"~(<rect y="8" width="24" height="8" fill="url(#g)"/>)~"
                     R"~(<rect y="16" width="24" height="8" fill="HSL(120deg 100% 25%)"/>)~")},
        {"gradient reference chain",
            document(std::string(R"~(<linearGradient id="a">)~") + fading + "</linearGradient>"
                + R"~(<linearGradient id="b" href="#a" x2="0" y2="24" gradientUnits="userSpaceOnUse"/>)~"
                  R"~(<linearGradient id="c" xlink:href="#b" y2="12"/>)~"
                  R"~(<rect width="24" height="24" fill="url(#c)"/>)~")},
        {"gradient reference to the other kind",
            document(std::string(R"~(<linearGradient id="u" gradientUnits="userSpaceOnUse" x1="0" x2="24" )~")
                + R"~(gradientTransform="translate(4 4)">)~" + fading + "</linearGradient>"
                + R"~(<radialGradient id="r" href="#u" cx="8" cy="8" r="8"/>)~"
                  R"~(<rect width="24" height="24" fill="url(#r)"/>)~")},
        {"dash lengths with units",
            document(R"~(<g stroke="#000" stroke-width="3"><path d="M0 4H24" stroke-dasharray="10%"/>)~"
                     R"~(<path d="M0 12H24" font-size="2" style="stroke-dasharray: 1em 2em"/>)~"
                     R"~(<path d="M0 20H24" stroke-dasharray="1mm 0.1in" stroke-dashoffset="1pt"/></g>)~")},
        {"ellipse radii",
            document(
                R"~(<ellipse cx="6" cy="6" rx="4"/><ellipse cx="18" cy="6" ry="4" rx="auto"/>)~"
                R"~(<ellipse cx="6" cy="18" rx="-3" ry="4"/><ellipse cx="18" cy="18" rx="5" ry="-2"/>)~")},
        {"radial focal radius",
            document(std::string(R"~(<radialGradient id="g" fr="0.3">)~") + fading
                + R"~(</radialGradient><radialGradient id="h" fr="25%" fx="0.4" href="#g"/>)~"
                  R"~(<rect width="24" height="12" fill="url(#g)"/><rect y="12" width="24" height="12" fill="url(#h)"/>)~")},
        {"namespaces",
            document(R"~(<svg:rect xmlns:svg="http://www.w3.org/2000/svg" width="12" height="12"/>)~"
                     R"~(<rect x="12" y="12" width="12" height="12" xmlns="http://example.com/other"/>)~"
                     R"~(<g xmlns="urn:example"><rect x="12" width="12" height="12"/></g>)~")},
        {"gradient transforms that collapse or overflow",
            document(std::string(R"~(<linearGradient id="s" gradientTransform="matrix(1 2 2 4 0 0)">)~")
                + fading + R"~(</linearGradient><linearGradient id="o" gradientTransform="translate(1e39)">)~"
                + fading
                + R"~(</linearGradient><rect width="24" height="12" fill="url(#s)"/>)~"
                  R"~(<rect y="12" width="24" height="12" fill="url(#o)"/>)~")},
    };
    OrvaneTestSupport::TemporaryDirectory folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / "case.svg";
        const auto png = folder.path() / "librsvg.png";
        std::ofstream(file, std::ios::binary) << c.svg;
        const std::string size = std::to_string(side);
        ASSERT_TRUE(
            runCommand("rsvg-convert -w " + size + " -h " + size + " -o " + quoted(png) + " " + quoted(file),
                folder.path() / "librsvg.log"));
        const auto theirs = platform::Image::load(png);
        ASSERT_TRUE(theirs);
        const auto ours = importRendering(c.svg, side, side);
        const double share = disagreeingShare(*theirs, ours.image);
        EXPECT_LE(share, 0.01) << std::lround(share * 1000) / 10.0 << "% of the inked pixels disagree";
    }
}
