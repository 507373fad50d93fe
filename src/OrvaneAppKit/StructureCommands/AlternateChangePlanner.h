// Changes of a variant's direction setting and locale sets, in two stages: a builder computes the
// plan without touching the model, and applying it carries it out as one undoable edit. A request
// that makes no sense gives an empty plan, and applying an empty plan records nothing.
#pragma once

#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"

#include <string_view>

namespace OrvaneAppKit {

class OrvaneViewModel;

class AlternateChangePlanner {
public:
    explicit AlternateChangePlanner(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Under both directions every alternate takes the primary's direction and the other direction
    // gets a default alternate and one per locale set; under one direction the alternates of the
    // primary's direction are restamped and the others deleted.
    AlternateChangePlan plan(const std::shared_ptr<OrvaneCore::VariantModel>& variant,
        OrvaneCore::VariantDirectionSetting setting) const;
    // Empty for the empty set, which stands for the default alternates.
    AlternateChangePlan planRemovingLocaleSet(
        std::vector<std::string> localeSet, const std::shared_ptr<OrvaneCore::VariantModel>& variant) const;
    // One alternate per direction of the setting; empty when a code is in use already.
    AlternateChangePlan planAddingLocaleSet(
        std::vector<std::string> localeSet, const std::shared_ptr<OrvaneCore::VariantModel>& variant) const;
    AlternateChangePlan planReplacingLocaleSet(std::vector<std::string> oldSet,
        std::vector<std::string> newSet, const std::shared_ptr<OrvaneCore::VariantModel>& variant) const;

    // Changes exactly the objects the plan names. When the active alternate is deleted the
    // variant's primary alternate becomes active.
    void apply(const AlternateChangePlan& plan, std::string_view actionName);

private:
    void scheduleDeletion(
        const std::shared_ptr<OrvaneCore::AlternateModel>& alternate, AlternateChangePlan& plan) const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
