/*
 * Checks how the sample scripts are copied into the user's scripts folder without overwriting
 * edited copies unasked, together with the digest of their contents. One fixture lays out shipped
 * samples and a destination in a temporary folder and calls the installer directly. A second one
 * builds on it and goes through the menu controller, whose folder, alerts and file choice are
 * supplied by the fixture. Tests mostly install once, change files on disk, and then install or
 * ask again.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/SHA256Digest.h"
#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"
#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "platform/foundation/ManualMainQueue.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;
namespace Installer = SampleScriptsInstaller;

// Parent folders are made first, since opening a stream does not create them. Existing content is
// replaced, which the tests use to edit an installed copy. Binary mode keeps "\n" as one byte on
// every platform, so the digests match the literal texts.
void writeSampleFile(const fs::path& path, const std::string& content)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so a missing copy shows up as a text
// mismatch and not as an exception.
std::string readSampleFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

TEST(SHA256DigestTest, StandardVectorsAcrossBlockBoundaries)
{
    struct Case {
        std::string input;
        const char* hex;
    };
    // The inputs cover different paddings. SHA-256 works on 64-byte blocks and appends a marker
    // byte and an 8-byte length: 56 + 1 + 8 = 65, so the third input needs two blocks. A million
    // bytes fill exactly 15625 blocks, so the padding takes a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(SHA256Digest::of(each.input).hex(), each.hex) << each.input.size();
}

class SampleScriptsInstallerTest : public ::testing::Test {
protected:
    // The paths below are built from this folder and from each other, and members are initialised
    // in the order they are declared, so the order must stay.
    OrvaneTestSupport::TemporaryDirectory temporary;
    fs::path shipped = temporary / "SampleScripts";
    fs::path destination = temporary / "scripts";
    fs::path samplesFolder = destination / ScriptsMenuController::samplesFolderName;
    std::vector<fs::path> samples;

    void SetUp() override
    {
        writeSampleFile(shipped / "alpha.js", "alpha();\n");
        writeSampleFile(shipped / "Zeta.js", "zeta();\n");
        writeSampleFile(shipped / "beta.js", "beta();\n");
        writeSampleFile(shipped / "notes.txt", "not a script\n");
        // Listed only after the files exist. The destination is deliberately not created, so an
        // installation has to make it.
        samples = Installer::shippedSampleScriptURLs(shipped);
    }
};

TEST_F(SampleScriptsInstallerTest, ShippedSamplesAreTheScriptsInByteOrder)
{
    // Byte order puts upper case first: "Z" is 0x5A and "a" is 0x61. Sorting without regard to
    // case would put Zeta.js last. The text file is left out.
    EXPECT_EQ(
        samples, (std::vector<fs::path> {shipped / "Zeta.js", shipped / "alpha.js", shipped / "beta.js"}));
    EXPECT_TRUE(Installer::shippedSampleScriptURLs(temporary / "missing").empty());
    EXPECT_EQ(Installer::digestText(shipped / "alpha.js"), SHA256Digest::of("alpha();\n").hex());
    // A folder has no content to digest, so the result is empty instead of an error.
    EXPECT_EQ(Installer::digestText(shipped), std::nullopt);
}

TEST_F(SampleScriptsInstallerTest, FirstInstallationCopiesEverySampleAndMakesThemCurrent)
{
    // A copy that does not exist is neither current nor modified. Code that takes "not current" to
    // mean "edited" would ask about samples that were never installed.
    for (const auto& sample : samples) {
        EXPECT_FALSE(Installer::isSampleCurrent(sample, samplesFolder));
        EXPECT_EQ(Installer::modifiedSampleName(sample, samplesFolder), std::nullopt) << "not installed yet";
    }
    // The last argument says whether edited copies may be replaced; on a first installation there
    // are none.
    ASSERT_TRUE(Installer::installSamples(samples, destination, false));
    for (const auto& sample : samples) {
        EXPECT_TRUE(Installer::isSampleCurrent(sample, samplesFolder)) << sample;
        EXPECT_EQ(readSampleFile(samplesFolder / sample.filename()), readSampleFile(sample));
    }
    EXPECT_FALSE(fs::exists(samplesFolder / "notes.txt"));
}

TEST_F(SampleScriptsInstallerTest, EditedCopiesAreKeptUnlessReplacedAndOthersAreLeftAlone)
{
    ASSERT_TRUE(Installer::installSamples(samples, destination, false));
    writeSampleFile(samplesFolder / "alpha.js", "my own alpha\n");
    writeSampleFile(samplesFolder / "Zeta.js", "my own zeta\n");
    fs::remove(samplesFolder / "beta.js");
    writeSampleFile(samplesFolder / "mine.js", "kept\n");

    // The names follow the order of the samples. The deleted beta.js is not modified but missing,
    // and mine.js has no shipped counterpart, so neither is listed.
    EXPECT_EQ(Installer::modifiedSampleNames(samples, destination),
        (std::vector<std::string> {"Zeta.js", "alpha.js"}));

    // Skipping edited copies still counts as success, and the missing beta.js is installed in the
    // same run.
    ASSERT_TRUE(Installer::installSamples(samples, destination, false));
    EXPECT_EQ(readSampleFile(samplesFolder / "alpha.js"), "my own alpha\n");
    EXPECT_EQ(readSampleFile(samplesFolder / "Zeta.js"), "my own zeta\n");
    EXPECT_EQ(readSampleFile(samplesFolder / "beta.js"), "beta();\n") << "a deleted copy counts as new";
    EXPECT_EQ(readSampleFile(samplesFolder / "mine.js"), "kept\n");

    ASSERT_TRUE(Installer::installSamples(samples, destination, true));
    EXPECT_EQ(readSampleFile(samplesFolder / "alpha.js"), "alpha();\n");
    EXPECT_EQ(readSampleFile(samplesFolder / "Zeta.js"), "zeta();\n");
    EXPECT_EQ(readSampleFile(samplesFolder / "mine.js"), "kept\n");
    EXPECT_TRUE(Installer::modifiedSampleNames(samples, destination).empty());
}

TEST_F(SampleScriptsInstallerTest, AnUnreadableCopyCountsAsModifiedAndAFailureStopsTheInstallation)
{
    // A folder where a copy belongs cannot be read, so it is the user's.
    fs::create_directories(samplesFolder / "alpha.js");
    EXPECT_EQ(Installer::modifiedSampleName(shipped / "alpha.js", samplesFolder), "alpha.js");
    // The folder in the place of alpha.js is passed over like any other edited copy, so the
    // installation succeeds and leaves it there.
    ASSERT_TRUE(Installer::installSamples(samples, destination, false));
    EXPECT_TRUE(fs::is_directory(samplesFolder / "alpha.js"));

    // "Orvane Samples" cannot be made inside a file.
    writeSampleFile(temporary / "plain", "x");
    const auto failed = Installer::installSamples(samples, temporary / "plain", false);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error());
}

TEST_F(SampleScriptsInstallerTest, TheQuestionCountsAndListsTheEditedCopies)
{
    const auto one = Installer::modifiedCopiesAlert({"alpha.js"});
    EXPECT_EQ(one.messageText, "An installed sample differs from the shipped copy.");
    EXPECT_EQ(one.informativeText,
        "These files in \u201COrvane Samples\u201D have been edited, or came from an earlier version of "
        "Orvane:\n\nalpha.js\n\nKeep your versions, or replace them with the shipped samples? New samples "
        "are installed either way.");
    EXPECT_EQ(one.buttons, (std::vector<std::string> {"Keep My Versions", "Replace"}));
    const auto three = Installer::modifiedCopiesAlert({"Zeta.js", "alpha.js", "beta.js"});
    EXPECT_EQ(three.messageText, "3 installed samples differ from the shipped copies.");
    // The names are listed one per line in the order given, with a blank line before and after the
    // list.
    EXPECT_NE(three.informativeText.find("\n\nZeta.js\nalpha.js\nbeta.js\n\n"), std::string::npos);
}

// Adds the menu controller to the installer fixture. The controller sees the fixture through
// callbacks that read its fields when called, so a test steers it by changing those fields between
// calls.
class SampleInstallDialogueTest : public SampleScriptsInstallerTest {
protected:
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    // Installing a queue returns the one that was there, which the destructor puts back so that
    // later tests are not left with this one.
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    platform::HeadlessAlertPresenter alerts;
    // Empty means that the user cancelled the choice of a folder.
    std::optional<fs::path> chosen;
    std::vector<fs::path> startedIn;
    // Declared last because services takes the address of alerts. The samples are still empty at
    // this point; SetUp fills them later, and the callback reads them only when it is called.
    ScriptsMenuController controller {services()};

    // The body runs before any member is destroyed, so previousQueue is still valid here.
    ~SampleInstallDialogueTest() override { platform::MainQueue::install(previousQueue); }

    ScriptsMenuController::Services services()
    {
        ScriptsMenuController::Services made;
        made.scriptsFolder = [this] { return destination; };
        made.alerts = &alerts;
        made.shippedSamples = [this] { return samples; };
        made.chooseSampleDestination = [this](const fs::path& start) {
            startedIn.push_back(start);
            return chosen;
        };
        return made;
    }
    // Builds the menu anew on each call, so the answer reflects the files on disk at that moment.
    // The entry is recognised by its action, not by its title.
    bool menuOffersInstallation()
    {
        auto item = controller.makeMenuBarItem();
        for (const auto& entry : item->submenu()->items())
            if (entry->action() == ScriptsMenuController::installSampleScriptsAction)
                return true;
        return false;
    }
};

TEST_F(SampleInstallDialogueTest, InstallingIntoTheScriptsFolderEndsTheMenusOffer)
{
    EXPECT_TRUE(menuOffersInstallation());
    controller.installSampleScripts();
    // The chooser was called once, and it was told to start in the scripts folder. That folder now
    // exists even though the choice was cancelled, but nothing was copied into it.
    EXPECT_EQ(startedIn, std::vector<fs::path> {destination}) << "the scripts folder is made to start in";
    EXPECT_TRUE(fs::is_directory(destination));
    EXPECT_FALSE(fs::exists(samplesFolder)) << "cancelled";

    chosen = destination;
    controller.installSampleScripts();
    // No copy had been edited, so the installation went ahead without a question.
    EXPECT_TRUE(alerts.presented().empty());
    EXPECT_FALSE(menuOffersInstallation());

    writeSampleFile(samplesFolder / "beta.js", "edited\n");
    // The offer depends on every sample being current, so editing a single copy brings it back.
    EXPECT_TRUE(menuOffersInstallation());
}

TEST_F(SampleInstallDialogueTest, EditedCopiesAreAskedAboutAndTheAnswerDecides)
{
    chosen = destination;
    controller.installSampleScripts();
    struct Case {
        std::size_t button;
        const char* afterwards;
    };
    // Button 0 keeps the user's version and button 1 replaces it, following the order of the
    // buttons in the alert.
    for (const Case each : {Case {0, "edited\n"}, Case {1, "beta();\n"}}) {
        writeSampleFile(samplesFolder / "beta.js", "edited\n");
        // Removing alpha.js gives each round a sample that counts as new, which shows that keeping
        // an edited copy does not hold back the others.
        fs::remove(samplesFolder / "alpha.js");
        alerts.script({each.button, false});
        // Alerts pile up over both rounds, so the check compares with the number before the call
        // and expects exactly one more.
        const auto before = alerts.presented().size();
        controller.installSampleScripts();
        ASSERT_EQ(alerts.presented().size(), before + 1);
        EXPECT_EQ(
            alerts.presented().back().messageText, "An installed sample differs from the shipped copy.");
        EXPECT_EQ(readSampleFile(samplesFolder / "beta.js"), each.afterwards) << each.button;
        EXPECT_EQ(readSampleFile(samplesFolder / "alpha.js"), "alpha();\n") << "new samples go in either way";
    }
}

TEST_F(SampleInstallDialogueTest, AFailedInstallationIsShown)
{
    writeSampleFile(temporary / "plain", "x");
    // The chosen destination is a plain file, so the samples folder cannot be made inside it.
    chosen = temporary / "plain";
    controller.installSampleScripts();
    // The single alert reports the failure; no question about edited copies comes before it.
    ASSERT_EQ(alerts.presented().size(), 1u);
    EXPECT_EQ(alerts.presented().front().messageText, "Couldn't install the sample scripts.");
}

} // namespace
} // namespace OrvaneAppKit
