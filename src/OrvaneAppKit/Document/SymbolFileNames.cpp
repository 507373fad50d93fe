/*
 * Derives a dotted lower-case symbol name from a file name, and tests whether a text can serve as
 * a single file name.
 */
#include "OrvaneAppKit/Document/SymbolFileNames.h"

#include "platform/foundation/FileWrapper.h"

#include <algorithm>

namespace OrvaneAppKit {

std::optional<std::string> sanitisedSymbolName(const std::filesystem::path& file)
{
    std::string name;
    bool pendingDot = false;
    for (const char raw : file.stem().string()) {
        const char lower = raw >= 'A' && raw <= 'Z' ? static_cast<char>(raw - 'A' + 'a') : raw;
        const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
        if (!kept) {
            // A separator waits until another kept character follows, so none leads or trails: "My
            // Icon_2.svg" gives "my.icon.2", and "_star_.svg" gives "star".
            pendingDot = !name.empty();
            continue;
        }
        if (pendingDot)
            name += '.';
        pendingDot = false;
        name += lower;
    }
    if (name.empty())
        return std::nullopt;
    return name;
}

bool isSafeFileName(std::string_view name)
{
    // Control characters (a line break, an escape) make names that other tools misread or refuse.
    return platform::FileWrapper::isValidFileName(name) && std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast, names with
        // accented letters in UTF-8 would count as control characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

} // namespace OrvaneAppKit
