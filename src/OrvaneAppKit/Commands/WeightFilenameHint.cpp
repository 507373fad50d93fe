#include "OrvaneAppKit/Commands/WeightFilenameHint.h"

#include "platform/graphics/HashCombine.h"

#include <array>
#include <functional>
#include <utility>

namespace OrvaneAppKit {

namespace {

// ASCII only, which is all the patterns look at; other bytes never match a letter or digit.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isLetter(char c)
{
    return lower(c) >= 'a' && lower(c) <= 'z';
}
bool isSeparator(char c)
{
    return c == '-' || c == '_' || c == '.' || c == ' ';
}

// A keyword: words that may be joined by one optional separator ("semi", "bold").
struct Keyword {
    std::array<std::string_view, 2> words;
    double value;
};

constexpr Keyword keywords[] {
    {{"ultra", "light"}, 100},
    {{"extra", "light"}, 200},
    {{"thin", ""}, 200},
    {{"light", ""}, 300},
    {{"regular", ""}, 400},
    {{"normal", ""}, 400},
    {{"book", ""}, 400},
    {{"medium", ""}, 500},
    {{"semi", "bold"}, 600},
    {{"demi", "bold"}, 600},
    {{"extra", "bold"}, 800},
    {{"ultra", "bold"}, 800},
    {{"bold", ""}, 700},
    {{"heavy", ""}, 800},
    {{"black", ""}, 900},
};

bool matchesWord(std::string_view name, std::size_t at, std::string_view word)
{
    if (name.size() - at < word.size())
        return false;
    for (std::size_t index = 0; index < word.size(); ++index) {
        if (lower(name[at + index]) != word[index])
            return false;
    }
    return true;
}

// The end of the keyword starting at at, or none.
std::optional<std::size_t> keywordEnd(std::string_view name, std::size_t at, const Keyword& keyword)
{
    if (!matchesWord(name, at, keyword.words[0]))
        return std::nullopt;
    std::size_t end = at + keyword.words[0].size();
    if (keyword.words[1].empty())
        return end;
    if (end < name.size() && isSeparator(name[end]) && matchesWord(name, end + 1, keyword.words[1]))
        return end + 1 + keyword.words[1].size();
    if (matchesWord(name, end, keyword.words[1]))
        return end + keyword.words[1].size();
    return std::nullopt;
}

double digitsValue(std::string_view digits)
{
    double value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The leftmost match: a body found at start, taken with the one separator right before it when
// there is one. Leftmost means the separator's position counts, as a regular expression would.
WeightFilenameHint hint(std::string_view name, std::size_t start, std::size_t end, double ordinal)
{
    if (start > 0 && isSeparator(name[start - 1]))
        --start;
    std::string stripped(name.substr(0, start));
    stripped += name.substr(end);
    return {ordinal, std::move(stripped)};
}

// The leftmost body position where found(at) gives an end; the body may follow a separator.
std::optional<std::pair<std::size_t, std::size_t>> search(
    std::string_view name, const std::function<std::optional<std::size_t>(std::size_t)>& found)
{
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (auto end = found(at))
            return std::pair {at, *end};
    }
    return std::nullopt;
}

} // namespace

std::optional<WeightFilenameHint> WeightFilenameHint::from(std::string_view name)
{
    // "wght" and three digits, the first not 0, with no digit after them.
    if (auto match = search(name, [&](std::size_t at) -> std::optional<std::size_t> {
            if (!matchesWord(name, at, "wght") || name.size() - at < 7)
                return std::nullopt;
            const std::size_t digits = at + 4;
            if (name[digits] < '1' || name[digits] > '9' || !isDigit(name[digits + 1])
                || !isDigit(name[digits + 2]))
                return std::nullopt;
            if (digits + 3 < name.size() && isDigit(name[digits + 3]))
                return std::nullopt;
            return digits + 3;
        }))
        return hint(name, match->first, match->second, digitsValue(name.substr(match->first + 4, 3)));

    for (const auto& keyword : keywords) {
        if (auto match = search(name, [&](std::size_t at) -> std::optional<std::size_t> {
                if (at > 0 && isLetter(name[at - 1]))
                    return std::nullopt;
                auto end = keywordEnd(name, at, keyword);
                if (!end || (*end < name.size() && isLetter(name[*end])))
                    return std::nullopt;
                return end;
            }))
            return hint(name, match->first, match->second, keyword.value);
    }

    // A bare hundred: one digit 1 to 9 and "00", touching no letter or digit before and no digit after.
    if (auto match = search(name, [&](std::size_t at) -> std::optional<std::size_t> {
            if (at > 0 && (isLetter(name[at - 1]) || isDigit(name[at - 1])))
                return std::nullopt;
            if (name.size() - at < 3 || name[at] < '1' || name[at] > '9' || name[at + 1] != '0'
                || name[at + 2] != '0')
                return std::nullopt;
            if (at + 3 < name.size() && isDigit(name[at + 3]))
                return std::nullopt;
            return at + 3;
        }))
        return hint(name, match->first, match->second, digitsValue(name.substr(match->first, 3)));
    return std::nullopt;
}

} // namespace OrvaneAppKit

std::size_t std::hash<OrvaneAppKit::WeightFilenameHint>::operator()(
    const OrvaneAppKit::WeightFilenameHint& hint) const noexcept
{
    std::size_t seed = std::hash<std::string> {}(hint.strippedName);
    platform::hashCombineDouble(seed, hint.ordinal);
    return seed;
}
