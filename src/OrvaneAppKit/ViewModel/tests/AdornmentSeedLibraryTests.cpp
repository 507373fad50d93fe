/*
 * Checks the seed and preset files that adornments start from: what the generator writes, how the
 * library finds and names them in a folder, and when it loads them. Most tests build a temporary
 * folder, either with real generated documents or with placeholder files, and pass it to the
 * library. Placeholders are enough for listing, which goes by file name, but loading needs a
 * readable document. The shipped resources and the bundle in the build tree are checked too, so
 * those tests depend on files outside the temporary folder.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/ViewModel/AdornmentSeedDocuments.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AdornmentKind;
namespace Library = AdornmentSeedLibrary;

// Every file below the folder with its contents, by relative path.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Directories are visited as entries too; only regular files have contents to compare.
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps the bytes as they are, so the comparison is not softened by newline
        // translation.
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream contents;
        contents << stream.rdbuf();
        // Relative paths as keys let two trees with different roots compare equal.
        files.emplace(std::filesystem::relative(entry.path(), folder).string(), contents.str());
    }
    return files;
}

// Creates the missing parent folders first, since opening an output stream does not create them.
// The text is deliberately not a document, so the file can be listed but not loaded.
void touch(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "not a document";
}

class AdornmentSeedLibraryTest : public ::testing::Test {
protected:
    Testing::TestDocument document;
};

TEST_F(AdornmentSeedLibraryTest, TheShippedSeedsAreWhatTheGeneratorWrites)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    writeAdornmentSeedDocuments(folder.path());
    const auto written = filesIn(folder.path());
    EXPECT_EQ(written.size(), makeAdornmentSeedDocuments().size());
    // Comparing whole maps catches a missing file, an extra file and a changed byte alike.
    EXPECT_EQ(written, filesIn(std::filesystem::path(ORVANE_MODULE_SOURCE_DIR) / "Resources" / "Adornments"))
        << "run orvane-seeds on the resource folder after changing the seeds";
}

TEST_F(AdornmentSeedLibraryTest, TheBuildTreeBundleHoldsEveryKindSeedAndItsPresets)
{
    const auto folder = Library::adornmentsFolder();
    ASSERT_TRUE(folder) << "the bundle is copied beside the test program";
    for (const auto kind : {AdornmentKind::slash, AdornmentKind::badgePlate, AdornmentKind::enclosure})
        EXPECT_TRUE(Library::seedURL(kind)) << OrvaneCore::displayName(kind);
    const auto badges = Library::presets("badge.", AdornmentKind::badgePlate);
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0].name, "badge.minus");
    EXPECT_EQ(badges[1].title(), "Plus");
    // A badge keeps its "badge." here, while "enclosure.circle" loses its first word below: the
    // part removed goes with the preset's kind, not with the prefix used for listing.
    EXPECT_EQ(badges[1].nameWithoutPrefix(), "badge.plus");
    const auto enclosures = Library::presets("enclosure.", AdornmentKind::enclosure);
    ASSERT_EQ(enclosures.size(), 2u) << "the kind seed is not a preset";
    EXPECT_EQ(enclosures[0].nameWithoutPrefix(), "circle");

    const auto seed = Library::seedController(*Library::seedURL(AdornmentKind::slash));
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->variants()->all().size(), 1u);
    EXPECT_EQ(seed->shapes()->all().at(0)->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::line);
}

TEST_F(AdornmentSeedLibraryTest, PresetsAreListedByPrefixAndTitledByTheirWords)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    // Three of the six names qualify. "badgePlate" lacks the dot of the prefix, "enclosure.circle"
    // has another prefix and "badge.notes.txt" has another extension, whereas "badge..orv" counts
    // with nothing after its prefix and so has an empty title.
    for (const char* name : {"badge.plus.orv", "badge.a.b.orv", "badgePlate.orv", "enclosure.circle.orv",
             "badge..orv", "badge.notes.txt"})
        touch(folder / name);
    const auto badges = Library::presets("badge.", AdornmentKind::badgePlate, folder.path());
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& preset : badges)
        listed.emplace_back(preset.name, preset.title());
    EXPECT_EQ(listed,
        (std::vector<std::pair<std::string, std::string>> {
            {"badge.", ""}, {"badge.a.b", "A B"}, {"badge.plus", "Plus"}}));
    EXPECT_EQ(badges[0].url, folder / "badge..orv");
    EXPECT_EQ(badges[0].kind, AdornmentKind::badgePlate);

    // Only the first word goes, so "enclosure.circle.fill" gives "circle.fill", and a bare
    // "enclosure" leaves an empty name.
    const std::vector<std::pair<std::string, std::string>> bases {
        {"enclosure.circle.fill", "circle.fill"}, {"enclosure", ""}, {"enclosure.square", "square"}};
    for (const auto& [name, base] : bases)
        EXPECT_EQ((Library::Preset {name, {}, AdornmentKind::enclosure}.nameWithoutPrefix()), base) << name;
    // A folder that does not exist gives an empty list instead of an error.
    EXPECT_TRUE(Library::presets("badge.", AdornmentKind::badgePlate, folder / "missing").empty());
    EXPECT_FALSE(Library::seedURL(AdornmentKind::slash, folder.path()));
    EXPECT_EQ(Library::seedURL(AdornmentKind::badgePlate, folder.path()), folder / "badgePlate.orv");
}

TEST_F(AdornmentSeedLibraryTest, ASeedIsReadOnceAndAnUnreadableOneNeverCached)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    writeAdornmentSeedDocuments(folder.path());
    const auto url = folder / "badgePlate.orv";
    const auto first = Library::seedController(url);
    ASSERT_TRUE(first);
    // The second call must return the same controller, not a second reading of the file.
    EXPECT_EQ(Library::seedController(url), first);

    const auto broken = folder / "broken.orv";
    touch(broken);
    EXPECT_FALSE(Library::seedController(broken));
    // Asked again because a failed first read must not leave behind an entry that a later call
    // would return.
    EXPECT_FALSE(Library::seedController(broken));
    EXPECT_FALSE(Library::seedController(folder / "absent.orv"));
}

TEST_F(AdornmentSeedLibraryTest, TheEnvironmentNamesAFolderToLookInFirst)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    touch(folder / std::string(Library::bundleName) / "Adornments" / "slash.orv");
    ::setenv(Library::resourceFolderVariable, folder.path().c_str(), 1);
    // The result is held so that the variable is removed before the check, and later tests in the
    // process do not look in this folder.
    const auto found = Library::adornmentsFolder();
    ::unsetenv(Library::resourceFolderVariable);
    EXPECT_EQ(found, (folder / std::string(Library::bundleName) / "Adornments").lexically_normal());
}

} // namespace
} // namespace OrvaneAppKit
