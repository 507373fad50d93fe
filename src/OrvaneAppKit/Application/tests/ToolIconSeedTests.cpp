/*
 * Tests the generator that writes one small document for each tool into a folder, reporting
 * progress on one stream and failure on another. The streams are temporary files that the tests
 * read back line by line. A sample of the written files is opened again through the document
 * reader, so they are checked as documents and not just as files.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/ToolIconSeed.h"
#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;

// What a stream received, line by line.
std::vector<std::string> linesOf(std::FILE* stream)
{
    // The position is at the end after writing, and C requires a reposition between writing to a
    // stream and reading from it.
    std::rewind(stream);
    std::vector<std::string> lines;
    char buffer[512];
    // Reads at most 511 characters at a time, so a longer line would come back as several entries.
    while (std::fgets(buffer, sizeof buffer, stream)) {
        std::string line(buffer);
        // The last line may end without a newline, so one is removed only where it is found.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Owns both handles and closes them once, which also deletes the temporary files. A copy would
// close the same handles again.
struct Streams {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ~Streams()
    {
        std::fclose(out);
        std::fclose(err);
    }
};

TEST(ToolIconSeedTest, EveryToolGetsADocumentTheReaderOpensAndASecondRunReplacesThem)
{
    OrvaneTestSupport::TemporaryDirectory temporary;
    const auto folder = temporary / "icons" / "seeds";
    {
        Streams streams;
        ASSERT_EQ(ToolIconSeed::generate(folder, streams.out, streams.err), 0);
        const auto lines = linesOf(streams.out);
        // Twelve lines for the tools and one summary, so index 11 is the last tool.
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines.front(), "wrote select.orv");
        EXPECT_EQ(lines[11], "wrote text.orv");
        EXPECT_EQ(lines.back(), "Generated 12 tool icons into " + folder.string());
        EXPECT_TRUE(linesOf(streams.err).empty());
    }
    const std::vector<std::pair<ToolKind, std::size_t>> shapeCounts {{ToolKind::select, 1},
        {ToolKind::pen, 3}, {ToolKind::pencil, 3}, {ToolKind::cut, 4}, {ToolKind::wave, 1},
        {ToolKind::text, 2}};
    for (const auto& [tool, count] : shapeCounts) {
        const auto file = folder / (std::string(rawValue(tool)) + ".orv");
        auto reread = OrvaneCore::OrvaneModelController::create();
        ASSERT_TRUE(reread->read(platform::DocumentContainer::read(file).package)) << file;
        EXPECT_EQ(reread->document()->symbolName(), rawValue(tool));
        EXPECT_EQ(reread->shapes()->count(), count) << rawValue(tool);
    }
    // Exactly one entry for each tool: the generator leaves no working files behind.
    EXPECT_EQ(OrvaneTestSupport::namesIn(folder).size(), 12u);

    // A second run writes over the first, whatever stood at a target.
    fs::remove(folder / "wave.orv");
    // The target is now a folder with something in it, which can't be replaced by simply opening a
    // file of that name; it has to be cleared away first.
    fs::create_directories(folder / "wave.orv" / "leftover");
    Streams again;
    EXPECT_EQ(ToolIconSeed::generate(folder, again.out, again.err), 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "wave.orv"));
}

TEST(ToolIconSeedTest, AFolderThatCannotBeMadeFailsWithOneLineAndWritesNothing)
{
    OrvaneTestSupport::TemporaryDirectory temporary;
    // A plain file in place of the parent makes creating the folder fail.
    std::ofstream(temporary / "plain") << "x";
    Streams streams;
    EXPECT_EQ(ToolIconSeed::generate(temporary / "plain" / "icons", streams.out, streams.err), 1);
    const auto errors = linesOf(streams.err);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().starts_with("ToolIconSeed failed: ")) << errors.front();
    EXPECT_TRUE(linesOf(streams.out).empty());
}

TEST(ToolIconSeedTest, TheShapesFollowTheirToolsPaints)
{
    const auto cut = ToolIconSeed::makeDocument(ToolKind::cut);
    // The cut tool is drawn with strokes alone: no fill in any mode and one constant width.
    for (const auto& shape : cut->shapes()->all()) {
        EXPECT_EQ(shape->fill(), OrvaneCore::Paint::noneEverywhere());
        EXPECT_FALSE(shape->stroke().width().isVariable());
    }
    const auto pen = ToolIconSeed::makeDocument(ToolKind::pen);
    std::vector<std::int64_t> zOrders;
    for (const auto& shape : pen->shapes()->all())
        zOrders.push_back(shape->zOrder());
    // Sorted because the order in which shapes are listed is not the point; 0, 1, 2 shows that no
    // two share a level and none is skipped.
    std::sort(zOrders.begin(), zOrders.end());
    EXPECT_EQ(zOrders, (std::vector<std::int64_t> {0, 1, 2}));
}

} // namespace
} // namespace OrvaneAppKit
