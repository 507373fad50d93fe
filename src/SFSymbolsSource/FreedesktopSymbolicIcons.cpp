/*
 * Scans installed icon themes once and turns what it finds into a catalogue and a map from icon
 * name to file. load walks themes, base folders and the directories in each theme's index, keeping
 * the first file seen for a name, and then derives order, categories and search terms from the
 * kept names. The name map is shared between the returned object and its glyph source and is not
 * changed after load. SVG files are read later, when a glyph is asked for.
 */
#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"

#include "SFSymbolsSource/SVGSymbolGlyph.h"

#include "platform/foundation/BaseDirectories.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace SFSymbolsSource {

namespace {

constexpr std::string_view symbolicSuffix = "-symbolic.svg";

// Shares ownership of the map, so it keeps working after the FreedesktopSymbolicIcons that made it
// is gone. The weight is ignored, as an icon has a single file.
class FileGlyphSource final : public SymbolGlyphSource {
public:
    explicit FileGlyphSource(
        std::shared_ptr<const std::unordered_map<std::string, std::filesystem::path>> files)
        : m_files(std::move(files))
    {
    }

    std::shared_ptr<const SymbolGlyph> glyph(std::string_view name, SymbolWeight) const override
    {
        auto found = m_files->find(std::string(name));
        if (found == m_files->end())
            return nullptr;
        // The file is read and parsed on each call, and a file that has since vanished or does not
        // parse gives null, like an unknown name.
        return SVGSymbolGlyph::load(found->second);
    }

    bool hasSymbol(std::string_view name) const override { return m_files->contains(std::string(name)); }

private:
    std::shared_ptr<const std::unordered_map<std::string, std::filesystem::path>> m_files;
};

// Trims spaces and carriage returns around each part and drops empty parts, so "a, b,,c" gives a,
// b and c.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string part(text.substr(start, end - start));
        while (!part.empty() && (part.back() == ' ' || part.back() == '\r'))
            part.pop_back();
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        if (!part.empty())
            parts.push_back(part);
        // After the last part this is one past the text's size, which ends the loop; for an empty
        // text the loop runs once and adds nothing.
        start = end + 1;
    }
    return parts;
}

struct ThemeDirectory {
    std::string path;
    std::string context;
};

// The directories an index.theme lists, each with its context; the file's sections hold them.
std::vector<ThemeDirectory> themeDirectories(const std::filesystem::path& indexFile)
{
    // A file that cannot be opened yields no lines, and so an empty list rather than an error.
    std::ifstream stream(indexFile);
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string section;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        auto equals = line.find('=');
        if (equals != std::string::npos)
            sections[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
    std::vector<ThemeDirectory> directories;
    // The loop below may insert sections while this reference and the iterator into it are in use.
    // That works because insertion into a std::map leaves both valid; an unordered_map would not
    // do the same for iterators.
    const auto& header = sections["Icon Theme"];
    for (const char* key : {"Directories", "ScaledDirectories"}) {
        auto list = header.find(key);
        if (list == header.end())
            continue;
        for (const std::string& path : split(list->second, ',')) {
            auto context = sections[path].find("Context");
            directories.push_back({path, context == sections[path].end() ? "" : context->second});
        }
    }
    return directories;
}

// Changes ASCII letters only, so the result does not depend on the locale and other bytes pass
// through untouched.
std::string lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

std::vector<std::filesystem::path> FreedesktopSymbolicIcons::iconBaseDirectories()
{
    namespace BaseDirectories = platform::BaseDirectories;
    // The order carries meaning: within a theme, load keeps the icon from the earlier folder.
    std::vector<std::filesystem::path> directories {
        BaseDirectories::dataHome() / "icons", BaseDirectories::home() / ".icons"};
    for (const auto& directory : BaseDirectories::dataDirs())
        directories.push_back(directory / "icons");
    return directories;
}

FreedesktopSymbolicIcons FreedesktopSymbolicIcons::load(
    const std::vector<std::string>& themes, const std::vector<std::filesystem::path>& baseDirectories)
{
    auto files = std::make_shared<std::unordered_map<std::string, std::filesystem::path>>();
    std::map<std::string, std::string> contextOf;
    std::vector<std::string> contexts;
    // Themes are the outer loop, so an earlier theme wins over a later one whichever base folder
    // holds it.
    for (const std::string& theme : themes) {
        for (const std::filesystem::path& base : baseDirectories) {
            std::filesystem::path themeDirectory = base / theme;
            std::error_code error;
            if (!std::filesystem::is_directory(themeDirectory, error))
                continue;
            for (const ThemeDirectory& directory : themeDirectories(themeDirectory / "index.theme")) {
                // Lowercasing merges contexts that differ only in case into one category;
                // directories without a context are gathered under "other".
                std::string context = lowered(directory.context.empty() ? "other" : directory.context);
                std::vector<std::filesystem::path> found;
                // With the error code passed, a listed directory that does not exist gives an
                // empty range instead of an exception. Theme indexes may name directories that are
                // not installed.
                for (const auto& entry :
                    std::filesystem::directory_iterator(themeDirectory / directory.path, error)) {
                    std::string name = entry.path().filename().string();
                    // The strict size comparison rejects a file called just "-symbolic.svg", which
                    // has no icon name in front.
                    if (name.size() > symbolicSuffix.size() && name.ends_with(symbolicSuffix))
                        found.push_back(entry.path());
                }
                // Directory iteration has no specified order; sorting makes the outcome
                // repeatable.
                std::sort(found.begin(), found.end());
                for (const std::filesystem::path& path : found) {
                    // The stem keeps the suffix word: "go-home-symbolic.svg" is stored as
                    // "go-home-symbolic".
                    std::string name = path.stem().string();
                    if (files->contains(name))
                        continue;
                    files->emplace(name, path);
                    contextOf[name] = context;
                    if (std::find(contexts.begin(), contexts.end(), context) == contexts.end())
                        contexts.push_back(context);
                }
            }
        }
    }

    KQSymbolCatalog::SystemSymbolCatalog::Sources sources;
    // contextOf is an ordered map, so the symbols come out sorted by name. "go-home-symbolic" in
    // the context "actions" gets the terms go, home and actions.
    for (const auto& [name, context] : contextOf) {
        sources.order.push_back(name);
        sources.symbolCategories[name] = {context};
        std::vector<std::string> terms;
        for (const std::string& word : split(name, '-')) {
            if (word != "symbolic")
                terms.push_back(word);
        }
        terms.push_back(context);
        sources.searchTerms[name] = std::move(terms);
    }
    std::sort(contexts.begin(), contexts.end());
    for (const std::string& context : contexts) {
        // A match is certain, because a context enters the list only together with an icon
        // recorded under it. The first name in sorted order becomes the category's icon.
        auto first = std::find_if(
            contextOf.begin(), contextOf.end(), [&](const auto& entry) { return entry.second == context; });
        sources.categories.push_back({{"key", context}, {"icon", first->first}});
    }

    FreedesktopSymbolicIcons icons;
    icons.m_catalog = KQSymbolCatalog::SystemSymbolCatalog::build(sources);
    icons.m_files = files;
    icons.m_glyphs = std::make_shared<FileGlyphSource>(files);
    return icons;
}

std::optional<std::filesystem::path> FreedesktopSymbolicIcons::file(const std::string& name) const
{
    // The map is never null, since even a default-made object starts with an empty one.
    auto found = m_files->find(name);
    if (found == m_files->end())
        return std::nullopt;
    return found->second;
}

} // namespace SFSymbolsSource
