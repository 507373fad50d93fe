// One replace target the animation preview offers: a variant of the document, or a variant with
// its alternates as nested candidates, of which only the nested ones can be picked.
#pragma once

#include "KQFile/ModelID.h"

#include <string>
#include <vector>

namespace OrvaneAppKit {

struct ReplaceCandidate {
    KQFile::ModelID id;
    // The candidate symbol's name, which a copied Replace snippet swaps to.
    std::string name;
    // What the target menu shows once the candidate is picked.
    std::string pickedName;
    std::vector<ReplaceCandidate> alternates;

    friend bool operator==(const ReplaceCandidate&, const ReplaceCandidate&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::ReplaceCandidate> {
    std::size_t operator()(const OrvaneAppKit::ReplaceCandidate& candidate) const noexcept
    {
        std::size_t seed = std::hash<KQFile::ModelID> {}(candidate.id);
        const auto mix = [&seed](std::size_t value) {
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        mix(std::hash<std::string> {}(candidate.name));
        mix(std::hash<std::string> {}(candidate.pickedName));
        for (const auto& alternate : candidate.alternates)
            mix((*this)(alternate));
        return seed;
    }
};
