// Bring to Front, Send to Back, Bring Forward and Send Backward among an item's siblings. The
// engine reorders, reports and ends the modification itself, so nothing is returned.
#pragma once

#include "KQCanvasCore/Operations/CanvasOperation.h"

#include <array>
#include <optional>
#include <string_view>

namespace KQCanvasCore {

enum class ZOrderAction { bringToFront, sendToBack, bringForward, sendBackward };

inline constexpr std::array<ZOrderAction, 4> allZOrderActions {ZOrderAction::bringToFront,
    ZOrderAction::sendToBack, ZOrderAction::bringForward, ZOrderAction::sendBackward};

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

    std::string displayName() const override { return std::string(KQCanvasCore::displayName(m_action)); }
    bool isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const override
    {
        return !items.empty();
    }
    LayoutItems performLayoutItemMutations(const LayoutItems& items, BaseLayoutEngine& engine) const override;

    bool operator==(const ZOrderOperation&) const = default;

private:
    ZOrderAction m_action;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::ZOrderAction> {
    std::size_t operator()(KQCanvasCore::ZOrderAction action) const noexcept
    {
        return std::hash<std::string_view> {}(KQCanvasCore::rawValue(action));
    }
};
