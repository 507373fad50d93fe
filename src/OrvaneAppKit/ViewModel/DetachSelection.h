// The one selected placed object that the detach command would turn into ordinary content.
#pragma once

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"

#include <memory>
#include <variant>

namespace OrvaneAppKit {

// The variant holds one of the three kinds at a time, so the accessors that do not match answer
// null and a caller can try them in turn. A pointer they answer points into this struct and must
// not outlive it.
struct DetachSelection {
    std::variant<std::shared_ptr<OrvaneCore::ProxyModel>, std::shared_ptr<OrvaneCore::AdornmentModel>,
        std::shared_ptr<OrvaneCore::SlashModel>>
        target;

    const std::shared_ptr<OrvaneCore::ProxyModel>* proxy() const
    {
        return std::get_if<std::shared_ptr<OrvaneCore::ProxyModel>>(&target);
    }
    const std::shared_ptr<OrvaneCore::AdornmentModel>* instance() const
    {
        return std::get_if<std::shared_ptr<OrvaneCore::AdornmentModel>>(&target);
    }
    const std::shared_ptr<OrvaneCore::SlashModel>* slash() const
    {
        return std::get_if<std::shared_ptr<OrvaneCore::SlashModel>>(&target);
    }

    // Compares the held kind, then the shared pointers: equal means the same model object, not
    // equal content.
    friend bool operator==(const DetachSelection&, const DetachSelection&) = default;
};

} // namespace OrvaneAppKit
