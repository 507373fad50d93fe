// The seed documents the editor ships for new badges, enclosures and slashes, made with the model
// itself so that they always read as current documents. A program writes them into the resource
// folder; every object has an identifier derived from its seed's name, so writing them again gives
// the same files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

struct AdornmentSeedDocument {
    // The file name without its extension: a kind seed ("slash", "badgePlate", "enclosure") or a
    // preset ("badge.plus", "enclosure.circle").
    std::string name;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller;

    friend bool operator==(const AdornmentSeedDocument&, const AdornmentSeedDocument&) = default;
};

std::vector<AdornmentSeedDocument> makeAdornmentSeedDocuments();

// Writes every seed as "<name>.orv" into the folder, which is created when missing. Throws the
// platform's file error when a package cannot be made or written.
void writeAdornmentSeedDocuments(const std::filesystem::path& folder);

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::AdornmentSeedDocument> {
    std::size_t operator()(const OrvaneAppKit::AdornmentSeedDocument& seed) const noexcept
    {
        return std::hash<std::string> {}(seed.name);
    }
};
