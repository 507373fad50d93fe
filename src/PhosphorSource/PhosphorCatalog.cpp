#include "PhosphorSource/PhosphorCatalog.h"

#include "icon-feed-kit/CatalogSourceError.h"

#include <memory>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace PhosphorSource {

namespace {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

std::string phosphorUTF8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

// \b, \w and \s are Unicode-aware, as the list's own tooling reads it. None when the pattern
// does not compile.
std::unique_ptr<icu::RegexPattern> phosphorPattern(const char* pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError {};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
    return U_FAILURE(status) ? nullptr : std::move(compiled);
}

// The first groups of a pattern's matches within a span of the list. One matcher serves every
// entry, moved from span to span: making a matcher allocates its stacks, which cost more than
// the few matches an entry's categories or tags hold. The span's bounds are opaque, so a match
// sees no more of the list than a copy of the span would show it.
class PhosphorSpanCaptures {
public:
    // Without a pattern (one that did not compile) every span has no captures.
    PhosphorSpanCaptures(const icu::RegexPattern* pattern, const icu::UnicodeString& text)
        : m_text(text)
    {
        UErrorCode status = U_ZERO_ERROR;
        if (pattern)
            m_matcher.reset(pattern->matcher(text, status));
        if (U_FAILURE(status))
            m_matcher.reset();
    }

    std::vector<std::string> captures(int32_t start, int32_t limit)
    {
        std::vector<std::string> result;
        if (!m_matcher || start < 0 || limit < start)
            return result;
        UErrorCode status = U_ZERO_ERROR;
        m_matcher->region(start, limit, status);
        while (U_SUCCESS(status) && m_matcher->find(status) && U_SUCCESS(status)) {
            const int32_t groupStart = m_matcher->start(1, status);
            const int32_t groupEnd = m_matcher->end(1, status);
            if (U_SUCCESS(status) && groupStart >= 0)
                result.push_back(phosphorUTF8(m_text.tempSubStringBetween(groupStart, groupEnd)));
        }
        return result;
    }

private:
    const icu::UnicodeString& m_text;
    std::unique_ptr<icu::RegexMatcher> m_matcher;
};

std::vector<PhosphorIcon> parseList(const icu::UnicodeString& text)
{
    const auto entry = phosphorPattern(
        R"re(\bname:\s*"([^"]+)"[\s\S]*?\bcategories:\s*\[([^\]]*)\][\s\S]*?\btags:\s*\[([^\]]*)\])re");
    if (!entry)
        throw CatalogSourceFailure(CatalogSourceError::badCatalog("regex"));
    const auto category = phosphorPattern(R"(IconCategory\.(\w+))");
    const auto quoted = phosphorPattern(R"re("([^"]*)")re");
    PhosphorSpanCaptures categoryCodes(category.get(), text);
    PhosphorSpanCaptures quotedTags(quoted.get(), text);
    const auto& titles = PhosphorCatalog::categoryTitles();
    std::vector<PhosphorIcon> icons;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matches(entry->matcher(text, status));
    // The list is long: the matcher's backtracking stack may grow on the heap as far as it needs.
    if (U_SUCCESS(status))
        matches->setStackLimit(0, status);
    while (U_SUCCESS(status) && matches->find(status) && U_SUCCESS(status)) {
        PhosphorIcon icon;
        icon.name
            = phosphorUTF8(text.tempSubStringBetween(matches->start(1, status), matches->end(1, status)));
        for (const auto& code : categoryCodes.captures(matches->start(2, status), matches->end(2, status)))
            if (const auto found = titles.find(code); found != titles.end())
                icon.categories.push_back(found->second);
        for (auto& tag : quotedTags.captures(matches->start(3, status), matches->end(3, status)))
            if (!tag.starts_with('*'))
                icon.tags.push_back(std::move(tag));
        icons.push_back(std::move(icon));
    }
    if (icons.empty())
        throw CatalogSourceFailure(CatalogSourceError::badCatalog("no entries"));
    return icons;
}

} // namespace

std::string_view rawValue(PhosphorWeight weight)
{
    static constexpr std::string_view names[] = {"thin", "light", "regular", "bold", "fill", "duotone"};
    return names[static_cast<int>(weight)];
}

std::string_view rawValue(PhosphorStyle style)
{
    static constexpr std::string_view names[] = {"outline", "thin", "fill", "duotone"};
    return names[static_cast<int>(style)];
}

std::optional<PhosphorStyle> phosphorStyle(std::string_view text)
{
    for (PhosphorStyle style : allPhosphorStyles)
        if (rawValue(style) == text)
            return style;
    return std::nullopt;
}

std::string_view title(PhosphorStyle style)
{
    static constexpr std::string_view titles[] = {"Outline", "Thin", "Fill", "Duotone"};
    return titles[static_cast<int>(style)];
}

const std::map<std::string, std::string>& PhosphorCatalog::categoryTitles()
{
    static const std::map<std::string, std::string> titles {{"ARROWS", "Arrows"}, {"BRAND", "Brands"},
        {"COMMERCE", "Commerce"}, {"COMMUNICATION", "Communication"}, {"DESIGN", "Design"},
        {"DEVELOPMENT", "Development"}, {"EDITOR", "Editor"}, {"FINANCE", "Finance"}, {"GAMES", "Games"},
        {"HEALTH", "Health"}, {"MAP", "Maps & Travel"}, {"MEDIA", "Media"}, {"NATURE", "Nature"},
        {"OBJECTS", "Objects"}, {"OFFICE", "Office"}, {"PEOPLE", "People"}, {"SYSTEM", "System"},
        {"WEATHER", "Weather"}};
    return titles;
}

std::vector<PhosphorIcon> PhosphorCatalog::parse(std::string_view utf8)
{
    return parseList(
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
}

PhosphorCatalog PhosphorCatalog::decode(const platform::Data& bytes)
{
    // Read as UTF-16, so that invalid UTF-8 becomes replacement characters rather than a refusal.
    // The list is parsed from that text itself: it is well-formed, so taking it back to UTF-8 and
    // reading that again would give the same text.
    return PhosphorCatalog {parseList(icu::UnicodeString::fromUTF8(
        icu::StringPiece(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()))))};
}

} // namespace PhosphorSource

std::size_t std::hash<PhosphorSource::PhosphorIcon>::operator()(
    const PhosphorSource::PhosphorIcon& icon) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(icon.name);
    const auto mix
        = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(icon.categories.size());
    for (const auto& each : icon.categories)
        mix(std::hash<std::string> {}(each));
    mix(icon.tags.size());
    for (const auto& each : icon.tags)
        mix(std::hash<std::string> {}(each));
    return seed;
}
