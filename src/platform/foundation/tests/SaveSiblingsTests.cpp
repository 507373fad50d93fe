#include "support/TemporaryDirectory.h"

#include "platform/foundation/SaveSiblings.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::SaveSibling;
using platform::SaveSiblings;
using Kind = platform::SaveSibling::Kind;
namespace fs = std::filesystem;

using OrvaneTestSupport::namesIn;

namespace {

// No process has this identifier: it is above the kernel's limit.
constexpr const char* deadProcess = "999999999";

// A package folder whose one file names the copy it was made as.
void makeCopy(const fs::path& folder, const std::string& name)
{
    fs::create_directory(folder / name);
    std::ofstream(folder / name / "data.json") << name;
}

std::string madeAs(const fs::path& package)
{
    std::ifstream stream(package / "data.json");
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

} // namespace

TEST(SaveSiblings, NamesAreRecognisedByTheDocumentTheyBelongTo)
{
    const fs::path document = fs::path("folder") / "Doc.orv";
    const SaveSiblings save(document);
    const SaveSiblings next(document);
    for (const Kind kind : {Kind::partial, Kind::finished, Kind::aside}) {
        const fs::path path = save.path(kind);
        EXPECT_EQ(path.parent_path(), "folder");
        EXPECT_TRUE(
            path.filename().string().starts_with(".Doc.orv.orvane-save-" + std::to_string(getpid()) + "-"))
            << path;
        const auto parsed = SaveSibling::parse(document, path.filename().string());
        ASSERT_TRUE(parsed) << path;
        EXPECT_EQ(parsed->path, path);
        EXPECT_EQ(parsed->kind, kind);
        EXPECT_EQ(parsed->processID, getpid());
        EXPECT_NE(path, next.path(kind));
    }
    EXPECT_EQ(SaveSibling::parse(document, ".Doc.orv.orvane-save-12-7.old"),
        (SaveSibling {fs::path("folder") / ".Doc.orv.orvane-save-12-7.old", Kind::aside, 12, 7}));
    // Copies named by saves before these names existed are swept as partial ones.
    EXPECT_EQ(SaveSibling::parse(document, ".Doc.orv.FF055F26.tmp")->kind, Kind::partial);
    EXPECT_EQ(SaveSibling::parse(document, ".Doc.orv.0A1B2C3D.old")->processID, 0);

    for (const char* name : {"Doc.orv", ".Doc.orv", ".Doc.orv.orvane-save-12-7.zip",
             ".Doc.orv.orvane-save-12.tmp", ".Doc.orv.orvane-save--1.tmp", ".Doc.orv.orvane-save-x-1.tmp",
             ".Doc.orv.orvane-save-12-1x.tmp", ".Other.orv.orvane-save-12-7.tmp",
             ".Doc.orv.b.orvane-save-12-7.tmp", ".Doc.orv.ff055f26.tmp", ".Doc.orv.FF055F26.bak"})
        EXPECT_FALSE(SaveSibling::parse(document, name)) << name;

    // Long names are cut so that the sibling's name stays within the system's limit.
    const fs::path longDocument = std::string(250, 'x') + ".orv";
    const std::string longName = SaveSiblings(longDocument).path(Kind::finished).filename().string();
    EXPECT_LT(longName.size(), 255u);
    EXPECT_TRUE(SaveSibling::parse(longDocument, longName));
}

TEST(SaveSiblings, SweepRemovesOnlyTheCopiesOfFinishedSaves)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path document = folder / "Doc.orv";
    makeCopy(folder.path(), "Doc.orv");
    const SaveSiblings save(document);
    const std::string running = std::to_string(getppid());
    const std::vector<std::string> kept = {"Doc.orv", ".Doc.orv.orvane-save-" + running + "-3.tmp",
        save.path(Kind::partial).filename().string(),
        ".Other.orv.orvane-save-" + std::string(deadProcess) + "-1.tmp"};
    const std::vector<std::string> swept = {".Doc.orv.orvane-save-" + std::string(deadProcess) + "-1.tmp",
        ".Doc.orv.orvane-save-" + std::string(deadProcess) + "-1.old",
        ".Doc.orv.orvane-save-" + std::string(deadProcess) + "-2.new", ".Doc.orv.FF055F26.tmp",
        // An earlier save of this very process that could not clean up after itself.
        SaveSiblings(document).path(Kind::aside).filename().string()};
    for (const auto& name : kept)
        if (name != "Doc.orv")
            makeCopy(folder.path(), name);
    for (const auto& name : swept)
        makeCopy(folder.path(), name);
    std::ofstream(folder / swept.front() / "stray") << "a file among folders";

    save.sweep();
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
}

TEST(SaveSiblings, AMissingDocumentComesBackFromTheOneCompleteCopy)
{
    const std::string dead = std::string(".Doc.orv.orvane-save-") + deadProcess;
    const std::string running = ".Doc.orv.orvane-save-" + std::to_string(getppid());
    struct Case {
        const char* name;
        std::vector<std::string> copies;
        std::optional<std::string> restored;
    };
    const Case cases[] = {
        {"only a partial copy", {dead + "-1.tmp"}, std::nullopt},
        {"a first save that finished writing", {dead + "-1.tmp", dead + "-2.new"}, dead + "-2.new"},
        {"the old version moved aside", {dead + "-1.old"}, dead + "-1.old"},
        {"stopped between the two renames", {dead + "-4.old", dead + "-4.new"}, dead + "-4.new"},
        {"copies of two saves", {dead + "-1.old", dead + "-2.old"}, std::nullopt},
        {"a save still running elsewhere", {running + "-1.old"}, std::nullopt},
        {"no copies", {}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const OrvaneTestSupport::TemporaryDirectory folder;
        for (const auto& copy : test.copies)
            makeCopy(folder.path(), copy);

        const auto recovery = SaveSiblings::recoverMissing(folder / "Doc.orv");
        EXPECT_EQ(recovery.has_value(), test.restored.has_value());
        if (!test.restored)
            continue;
        ASSERT_TRUE(recovery);
        EXPECT_EQ(recovery->from, folder / *test.restored);
        EXPECT_EQ(recovery->kind, test.restored->ends_with(".new") ? Kind::finished : Kind::aside);
        EXPECT_EQ(madeAs(folder / "Doc.orv"), *test.restored);
    }

    // A document that is there is never replaced.
    const OrvaneTestSupport::TemporaryDirectory folder;
    makeCopy(folder.path(), "Doc.orv");
    makeCopy(folder.path(), dead + "-1.new");
    EXPECT_FALSE(SaveSiblings::recoverMissing(folder / "Doc.orv"));
    EXPECT_EQ(madeAs(folder / "Doc.orv"), "Doc.orv");
}
