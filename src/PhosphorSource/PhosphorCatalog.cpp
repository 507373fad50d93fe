#include "PhosphorSource/PhosphorCatalog.h"

#include "icon-feed-kit/CatalogSourceError.h"

#include <QRegularExpression>
#include <QString>

namespace PhosphorSource {

namespace {

using KQIconFeedKit::CatalogSourceError;
using KQIconFeedKit::CatalogSourceFailure;

// Unicode-aware \b, \w and \s, as the list's own tooling reads it.
constexpr auto phosphorPatternOptions = QRegularExpression::UseUnicodePropertiesOption;

std::vector<std::string> phosphorFirstCaptures(const QRegularExpression& expression, const QString& text)
{
    std::vector<std::string> captures;
    if (!expression.isValid())
        return captures;
    for (auto matches = expression.globalMatch(text); matches.hasNext();) {
        const auto match = matches.next();
        if (match.capturedStart(1) >= 0)
            captures.push_back(match.captured(1).toStdString());
    }
    return captures;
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
    const QRegularExpression entry(
        QString::fromLatin1(
            R"re(\bname:\s*"([^"]+)"[\s\S]*?\bcategories:\s*\[([^\]]*)\][\s\S]*?\btags:\s*\[([^\]]*)\])re"),
        phosphorPatternOptions);
    if (!entry.isValid())
        throw CatalogSourceFailure(CatalogSourceError::badCatalog("regex"));
    const QRegularExpression category(QString::fromLatin1(R"(IconCategory\.(\w+))"), phosphorPatternOptions);
    const QRegularExpression quoted(QString::fromLatin1(R"re("([^"]*)")re"), phosphorPatternOptions);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const auto& titles = categoryTitles();
    std::vector<PhosphorIcon> icons;
    for (auto matches = entry.globalMatch(text); matches.hasNext();) {
        const auto match = matches.next();
        PhosphorIcon icon;
        icon.name = match.captured(1).toStdString();
        for (const auto& code : phosphorFirstCaptures(category, match.captured(2)))
            if (const auto found = titles.find(code); found != titles.end())
                icon.categories.push_back(found->second);
        for (auto& tag : phosphorFirstCaptures(quoted, match.captured(3)))
            if (!tag.starts_with('*'))
                icon.tags.push_back(std::move(tag));
        icons.push_back(std::move(icon));
    }
    if (icons.empty())
        throw CatalogSourceFailure(CatalogSourceError::badCatalog("no entries"));
    return icons;
}

PhosphorCatalog PhosphorCatalog::decode(const platform::Data& bytes)
{
    // Through QString, so that invalid UTF-8 becomes replacement characters rather than a refusal.
    const std::string text
        = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
              .toStdString();
    return PhosphorCatalog {parse(text)};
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
