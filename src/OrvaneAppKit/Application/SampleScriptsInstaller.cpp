/*
 * Finds the shipped sample scripts, compares them with their installed copies and installs them. A
 * copy is matched to its sample by file name alone and compared by content digest, so dates and
 * permissions play no part. The functions fit together as a sequence: modifiedSampleNames finds
 * the differing copies, modifiedCopiesAlert asks about them, and the answer goes to installSamples
 * as replacingModified. Nothing is remembered between calls; the state is what lies on disk.
 */
#include "OrvaneAppKit/Application/SampleScriptsInstaller.h"

#include "OrvaneAppKit/Application/SHA256Digest.h"
#include "OrvaneAppKit/Application/ScriptFiles.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace OrvaneAppKit::SampleScriptsInstaller {

namespace fs = std::filesystem;

namespace {

fs::path installedCopyOf(const fs::path& sample, const fs::path& samplesFolder)
{
    return samplesFolder / sample.filename();
}

bool somethingExistsAt(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // something in the way.
    return fs::exists(fs::symlink_status(path, error));
}

std::error_code copySample(const fs::path& sample, const fs::path& target)
{
    std::error_code error;
    // Without an overwrite option an existing target is an error, which is why installSamples
    // clears the place first.
    fs::copy_file(sample, target, fs::copy_options::none, error);
    return error;
}

} // namespace

std::vector<fs::path> shippedSampleScriptURLs(const fs::path& resourceFolder)
{
    std::vector<fs::path> samples;
    std::error_code error;
    // A folder that cannot be opened yields no entries; an error midway ends the walk and keeps
    // what was gathered.
    for (fs::directory_iterator entry(resourceFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (ScriptFiles::isScriptFile(entry->path()))
            samples.push_back(entry->path());
    }
    // File names compare as their bytes, so upper case sorts before lower case.
    std::sort(samples.begin(), samples.end(), [](const fs::path& left, const fs::path& right) {
        return left.filename().string() < right.filename().string();
    });
    return samples;
}

std::vector<fs::path> shippedSampleScriptURLs()
{
    const auto folder = AdornmentSeedLibrary::bundleResourceFolder(resourceFolderName);
    return folder ? shippedSampleScriptURLs(*folder) : std::vector<fs::path> {};
}

std::optional<std::string> digestText(const fs::path& file)
{
    std::error_code error;
    // Turns folders away before opening, since some systems let a folder be opened as a stream.
    if (!fs::is_regular_file(file, error))
        return std::nullopt;
    // Binary mode keeps line endings as stored, so the digest covers the exact bytes.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream content;
    content << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return SHA256Digest::of(content.view()).hex();
}

bool isSampleCurrent(const fs::path& sample, const fs::path& samplesFolder)
{
    const auto shipped = digestText(sample);
    if (!shipped)
        return false;
    const auto installed = digestText(installedCopyOf(sample, samplesFolder));
    return installed && *installed == *shipped;
}

std::optional<std::string> modifiedSampleName(const fs::path& sample, const fs::path& samplesFolder)
{
    const fs::path copy = installedCopyOf(sample, samplesFolder);
    // Checked before the digests, because a missing copy and one that cannot be read both give no
    // digest: the first is merely not installed, while the second counts as modified below.
    if (!somethingExistsAt(copy))
        return std::nullopt;
    const auto shipped = digestText(sample);
    if (!shipped)
        return std::nullopt;
    const auto installed = digestText(copy);
    if (!installed || *installed != *shipped)
        return copy.filename().string();
    return std::nullopt;
}

std::vector<std::string> modifiedSampleNames(
    const std::vector<fs::path>& samples, const fs::path& destination)
{
    const fs::path samplesFolder = destination / ScriptFiles::samplesFolderName;
    std::vector<std::string> names;
    for (const auto& sample : samples)
        if (auto name = modifiedSampleName(sample, samplesFolder))
            names.push_back(std::move(*name));
    return names;
}

std::expected<void, std::error_code> installSamples(
    const std::vector<fs::path>& samples, const fs::path& destination, bool replacingModified)
{
    const fs::path samplesFolder = destination / ScriptFiles::samplesFolderName;
    std::error_code error;
    fs::create_directories(samplesFolder, error);
    if (error)
        return std::unexpected(error);
    for (const auto& sample : samples) {
        const fs::path target = installedCopyOf(sample, samplesFolder);
        if (somethingExistsAt(target)) {
            if (!replacingModified) {
                const auto shipped = digestText(sample);
                const auto installed = digestText(target);
                // An edited copy, or one that cannot be compared, is the user's.
                if (!shipped || !installed || *shipped != *installed)
                    continue;
            }
            // Also clears a folder or a link standing under the sample's name; with a link, the
            // link itself goes and its target stays. A copy that already has the shipped content
            // is removed and written again as well.
            fs::remove_all(target, error);
            if (error)
                return std::unexpected(error);
        }
        // An error code tests true when it holds an error, so this branch is the failure.
        if (auto failed = copySample(sample, target))
            return std::unexpected(failed);
    }
    return {};
}

platform::Alert modifiedCopiesAlert(const std::vector<std::string>& names)
{
    platform::Alert alert;
    // One name gives the singular sentence; three give "3 installed samples differ from the
    // shipped copies."
    alert.messageText = names.size() == 1
        ? std::string("An installed sample differs from the shipped copy.")
        : std::to_string(names.size()) + " installed samples differ from the shipped copies.";
    std::string informative = "These files in \u201COrvane Samples\u201D have been edited, or came from an "
                              "earlier version of Orvane:\n\n";
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0)
            informative += "\n";
        informative += names[index];
    }
    informative += "\n\nKeep your versions, or replace them with the shipped samples? ";
    informative += "New samples are installed either way.";
    alert.informativeText = std::move(informative);
    alert.buttons = {"Keep My Versions", "Replace"};
    // Replace must stay second in both lists, as replaceButtonIndex is 1.
    alert.buttonRoles = {platform::Alert::ButtonRole::accept, platform::Alert::ButtonRole::destructive};
    return alert;
}

platform::Alert installFailedAlert(const std::error_code& error)
{
    platform::Alert alert;
    alert.messageText = "Couldn't install the sample scripts.";
    alert.informativeText = error.message();
    alert.buttons = {"OK"};
    return alert;
}

} // namespace OrvaneAppKit::SampleScriptsInstaller
