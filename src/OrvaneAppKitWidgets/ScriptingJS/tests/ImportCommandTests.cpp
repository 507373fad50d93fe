// The import command from JavaScript: one SVG or symbol template becomes a new untitled document
// named after the file, two or more SVG files the weight masters of one; the script gets a
// reference it can go on using. Every refused import reports its reason and leaves no document.

#include "KQCanvasSVG/SVGParser.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKitWidgets/ScriptingJS/tests/ScriptVerbTestSupport.h"
#include "OrvaneCore/Document/DocumentModel.h"

#include <exception>
#include <fstream>

namespace OrvaneAppKitScriptingTests {
namespace {

namespace fs = std::filesystem;

// A filled square from 4 to 20, 16 units a side in a 24-unit view box: enough to import at least
// one shape.
constexpr const char* importSquareSVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path d="M4 4 L20 4 L20 20 L4 20 Z" fill="black"/></svg>)";
// Well-formed markup with nothing drawn in it, so it passes the reader and is refused later, for
// having nothing to import.
constexpr const char* importEmptySVG
    = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"></svg>)";

// Writes source files into the test folder, imports them through the script and examines the
// application's list of documents. That list starts empty, so after a refused import it must be
// empty again.
class ImportCommandTest : public ScriptVerbTest {
protected:
    // Returns the full path, ready to be quoted into a script. The temporary stream closes at the
    // end of the statement, so the import reads the complete text.
    fs::path write(const std::string& name, std::string_view text)
    {
        const auto path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // Takes the last document in the list as the newest. The result is null when the list is empty
    // or the last entry is of another type; the pointer does not own the document.
    OrvaneAppKit::OrvaneDocument* newest() const
    {
        return documents->documents().empty()
            ? nullptr
            : dynamic_cast<OrvaneAppKit::OrvaneDocument*>(documents->documents().back().get());
    }
};

TEST_F(ImportCommandTest, OneFileBecomesAnUntitledDocumentNamedAfterIt)
{
    const auto svg = write("square.svg", importSquareSVG);
    // The variable made outlives this run and is used again below, which shows that the returned
    // reference keeps working in a later script.
    EXPECT_EQ(run("var made = document.import({from: " + quoted(svg) + ", showing: false}); made.symbolName"),
        "square");
    auto* imported = newest();
    // Stops the test here, since newest() may return null and the pointer is used next.
    ASSERT_TRUE(imported);
    EXPECT_FALSE(imported->fileURL()) << "the document stays untitled";
    EXPECT_FALSE(imported->window()) << "not shown when the script says so";
    EXPECT_GT(imported->modelController()->shapes()->count(), 0u);
    EXPECT_EQ(run("made.variants.length"), "1") << "the reference reaches the new document";

    // A template is recognised by its text, whatever its name says.
    run("document.variants.item(1).alternates.item(1).layers.item(1).rectangles.make()");
    // The exported template is imported again below, a round trip through both commands. Its .svg
    // extension is the same as that of a plain drawing.
    const auto exported = folder / "template.svg";
    run("document.export({toFile: " + quoted(exported) + "})");
    // Taken after the first import, which was told not to show its window, so that the difference
    // counts the next import alone.
    const auto windowsBefore = window->presented;
    // Leaving out 42 makes this a one-file import. The symbol is named after the file, not after
    // the document it was exported from.
    EXPECT_EQ(run("document.import({from: [" + quoted(exported) + ", 42]}).symbolName"), "template")
        << "items that name no file are left out";
    EXPECT_EQ(window->presented, windowsBefore + 1) << "shown unless the script says otherwise";
    EXPECT_GT(newest()->modelController()->shapes()->count(), 0u);
}

TEST_F(ImportCommandTest, SeveralFilesAreTheWeightMastersOfOneDocument)
{
    const auto regular = write("arrow.svg", importSquareSVG);
    // The ending _wght900 marks the weight and is dropped from the symbol name, so both files
    // belong to "arrow". The drawings may be identical.
    const auto black = write("arrow_wght900.svg", importSquareSVG);
    EXPECT_EQ(
        run("document.import({from: [" + quoted(regular) + ", " + quoted(black) + "]}).symbolName"), "arrow");
    EXPECT_EQ(documents->documents().size(), 1u);
}

TEST_F(ImportCommandTest, RefusedImportsReportTheirReasonAndLeaveNoDocument)
{
    const auto good = write("good.svg", importSquareSVG);
    const auto junk = write("junk.svg", "this is not markup");
    const auto empty = write("empty.svg", importEmptySVG);
    const auto missing = folder / "gone.svg";
    // The from text is the whole argument object of the command, so a case can also leave the
    // parameter out.
    struct Case {
        std::string from;
        int number;
        std::string message;
    };
    // The first two cases end up with no file at all, as numbers in a list are dropped. A missing
    // file gives the system's reason when imported alone, but just its name when it is one of
    // several. Junk fails in reading, while the empty drawing is read and then found to hold
    // nothing.
    const Case cases[] = {
        {"{}", -1715, "Say what to import: e.g. 'import from theFile'."},
        {"{from: [1, 2]}", -1715, "Say what to import: e.g. 'import from theFile'."},
        {"{from: " + quoted(missing) + "}", 1007, "Couldn't read gone.svg: No such file or directory"},
        {"{from: [" + quoted(good) + ", " + quoted(missing) + "]}", 1007, "Couldn't read gone.svg."},
        {"{from: " + quoted(junk) + "}", 1007, "junk.svg isn't readable as SVG."},
        {"{from: " + quoted(empty) + "}", 1007, "Nothing importable in empty.svg."},
    };
    for (const auto& each : cases) {
        expectFailure("document.import(" + each.from + ")", each.number, each.message);
        // Checked inside the loop, so that a document left behind is blamed on the case that made
        // it.
        EXPECT_TRUE(documents->documents().empty()) << each.from;
    }
    // A template the SVG reader cannot read: the script is told what the reader says.
    const std::string brokenText = "<svg id=\"-sfsymbols-\"><g id=\"Symbols\">";
    // The expected reason is taken from the reader itself, so the test does not depend on the
    // reader's wording.
    std::string readerMessage;
    try {
        (void)KQCanvasSVG::SVGParser::parse(std::string_view(brokenText));
    } catch (const std::exception& error) {
        readerMessage = error.what();
    }
    // If the reader accepted the text there would be no message, and the comparison below would
    // prove nothing about the reason.
    ASSERT_FALSE(readerMessage.empty());
    const auto brokenTemplate = write("broken.svg", brokenText);
    const auto refused = engine->evaluate("document.import({from: " + quoted(brokenTemplate) + "})");
    EXPECT_EQ(refused.errorNumber, 1007);
    // The unclosed markup still carries the template's ids, so it is imported as a template and
    // gets this prefix, not the "isn't readable as SVG" message of the junk file.
    EXPECT_EQ(refused.errorMessage, "SF Symbol import failed: " + readerMessage);
    EXPECT_TRUE(documents->documents().empty()) << "the half-made document is closed again";
    // The same path four times counts as four files: repeats are not merged before the limit is
    // checked.
    const auto outcome = engine->evaluate("document.import({from: [" + quoted(good) + ", " + quoted(good)
        + ", " + quoted(good) + ", " + quoted(good) + "]})");
    EXPECT_EQ(outcome.errorNumber, 1007) << "more files than weights";
    EXPECT_EQ(outcome.errorMessage, OrvaneAppKit::MultiWeightImportError::tooManyFiles(4).description());
    EXPECT_TRUE(documents->documents().empty()) << "the document made for them is closed again";
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
