// The one colour panel of the program (a non-modal colour dialog with OK and Cancel), shared by
// every part that lets the user pick a colour, tied to whoever asked for it last: an inspector
// requester hands over the colour to start from, what to do with a picked colour and how to take
// its picks back, and every colour the panel then reports reaches it, as sRGB components. OK keeps
// what was picked; Cancel takes it back. A palette that makes itself the panel's target takes the
// panel over until the next `begin`.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

class QColorDialog;

namespace OrvaneAppKitWidgets {

class ColourPanelSession {
public:
    using Apply = std::function<void(double red, double green, double blue, double alpha)>;
    using Revert = std::function<void()>;

    static ColourPanelSession& shared();

    // Replaces the previous requester (a palette that had taken the panel over is told), sets the
    // panel's colour when one is given, and brings the panel to the front. Cancel runs `revert`
    // once the requester has been sent a colour; without one it sends the starting colour again.
    void begin(std::optional<QColor> initial, Apply apply, Revert revert = {});
    // Forgets the requester: the panel reports to nobody until the next `begin`.
    void clear()
    {
        m_apply = nullptr;
        m_revert = nullptr;
    }
    // Another part of the program becomes the panel's target: the requester is forgotten, and
    // `retargeted` runs when the next `begin` takes the panel back.
    void yield(std::function<void()> retargeted);
    // What the panel reports; nothing happens before the first `begin` or for an invalid colour.
    void picked(const QColor& colour);
    // The panel's Cancel: the requester's picks since `begin` are taken back and the panel shows
    // the starting colour again.
    void cancelled();

    // The panel itself, made on first use.
    QColorDialog* panel();

private:
    ColourPanelSession() = default;
    Apply m_apply;
    Revert m_revert;
    std::optional<QColor> m_initial;
    // Whether the requester has been sent a colour since `begin`.
    bool m_picked = false;
    std::function<void()> m_retargeted;
    // Set while `begin` shows the start colour, which is no pick of the user's.
    bool m_showingInitial = false;
    QPointer<QColorDialog> m_panel;
};

} // namespace OrvaneAppKitWidgets
