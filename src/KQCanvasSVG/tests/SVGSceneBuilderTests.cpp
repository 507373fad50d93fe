/*
 * Builds scenes from short SVG texts and checks both results of the builder: the tree of graphics
 * with its definitions, and the report of what was changed or left out. The helper build runs
 * parser and builder in one step, and messages reduces the report to its texts. Most expectations
 * compare the whole list of messages, so an extra, missing or reordered message fails a test just
 * as a wrong tree does. Several tests feed small inputs that expand enormously, and check that the
 * builder stops at its limits with one message and keeps what it had built.
 */
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorForeign.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorImage.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorText.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using KQVectorScene::VectorDiagnostic;
using KQVectorScene::VectorGraphic;
using KQVectorScene::VectorImportReport;
using KQVectorScene::VectorScene;

namespace {

using Severity = VectorDiagnostic::Severity;

// The default language has a region, so a systemLanguage of "en" passes only by matching the first
// part of "en-gb".
std::pair<VectorScene, VectorImportReport> build(
    std::string_view svg, std::vector<std::string> languages = {"en-gb"})
{
    return SVGSceneBuilder::build(SVGParser::parse(svg), languages);
}

// Keeps the order and the repetitions of the report, so expectations also fix how often something
// is said.
std::vector<std::string> messages(const VectorImportReport& report)
{
    std::vector<std::string> result;
    for (const auto& diagnostic : report.diagnostics)
        result.push_back(diagnostic.message);
    return result;
}

// A group counts as one graphic in addition to everything below it. The graphics inside clip paths
// are not counted.
std::size_t countGraphics(const std::vector<VectorGraphic>& graphics)
{
    std::size_t count = 0;
    for (const auto& graphic : graphics) {
        ++count;
        if (const auto* group = graphic.group())
            count += countGraphics(group->children);
    }
    return count;
}

} // namespace

TEST(SVGSceneBuilder, ReadsViewBoxAndSize)
{
    auto [empty, emptyReport] = build("<svg/>");
    EXPECT_TRUE(empty.root.children.empty());
    // With neither a view box nor a size there is nothing to derive the box from, so it is all
    // zeros and no message is given.
    EXPECT_EQ(empty.viewBox, platform::Rect::make(0, 0, 0, 0));
    EXPECT_FALSE(empty.intrinsicSize);
    EXPECT_TRUE(emptyReport.diagnostics.empty());

    auto [sized, sizedReport] = build("<svg width='24px' height='24'/>");
    EXPECT_EQ(sized.intrinsicSize, (platform::Size {24, 24}));
    // Without a viewBox attribute the box is taken from the size and starts at the origin.
    EXPECT_EQ(sized.viewBox, platform::Rect::make(0, 0, 24, 24));

    // A percentage has no fixed length of its own, so one such side is enough to leave the whole
    // size unset.
    EXPECT_FALSE(build("<svg width='50%' height='24'/>").first.intrinsicSize);
    // Five numbers make no view box, and the attribute then counts as absent rather than being cut
    // to its first four.
    EXPECT_EQ(build("<svg viewBox='0 0 1 2 3'/>").first.viewBox, platform::Rect::make(0, 0, 0, 0));
    // Comma, space and tab all separate, and the "x" is passed over: five parts leave the four
    // numbers 0, -960, 960 and 960.
    EXPECT_EQ(
        build("<svg viewBox='0,-960 x 960\t960'/>").first.viewBox, platform::Rect::make(0, -960, 960, 960));
}

TEST(SVGSceneBuilder, ConvertsShapesGroupsAndForeignElements)
{
    auto [scene, report]
        = build("<svg><title>t</title><desc/><metadata/><defs><path id='p' d='M0 0L1 1'/></defs>"
                "<g transform='translate(1'><rect width='2' height='2'/><rect width='0' height='2'/>"
                "<path d='M0 0 L'/><foo:bar xmlns:foo='urn:foo'/><svg:circle r='1'/></g></svg>");
    // The title, desc, metadata and defs elements make no graphics, so only the group is left.
    ASSERT_EQ(scene.root.children.size(), 1u);
    const auto* group = scene.root.children[0].group();
    ASSERT_TRUE(group);
    // The transform lacks its closing bracket. It is ignored as a whole, with a warning, and the
    // group stays where it is.
    EXPECT_TRUE(group->transform.isIdentity());
    // Five elements give three graphics: the rectangle of zero width goes without a word and the
    // path without a segment goes with a warning. The circle counts as SVG although its svg prefix
    // is not declared.
    ASSERT_EQ(group->children.size(), 3u);
    EXPECT_EQ(group->children[0].kind(), VectorGraphic::Kind::shape);
    EXPECT_EQ(group->children[1].kind(), VectorGraphic::Kind::foreign);
    EXPECT_EQ(group->children[2].kind(), VectorGraphic::Kind::shape);
    EXPECT_EQ(messages(report),
        (std::vector<std::string> {"invalid transform, ignored", "invalid path data, skipped",
            "unsupported element <bar> preserved as foreign"}));
    EXPECT_EQ(report.diagnostics[0].severity, Severity::warning);
    // A foreign element is kept in the scene, so it is reported as information and not as a
    // warning.
    EXPECT_EQ(report.diagnostics[2].severity, Severity::info);
    EXPECT_EQ(report.diagnostics[2].element, "bar");
    EXPECT_TRUE(scene.defs.elementsByID.contains("p"));
}

TEST(SVGSceneBuilder, ExpandsUseWithOffsetBeforeTransform)
{
    auto [scene, report]
        = build("<svg xmlns:xlink='http://www.w3.org/1999/xlink'>"
                "<rect id='r' width='1' height='1'/><rect id='r' width='5' height='5'/>"
                "<use id='u' x='5' transform='scale(2)' href='#r' xlink:href='#none'/>"
                "<use x='5px' href='#r'/><use href='other.svg#r'/><use href='#missing'/></svg>");
    // The two rectangles, the two uses that resolve and the use of another file, kept as foreign,
    // make five. The use with the missing target leaves only its message.
    ASSERT_EQ(scene.root.children.size(), 5u);
    const auto* use = scene.root.children[2].group();
    ASSERT_TRUE(use);
    EXPECT_EQ(use->id, "u");
    // The offset is applied first and then scaled: 0 moves to 5 and doubles to 10. The other order
    // would give 5.
    EXPECT_EQ(use->transform.apply(platform::Point {0, 0}), (platform::Point {10, 0}));
    // Of two elements with the same id the first one is meant, and href wins over xlink:href,
    // which here names a target that does not exist.
    EXPECT_EQ(use->children.at(0).shape()->path, scene.root.children[0].shape()->path);
    // The offset of a use is taken from a plain number, so "5px" moves nothing.
    EXPECT_TRUE(scene.root.children[3].group()->transform.isIdentity());
    EXPECT_EQ(scene.root.children[4].kind(), VectorGraphic::Kind::foreign);
    EXPECT_EQ(messages(report),
        (std::vector<std::string> {
            "external <use> reference not supported", "<use> target #missing not found"}));
    EXPECT_EQ(report.diagnostics[0].element, "use");
}

// A use inside what it refers to would contain itself without end: it is dropped, and so is every
// use whose content leads to such a use, while the elements around them stay.
TEST(SVGSceneBuilder, DropsUsesThatContainThemselves)
{
    auto [scene, report] = build("<svg><g id='a'><rect width='1' height='1'/><use href='#a'/></g></svg>");
    EXPECT_EQ(messages(report), std::vector<std::string> {"cyclic <use> of #a"});
    const auto* outer = scene.root.children.at(0).group();
    ASSERT_EQ(outer->children.size(), 1u);
    EXPECT_NE(outer->children[0].shape(), nullptr);

    auto [indirect, indirectReport] = build("<svg><g id='a'><rect width='1' height='1'/><use href='#b'/></g>"
                                            "<g id='b'><use href='#a'/></g></svg>");
    // Drawing a reaches b and from there a again, and drawing b afterwards does the same the other
    // way round. Each walk reports only the use that closes the circle, not the outer use that is
    // dropped along with it.
    EXPECT_EQ(
        messages(indirectReport), (std::vector<std::string> {"cyclic <use> of #a", "cyclic <use> of #b"}));
    ASSERT_EQ(indirect.root.children.size(), 2u);
    // The rectangle beside the dropped use remains in a, while b held nothing but the use and ends
    // up empty.
    EXPECT_EQ(indirect.root.children[0].group()->children.size(), 1u);
    EXPECT_TRUE(indirect.root.children[1].group()->children.empty());
}

// Each of the 30 levels uses the one below four times, so the last use stands for 4 to the power
// of 30, about 10 to the 18th, rectangles. The builder has to stop during the expansion, since
// nothing could count or hold the full result.
TEST(SVGSceneBuilder, BoundsExponentialUseFanOut)
{
    std::string svg = "<svg><defs><rect id='l0' width='1' height='1'/>";
    for (int level = 1; level <= 30; ++level) {
        svg += "<g id='l" + std::to_string(level) + "'>";
        for (int copy = 0; copy < 4; ++copy)
            svg += "<use href='#l" + std::to_string(level - 1) + "'/>";
        svg += "</g>";
    }
    svg += "</defs><use href='#l30'/></svg>";
    auto start = std::chrono::steady_clock::now();
    auto [scene, report] = build(svg);
    // The limit is wide so that slow machines pass; it only separates bounded work from
    // exponential work.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_LE(countGraphics(scene.root.children), SVGSceneBuilder::maximumGraphics);
    // One message stands for everything left out, however many uses were cut off.
    EXPECT_EQ(messages(report), std::vector<std::string> {"too many graphics, the rest was left out"});
}

TEST(SVGSceneBuilder, BoundsRepeatedUseOfOneLargeElement)
{
    // The path data is over a mebibyte long and nearly all spaces, but draws one line. The 200
    // uses would therefore mean over 200 mebibytes of text for 200 lines, so the cost of a use has
    // to include the size of what it refers to.
    std::string svg = "<svg><defs><path id='p' d='M0 0" + std::string(1 << 20, ' ') + "L1 1'/></defs>";
    for (int copy = 0; copy < 200; ++copy)
        svg += "<use href='#p'/>";
    svg += "</svg>";
    auto [scene, report] = build(svg);
    EXPECT_LT(scene.root.children.size(), 200u);
    EXPECT_EQ(messages(report), std::vector<std::string> {"too many graphics, the rest was left out"});
}

TEST(SVGSceneBuilder, CutsClipPathsThatReferToThemselves)
{
    auto [scene, report]
        = build("<svg><clipPath id='c'><rect width='1' height='1' clip-path='url(#c)'/></clipPath>"
                "<rect width='2' height='2' style='clip-path: url( \"#c\" )'/></svg>");
    // The clipPath element is no graphic of its own, so the second rectangle is the only child.
    // Its reference is written with spaces and quotes inside url() and must still resolve.
    ASSERT_EQ(scene.root.children.size(), 1u);
    const auto* clipped = scene.root.children[0].shape();
    ASSERT_TRUE(clipped->clipPath);
    ASSERT_EQ(clipped->clipPath->size(), 1u);
    // The clip shape stays, and only its own reference back to the same clip path is cut.
    EXPECT_FALSE(clipped->clipPath->front().shape()->clipPath);
}

// Definitions draw only through what refers to them, wherever they stand: outside <defs> they are
// no graphics of their own, and nothing says they were left out. An element of another language
// that shares a name is foreign.
TEST(SVGSceneBuilder, DefinitionsOutsideDefsDrawOnlyWhereReferred)
{
    auto [scene, report]
        = build("<svg><clipPath id='c'><rect width='1' height='1'/></clipPath>"
                "<mask id='m'/><marker id='k'/><pattern id='p'/><filter id='f'/>"
                "<linearGradient id='g'/><radialGradient id='r'/>"
                "<symbol id='s'><rect width='3' height='3'/></symbol>"
                "<g><symbol id='t'><circle r='1'/></symbol></g>"
                "<use href='#s'/><rect width='2' height='2' clip-path='url(#c)' fill='url(#g)'/>"
                "<x:mask xmlns:x='urn:x'/></svg>");
    // What remains is the group around the second symbol, the use, the clipped rectangle and the
    // foreign mask.
    ASSERT_EQ(scene.root.children.size(), 4u);
    ASSERT_TRUE(scene.root.children[0].group());
    // The group itself stays although the symbol, its only content, draws nothing there.
    EXPECT_TRUE(scene.root.children[0].group()->children.empty());
    const auto* use = scene.root.children[1].group();
    ASSERT_TRUE(use);
    ASSERT_EQ(use->children.size(), 1u);
    // A used symbol becomes a group of its own inside the group of the use, and the rectangle lies
    // one level further down.
    ASSERT_TRUE(use->children[0].group());
    EXPECT_EQ(use->children[0].group()->children.size(), 1u);
    ASSERT_TRUE(scene.root.children[2].shape());
    EXPECT_TRUE(scene.root.children[2].shape()->clipPath);
    // The namespace decides, not the local name: this mask is kept as foreign and reported, while
    // the SVG mask above passes silently.
    EXPECT_EQ(scene.root.children[3].kind(), VectorGraphic::Kind::foreign);
    EXPECT_EQ(
        messages(report), (std::vector<std::string> {"unsupported element <mask> preserved as foreign"}));
}

TEST(SVGSceneBuilder, ChoosesTheFirstPassingSwitchBranch)
{
    // A switch becomes a group that holds the chosen branch, so the lambda returns the children of
    // that group together with the messages.
    auto choice = [](std::string_view children, std::vector<std::string> languages = {"en-gb"}) {
        auto [scene, report] = build("<svg><switch>" + std::string(children) + "</switch></svg>", languages);
        return std::pair(scene.root.children.at(0).group()->children, messages(report));
    };
    auto [second, secondMessages] = choice("<rect systemLanguage='fr' width='1' height='1'/><circle r='1'/>");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].tag(), "circle");
    // The list is split at commas with the spaces trimmed, case is ignored, and "en" accepts the
    // reader's "en-gb".
    EXPECT_EQ(choice("<circle systemLanguage='de, EN' r='1'/>").first.size(), 1u);
    // With no languages to match, any systemLanguage test fails, so the switch stays empty.
    EXPECT_TRUE(choice("<circle systemLanguage='en' r='1'/>", {}).first.empty());
    // A required extension that is named fails the branch, and as no other branch follows, the
    // switch says so.
    EXPECT_EQ(choice("<circle requiredExtensions=' x ' r='1'/>").second,
        std::vector<std::string> {"no <switch> branch was renderable"});
    // The rectangle passes its tests and is therefore the choice, even though its zero width draws
    // nothing. The switch does not go on to the circle.
    EXPECT_EQ(choice("<rect width='0' height='1'/><circle r='1'/>").second,
        std::vector<std::string> {"no <switch> branch was renderable"});
    // Feature strings pass, whatever they name; SVG elements that draw nothing of their own are
    // passed over like those of other languages.
    auto [featured, featuredMessages]
        = choice("<circle requiredFeatures='http://www.w3.org/TR/SVG11/feature#Shape' r='1'/><rect/>");
    ASSERT_EQ(featured.size(), 1u);
    EXPECT_EQ(featured[0].tag(), "circle");
    for (const char* silent : {"<foo/>", "<linearGradient id='g'/>", "<desc>x</desc>"}) {
        auto [children, notes] = choice(std::string(silent) + "<circle r='1'/>");
        ASSERT_EQ(children.size(), 1u) << silent;
        EXPECT_EQ(children[0].tag(), "circle") << silent;
    }
    EXPECT_TRUE(choice("<foo/>").first.empty());
    // Elements of other namespaces are passed over, whether declared on themselves or above.
    for (const char* other : {"<p xmlns='http://www.w3.org/1999/xhtml'>x</p>",
             "<html:p xmlns:html='http://www.w3.org/1999/xhtml'>x</html:p>", "<x:any/>"}) {
        // The undeclared prefix of the last case counts as another namespace here, so the circle
        // behind it is chosen.
        auto [children, notes] = choice(std::string(other) + "<circle r='1'/>");
        ASSERT_EQ(children.size(), 1u) << other;
        EXPECT_EQ(children[0].tag(), "circle") << other;
    }
    auto [prefixed, prefixedReport] = build("<s:svg xmlns:s='http://www.w3.org/2000/svg'><s:switch>"
                                            "<s:circle r='1'/></s:switch></s:svg>");
    EXPECT_EQ(prefixed.root.children.at(0).group()->children.size(), 1u) << "a prefix bound to SVG is SVG";
}

TEST(SVGSceneBuilder, ReadsImagesAndGradients)
{
    auto [scene, report] = build("<svg xmlns:xlink='http://www.w3.org/1999/xlink'>"
                                 "<image xlink:href='b.png' href='a.png' x='1px' y='2' width='10%' "
                                 "preserveAspectRatio='none'/>"
                                 "<linearGradient id='g'><stop offset='1'/></linearGradient></svg>");
    const auto* image = scene.root.children.at(0).image();
    ASSERT_TRUE(image);
    // The plain href wins although xlink:href stands first in the element.
    EXPECT_EQ(image->href, "a.png");
    // "1px" reads as 1, but the percentage width and the missing height both become 0. The image
    // stays in the scene with that empty rectangle.
    EXPECT_EQ(image->rect, platform::Rect::make(1, 2, 0, 0));
    EXPECT_EQ(image->preserveAspectRatio, "none");
    EXPECT_TRUE(scene.defs.gradients.contains("g"));
}

TEST(SVGSceneBuilder, StylesComeFromTheDocumentStyleSheet)
{
    auto [scene, report] = build("<svg fill='blue'><style>.a { fill: red }</style>"
                                 "<path class='a' d='M0 0H1V1Z'/><path d='M0 0H1V1Z'/></svg>");
    ASSERT_EQ(scene.root.children.size(), 2u);
    // The class rule on the path itself beats the blue inherited from the root, which the second
    // path, without a class, still shows.
    EXPECT_EQ(scene.root.children[0].shape()->style.fill, KQVectorScene::VectorPaint::color({1, 0, 0, 1}));
    EXPECT_EQ(scene.root.children[1].shape()->style.fill, KQVectorScene::VectorPaint::color({0, 0, 1, 1}));
}

TEST(SVGSceneBuilder, BoundsRepeatedUseOfOneLargeText)
{
    // Each use stands for about two mebibytes: one of loose text in the group and one in the text
    // element. Text that is not drawn has to count as well, or 200 uses could copy 400 mebibytes
    // unnoticed.
    std::string svg = "<svg><defs><g id='t'>" + std::string(1 << 20, 'x') + "<text>"
        + std::string(1 << 20, 'y') + "</text></g></defs>";
    for (int copy = 0; copy < 200; ++copy)
        svg += "<use href='#t'/>";
    svg += "</svg>";
    auto [scene, report] = build(svg);
    EXPECT_LT(scene.root.children.size(), 64u);
    // The count in the second message covers only the uses that were expanded: 32 at about two
    // mebibytes each, some 64 mebibytes in all.
    EXPECT_EQ(messages(report),
        (std::vector<std::string> {
            "too many graphics, the rest was left out", "32 text elements not imported"}));
}

TEST(SVGSceneBuilder, ReportCountsWhatIsLeftOut)
{
    auto [scene, report]
        = build("<svg><defs><pattern id='p'/><filter id='f'/><mask id='m'/><marker id='k'/>"
                "<linearGradient id='g'/></defs>"
                "<rect width='1' height='1' filter='url(#f)'/>"
                "<g style='filter: blur(2px)'><rect width='1' height='1' mask='url(#m)'/></g>"
                "<path d='M0 0H1' marker-end='url(#k)' marker-start='url(#k)'/>"
                "<path d='M0 0H1' style='marker: none' filter='none'/>"
                "<rect width='1' height='1' fill='url(#p)' stroke='url(#p)'/>"
                "<g fill='url(#p)'><circle r='1'/><circle r='1' fill='url(#g)'/></g>"
                "<text>a</text><text>b<tspan>c</tspan></text><image href='x.png'/></svg>");
    // The messages are grouped by kind and do not follow the document, where the mask comes before
    // the texts. The tspan is not counted apart from its text, two markers on one path make one
    // element, values of none are not counted, and neither are the unused definitions. Two pattern
    // paints are counted although three attributes name the pattern.
    EXPECT_EQ(messages(report),
        (std::vector<std::string> {"2 filters not imported", "2 text elements not imported",
            "1 mask not imported", "1 element with markers not imported", "2 pattern paints not imported",
            "1 image not imported"}));
    for (const auto& diagnostic : report.diagnostics)
        EXPECT_EQ(diagnostic.severity, Severity::warning);
    // The element of a counted message names the kind that was left out, not the element that
    // referred to it.
    EXPECT_EQ(report.diagnostics[0].element, "filter");
    EXPECT_EQ(report.diagnostics[4].element, "pattern");
    EXPECT_TRUE(build("<svg><rect width='1' height='1'/></svg>").second.diagnostics.empty());
}

TEST(SVGSceneBuilder, BoundsTheSegmentsOfTheScene)
{
    const std::string tooMany = "too many path segments, the rest was left out";
    const auto segments = [](const VectorScene& scene) {
        std::size_t total = 0;
        // The walk keeps its own list of pending graphics instead of recursing. The order does not
        // matter for a sum.
        std::vector<const VectorGraphic*> pending;
        for (const auto& graphic : scene.root.children)
            pending.push_back(&graphic);
        while (!pending.empty()) {
            const VectorGraphic* graphic = pending.back();
            pending.pop_back();
            if (const auto* shape = graphic->shape())
                for (const auto& subpath : shape->path.subpaths)
                    total += subpath.segments.size();
            else if (const auto* group = graphic->group())
                for (const auto& child : group->children)
                    pending.push_back(&child);
        }
        return total;
    };
    // A short path used many times: each use holds its own copy of the outline (and of the
    // primitive beside it), so the copies are counted, not the text.
    std::string line = "M0 0";
    // Each "h1" is one line, so the path has 10,000 segments.
    for (int i = 0; i < 10'000; ++i)
        line += "h1";
    std::string fanOut = "<svg><defs><path id='p' d='" + line + "'/></defs>";
    for (int copy = 0; copy < 10'000; ++copy)
        fanOut += "<use href='#p'/>";
    fanOut += "</svg>";
    auto [scene, report] = build(fanOut);
    EXPECT_EQ(messages(report), std::vector<std::string> {tooMany});
    // One use costs 20,000, as 10,000 segments are held twice, in the outline and in the
    // primitive. The number of uses that fit is the limit divided by that cost.
    EXPECT_EQ(scene.root.children.size(), SVGSceneBuilder::maximumSegments / 20'000);
    // The limit is reached exactly, so a use that just fills it is still accepted and the next one
    // is refused.
    EXPECT_EQ(2 * segments(scene), SVGSceneBuilder::maximumSegments);

    // One path alone can be over the limit, and is then left out whole.
    const auto longPath = [](std::size_t count) {
        std::string data = "M0 0";
        for (std::size_t i = 0; i < count; ++i)
            data += "h1";
        return "<svg><path d='" + data + "'/><rect width='1' height='1'/></svg>";
    };
    // Counted twice, this path takes the limit less 8, which leaves room for the rectangle after
    // it.
    auto [fits, fitsReport] = build(longPath(SVGSceneBuilder::maximumSegments / 2 - 4));
    EXPECT_TRUE(fitsReport.diagnostics.empty());
    EXPECT_EQ(fits.root.children.size(), 2u);
    // One segment more than half the limit counts as the limit plus 2. The path is dropped, and
    // the small rectangle behind it goes too, because building ends at the first graphic that does
    // not fit.
    auto [over, overReport] = build(longPath(SVGSceneBuilder::maximumSegments / 2 + 1));
    EXPECT_EQ(messages(overReport), std::vector<std::string> {tooMany});
    EXPECT_TRUE(over.root.children.empty());
}

TEST(SVGSceneBuilder, PathDataUsedManyTimesReadsAlikeEachTime)
{
    // Read once and shared, the uses still get what reading each would give, warnings included.
    auto [scene, report]
        = build("<svg><defs><path id='p' d='M0 0L5 5L9 x'/>"
                "<path id='q' d='M0 0H1' stroke='red' stroke-linecap='round'/></defs>"
                "<use href='#p'/><use href='#p' x='3'/><use href='#q'/><use href='#q'/></svg>");
    // The warning appears once for each of the two uses, though the data is the same. The uses of
    // the other path add none.
    EXPECT_EQ(messages(report), std::vector<std::string>(2, "invalid path data, drawn up to the error"));
    ASSERT_EQ(scene.root.children.size(), 4u);
    const auto* first = scene.root.children[0].group()->children.at(0).shape();
    const auto* second = scene.root.children[1].group()->children.at(0).shape();
    ASSERT_TRUE(first && second);
    // The x of the second use belongs to the transform of its group and leaves the outline
    // unchanged.
    EXPECT_EQ(first->path, second->path);
    // The line to 5 5 is complete and is kept; the one that breaks off at "x" is not.
    EXPECT_EQ(first->path.subpaths.at(0).segments.size(), 1u);
    // Whole graphics are compared here, so stroke and line cap must be alike as well as the path.
    EXPECT_EQ(scene.root.children[2], scene.root.children[3]);
}

TEST(SVGSceneBuilder, BoundsTheCopiesOfNestedDefinitions)
{
    // Each identified group is kept with everything inside it: two hundred levels would copy the
    // long path two hundred times.
    std::string svg = "<svg>";
    // The mebibyte of spaces in the innermost path makes every kept level expensive: 200 copies
    // would take about 200 mebibytes.
    constexpr int levels = 200;
    for (int level = 0; level < levels; ++level)
        svg += "<g id='g" + std::to_string(level) + "'>";
    svg += "<path d='M0 0" + std::string(1 << 20, ' ') + "H1V1Z'/>";
    for (int level = 0; level < levels; ++level)
        svg += "</g>";
    svg += "<use href='#g0'/></svg>";
    auto [scene, report] = build(svg);
    EXPECT_EQ(messages(report), std::vector<std::string> {"too many nested definitions, some were left out"});
    EXPECT_GT(scene.defs.elementsByID.size(), 10u);
    EXPECT_LT(scene.defs.elementsByID.size(), std::size_t(levels));
    // The outermost group must be among the definitions that are kept, because the use at the end
    // refers to it.
    EXPECT_TRUE(scene.defs.elementsByID.contains("g0"));
    // The document itself and the use of the outermost group are drawn whole.
    EXPECT_EQ(scene.root.children.size(), 2u);
}

// What this reader takes otherwise than SVG 2 is said once, with a count, instead of being drawn
// some other way without a word.
TEST(SVGSceneBuilder, SaysWhichGeometryAndStyleItTakesOtherwise)
{
    struct Case {
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {"<rect width='4' height='4' rx='-1' ry='2'/>",
            "1 negative corner radius of a rectangle not imported"},
        {"<style>rect[width] { fill: red } a:hover, g > rect, rect::after, .a { fill: blue }</style>",
            "2 style rule selectors not supported, not applied"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.content);
        auto [scene, report] = build(std::string("<svg>") + test.content + "</svg>");
        // The single message must be the whole report, so a case may not set off a second warning
        // on the side.
        EXPECT_EQ(messages(report), std::vector<std::string> {test.message});
    }
    // Lengths with or without units, automatic ellipse radii and lists of none are read and say
    // nothing.
    auto [plain, plainReport]
        = build("<svg><path d='M0 0L9 9' stroke-dasharray='1e1, 2.5 -0'/>"
                "<g stroke-dasharray='1mm 2'><path d='M0 0L9 9' style='stroke-dasharray: 10%'/></g>"
                "<ellipse rx='4'/><ellipse rx='4' ry='-1'/>"
                "<ellipse rx='1' ry='1'/><rect width='2' height='2' rx='1'/></svg>");
    // The list covers exponents, mixed separators, a negative zero, units and percentages in
    // dashes, and ellipses with a missing or negative radius. An error in reading any of these
    // would show up as a message.
    EXPECT_TRUE(plainReport.diagnostics.empty());
}

TEST(SVGSceneBuilder, RootClipPathAndStyleElementsOfOtherLanguages)
{
    auto [clipped, clippedReport]
        = build("<svg clip-path='url(#c)'><defs><clipPath id='c'><rect width='2' height='2'/>"
                "</clipPath></defs><rect width='9' height='9'/></svg>");
    // The clip path on the svg element is kept on the root of the scene, although its definition
    // only follows later in the document.
    ASSERT_TRUE(clipped.root.clipPath);
    EXPECT_EQ(clipped.root.clipPath->size(), 1u);

    // Only CSS is read as a style sheet: a style element of another type is left alone.
    auto [styled, styledReport] = build("<svg><style type='text/x-other'>rect { fill: red }</style>"
                                        "<style type=' TEXT/CSS '>circle { fill: blue }</style>"
                                        "<rect width='1' height='1'/><circle r='1'/></svg>");
    const auto* rect = styled.root.children.at(0).shape();
    const auto* circle = styled.root.children.at(1).shape();
    ASSERT_TRUE(rect && circle);
    EXPECT_NE(rect->style.fill, circle->style.fill);
    EXPECT_EQ(circle->style.fill, KQVectorScene::VectorPaint::color(KQVectorScene::VectorColor {0, 0, 1, 1}));
}
