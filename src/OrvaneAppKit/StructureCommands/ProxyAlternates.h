// A new alternate of a variant starts as one layer holding one proxy of another alternate of the
// same variant, mirrored for the other writing direction, so that it follows its source until the
// user draws in it. The pristine test tells an alternate still in that state from an edited one.
#pragma once

#include "OrvaneCore/Document/AlternateDirection.h"
#include "OrvaneCore/Document/InstancePlacement.h"
#include "OrvaneCore/Values/Weighted.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneViewModel;

class ProxyAlternates {
public:
    explicit ProxyAlternates(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // What a new (direction, locales) alternate shows: with locales the default alternate of its
    // own direction, without them that of the opposite direction; else the primary alternate.
    static std::shared_ptr<OrvaneCore::AlternateModel> sourceAlternate(
        const OrvaneCore::VariantModel& variant, OrvaneCore::AlternateDirection direction,
        const std::vector<std::string>& localeSet);
    // The default alternate of a writing direction shows its source mirrored.
    static bool mirrorsSource(
        OrvaneCore::AlternateDirection direction, const std::vector<std::string>& localeSet);
    // Flipped horizontally, otherwise the identity, once for all weights.
    static OrvaneCore::Weighted<OrvaneCore::InstancePlacement> mirrorPlacement();

    // Makes the alternate inside the caller's change group; none when the variant has no alternate
    // to show. A mirrored alternate takes its source's margins, vertical guides and rotation anchor
    // mirrored about the source's content centre at each weight, or about the middle of the
    // margins where a weight has no content.
    std::shared_ptr<OrvaneCore::AlternateModel> createAlternate(
        const std::shared_ptr<OrvaneCore::VariantModel>& variant, OrvaneCore::AlternateDirection direction,
        std::vector<std::string> localeSet);
    // Exactly one plain layer holding exactly one proxy of the expected source, without layer
    // overrides and placed as created at every weight. Never the primary alternate.
    static bool isPristineAlternate(const OrvaneCore::AlternateModel& alternate);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
