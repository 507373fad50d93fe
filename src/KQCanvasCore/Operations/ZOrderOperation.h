// Bring to Front, Send to Back, Bring Forward and Send Backward among an item's siblings. The
// engine reorders, reports and ends the modification itself, so nothing is returned.
#pragma once

#include "KQCanvasCore/Operations/CanvasOperation.h"
#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace KQCanvasCore {

// The values 0 to 3 index the names in displayName, so reordering changes the menu texts. A new
// action needs an entry there, in allZOrderActions and in RawValueCases, and a case in
// performLayoutItemMutations.
enum class ZOrderAction { bringToFront, sendToBack, bringForward, sendBackward };

inline constexpr std::array<ZOrderAction, 4> allZOrderActions {ZOrderAction::bringToFront,
    ZOrderAction::sendToBack, ZOrderAction::bringForward, ZOrderAction::sendBackward};

// The identifier text from RawValueCases, such as "sendToBack", as opposed to the readable
// displayName.
std::string_view rawValue(ZOrderAction action);
// Exact, case-sensitive matches only.
std::optional<ZOrderAction> zOrderActionFromRawValue(std::string_view text);
std::string_view displayName(ZOrderAction action);

class ZOrderOperation final : public CanvasOperation {
public:
    explicit ZOrderOperation(ZOrderAction action)
        : m_action(action)
    {
    }

    ZOrderAction action() const { return m_action; }

    // The qualified name reaches the free function; unqualified, it would find this member, which
    // takes no argument.
    std::string displayName() const override { return std::string(KQCanvasCore::displayName(m_action)); }
    bool isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const override
    {
        return !items.empty();
    }
    // Does its work through the engine and returns an empty list even when items were reordered.
    LayoutItems performLayoutItemMutations(const LayoutItems& items, BaseLayoutEngine& engine) const override;

private:
    ZOrderAction m_action;
};

} // namespace KQCanvasCore

// The table behind both conversions, to text and back. The texts must stay distinct, or two
// actions would read back as one.
template<> struct platform::RawValueCases<KQCanvasCore::ZOrderAction> {
    static constexpr std::string_view typeName = "ZOrderAction";
    static constexpr std::array cases {
        std::pair {KQCanvasCore::ZOrderAction::bringToFront, std::string_view("bringToFront")},
        std::pair {KQCanvasCore::ZOrderAction::sendToBack, std::string_view("sendToBack")},
        std::pair {KQCanvasCore::ZOrderAction::bringForward, std::string_view("bringForward")},
        std::pair {KQCanvasCore::ZOrderAction::sendBackward, std::string_view("sendBackward")},
    };
};

template<> struct std::hash<KQCanvasCore::ZOrderAction> {
    std::size_t operator()(KQCanvasCore::ZOrderAction action) const noexcept
    {
        // Hashes the text rather than the number, so reordering the enumerators leaves the hash of
        // an action unchanged within a run.
        return std::hash<std::string_view> {}(KQCanvasCore::rawValue(action));
    }
};
