// The one colour panel of the program (a non-modal colour dialog) tied to whoever asked for it
// last: the requester hands over the colour to start from and what to do with a picked colour,
// and every colour the panel then reports reaches that, as sRGB components.
#pragma once

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

class QColorDialog;

namespace OrvaneAppKit {

class ColourPanelSession {
public:
    using Apply = std::function<void(double red, double green, double blue, double alpha)>;

    static ColourPanelSession& shared();

    // Replaces the previous requester, sets the panel's colour when one is given, and brings the
    // panel to the front.
    void begin(std::optional<QColor> initial, Apply apply);
    // Forgets the requester: the panel reports to nobody until the next `begin`.
    void clear() { m_apply = nullptr; }
    // What the panel reports; nothing happens before the first `begin` or for an invalid colour.
    void picked(const QColor& colour);

    QColorDialog* panel();

private:
    ColourPanelSession() = default;
    Apply m_apply;
    QPointer<QColorDialog> m_panel;
};

} // namespace OrvaneAppKit
