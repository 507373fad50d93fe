// Random edits of a valid input for the tests that feed readers damaged files: bytes overwritten,
// tokens of the format inserted, runs erased and pieces of other inputs spliced in.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneTestSupport {

struct InputMutator {
    // Inserted whole; with `overwriteFromTokens` their first characters also overwrite bytes.
    std::vector<std::string> tokens;
    // Other inputs whose pieces (up to 64 bytes) are spliced in; none when empty.
    std::vector<std::string> pool;
    // Overwrites take the first character of a token instead of any byte, which keeps text formats
    // such as JSON close enough to valid for the reader to get past its first checks.
    bool overwriteFromTokens = false;
    // Erases fewer bytes than this at a time.
    std::size_t eraseLimit = 8;
    int mostEdits = 4;

    // Edits with single characters of the alphabet, for text formats.
    static InputMutator ofCharacters(std::string_view alphabet);

    std::string mutated(std::string input, std::mt19937& random) const;
};

} // namespace OrvaneTestSupport
