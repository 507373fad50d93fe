// The status displays at the bottom of the canvas, each shown while what it tells holds: that the
// variable rendering preview hides items, which weight an edit reaches, the margin guide being
// dragged, the modifier-key hint while a path is node-edited, and the switch between a clipping
// mask's mask and contents while one of them is edited.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class CanvasHUD;
class SegmentedControl;

class StatusHUDs final {
public:
    // `clipSlotFocused` is told once the switch moved the editing to the other slot.
    StatusHUDs(OrvaneViewModel& viewModel, std::function<void()> clipSlotFocused);
    StatusHUDs(const StatusHUDs&) = delete;
    StatusHUDs& operator=(const StatusHUDs&) = delete;

    // In the order they stack, top first.
    std::array<CanvasHUD*, 5> displays() const
    {
        return {m_variableHUD, m_weightEditHUD, m_marginHUD, m_pathScopeHUD, m_clipHUD};
    }
    CanvasHUD& variableHUD() const { return *m_variableHUD; }
    CanvasHUD& weightEditHUD() const { return *m_weightEditHUD; }
    CanvasHUD& marginHUD() const { return *m_marginHUD; }
    CanvasHUD& pathScopeHUD() const { return *m_pathScopeHUD; }
    CanvasHUD& clipHUD() const { return *m_clipHUD; }

    // Shows the displays whose state holds and hides the others.
    void refresh();
    void hideAll();
    // The clip-slot switch was turned.
    void clipSlotChanged();

private:
    OrvaneViewModel& m_viewModel;
    std::function<void()> m_clipSlotFocused;
    CanvasHUD* m_variableHUD = nullptr;
    CanvasHUD* m_weightEditHUD = nullptr;
    QLabel* m_weightEditLabel = nullptr;
    CanvasHUD* m_marginHUD = nullptr;
    QLabel* m_marginLabel = nullptr;
    CanvasHUD* m_pathScopeHUD = nullptr;
    QLabel* m_pathScopeLabel = nullptr;
    CanvasHUD* m_clipHUD = nullptr;
    SegmentedControl* m_clipSlotControl = nullptr;
};

} // namespace OrvaneAppKitWidgets
