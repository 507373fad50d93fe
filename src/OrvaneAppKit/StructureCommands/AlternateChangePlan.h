// The plan of a change to a variant's alternates: the setting to store, the alternates that get a
// new direction or locale set, those to create and those to delete, kept apart by whether the user
// has drawn in them, and the proxies elsewhere that lose their target. Built without side effects,
// so that callers can warn before applying it; it holds the objects it names.
#pragma once

#include "OrvaneCore/Document/AlternateDirection.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Values/ValueHashing.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
class ProxyModel;
class VariantModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

// An alternate to create: its direction and its sorted locale codes, empty for the default one.
struct AlternateDescriptor {
    OrvaneCore::AlternateDirection direction = OrvaneCore::AlternateDirection::unspecified;
    std::vector<std::string> localeSet;
    friend bool operator==(const AlternateDescriptor&, const AlternateDescriptor&) = default;
};

struct AlternateChangePlan {
    struct Restamp {
        std::shared_ptr<OrvaneCore::AlternateModel> alternate;
        OrvaneCore::AlternateDirection direction = OrvaneCore::AlternateDirection::unspecified;
        friend bool operator==(const Restamp&, const Restamp&) = default;
    };
    struct LocaleRewrite {
        std::shared_ptr<OrvaneCore::AlternateModel> alternate;
        std::vector<std::string> localeSet;
        friend bool operator==(const LocaleRewrite&, const LocaleRewrite&) = default;
    };

    std::shared_ptr<OrvaneCore::VariantModel> variant;
    // None leaves the variant's setting as it is.
    std::optional<OrvaneCore::VariantDirectionSetting> newSetting;
    std::vector<Restamp> restamps;
    std::vector<LocaleRewrite> localeRewrites;
    // Created in this order, each seeing those before it.
    std::vector<AlternateDescriptor> creations;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> pristineDeletions;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> editedDeletions;
    // For the caller's warning only: applying the plan leaves these proxies as they are.
    std::vector<std::shared_ptr<OrvaneCore::ProxyModel>> outsideDependents;

    // Nothing to store, change, create or delete; the outside dependents do not count.
    bool isEmpty() const
    {
        return !newSetting && restamps.empty() && localeRewrites.empty() && creations.empty()
            && pristineDeletions.empty() && editedDeletions.empty();
    }
    friend bool operator==(const AlternateChangePlan&, const AlternateChangePlan&) = default;
};

// The title of an alternate in the sidebar, inspectors and menus: its locale codes, with "LTR" or
// "RTL" when its variant keeps both directions, else "Default".
std::string alternateDisplayName(const OrvaneCore::AlternateModel& alternate);

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::AlternateDescriptor> {
    std::size_t operator()(const OrvaneAppKit::AlternateDescriptor& descriptor) const noexcept
    {
        std::size_t seed = std::hash<OrvaneCore::AlternateDirection> {}(descriptor.direction);
        for (const auto& code : descriptor.localeSet)
            seed = OrvaneCore::hashMembers(seed, code);
        return seed;
    }
};
