/*
 * Picks an access key for each title in turn and writes the titles out with "&" marks. The keys
 * already taken are carried from one title to the next, so the order of the titles decides who
 * gets a letter.
 */
#include "platform/ui/MnemonicTitles.h"

#include <cctype>
#include <optional>
#include <set>

namespace platform {

namespace {

bool isMnemonicCandidate(char c)
{
    // std::isalnum needs an unsigned value, and bytes from 0x80 up are refused so that a mark
    // never lands inside a UTF-8 sequence.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::isalnum(byte);
}

std::optional<std::size_t> mnemonicPosition(const std::string& title, const std::set<char>& taken)
{
    const auto free = [&](std::size_t at) {
        return isMnemonicCandidate(title[at])
            && !taken.contains(static_cast<char>(std::tolower(static_cast<unsigned char>(title[at]))));
    };
    // The first letters of words first, then any letter.
    for (std::size_t at = 0; at < title.size(); ++at)
        if ((at == 0 || title[at - 1] == ' ') && free(at))
            return at;
    // After "File" has taken f, "Find" has no free word start, so this pass finds i and the result
    // is "F&ind".
    for (std::size_t at = 0; at < title.size(); ++at)
        if (free(at))
            return at;
    return std::nullopt;
}

} // namespace

std::vector<std::string> withMnemonics(const std::vector<std::string>& titles)
{
    std::set<char> taken;
    std::vector<std::string> marked;
    marked.reserve(titles.size());
    for (const auto& title : titles) {
        const auto position = mnemonicPosition(title, taken);
        if (position)
            taken.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(title[*position]))));
        std::string result;
        for (std::size_t at = 0; at < title.size(); ++at) {
            // The position counts in the original title, not in the result, which grows with each
            // doubled "&": "R&D" becomes "&R&&D".
            if (position && at == *position)
                result += '&';
            result += title[at];
            if (title[at] == '&')
                result += '&';
        }
        marked.push_back(std::move(result));
    }
    return marked;
}

} // namespace platform
