/*
 * Applies a random number of small edits to a string, drawing every choice from the caller's
 * generator, so that the same seed, settings and input give the same damaged result.
 */
#include "support/InputMutator.h"

namespace OrvaneTestSupport {

InputMutator InputMutator::ofCharacters(std::string_view alphabet)
{
    InputMutator mutator;
    for (char character : alphabet)
        mutator.tokens.emplace_back(1, character);
    mutator.overwriteFromTokens = true;
    return mutator;
}

std::string InputMutator::mutated(std::string input, std::mt19937& random) const
{
    // Splicing is the fourth kind and is drawn only with a pool, since the default case takes a
    // remainder by pool.size().
    const int kinds = pool.empty() ? 3 : 4;
    // Gives 1 to mostEdits edits; mostEdits must be above 0.
    const int edits = 1 + static_cast<int>(random() % static_cast<unsigned>(mostEdits));
    for (int edit = 0; edit < edits; ++edit) {
        const std::size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % static_cast<unsigned>(kinds)) {
        case 0:
            if (input.empty())
                break;
            if (overwriteFromTokens && !tokens.empty()) {
                const auto& token = tokens[random() % tokens.size()];
                if (!token.empty())
                    input[at] = token.front();
            } else {
                input[at] = static_cast<char>(random());
            }
            break;
        case 1:
            if (!tokens.empty())
                input.insert(at, tokens[random() % tokens.size()]);
            break;
        case 2:
            // Erases 0 to eraseLimit - 1 bytes; a run past the end stops there.
            input.erase(at, random() % eraseLimit);
            break;
        default: {
            const auto& other = pool[random() % pool.size()];
            const std::size_t from = other.empty() ? 0 : random() % other.size();
            input.insert(at, other.substr(from, random() % 64));
            break;
        }
        }
    }
    return input;
}

} // namespace OrvaneTestSupport
