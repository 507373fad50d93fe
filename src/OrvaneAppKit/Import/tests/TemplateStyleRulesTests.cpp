/*
 * Checks how a symbol template's style sheet and markup become layer settings. Style text is
 * parsed into rules keyed by class name, and the classes of a layer then look up their paint,
 * knockout, tags, motion group and indices in those rules. The drawable tests take the other half
 * of the path, from a parsed SVG tree to the list of drawables, the guide points and the warnings.
 * The tests share no state; each builds its own rules or document and compares whole results, so
 * the order of entries and warnings counts as well.
 */
#include "KQCanvasSVG/SVGParser.h"
#include "OrvaneAppKit/Import/TemplateDrawables.h"
#include "OrvaneAppKit/Import/TemplateStyleRules.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace OrvaneAppKit::TemplateStyleRules;
using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::TierAssignment;

TEST(TemplateStyleRules, SelectorsListsNameEveryClassAndALaterRuleReplacesAnEarlierOne)
{
    // Only class selectors give entries: "path" and "#x" are dropped, and the tail without an
    // opening brace adds nothing. The declarations are trimmed, so " fill:red " is stored as
    // "fill:red".
    const auto rules = parseStyleRules(" .a, .b { fill:red }\npath { fill:blue }\n#x{opacity:0}\n"
                                       ".c {first} .c {second}\nno braces here}");
    EXPECT_EQ(rules, (Rules {{"a", "fill:red"}, {"b", "fill:red"}, {"c", "second"}}));
    // The value runs to the next semicolon and loses the spaces around it, which gives "#fff" from
    // " #fff ".
    EXPECT_EQ(ruleValue("fill", "stroke:none; fill: #fff ;x"), "#fff");
    EXPECT_EQ(ruleValue("fill", "opacity:1}"), std::nullopt);

    // The first sheet is wrapped in CDATA, so this also checks that such text is read as the
    // content of the style element.
    const auto style = KQCanvasSVG::SVGParser::parse(
        std::string_view {"<svg><style><![CDATA[.x{a:1}]]></style><style>.y{b:2}</style></svg>"});
    EXPECT_EQ(parseStyleRules(styleText(style.root)), (Rules {{"x", "a:1"}}))
        << "only the first style element";
}

// A class is written as a mode and a layer number, with a name after a colon where the mode takes
// one. That name can decide the paint by itself, as systemRedColor does with an empty rule, while
// "custom" takes its colour from the rule's fill.
TEST(TemplateStyleRules, ClassesGiveThePaintOfEachModeAndTheLayerFlags)
{
    // The clear-behind flag has two readings here. Together with "opacity:0" it makes the mode's
    // paint erase, as for monochrome-0; without it the paint stays solid and the layer becomes a
    // knockout, as for monochrome-1.
    const Rules rules {
        {"monochrome-0", "-sfsymbols-clear-behind:true;opacity:0"},
        {"hierarchical-0:secondary", "-sfsymbols-always-pulses:true;-sfsymbols-layer-tags:_badge  star"},
        {"multicolor-0:systemRedColor", ""},
        {"multicolor-1:custom", "fill:#336699"},
        {"multicolor-2:custom", "fill:#3366"},
        {"hierarchical-1:tertiary", "fill-opacity:0"},
        {"monochrome-1", "-sfsymbols-clear-behind:true"},
        {"multicolor-3:custom", "fill:#336699;opacity:0.4;-sfsymbols-motion-group:0"},
        {"multicolor-4:custom", "fill:#336699; fill-opacity: .5;opacity:0.5"},
    };
    struct Case {
        std::vector<std::string> classes;
        Paint paint;
        bool knockout;
        bool clearsInSomeModesOnly;
    };
    // Colour parts are the hex pairs over 255, so #336699 is 51, 102 and 153, or 0.2, 0.4 and 0.6.
    // The four digits of #3366 give no colour and leave the default paint. Where a rule has both
    // fill-opacity and opacity they multiply: 0.5 times 0.5 is the 0.25 of multicolor-4. In the
    // knockout case only one of the two modes clears, which sets the last flag.
    const std::vector<Case> cases {
        {{"monochrome-0", "hierarchical-0:secondary", "multicolor-0:systemRedColor"},
            {MonoAssignment::erase, TierAssignment::secondary,
                MultiAssignment::system(OrvaneCore::SystemColor::red)},
            false, false},
        {{"multicolor-1:custom"},
            {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({0.2, 0.4, 0.6, 1})},
            false, false},
        {{"multicolor-2:custom"}, {}, false, false},
        // A translucent colour is written as its opaque fill with the rule's opacity.
        {{"multicolor-3:custom"},
            {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({0.2, 0.4, 0.6, 0.4})},
            false, false},
        {{"multicolor-4:custom"},
            {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({0.2, 0.4, 0.6, 0.25})},
            false, false},
        // "fill-opacity:0" holds "opacity:0": the class hides its layer in its mode.
        {{"hierarchical-1:tertiary", "monochrome-1"},
            {MonoAssignment::solid, TierAssignment::none, MultiAssignment::tint()}, true, true},
        {{"SFSymbolsPreviewWireframe", "unknown"}, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classes.front());
        const auto annotation = layerAnnotation(c.classes, rules);
        EXPECT_EQ(annotation.paint, c.paint);
        EXPECT_EQ(annotation.knockout.enabled, c.knockout);
        EXPECT_EQ(annotation.clearsInSomeModesOnly, c.clearsInSomeModesOnly);
    }
    // The two spaces between the tags must not produce an empty tag.
    const auto tagged = layerAnnotation({"hierarchical-0:secondary"}, rules);
    EXPECT_TRUE(tagged.pulses);
    EXPECT_EQ(tagged.tags, (std::vector<std::string> {"_badge", "star"}));
    EXPECT_EQ(layerRole(tagged.tags), OrvaneCore::LayerRole::badge);
    // The name "star" survives the first call because "_badge" is in the list, and the second call
    // then takes "_badge" away.
    EXPECT_EQ(
        tagsWithoutRoleTags(tagsWithoutSymbolName(tagged.tags, "star")), (std::vector<std::string> {"star"}))
        << "an underscore tag keeps the symbol's name";
    // With no underscore tag in the list, the tag that equals the symbol's name is dropped.
    EXPECT_EQ(tagsWithoutSymbolName({"star", "sky"}, "star"), (std::vector<std::string> {"sky"}));
}

// Our own writer gives translucent layers "opacity:0.5" and hidden ones "opacity:0.0": only an
// opacity that reads as zero hides the layer.
TEST(TemplateStyleRules, OnlyAnOpacityOfZeroHidesTheLayer)
{
    // "0.05" starts like "0.0" and "stroke-opacity:0" ends like "opacity:0", so neither a
    // comparison of prefixes nor a plain search for the text would pass. An empty value does not
    // count as zero.
    const struct {
        const char* rule;
        bool hides;
    } cases[] = {
        {"opacity:0.0", true},
        {"opacity:0", true},
        {"fill:#000; opacity: 0 ;-sfsymbols-motion-group:0", true},
        {"fill-opacity:0", true},
        {"opacity:0.5", false},
        {"fill:#FF8000;opacity:0.5;-sfsymbols-motion-group:0", false},
        {"opacity:0.05", false},
        {"fill-opacity:0.25", false},
        {"stroke-opacity:0", false},
        {"opacity:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const Rules rules {{"monochrome-0", c.rule}};
        EXPECT_EQ(layerAnnotation({"monochrome-0"}, rules).paint.monochrome,
            c.hides ? MonoAssignment::none : MonoAssignment::solid);
    }
}

TEST(TemplateStyleRules, MotionGroupsIndicesAndBuckets)
{
    // In the indices, "x" is skipped because it is no number, and the semicolon ends the list
    // before "other".
    const Rules rules {{"a", "-sfsymbols-motion-group:2"}, {"b", "-sfsymbols-motion-group: 3"},
        {"c", "-sfsymbols-motion-group:-1"}, {"i", "-sfsymbols-indices:2 x 4;other"}};
    // Class b comes first but yields no group, so the search goes on to a and finds 2.
    EXPECT_EQ(motionGroup({"b", "a"}, rules), 2) << "a space before the digits reads as no group";
    // A negative group reads as 0, the same as no group.
    EXPECT_EQ(motionGroup({"c"}, rules), 0);
    EXPECT_EQ(layerIndices(rules.at("i")), (std::vector<std::int64_t> {2, 4}));
    EXPECT_EQ(perModeAnnotation({"a", "i"}, rules).indices, (std::vector<std::int64_t> {2, 4}));

    // A bucket holds positions in the list, not group numbers, and its flag says whether they
    // belong together. Neighbours with equal numbers form a true bucket, while neighbours that
    // each differ are collected in one false bucket: 1, 2, 3, 3, 4 gives positions 0 and 1, then 2
    // and 3, then 4.
    EXPECT_EQ(makeBuckets({0, 1, 1}), (std::vector<Bucket> {{false, {0}}, {true, {1, 2}}}));
    EXPECT_EQ(makeBuckets({0, 0, 0}), (std::vector<Bucket> {{true, {0, 1, 2}}}));
    EXPECT_EQ(
        makeBuckets({1, 2, 3, 3, 4}), (std::vector<Bucket> {{false, {0, 1}}, {true, {2, 3}}, {false, {4}}}));
}

// Six calls leave four warnings: a count of 0 adds nothing, and the second warning for a count of
// 1 repeats a text already in the list.
TEST(TemplateStyleRules, WarningsAreWordedByCountAndNamedLayers)
{
    std::vector<std::string> warnings;
    appendInvisibleWarning(0, warnings);
    appendInvisibleWarning(1, warnings);
    appendInvisibleWarning(1, warnings);
    appendInvisibleWarning(3, warnings);
    appendClearsInSomeModesWarning({"Imported 2"}, warnings);
    appendClearsInSomeModesWarning({"Imported 1", "Imported 3"}, warnings);
    // An assertion that stops the test, because the lines below index the list up to 3.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0],
        "1 invisible template object (no fill or stroke) was imported with its fill set to None.");
    EXPECT_EQ(warnings[1],
        "3 invisible template objects (no fill or stroke) were imported with their fills set to None.");
    // Only the opening is compared, which is where the wording changes with the number of layers:
    // "clears" and "it" for one, "clear" and "them" for several.
    EXPECT_TRUE(warnings[2].starts_with("\u201CImported 2\u201D clears what's behind it"));
    EXPECT_TRUE(
        warnings[3].starts_with("\u201CImported 1\u201D, \u201CImported 3\u201D clear what's behind them"));
}

TEST(TemplateDrawables, PresentationDecidesStrokeAndInvisibility)
{
    const Rules rules {{"hidden", "fill:none"}};
    // The delimiter svg is needed because rotate(oops) is followed by a quote, which would end a
    // plain raw string.
    const auto doc = KQCanvasSVG::SVGParser::parse(std::string_view {
        R"svg(<svg><g id="board">
             <path d="M0 0h10v10z" stroke="black" fill="none"/>
             <g style="opacity:0"><path d="M0 0h5v5z" fill="red"/><path d="M0 0h5v5z" opacity="1"/></g>
             <g stroke="black"><path d="M0 0h5v5z" fill="none"/></g>
             <path class="hidden" d="M0 0h5v5z" style="fill:red"/>
             <path class="hidden" d="M0 0h5v5z" fill="red"/>
             <path d="M0 0h5v5z" transform="rotate(oops)"/>
             <text>a</text><use/><text>b</text><title>t</title><metadata/>
             <rect width="0" height="4"/>
           </g></svg>)svg"});
    const TemplateDocument template_(doc.root);
    std::vector<std::string> warnings;
    const auto drawables = collectDrawables(*template_.elementWithID("board"), rules, warnings);
    std::vector<bool> invisible;
    for (const auto& drawable : drawables)
        invisible.push_back(drawable.isInvisible);
    // Seven paths give seven entries. The group's zero opacity hides the second path, but the
    // third sets its own opacity of 1 and shows. The fourth has no fill and is kept visible by the
    // stroke of its group. A style attribute wins over the class rule, so the fifth is visible,
    // while the class rule wins over a fill attribute, so the sixth is not. The unreadable
    // transform does not drop the seventh.
    EXPECT_EQ(invisible, (std::vector<bool> {false, true, false, false, false, true, false}));
    // Each text appears once, although two paths are stroked and there are two text elements. The
    // title and metadata elements are passed over without a warning.
    EXPECT_EQ(warnings,
        (std::vector<std::string> {
            "Stroked template content imports as its filled outline (how SF Symbols reads templates). "
            "Expand strokes "
            "to outlines in your vector editor to control the result.",
            "A transform on \u2018<path>\u2019 couldn\u2019t be read and was ignored.",
            "Template content \u2018<text>\u2019 isn\u2019t supported and was skipped.",
            "Template content \u2018<use>\u2019 isn\u2019t supported and was skipped.",
            "Template content \u2018<rect>\u2019 isn\u2019t supported and was skipped.",
        }));
}

// The whole text must be a number, with white space allowed around it. Hexadecimal and infinity
// are accepted, while a unit, a comma or an empty text gives no value.
TEST(TemplateDrawables, NumbersFollowTheCLibraryGrammar)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const auto& c : std::vector<Case> {{"0x10", 16.0}, {" 2.5\t", 2.5}, {"1e2", 100.0},
             {"-inf", -INFINITY}, {"5px", std::nullopt}, {"", std::nullopt}, {"1,5", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(templateNumber(c.text), c.value);
    }
    // Negative zero counts as zero. A text that is no number, or no value at all, is not taken as
    // zero or less.
    EXPECT_TRUE(isZeroOrLess(std::string {"-0"}));
    EXPECT_FALSE(isZeroOrLess(std::string {"nope"}));
    EXPECT_FALSE(isZeroOrLess(std::nullopt));
}

TEST(TemplateDrawables, PointsAreMappedThroughEveryTransformAboveThem)
{
    const auto doc = KQCanvasSVG::SVGParser::parse(std::string_view {
        R"svg(<svg><g transform="translate(100 0)"><g transform="scale(2)">
             <line id="l" x1="3" y1="4"/><circle id="c" cx="1" cy="x"/><line id="s" x1=" 3" y1="4"/>
           </g></g></svg>)svg"});
    const TemplateDocument template_(doc.root);
    // The inner transform applies first: (3, 4) is scaled to (6, 8) and then moved to (106, 8).
    // The other order would give x as 206.
    EXPECT_EQ(template_.linePoint("l", "x1", "y1"), (platform::Point {106, 8}));
    // One unreadable coordinate is enough to give no point, even though cx reads well.
    EXPECT_EQ(template_.linePoint("c", "cx", "cy"), std::nullopt);
    // This reading is stricter than templateNumber, which accepts " 2.5".
    EXPECT_EQ(template_.linePoint("s", "x1", "y1"), std::nullopt) << "no leading spaces";
    EXPECT_EQ(template_.linePoint("missing", "x1", "y1"), std::nullopt);
}

} // namespace
