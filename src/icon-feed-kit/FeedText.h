// The text rules the icon-source programs share: trimming and lower-casing of search text, the
// two orders of names, decimal page cursors and the look at the start of a body that tells an SVG
// document from an error page.
#pragma once

#include "platform/foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQIconFeedKit::FeedText {

// Without the Unicode space separators and tabs at both ends; line breaks stay.
std::string trimmingHorizontalWhitespace(std::string_view text);
// Unicode's default lower-case mapping, the same in every locale.
std::string lowercased(std::string_view text);

// The text in canonical composition (NFC), whose UTF-8 bytes give the plain order of names: code
// points compared one by one, case-sensitive, no locale rules.
std::string plainOrderKey(std::string_view text);
bool plainOrderLess(std::string_view left, std::string_view right);
// The order a file browser shows names in: without regard to case, runs of digits by their value.
bool localizedStandardLess(std::string_view left, std::string_view right);

// An optional "+" or "-" and one or more decimal digits, within a signed 64-bit integer.
std::optional<std::int64_t> decimalInteger(std::string_view text);
std::string decimal(std::int64_t value);

// The pieces between separators, empty ones dropped, cut at most `maxSplits` times; a cut that
// gives only an empty piece does not count. The rest after the last cut is one piece, separators
// and all: with one cut ":home" is {"home"}, "mdi:" is {"mdi"} and "a::b" is {"a", ":b"}.
std::vector<std::string> splitOmittingEmpty(std::string_view text, char separator, std::size_t maxSplits);

// Whether the first `prefix` bytes of the body (all when shorter) are valid UTF-8 and contain
// `needle`; a character cut at the end of the prefix counts as invalid.
bool prefixContains(const platform::Data& body, std::size_t prefix, std::string_view needle);
// Whether the whole body is valid UTF-8 containing `needle`.
bool utf8Contains(const platform::Data& body, std::string_view needle);

} // namespace KQIconFeedKit::FeedText
