/*
 * Implements text handling on UTF-8 strings, with ICU doing the work that depends on Unicode.
 * Trimming, lower-casing and the plain order first test for pure ASCII and then skip the
 * conversion to UTF-16 and back. Other text goes through feedTextUnicode and feedTextUTF8, so
 * malformed bytes come back as replacement characters. The number, splitting and search functions
 * work directly on bytes.
 */
#include "icon-feed-kit/FeedText.h"

#include "platform/foundation/UTF8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace KQIconFeedKit::FeedText {

namespace {

bool feedTextIsASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool feedTextIsHorizontalSpace(UChar32 c)
{
    // The space separator category includes the no-break space U+00A0 and the ideographic space
    // U+3000, but neither line breaks nor the zero-width space.
    return c == U'\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

icu::UnicodeString feedTextUnicode(std::string_view text)
{
    // ICU counts in int32_t, so the text's size must fit in one.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string feedTextUTF8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

bool feedTextIsDigit(char16_t c)
{
    // This looks at one UTF-16 unit, so a digit outside the basic plane, stored as a surrogate
    // pair, does not count as a digit.
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

} // namespace

std::string trimmingHorizontalWhitespace(std::string_view text)
{
    if (feedTextIsASCII(text)) {
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
            ++begin;
        while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
            --end;
        return std::string(text.substr(begin, end - begin));
    }
    const icu::UnicodeString unicode = feedTextUnicode(text);
    // Both indexes count UTF-16 units but move by whole code points, so the cut cannot fall inside
    // a surrogate pair.
    int32_t begin = 0;
    int32_t end = unicode.length();
    while (begin < end && feedTextIsHorizontalSpace(unicode.char32At(begin)))
        begin = unicode.moveIndex32(begin, 1);
    while (end > begin && feedTextIsHorizontalSpace(unicode.char32At(unicode.moveIndex32(end, -1))))
        end = unicode.moveIndex32(end, -1);
    return feedTextUTF8(icu::UnicodeString(unicode, begin, end - begin));
}

// The result can differ in length from the input: U+0130, two bytes in UTF-8, becomes "i" and a
// combining dot, three bytes.
std::string lowercased(std::string_view text)
{
    if (feedTextIsASCII(text)) {
        std::string result(text);
        for (char& c : result)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    }
    // The root locale: the same letters in every user's language.
    return feedTextUTF8(feedTextUnicode(text).toLower(icu::Locale::getRoot()));
}

std::string plainOrderKey(std::string_view text)
{
    // ASCII text is already in composed form, so it is its own key.
    if (feedTextIsASCII(text))
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString unicode = feedTextUnicode(text);
    // When the normalizer cannot be had or fails, the key is the text without composition, so the
    // caller still gets a usable string.
    if (U_FAILURE(status))
        return feedTextUTF8(unicode);
    const icu::UnicodeString composed = nfc->normalize(unicode, status);
    return feedTextUTF8(U_FAILURE(status) ? unicode : composed);
}

bool plainOrderLess(std::string_view left, std::string_view right)
{
    if (feedTextIsASCII(left) && feedTextIsASCII(right))
        return left < right;
    // Composed and decomposed spellings of the same letter get equal keys, so neither sorts before
    // the other. A key for ASCII text equals the text, which keeps this path consistent with the
    // direct comparison above.
    return plainOrderKey(left) < plainOrderKey(right);
}

bool localizedStandardLess(std::string_view left, std::string_view right)
{
    icu::UnicodeString foldedA = feedTextUnicode(left);
    icu::UnicodeString foldedB = feedTextUnicode(right);
    // foldCase changes the string in place and returns a reference to it, so a and b refer to the
    // two locals above.
    const icu::UnicodeString& a = foldedA.foldCase();
    const icu::UnicodeString& b = foldedB.foldCase();
    int32_t i = 0;
    int32_t j = 0;
    while (i < a.length() && j < b.length()) {
        if (feedTextIsDigit(a[i]) && feedTextIsDigit(b[j])) {
            int32_t endI = i;
            int32_t endJ = j;
            while (endI < a.length() && feedTextIsDigit(a[endI]))
                ++endI;
            while (endJ < b.length() && feedTextIsDigit(b[endJ]))
                ++endJ;
            int32_t startI = i;
            int32_t startJ = j;
            // Leading zeros are skipped but the last digit stays, so "000" is compared as "0".
            // Thus "img007" and "img7" are equivalent, and neither is less.
            while (startI + 1 < endI && a[startI] == u'0')
                ++startI;
            while (startJ + 1 < endJ && b[startJ] == u'0')
                ++startJ;
            const int32_t lengthI = endI - startI;
            const int32_t lengthJ = endJ - startJ;
            // Without leading zeros, the longer run is the larger number: in "img2" and "img10"
            // the lengths are 1 and 2, so "img2" comes first. No run is converted to an integer,
            // so long ones cannot overflow.
            if (lengthI != lengthJ)
                return lengthI < lengthJ;
            for (int32_t k = 0; k < lengthI; ++k)
                if (a[startI + k] != b[startJ + k])
                    return u_charDigitValue(a[startI + k]) < u_charDigitValue(b[startJ + k]);
            i = endI;
            j = endJ;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // At least one side is used up here, so this is true only when the left one ended first and
    // the right one has text left.
    return a.length() - i < b.length() - j;
}

std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // With one sign removed, only digits may remain, which refuses "+-5" and a lone "-".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Read the magnitude unsigned so that the most negative value parses as well.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative)
        return magnitude <= largest ? std::optional<std::int64_t>(static_cast<std::int64_t>(magnitude))
                                    : std::nullopt;
    // A negative number may have a magnitude one larger than the positive limit,
    // 9223372036854775808.
    if (magnitude > largest + 1)
        return std::nullopt;
    // That magnitude does not fit in int64_t, so the minimum is returned directly instead of being
    // cast and negated.
    return magnitude == largest + 1 ? std::numeric_limits<std::int64_t>::min()
                                    : -static_cast<std::int64_t>(magnitude);
}

std::string decimal(std::int64_t value)
{
    // The longest result, "-9223372036854775808", has 20 characters, so the buffer is large enough
    // for each value.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::vector<std::string> splitOmittingEmpty(std::string_view text, char separator, std::size_t maxSplits)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        if (text[index] == separator) {
            const bool appended = index > start;
            if (appended)
                pieces.emplace_back(text.substr(start, index - start));
            start = ++index;
            // Only a cut that produced a piece is counted, so the number of pieces equals the
            // number of cuts. With two cuts, "a:b:c:d" stops after "b" and leaves "c:d" as the
            // rest.
            if (appended && pieces.size() == maxSplits)
                break;
            continue;
        }
        ++index;
    }
    if (start < text.size())
        pieces.emplace_back(text.substr(start));
    return pieces;
}

bool prefixContains(const platform::Data& body, std::size_t prefix, std::string_view needle)
{
    // With a prefix of 4, the body "<a>é" is cut after the first of the two bytes of "é", so the
    // answer is false even for "<a>".
    const std::string_view head(reinterpret_cast<const char*>(body.data()), std::min(prefix, body.size()));
    return platform::UTF8::isValid(head) && head.find(needle) != std::string_view::npos;
}

bool utf8Contains(const platform::Data& body, std::string_view needle)
{
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    return platform::UTF8::isValid(text) && text.find(needle) != std::string_view::npos;
}

} // namespace KQIconFeedKit::FeedText
