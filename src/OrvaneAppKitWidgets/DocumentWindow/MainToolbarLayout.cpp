/*
 * Holds the main toolbar's fixed tables: one pair list gives the window's own identifiers and
 * their labels, and a second list gives the default order, from which the allowed items are
 * derived. The lists are built on first use and handed out by reference, so callers may keep them
 * for the life of the program.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/MainToolbarLayout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace OrvaneAppKitWidgets::MainToolbarLayout {

namespace {

// A new item needs an entry here, which gives it a label, and one in the default list below, which
// is written out by hand.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> labels {{
    {"orv.weight", "Weight"},
    {"orv.mode", "Mode"},
    {"orv.size", "Size"},
    {"orv.layers", "Layers"},
    {"orv.inspector", "Inspector"},
    {"orv.preview", "Preview"},
    {"orv.animation", "Animation Preview"},
    {"orv.onion", "Onion Skin"},
}};

} // namespace

const std::vector<std::string>& windowItemIdentifiers()
{
    static const std::vector<std::string> identifiers = [] {
        std::vector<std::string> made;
        for (const auto& [identifier, text] : labels)
            made.emplace_back(identifier);
        return made;
    }();
    return identifiers;
}

const std::vector<std::string>& defaultItemIdentifiers()
{
    static const std::vector<std::string> identifiers {std::string(toggleSidebar),
        std::string(sidebarTrackingSeparator), "orv.weight", "orv.mode", "orv.size", std::string(space),
        "orv.onion", std::string(flexibleSpace), "orv.animation", "orv.preview", "orv.layers",
        "orv.inspector"};
    return identifiers;
}

const std::vector<std::string>& allowedItemIdentifiers()
{
    static const std::vector<std::string> identifiers = [] {
        auto made = defaultItemIdentifiers();
        made.emplace_back(space);
        return made;
    }();
    return identifiers;
}

// The search compares the first half of each pair, so a system identifier such as space, which has
// no entry, gives nullopt.
std::optional<std::string> label(std::string_view identifier)
{
    const auto found
        = std::ranges::find(labels, identifier, &std::pair<std::string_view, std::string_view>::first);
    if (found == labels.end())
        return std::nullopt;
    return std::string(found->second);
}

bool isCentred(std::string_view identifier)
{
    return identifier == "orv.weight" || identifier == "orv.mode" || identifier == "orv.size";
}

} // namespace OrvaneAppKitWidgets::MainToolbarLayout
