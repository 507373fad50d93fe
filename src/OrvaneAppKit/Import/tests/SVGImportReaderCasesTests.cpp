// Small files of what real icons and hand-written SVG do, through the import that File ▸ Import
// runs and the editor's compile, drawn as librsvg draws the file: translucent current colours, the
// unpainted frame of an icon family, style rules that look at an element's surroundings, the
// transform property, colour functions, dash lengths with units, automatic ellipse radii and
// elements of other namespaces.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using Testing::EditCommandTest;

// Gives the test an opened editor before its body runs. The body uses the controller and the view
// model straight away, so open() has to come first.
class SVGImportReaderCasesTest : public EditCommandTest {
protected:
    void SetUp() override { open(); }
};

// Each case is drawn twice at the same size and the two coverages are compared: once by librsvg
// from the file, and once from what the import left in the editor, after a compile.
TEST_F(SVGImportReaderCasesTest, ImportedCasesDrawAsLibrsvgDrawsThem)
{
    struct Case {
        const char* name;
        const char* svg;
    };
    // The raw strings use the delimiter ~ because values such as hsla(240, 100%, 50%, 0.3) are
    // followed by a quote, which would end a plain raw string. In the style case the style element
    // is the first child of svg, so circle:first-child must not match and the first circle stays
    // black. The rect of class a is black because "g rect.a" is more specific than "g > rect".
    // With a viewBox of 24 by 24, a dash of 10% is 2.4 units, and "1em 2em" at font size 2 is 2
    // and 4 units.
    const Case cases[] = {
        {"translucent current colour",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" fill="currentColor">)~"
            R"~(<rect width="8" height="16" fill-opacity=".4"/><rect x="8" width="8" height="16"/></svg>)~"},
        {"unpainted frame",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="#000" )~"
            R"~(stroke-width="2"><path stroke="none" d="M0 0h24v24H0z" fill="none"/><path d="M5 12h14M12 5v14"/></svg>)~"},
        {"style rules by surroundings",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><style>)~"
            R"~(g > rect { fill: none } g rect.a { fill: #000 } rect + circle { fill: #000 } )~"
            R"~(svg > circle:first-child { fill: none } [data-k~=on] { fill: #000 })~"
            R"~(</style><circle cx="2" cy="2" r="2" fill="#000"/><g><rect class="a" width="6" height="6"/>)~"
            R"~(<rect x="8" width="6" height="6"/><circle cx="12" cy="12" r="3" fill="none"/></g>)~"
            R"~(<path data-k="x on" d="M0 10h5v5H0z"/></svg>)~"},
        {"transform property",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><style>.m { transform: translate(8px, 8px) }</style>)~"
            R"~(<rect class="m" width="6" height="6"/>)~"
            R"~(<rect width="4" height="4" style="transform: rotate(45deg) scale(2)" x="2"/></svg>)~"},
        {"colour functions",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)~"
            R"~(<rect width="24" height="12" fill="hsla(240, 100%, 50%, 0.3)"/>)~"
            R"~(<rect y="12" width="24" height="12" fill="hsl(0 100% 50% / 20%)"/></svg>)~"},
        {"dash lengths with units",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g fill="none" stroke="#000" )~"
            R"~(stroke-width="3"><path d="M0 4H24" stroke-dasharray="10%"/>)~"
            R"~(<path d="M0 12H24" font-size="2" stroke-dasharray="1em 2em"/>)~"
            R"~(<path d="M0 20H24" stroke-dasharray="1mm 0.1in"/></g></svg>)~"},
        {"ellipse radii",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)~"
            R"~(<ellipse cx="6" cy="6" rx="4"/><ellipse cx="18" cy="6" ry="4" rx="auto"/>)~"
            R"~(<ellipse cx="6" cy="18" rx="-3" ry="4"/><ellipse cx="18" cy="18" rx="5" ry="-2"/></svg>)~"},
        {"namespaces",
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)~"
            R"~(<svg:rect xmlns:svg="http://www.w3.org/2000/svg" width="12" height="12"/>)~"
            R"~(<rect x="12" y="12" width="12" height="12" xmlns="http://example.com/other"/>)~"
            R"~(<g xmlns="urn:example"><rect x="12" width="12" height="12"/></g></svg>)~"},
        // A transform property over a transform attribute, switches and clip paths of clip paths are
        // left to the reader's own tests: librsvg draws them as SVG 1.1 did.
    };
    // One folder serves the whole loop: each case writes over the case.svg of the one before.
    OrvaneTestSupport::TemporaryDirectory folder;
    constexpr int side = 64;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view model, and the compile below draws whatever it holds. Shapes,
        // groups or clip masks left from the previous case would be counted as coverage of this
        // one.
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        for (const auto& group : controller().groups()->all())
            controller().groups()->deleteObject(group);
        for (const auto& clip : controller().clipMasks()->all())
            controller().clipMasks()->deleteObject(clip);
        const auto path = folder.path() / "case.svg";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the import and librsvg read the file.
        std::ofstream(path, std::ios::binary) << c.svg;
        // Declared outside the event because the lambda returns nothing; it hands the imported
        // items over by reference.
        KQCanvasCore::LayoutItems items;
        asOneEvent([&] {
            items = ForeignImport(*viewModel)
                        .importSVGFiles({{path.filename().string(), Testing::fileData(path)}},
                            PastePlacement::inPlace(), true, {35, 35})
                        .value();
        });
        // An import that gives no items ends the whole test here, and the cases after it do not
        // run. A difference in coverage below is only recorded, and the loop goes on.
        ASSERT_FALSE(items.empty());
        std::vector<std::string> warnings;
        // Both sides are 64 pixels wide, and the compiled drawing is placed by the placement read
        // from the same file. A different side or placement would show as a difference even where
        // the shapes agree.
        const auto difference = Testing::compare(Testing::librsvgCoverage(path, side, folder.path()),
            Testing::compiledCoverage(Testing::editorCompile(*viewModel, warnings),
                OrvaneCore::Weight::regular, OrvaneCore::RenderMode::multicolour, Testing::placementOf(path),
                side));
        // The share is printed as a percentage with one decimal: 0.0123 becomes 12.3, rounds to 12
        // and reads 1.2%.
        EXPECT_TRUE(difference.withinAntiAliasing())
            << difference << " (" << std::lround(difference.share() * 1000) / 10.0 << "%)";
    }
}

} // namespace
} // namespace OrvaneAppKit
