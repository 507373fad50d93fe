#include "icon-feed-kit/FeedText.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace KQIconFeedKit::FeedText {

namespace {

bool feedTextIsASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool feedTextIsHorizontalSpace(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool feedTextIsValidUTF8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF))
            || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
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
    const std::u32string points
        = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && feedTextIsHorizontalSpace(points[begin]))
        ++begin;
    while (end > begin && feedTextIsHorizontalSpace(points[end - 1]))
        --end;
    return QString::fromStdU32String(points.substr(begin, end - begin)).toStdString();
}

std::string lowercased(std::string_view text)
{
    if (feedTextIsASCII(text)) {
        std::string result(text);
        for (char& c : result)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

std::string plainOrderKey(std::string_view text)
{
    if (feedTextIsASCII(text))
        return std::string(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

bool plainOrderLess(std::string_view left, std::string_view right)
{
    if (feedTextIsASCII(left) && feedTextIsASCII(right))
        return left < right;
    return plainOrderKey(left) < plainOrderKey(right);
}

bool localizedStandardLess(std::string_view left, std::string_view right)
{
    const QString a = QString::fromUtf8(left.data(), static_cast<qsizetype>(left.size())).toCaseFolded();
    const QString b = QString::fromUtf8(right.data(), static_cast<qsizetype>(right.size())).toCaseFolded();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endI = i;
            qsizetype endJ = j;
            while (endI < a.size() && a[endI].isDigit())
                ++endI;
            while (endJ < b.size() && b[endJ].isDigit())
                ++endJ;
            qsizetype startI = i;
            qsizetype startJ = j;
            while (startI + 1 < endI && a[startI] == u'0')
                ++startI;
            while (startJ + 1 < endJ && b[startJ] == u'0')
                ++startJ;
            const qsizetype lengthI = endI - startI;
            const qsizetype lengthJ = endJ - startJ;
            if (lengthI != lengthJ)
                return lengthI < lengthJ;
            for (qsizetype k = 0; k < lengthI; ++k)
                if (a[startI + k] != b[startJ + k])
                    return a[startI + k].digitValue() < b[startJ + k].digitValue();
            i = endI;
            j = endJ;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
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
    if (magnitude > largest + 1)
        return std::nullopt;
    return magnitude == largest + 1 ? std::numeric_limits<std::int64_t>::min()
                                    : -static_cast<std::int64_t>(magnitude);
}

std::string decimal(std::int64_t value)
{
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
    const std::string_view head(reinterpret_cast<const char*>(body.data()), std::min(prefix, body.size()));
    return feedTextIsValidUTF8(head) && head.find(needle) != std::string_view::npos;
}

bool utf8Contains(const platform::Data& body, std::string_view needle)
{
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    return feedTextIsValidUTF8(text) && text.find(needle) != std::string_view::npos;
}

} // namespace KQIconFeedKit::FeedText
