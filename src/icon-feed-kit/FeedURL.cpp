#include "icon-feed-kit/FeedURL.h"

#include <QUrl>

namespace KQIconFeedKit::FeedURL {

namespace {

bool feedURLIsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string feedURLPercentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (feedURLIsUnreserved(c)) {
            result.push_back(character);
        } else {
            result.push_back('%');
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 15]);
        }
    }
    return result;
}

QUrl feedURLStrict(std::string_view text)
{
    return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
}

} // namespace

std::optional<std::string> pathSegment(std::string_view text)
{
    if (text.empty() || text == "." || text == "..")
        return std::nullopt;
    return feedURLPercentEncoded(text);
}

std::optional<std::string> appendingEncodedPath(std::string_view base, std::string_view encodedPath)
{
    const QUrl root = feedURLStrict(base);
    if (!root.isValid() || root.isRelative() || root.hasQuery() || root.hasFragment())
        return std::nullopt;
    std::string text = root.toString(QUrl::FullyEncoded).toStdString();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    if (!encodedPath.empty() && encodedPath.front() != '/')
        text.push_back('/');
    text.append(encodedPath);
    const QUrl result = feedURLStrict(text);
    if (!result.isValid() || result.isRelative())
        return std::nullopt;
    return text;
}

std::string withQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& items)
{
    if (items.empty())
        return url;
    char separator = '?';
    for (const auto& [name, value] : items) {
        url.push_back(separator);
        url += feedURLPercentEncoded(name);
        url.push_back('=');
        url += feedURLPercentEncoded(value);
        separator = '&';
    }
    return url;
}

std::optional<std::string> parsed(std::string_view text)
{
    const QUrl url = feedURLStrict(text);
    if (text.empty() || !url.isValid() || url.isRelative())
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::optional<std::string> host(std::string_view url)
{
    const QUrl parsedURL = feedURLStrict(url);
    const QString name = parsedURL.host(QUrl::FullyEncoded);
    if (!parsedURL.isValid() || name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

std::string lastPathComponent(std::string_view url)
{
    return feedURLStrict(url).fileName(QUrl::FullyEncoded).toStdString();
}

} // namespace KQIconFeedKit::FeedURL
