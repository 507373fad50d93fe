// SVG files made to cost the import far more than reading them costs, imported as File ▸ Import
// and `--new-symbol-from-svg` import them: each is refused with a clear message or imported within
// bounds, and nothing that cannot be stored reaches the document.
#include "support/PeakResidentMemory.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <chrono>
#include <cmath>
#include <string>

namespace OrvaneAppKit {
namespace {

using Testing::EditCommandTest;
using Testing::modelSnapshot;

class HostileSVGImportTest : public EditCommandTest {
protected:
    std::vector<OrvaneWarning> raised;
    // Declared after raised, so it is destroyed first, while the list its handler appends to still
    // exists.
    platform::Cancellable warningsObserver;

    void SetUp() override
    {
        // The handler connected below only appends, so raised grows over every import of a test
        // until the test clears it.
        open();
        warningsObserver
            = viewModel->warningsRaised().connect([this](const std::vector<OrvaneWarning>& list) {
                  raised.insert(raised.end(), list.begin(), list.end());
              });
    }

    // The import's error, if it failed.
    std::optional<std::string> import(const std::string& svg)
    {
        std::optional<std::string> failure;
        // The import runs inside the event, and its error text leaves the lambda through failure.
        // An empty optional therefore means the import succeeded.
        asOneEvent([&] {
            const auto made = ForeignImport(*viewModel)
                                  .importSVGFiles({{"hostile.svg", platform::dataFromString(svg)}},
                                      PastePlacement::inPlace(), false, {});
            if (!made)
                failure = made.error().description();
        });
        return failure;
    }

    // Joins the details with line breaks so that one search covers every warning raised since the
    // last clear, whichever of them holds the phrase.
    std::string warningTexts() const
    {
        std::string texts;
        for (const auto& warning : raised)
            texts += warning.detail + "\n";
        return texts;
    }
};

// A count of zero or less gives an empty string.
std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int index = 0; index < count; ++index)
        text += piece;
    return text;
}

TEST_F(HostileSVGImportTest, ImportsThatWouldCostFarMoreThanTheReadingAreRefusedWithNothingCreated)
{
    // The failure field is a fragment to look for in the error message, not the whole message.
    struct Case {
        const char* what;
        std::string svg;
        const char* failure;
    };
    // Each text is small but expands enormously. A single dash length also serves as the gap, so
    // 100,000 units at 2e-6 per dash and gap make about 50 billion dashes. In the second case
    // 2,000 segments used 1,000 times come to two million.
    const Case cases[] = {
        {"dashes a millionth long on a line 100,000 long",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><line x2="100000" y1="5" y2="5" )"
            R"(stroke="#000" stroke-dasharray="1e-6"/></svg>)",
            "dash"},
        {"a long path used a thousand times",
            "<svg xmlns='http://www.w3.org/2000/svg'><defs><path id='p' d='M0 0" + repeated("h1", 2'000)
                + "'/></defs>" + repeated("<use href='#p'/>", 1'000) + "</svg>",
            "points"},
        {"a fan-out of uses making 16,384 squares",
            [] {
                // Each level's group uses the level below four times, so the count multiplies by
                // four per level: seven levels over one square give 4^7 = 16,384 squares from a
                // few hundred characters of markup per level.
                std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'><defs><rect id='l0' width='1' "
                                  "height='1'/>";
                for (int level = 1; level <= 7; ++level) {
                    svg += "<g id='l" + std::to_string(level) + "'>";
                    svg += repeated("<use href='#l" + std::to_string(level - 1) + "'/>", 4);
                    svg += "</g>";
                }
                return svg + "</defs><use href='#l7'/></svg>";
            }(),
            "shapes"},
    };
    for (const auto& test : cases) {
        // Taken for each case, so a case that did change the document is the one reported.
        const auto before = modelSnapshot(controller());
        raised.clear();
        // The meter and the clock start after the snapshot and right before the import, so neither
        // building the text nor taking the snapshot counts towards the limits.
        OrvaneTestSupport::PeakResidentMemory memory;
        const auto start = std::chrono::steady_clock::now();
        const auto failure = import(test.svg);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Stops the test if the import went through, since the checks below dereference the
        // message. The warnings are printed to show what the import did instead.
        ASSERT_TRUE(failure) << test.what << ": " << warningTexts();
        EXPECT_NE(failure->find(test.failure), std::string::npos) << test.what << ": " << *failure;
        EXPECT_EQ(modelSnapshot(controller()), before) << test.what;
        // A refusal found partway must still close every change group it opened, or later edits
        // would be folded into the abandoned one.
        EXPECT_EQ(controller().changeGroupDepth(), 0) << test.what;
        EXPECT_LT(took, std::chrono::seconds(5)) << test.what;
        // The limit is 512 × 1,024 KiB, which is 512 MiB of growth.
        EXPECT_LT(memory.growthKiB(), 512L << 10) << test.what;
    }
}

// Numbers at the edge of the double range overflow on the way (a circle's controls, the scale to
// the canvas): what cannot be stored is left out with a warning, what is too large to draw is
// reduced, and every shape made keeps a geometry.
TEST_F(HostileSVGImportTest, NumbersTooLargeToStoreNeverReachTheDocument)
{
    struct Case {
        const char* what;
        const char* svg;
        const char* warning;
    };
    // The overflow arises in different places: a centre plus radius of 1e308 each gives 2e308,
    // past the largest double of about 1.8e308, and two nested scales of 1e200 multiply to 1e400.
    // Each file also holds an ordinary rectangle, so something remains to import and the import as
    // a whole succeeds.
    const Case cases[] = {
        {"a view box, a radius and a stroke width of 1e308",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1e308 1e308"><circle cx="1e308" cy="1e308" )svg"
            R"svg(r="1e308" stroke="#000" stroke-width="1e308"/><rect width="10" height="10"/></svg>)svg",
            "too large to store"},
        {"a radius and a stroke width of 1e308 without a view box",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg"><circle r="1e308" stroke="#000" )svg"
            R"svg(stroke-width="1e308"/><rect width="10" height="10" stroke="#000" stroke-width="1e308"/></svg>)svg",
            "1,000 points wide"},
        {"a group scaled past the largest number",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g transform="scale(1e200) scale(1e200)">)svg"
            R"svg(<rect width="1" height="1"/></g><rect width="1" height="1"/></svg>)svg",
            "too large to store"},
    };
    for (const auto& test : cases) {
        raised.clear();
        // Shapes from earlier cases stay in the document, so success is measured as growth over
        // this count and not against a fixed number.
        const auto shapesBefore = controller().shapes()->all().size();
        const auto failure = import(test.svg);
        ASSERT_FALSE(failure) << test.what << ": " << *failure;
        EXPECT_NE(warningTexts().find(test.warning), std::string::npos)
            << test.what << ": " << warningTexts();
        EXPECT_GT(controller().shapes()->all().size(), shapesBefore) << test.what;
        for (const auto& shape : controller().shapes()->all()) {
            // Checks the encoded record, the form a shape is stored in, because a value that is
            // not finite would show there as "nan" or "inf" in the text.
            const auto record = shape->encode();
            ASSERT_TRUE(record) << test.what;
            for (const char* key : {"geometryJSON", "strokeJSON"}) {
                const auto text = *record->at(key).string();
                EXPECT_EQ(text.find("nan"), std::string::npos) << test.what << ": " << key << " " << text;
                EXPECT_EQ(text.find("inf"), std::string::npos) << test.what << ": " << key << " " << text;
            }
            EXPECT_NE(*record->at("geometryJSON").string(), "") << test.what;
        }
    }
}

} // namespace
} // namespace OrvaneAppKit
