#pragma once

// The sample scripts the editor ships: the script files of the resource bundle's "SampleScripts"
// folder, whether their installed copies in an "Orvane Samples" folder are current, and their
// installation, which keeps copies the user edited unless told to replace them. Copies are
// compared by the SHA-256 digest of their content. Synchronous, main thread.

#include "platform/ui/Alert.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace OrvaneAppKit::SampleScriptsInstaller {

inline constexpr const char* resourceFolderName = "SampleScripts";

// The script files directly in the folder, sorted by file name in plain byte order.
std::vector<std::filesystem::path> shippedSampleScriptURLs(const std::filesystem::path& resourceFolder);
// Those of the bundle; none when it has no such folder.
std::vector<std::filesystem::path> shippedSampleScriptURLs();

// The 64 lower-case hexadecimal digits of the file's digest; none when it cannot be read whole
// (missing, unreadable, a folder).
std::optional<std::string> digestText(const std::filesystem::path& file);

// Whether the copy of the sample in the samples folder exists and has the shipped content.
bool isSampleCurrent(const std::filesystem::path& sample, const std::filesystem::path& samplesFolder);
// The copy's file name when it exists and differs from (or cannot be compared with) the shipped
// sample; a sample that is not installed, or cannot be read itself, gives none.
std::optional<std::string> modifiedSampleName(
    const std::filesystem::path& sample, const std::filesystem::path& samplesFolder);
// Those of "Orvane Samples" inside the destination, in the order of the samples.
std::vector<std::string> modifiedSampleNames(
    const std::vector<std::filesystem::path>& samples, const std::filesystem::path& destination);

// Copies the samples into "Orvane Samples" inside the destination, made when missing. A copy that
// exists is written again when it has the shipped content or when replacing, and kept otherwise.
// The first failure ends the installation; the samples before it stay installed.
std::expected<void, std::error_code> installSamples(const std::vector<std::filesystem::path>& samples,
    const std::filesystem::path& destination, bool replacingModified);

// The question asked before installing over edited copies: "Keep My Versions" first, "Replace".
platform::Alert modifiedCopiesAlert(const std::vector<std::string>& names);
inline constexpr int replaceButtonIndex = 1;
// The alert of a failed installation.
platform::Alert installFailedAlert(const std::error_code& error);

} // namespace OrvaneAppKit::SampleScriptsInstaller
