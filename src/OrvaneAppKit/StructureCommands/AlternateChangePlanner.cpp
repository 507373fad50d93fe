/*
 * Works out which alternates of a variant must be restamped, rewritten, created or deleted for a
 * new direction setting or locale set, and then carries that out. The planning methods read the
 * model and fill a plan; scheduleDeletion sorts the alternates to delete and collects the proxies
 * affected elsewhere. The apply method takes a finished plan, works through it inside one change
 * group and keeps the active alternate valid. Plans hold pointers to live objects, so a plan
 * describes the model as it was when it was built. The sidebar title of an alternate is also
 * composed here.
 */
#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"

#include "OrvaneAppKit/StructureCommands/ProxyAlternates.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit {

using OrvaneCore::AlternateDirection;
using OrvaneCore::AlternateModel;
using OrvaneCore::VariantDirectionSetting;
using OrvaneCore::VariantModel;

namespace {

std::vector<std::string> sorted(std::vector<std::string> codes)
{
    std::ranges::sort(codes);
    return codes;
}

// Both directions at once have no single answer and give unspecified, as fixed does, so callers
// deal with "both" before asking.
AlternateDirection directionOf(VariantDirectionSetting setting)
{
    switch (setting) {
    case VariantDirectionSetting::leftToRight:
        return AlternateDirection::leftToRight;
    case VariantDirectionSetting::rightToLeft:
        return AlternateDirection::rightToLeft;
    case VariantDirectionSetting::fixed:
    case VariantDirectionSetting::both:
        break;
    }
    return AlternateDirection::unspecified;
}

std::vector<AlternateDirection> directionsOf(VariantDirectionSetting setting)
{
    if (setting == VariantDirectionSetting::both)
        return {AlternateDirection::leftToRight, AlternateDirection::rightToLeft};
    return {directionOf(setting)};
}

// A proxy sits either directly in a layer or in a group, whose enclosing layer is then looked up.
// Null when it has neither parent.
std::shared_ptr<OrvaneCore::LayerModel> owningLayer(const OrvaneCore::ProxyModel& proxy)
{
    if (auto layer = proxy.parentLayer())
        return layer;
    if (const auto group = proxy.parentGroup())
        return OrvaneCore::enclosingLayer(*group);
    return nullptr;
}

bool sharesCode(const std::vector<std::string>& codes, const std::unordered_set<std::string>& taken)
{
    return std::ranges::any_of(codes, [&](const std::string& code) { return taken.contains(code); });
}

} // namespace

// Needs plan.variant to be set already, since its alternates decide which proxies count as
// outside.
void AlternateChangePlanner::scheduleDeletion(
    const std::shared_ptr<AlternateModel>& alternate, AlternateChangePlan& plan) const
{
    if (ProxyAlternates::isPristineAlternate(*alternate))
        plan.pristineDeletions.push_back(alternate);
    else
        plan.editedDeletions.push_back(alternate);

    // A proxy hosted by any alternate of this variant is not reported, even when its host stays.
    std::unordered_set<KQFile::ModelID> inVariant;
    for (const auto& each : plan.variant->alternates())
        inVariant.insert(each->id());
    for (const auto& proxy : m_viewModel.controller()->proxies()->all()) {
        if (proxy->targetAlternateID() != alternate->id())
            continue;
        // A proxy whose layer or alternate cannot be found is passed over.
        const auto layer = owningLayer(*proxy);
        const auto host = layer ? layer->alternate() : nullptr;
        if (host && !inVariant.contains(host->id()))
            plan.outsideDependents.push_back(proxy);
    }
}

AlternateChangePlan AlternateChangePlanner::plan(
    const std::shared_ptr<VariantModel>& variant, VariantDirectionSetting setting) const
{
    AlternateChangePlan plan;
    plan.variant = variant;
    if (!variant)
        return plan;
    const bool same = setting == variant->directionSetting();
    const auto primary = variant->primaryAlternate();
    // An unchanged setting gives an empty plan. Without a primary alternate there is nothing to
    // restamp or delete, so just the setting is stored.
    if (same || !primary) {
        if (!same)
            plan.newSetting = setting;
        return plan;
    }
    plan.newSetting = setting;
    const auto alternates = variant->orderedAlternates();
    if (setting == VariantDirectionSetting::both) {
        // The existing drawings keep the primary's direction, or become left to right if it had
        // none. For a fixed variant with a default alternate and one for "ar", both are restamped
        // left to right, and a right-to-left default and a right-to-left "ar" are created.
        AlternateDirection kept = primary->direction();
        if (kept == AlternateDirection::unspecified)
            kept = AlternateDirection::leftToRight;
        for (const auto& alternate : alternates) {
            if (alternate->direction() != kept)
                plan.restamps.push_back({alternate, kept});
        }
        const AlternateDirection other = OrvaneCore::opposite(kept);
        plan.creations.push_back({other, {}});
        for (auto& localeSet : variant->localeSets())
            plan.creations.push_back({other, std::move(localeSet)});
        return plan;
    }
    const AlternateDirection target = directionOf(setting);
    const AlternateDirection primaryDirection = primary->direction();
    // Going from both to right to left with a left-to-right primary restamps the left-to-right
    // alternates as right to left and deletes the old right-to-left ones. The primary's side
    // survives, even when the other side already has the wanted direction.
    for (const auto& alternate : alternates) {
        if (alternate == primary || alternate->direction() == primaryDirection) {
            if (alternate->direction() != target)
                plan.restamps.push_back({alternate, target});
        } else {
            scheduleDeletion(alternate, plan);
        }
    }
    return plan;
}

AlternateChangePlan AlternateChangePlanner::planRemovingLocaleSet(
    std::vector<std::string> localeSet, const std::shared_ptr<VariantModel>& variant) const
{
    AlternateChangePlan plan;
    plan.variant = variant;
    if (!variant)
        return plan;
    // The empty set names the default alternates, the primary among them, which no locale
    // change may take away.
    if (localeSet.empty())
        return plan;
    // Sets are compared as sorted lists and must match whole: removing "en" does not touch an
    // alternate for "en" and "fr". Under both directions, the alternates of either direction that
    // match are scheduled.
    localeSet = sorted(std::move(localeSet));
    for (const auto& alternate : variant->orderedAlternates()) {
        if (alternate->localeSet() == localeSet)
            scheduleDeletion(alternate, plan);
    }
    return plan;
}

AlternateChangePlan AlternateChangePlanner::planAddingLocaleSet(
    std::vector<std::string> localeSet, const std::shared_ptr<VariantModel>& variant) const
{
    AlternateChangePlan plan;
    plan.variant = variant;
    if (!variant)
        return plan;
    localeSet = sorted(std::move(localeSet));
    std::unordered_set<std::string> taken;
    for (const auto& existing : variant->localeSets())
        taken.insert(existing.begin(), existing.end());
    // One shared code is enough to refuse: with "fr" in use, asking for "de" and "fr" gives an
    // empty plan.
    if (localeSet.empty() || sharesCode(localeSet, taken))
        return plan;
    for (AlternateDirection direction : directionsOf(variant->directionSetting()))
        plan.creations.push_back({direction, localeSet});
    return plan;
}

AlternateChangePlan AlternateChangePlanner::planReplacingLocaleSet(std::vector<std::string> oldSet,
    std::vector<std::string> newSet, const std::shared_ptr<VariantModel>& variant) const
{
    AlternateChangePlan plan;
    plan.variant = variant;
    if (!variant)
        return plan;
    oldSet = sorted(std::move(oldSet));
    newSet = sorted(std::move(newSet));
    if (newSet.empty() || newSet == oldSet)
        return plan;
    // The codes of the set being replaced do not count as taken, so "en" can become "en" and "fr"
    // as long as no other set uses "fr".
    std::unordered_set<std::string> taken;
    for (const auto& existing : variant->localeSets()) {
        if (existing != oldSet)
            taken.insert(existing.begin(), existing.end());
    }
    if (sharesCode(newSet, taken))
        return plan;
    for (const auto& alternate : variant->orderedAlternates()) {
        if (alternate->localeSet() == oldSet)
            plan.localeRewrites.push_back({alternate, newSet});
    }
    return plan;
}

void AlternateChangePlanner::apply(const AlternateChangePlan& plan, std::string_view actionName)
{
    if (plan.isEmpty() || !plan.variant)
        return;
    const auto& controller = m_viewModel.controller();
    // The edits up to the close belong to one group, so they undo together.
    auto changeGroup = controller->openChangeGroup();
    if (plan.newSetting)
        plan.variant->setDirectionSetting(*plan.newSetting);
    for (const auto& restamp : plan.restamps)
        restamp.alternate->setDirection(restamp.direction);
    for (const auto& rewrite : plan.localeRewrites)
        rewrite.alternate->setLocaleSet(rewrite.localeSet);
    // Creation follows the restamps and rewrites, so new alternates are added to a variant whose
    // existing ones already have their final direction and locales.
    ProxyAlternates creator(m_viewModel);
    for (const auto& creation : plan.creations)
        creator.createAlternate(plan.variant, creation.direction, creation.localeSet);

    std::vector<std::shared_ptr<AlternateModel>> doomed = plan.pristineDeletions;
    doomed.insert(doomed.end(), plan.editedDeletions.begin(), plan.editedDeletions.end());
    // Compares by object identity; a null pointer is never doomed.
    const auto isDoomed = [&](const std::shared_ptr<AlternateModel>& alternate) {
        return alternate && std::ranges::find(doomed, alternate) != doomed.end();
    };
    // Must be read before the deletions, after which the active alternate no longer tells whether
    // it was among them.
    const bool losesActive = isDoomed(m_viewModel.activeAlternate());
    // The canvas moves to the primary before the active alternate goes: once it is gone the view
    // model already reads the primary as active and would not switch the canvas to it.
    if (const auto primary = plan.variant->primaryAlternate(); losesActive && primary && !isDoomed(primary))
        m_viewModel.setActiveAlternate(primary);
    for (const auto& alternate : doomed)
        m_viewModel.deleteAlternate(alternate);
    // The primary is fetched again because the deletions may have changed it; the earlier switch
    // is skipped when the old primary is itself doomed.
    if (const auto primary = plan.variant->primaryAlternate(); losesActive && primary)
        m_viewModel.setActiveAlternate(primary);
    changeGroup.close();
    // Sent after the group is closed, when the whole plan has been applied.
    m_viewModel.modelDidChange().send();
    nameUndoStep(*controller, actionName);
}

} // namespace OrvaneAppKit

std::string OrvaneAppKit::alternateDisplayName(const OrvaneCore::AlternateModel& alternate)
{
    std::string codes;
    for (const auto& code : alternate.localeSet()) {
        if (!codes.empty())
            codes += ", ";
        codes += code;
    }
    const auto variant = alternate.parentVariant();
    // The direction is left out unless the variant keeps both, since it would not tell two
    // alternates apart.
    if (!variant || variant->directionSetting() != VariantDirectionSetting::both)
        return codes.empty() ? std::string("Default") : codes;
    const char* label = nullptr;
    if (alternate.direction() == AlternateDirection::leftToRight)
        label = "LTR";
    else if (alternate.direction() == AlternateDirection::rightToLeft)
        label = "RTL";
    // Without codes the direction stands alone, as in "RTL"; with codes it follows in brackets, as
    // in "en, fr (LTR)". An unspecified direction adds nothing.
    if (codes.empty())
        return label ? std::string(label) : std::string("Default");
    if (label) {
        codes += " (";
        codes += label;
        codes += ')';
    }
    return codes;
}
