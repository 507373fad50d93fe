// Building the addresses the icon-source programs request: names from outside go in as single,
// percent-encoded path segments, so that a name holding "/" or ".." cannot reach another path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KQIconFeedKit::FeedURL {

// The text as one path segment, every byte but the unreserved ones percent-encoded; none for the
// empty text, "." and "..", which a path would resolve away.
std::optional<std::string> pathSegment(std::string_view text);

// The base with an already encoded path ("/a/b") appended after the base's own path (a trailing
// "/" of the base is dropped); none when the result is not a valid absolute URL.
std::optional<std::string> appendingEncodedPath(std::string_view base, std::string_view encodedPath);

// The URL with the items as its query, in the order given, names and values percent-encoded.
std::string withQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& items);

// A valid absolute URL, in its encoded form; none for text that does not parse as one.
std::optional<std::string> parsed(std::string_view text);
// The host in percent-encoded form; none when the URL has none.
std::optional<std::string> host(std::string_view url);
// The last segment of the URL's path as sent (still encoded); empty for a path that ends in "/".
std::string lastPathComponent(std::string_view url);

} // namespace KQIconFeedKit::FeedURL
