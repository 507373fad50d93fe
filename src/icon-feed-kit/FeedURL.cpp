/*
 * Splits absolute URLs into parts, checks them and puts them together again, and encodes raw text
 * for use inside them. pathSegment and withQuery take unencoded text and escape it. The other
 * public functions run feedURLStrict, which refuses a character that does not belong instead of
 * escaping it. Those that return a whole URL rebuild it through FeedURLParts::text, so scheme and
 * host come out in lower case.
 */
#include "icon-feed-kit/FeedURL.h"

#include <algorithm>
#include <cctype>

namespace KQIconFeedKit::FeedURL {

namespace {

bool feedURLIsUnreserved(unsigned char c)
{
    // The ranges are spelled out rather than left to isalnum, so bytes from 0x80 up are escaped
    // whatever the C locale is.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

// Works byte by byte and expects raw text: "a b/é" becomes "a%20b%2F%C3%A9", while an existing
// "%20" would become "%2520".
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
            // The high four bits give the first digit and the low four the second, so "/" (0x2F)
            // is written as "%2F".
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 15]);
        }
    }
    return result;
}

bool feedURLIsSubDelimiter(unsigned char c)
{
    return std::string_view("!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

bool feedURLIsHex(unsigned char c)
{
    return std::isxdigit(c) != 0;
}

// Whether every character of the part is one it may hold, where `extra` lists what the part allows
// beyond unreserved characters, sub-delimiters and percent escapes (which must be whole).
bool feedURLPartIsValid(std::string_view part, std::string_view extra)
{
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (c == '%') {
            // Two more characters must follow the percent sign: "%4" fails because 0 + 2 reaches
            // its size of 2, while "%41" passes.
            if (i + 2 >= part.size() || !feedURLIsHex(static_cast<unsigned char>(part[i + 1]))
                || !feedURLIsHex(static_cast<unsigned char>(part[i + 2])))
                return false;
            // Steps over the two hex digits; the loop's own increment then moves past the last
            // one.
            i += 2;
        } else if (!feedURLIsUnreserved(c) && !feedURLIsSubDelimiter(c)
            && extra.find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string feedURLLowercased(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(
        result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// An absolute URL read strictly: every part holds only what it may, percent escapes are whole.
struct FeedURLParts {
    std::string scheme;
    bool hasAuthority = false;
    std::string userInfo;
    std::string host;
    // Set whenever a colon follows the host, even with no digits after it; text() then drops that
    // colon.
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // The scheme and host in lower case, everything else as it was (it is already encoded).
    std::string text() const
    {
        std::string result = feedURLLowercased(scheme) + ":";
        if (hasAuthority) {
            result += "//";
            if (!userInfo.empty())
                result += userInfo + "@";
            result += feedURLLowercased(host);
            if (port && !port->empty())
                result += ":" + *port;
        }
        result += path;
        if (query)
            result += "?" + *query;
        if (fragment)
            result += "#" + *fragment;
        return result;
    }
    // What follows the path's last slash.
    std::string fileName() const { return path.substr(path.rfind('/') + 1); }
};

std::optional<FeedURLParts> feedURLStrict(std::string_view text)
{
    FeedURLParts parts;
    const std::size_t colon = text.find(':');
    // The scheme needs at least one character and must start with a letter, so relative references
    // such as "/a" and empty text are refused.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    parts.scheme = std::string(text.substr(0, colon));
    if (!std::ranges::all_of(parts.scheme,
            [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    // The fragment is cut off before the query is looked for, because a question mark may occur
    // inside a fragment: "x:a#b?c" has the fragment "b?c" and no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        parts.hasAuthority = true;
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view {} : rest.substr(slash);
        // The last "@" ends the user information. An earlier one stays inside it and fails the
        // check below, which adds only the colon to the permitted characters.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            parts.userInfo = std::string(authority.substr(0, at));
            authority = authority.substr(at + 1);
            if (!feedURLPartIsValid(parts.userInfo, ":"))
                return std::nullopt;
        }
        // A bracketed host holds colons of its own, so it is taken up to the closing bracket
        // before a port is looked for. The brackets remain part of the stored host.
        if (authority.starts_with('[')) {
            const std::size_t close = authority.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            parts.host = std::string(authority.substr(0, close + 1));
            if (!std::ranges::all_of(parts.host.substr(1, parts.host.size() - 2),
                    [](unsigned char c) { return feedURLIsHex(c) || c == ':' || c == '.'; }))
                return std::nullopt;
            authority = authority.substr(close + 1);
            if (!authority.empty() && authority.front() != ':')
                return std::nullopt;
        } else {
            // Splits at the last colon. In "a:1:2" the host would be "a:1", which is refused
            // because a host outside brackets may not contain a colon.
            const std::size_t portColon = authority.rfind(':');
            parts.host = std::string(authority.substr(0, portColon));
            authority
                = portColon == std::string_view::npos ? std::string_view {} : authority.substr(portColon);
            if (!feedURLPartIsValid(parts.host, ""))
                return std::nullopt;
        }
        // Both branches leave the authority either empty or starting with the port's colon, so
        // skipping one character gives the digits.
        if (!authority.empty()) {
            parts.port = std::string(authority.substr(1));
            if (!std::ranges::all_of(*parts.port, [](unsigned char c) { return std::isdigit(c) != 0; }))
                return std::nullopt;
        }
    }
    parts.path = std::string(rest);
    if (!feedURLPartIsValid(parts.path, ":@/"))
        return std::nullopt;
    if ((parts.query && !feedURLPartIsValid(*parts.query, ":@/?"))
        || (parts.fragment && !feedURLPartIsValid(*parts.fragment, ":@/?")))
        return std::nullopt;
    return parts;
}

} // namespace

std::optional<std::string> pathSegment(std::string_view text)
{
    // The dot names consist of characters that encoding leaves alone, and in a path they mean the
    // current and the parent folder, so they cannot stand for an item. A slash in other text
    // becomes "%2F" and stays within the segment.
    if (text.empty() || text == "." || text == "..")
        return std::nullopt;
    return feedURLPercentEncoded(text);
}

std::optional<std::string> appendingEncodedPath(std::string_view base, std::string_view encodedPath)
{
    const auto root = feedURLStrict(base);
    // A path appended after a query or fragment would become part of it, so such a base is
    // refused.
    if (!root || root->query || root->fragment)
        return std::nullopt;
    std::string text = root->text();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    if (!encodedPath.empty() && encodedPath.front() != '/')
        text.push_back('/');
    text.append(encodedPath);
    // The caller's path was appended as given, so the joined text is checked again; a space or a
    // broken escape in it gives no URL.
    if (!feedURLStrict(text))
        return std::nullopt;
    return text;
}

// The URL is not parsed, and the first item is joined with a question mark, so it must come
// without a query or fragment. Items keep their order and repeated names stay: ("q", "a b") and
// ("n", "2") add "?q=a%20b&n=2".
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
    const auto url = feedURLStrict(text);
    if (!url)
        return std::nullopt;
    return url->text();
}

std::optional<std::string> host(std::string_view url)
{
    const auto parts = feedURLStrict(url);
    if (!parts || parts->host.empty())
        return std::nullopt;
    return feedURLLowercased(parts->host);
}

std::string lastPathComponent(std::string_view url)
{
    const auto parts = feedURLStrict(url);
    return parts ? parts->fileName() : std::string();
}

} // namespace KQIconFeedKit::FeedURL
