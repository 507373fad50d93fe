#include "platform/foundation/SaveSiblings.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;
using Kind = SaveSibling::Kind;

// Keeps the sibling's name within the length limit of a file name.
constexpr std::size_t maximumNameStemLength = 200;
constexpr std::string_view marker = ".orvane-save-";
constexpr Kind allKinds[] = {Kind::partial, Kind::finished, Kind::aside};

const Log& log()
{
    static const Log shared("Saving");
    return shared;
}

std::string prefixOf(const fs::path& document)
{
    // Appended rather than a literal plus a temporary, which GCC 12 at -O3 flags with a false
    // -Wrestrict.
    std::string prefix = ".";
    prefix += document.filename().string().substr(0, maximumNameStemLength);
    return prefix;
}

fs::path folderOf(const fs::path& document)
{
    fs::path folder = document.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string_view suffixOf(Kind kind)
{
    switch (kind) {
    case Kind::partial:
        return "tmp";
    case Kind::finished:
        return "new";
    case Kind::aside:
        return "old";
    }
    return "tmp";
}

template<class Number> std::optional<Number> wholeNumber(std::string_view text)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<Kind> kindOfSuffix(std::string_view suffix)
{
    for (const Kind kind : allKinds) {
        if (suffix == suffixOf(kind))
            return kind;
    }
    return std::nullopt;
}

// ".<name>.<8 upper-case hex digits>.tmp" or ".old", as saves named their copies before.
bool isEarlierSchemeName(std::string_view rest)
{
    if (rest.size() != 13 || rest[0] != '.' || rest[9] != '.')
        return false;
    const std::string_view suffix = rest.substr(10);
    if (suffix != "tmp" && suffix != "old")
        return false;
    return std::all_of(rest.begin() + 1, rest.begin() + 9,
        [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool isOtherRunningProcess(std::int64_t processID)
{
    if (processID <= 0 || processID == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(processID), 0) == 0 || errno == EPERM;
}

std::atomic<std::uint64_t> nextSerial {1};

} // namespace

std::string_view toString(Kind kind)
{
    switch (kind) {
    case Kind::partial:
        return "partial";
    case Kind::finished:
        return "finished";
    case Kind::aside:
        return "aside";
    }
    return "partial";
}

std::optional<SaveSibling> SaveSibling::parse(const fs::path& document, std::string_view fileName)
{
    const std::string prefix = prefixOf(document);
    if (!fileName.starts_with(prefix))
        return std::nullopt;
    std::string_view rest = fileName.substr(prefix.size());
    const fs::path path = folderOf(document) / std::string(fileName);
    if (isEarlierSchemeName(rest))
        return SaveSibling {path, Kind::partial, 0, 0};
    if (!rest.starts_with(marker))
        return std::nullopt;
    rest.remove_prefix(marker.size());
    const auto dash = rest.find('-');
    const auto dot = rest.find('.');
    if (dash == rest.npos || dot == rest.npos || dot < dash)
        return std::nullopt;
    const auto processID = wholeNumber<std::int64_t>(rest.substr(0, dash));
    const auto serial = wholeNumber<std::uint64_t>(rest.substr(dash + 1, dot - dash - 1));
    const auto kind = kindOfSuffix(rest.substr(dot + 1));
    if (!processID || !serial || !kind)
        return std::nullopt;
    return SaveSibling {path, *kind, *processID, *serial};
}

SaveSiblings::SaveSiblings(fs::path document)
    : m_document(std::move(document))
    , m_serial(nextSerial.fetch_add(1))
{
}

fs::path SaveSiblings::path(Kind kind) const
{
    std::string name = prefixOf(m_document);
    name += marker;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(m_serial);
    name += '.';
    name += suffixOf(kind);
    return folderOf(m_document) / name;
}

std::vector<SaveSibling> SaveSiblings::find(const fs::path& document)
{
    std::vector<SaveSibling> siblings;
    std::error_code error;
    for (fs::directory_iterator entry(folderOf(document), error), end; !error && entry != end;
         entry.increment(error)) {
        if (auto sibling = SaveSibling::parse(document, entry->path().filename().string()))
            siblings.push_back(std::move(*sibling));
    }
    if (error)
        log().warning("Could not look for copies left by interrupted saves of \u201C{}\u201D: {}",
            document.string(), error.message());
    return siblings;
}

void SaveSiblings::sweep(FileOperations& operations) const
{
    for (const SaveSibling& sibling : find(m_document)) {
        const bool ownSave = sibling.processID == ::getpid() && sibling.serial == m_serial;
        if (ownSave || isOtherRunningProcess(sibling.processID))
            continue;
        if (const std::error_code error = operations.removeAll(sibling.path))
            log().warning("Could not remove \u201C{}\u201D, left by an interrupted save: {}",
                sibling.path.string(), error.message());
    }
}

std::optional<SaveSiblings::Recovery> SaveSiblings::recoverMissing(
    const fs::path& document, FileOperations& operations)
{
    struct stat status { };
    if (::lstat(document.c_str(), &status) == 0 || errno != ENOENT)
        return std::nullopt;

    // One candidate per interrupted save: its finished copy, else the version it moved aside.
    std::map<std::pair<std::int64_t, std::uint64_t>, SaveSibling> candidates;
    for (SaveSibling& sibling : find(document)) {
        if (sibling.kind == Kind::partial)
            continue;
        const auto save = std::make_pair(sibling.processID, sibling.serial);
        const auto found = candidates.find(save);
        if (found == candidates.end())
            candidates.emplace(save, std::move(sibling));
        else if (sibling.kind == Kind::finished)
            found->second = std::move(sibling);
    }
    if (candidates.size() != 1) {
        if (!candidates.empty())
            log().warning("\u201C{}\u201D is missing and {} interrupted saves left copies of it; none was "
                          "put back",
                document.string(), candidates.size());
        return std::nullopt;
    }
    const SaveSibling& chosen = candidates.begin()->second;
    if (isOtherRunningProcess(chosen.processID))
        return std::nullopt;
    if (const std::error_code error = operations.rename(chosen.path, document)) {
        log().error("Could not put \u201C{}\u201D back in the place of the missing \u201C{}\u201D: {}",
            chosen.path.string(), document.string(), error.message());
        return std::nullopt;
    }
    operations.syncFolder(folderOf(document));
    log().notice(
        "\u201C{}\u201D was missing; put back the {} copy \u201C{}\u201D left by an interrupted save",
        document.string(), toString(chosen.kind), chosen.path.string());
    return Recovery {chosen.path, chosen.kind};
}

} // namespace platform

std::size_t std::hash<platform::SaveSibling>::operator()(const platform::SaveSibling& sibling) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(sibling.path.string());
    const auto mix
        = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 12) + (seed >> 4); };
    mix(static_cast<std::size_t>(sibling.kind));
    mix(std::hash<std::int64_t> {}(sibling.processID));
    mix(std::hash<std::uint64_t> {}(sibling.serial));
    return seed;
}
