/*
 * Decides what a delete request on an alternate may remove, then words the confirmation for it.
 * SidebarDeleteAction::of looks at the alternate's place in its variant and returns nothing to do,
 * deletion of the whole variant, or a choice backed by a ready plan. The alert functions only
 * build text and buttons from that result and the names passed in; they delete nothing themselves.
 */
#include "OrvaneAppKitWidgets/Sidebar/SidebarDeleteAction.h"

#include "OrvaneAppKit/StructureCommands/AlternateChangePlanner.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKitWidgets {

namespace {

// Expresses the primary alternate's direction as a variant setting, so that planning with it keeps
// that direction. A missing primary or an unspecified direction gives fixed.
OrvaneCore::VariantDirectionSetting settingKeepingDirection(const OrvaneCore::VariantModel& variant)
{
    const auto primary = variant.primaryAlternate();
    if (!primary)
        return OrvaneCore::VariantDirectionSetting::fixed;
    switch (primary->direction()) {
    case OrvaneCore::AlternateDirection::leftToRight:
        return OrvaneCore::VariantDirectionSetting::leftToRight;
    case OrvaneCore::AlternateDirection::rightToLeft:
        return OrvaneCore::VariantDirectionSetting::rightToLeft;
    case OrvaneCore::AlternateDirection::unspecified:
        break;
    }
    return OrvaneCore::VariantDirectionSetting::fixed;
}

std::string quoted(const std::string& text)
{
    return "\u201C" + text + "\u201D";
}

} // namespace

SidebarDeleteAction SidebarDeleteAction::of(
    OrvaneViewModel& viewModel, const OrvaneCore::AlternateModel& alternate)
{
    const auto variant = alternate.parentVariant();
    // An alternate without a parent variant gives the default action, whose kind is none.
    if (!variant)
        return {};
    const bool isPrimaryVariant = variant->role() == OrvaneCore::VariantRole::primary;
    const auto alternates = variant->alternates();
    SidebarDeleteAction action;
    // The last alternate cannot go alone, so the whole variant goes with it; in the primary
    // variant the kind stays none.
    if (alternates.size() <= 1) {
        if (!isPrimaryVariant) {
            action.kind = Kind::variantOnly;
            action.alternateCount = 1;
        }
        return action;
    }
    // Compared by address: the alternate passed in must be the variant's own object, not an equal
    // copy.
    if (const auto primary = variant->primaryAlternate(); primary.get() == &alternate) {
        if (!isPrimaryVariant) {
            action.kind = Kind::variantOnly;
            action.alternateCount = static_cast<int>(alternates.size());
        }
        return action;
    }
    AlternateChangePlanner planner(viewModel);
    const auto locales = alternate.localeSet();
    action.kind = Kind::chooser;
    // An alternate with locales is removed by taking its locale set out of the variant. One
    // without is removed by planning the variant for a single direction, that of its primary. The
    // undo name follows the route taken.
    if (!locales.empty()) {
        action.plan = planner.planRemovingLocaleSet(locales, variant);
        action.undoName = "Remove Locales";
    } else {
        action.plan = planner.plan(variant, settingKeepingDirection(*variant));
        action.undoName = "Change Variant Direction";
    }
    action.alternateTitle = alternateDisplayName(alternate);
    action.offersVariant = !isPrimaryVariant;
    return action;
}

namespace SidebarDeleteAlerts {

// Here "proxies" is a verb and agrees with the number of names: one gives "A proxies this
// variant", two give "A, B proxy this variant". With no names the text comes back unchanged.
std::string withDependants(std::string text, const std::vector<std::string>& dependantNames)
{
    if (dependantNames.empty())
        return text;
    text += ' ';
    for (std::size_t index = 0; index < dependantNames.size(); ++index) {
        if (index > 0)
            text += ", ";
        text += dependantNames[index];
    }
    text += dependantNames.size() == 1 ? " proxies" : " proxy";
    text += " this variant; their proxy layers will show nothing until retargeted.";
    return text;
}

platform::Alert chooser(const std::string& symbolName, const SidebarDeleteAction& action,
    const std::vector<std::string>& dependantNames)
{
    platform::Alert alert;
    alert.messageText = "Delete from " + quoted(symbolName) + "?";
    // Untouched and edited alternates both count: one of the first and two of the second read as
    // "3 alternates of this variant."
    const auto removed = action.plan.pristineDeletions.size() + action.plan.editedDeletions.size();
    std::string text = quoted("Delete " + action.alternateTitle) + " removes "
        + (removed == 1 ? std::string("just that alternate.")
                        : std::to_string(removed) + " alternates of this variant.");
    if (!action.plan.outsideDependents.empty())
        text += " Proxies elsewhere will fall back to this variant's main alternate.";
    // Dependants are named only with the whole-variant sentence, so they go unmentioned when that
    // choice is not offered. The third button depends on the same flag.
    if (action.offersVariant) {
        text += ' ';
        text += withDependants(
            quoted("Delete All " + symbolName) + " removes the whole variant.", dependantNames);
    }
    alert.informativeText = text;
    alert.style = platform::Alert::Style::warning;
    alert.buttons = {"Cancel", "Delete " + action.alternateTitle};
    if (action.offersVariant)
        alert.buttons.push_back("Delete All " + symbolName);
    return alert;
}

platform::Alert wholeVariant(
    const std::string& symbolName, int alternateCount, const std::vector<std::string>& dependantNames)
{
    platform::Alert alert;
    alert.style = platform::Alert::Style::warning;
    // A count of 1 asks about the variant alone, while 3 asks about it "and its 3 alternates", a
    // number that includes the primary.
    if (alternateCount < 2) {
        alert.messageText = "Delete " + quoted(symbolName) + "?";
        alert.informativeText
            = withDependants("This variant and its layers will be deleted.", dependantNames);
        alert.buttons = {"Cancel", "Delete"};
    } else {
        alert.messageText
            = "Delete " + quoted(symbolName) + " and its " + std::to_string(alternateCount) + " alternates?";
        alert.informativeText = withDependants("The primary alternate can\u2019t be removed on its own, so "
                                               "the whole family is deleted together.",
            dependantNames);
        alert.buttons = {"Cancel", "Delete All " + symbolName};
    }
    return alert;
}

} // namespace SidebarDeleteAlerts
} // namespace OrvaneAppKitWidgets
