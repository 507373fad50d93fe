// What the preview palettes' floating windows share: the frame kept under an autosave name and
// wholly on screen, the first place to the left of the frontmost document window (or the nearest
// place beside it that covers it not, shrunk to fit one on a small screen) when no frame was saved
// yet, and a
// window that takes the keyboard only when clicked and stays out of sight while another program
// is in front (not while the window manager moves it).
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKitWidgets {

struct PaletteWindowServices {
    // The frontmost document window, beside which the palette first opens.
    std::function<QWidget*()> frontmostDocumentWindow;
    // Where the frame is saved; the standard settings when none.
    platform::UserDefaults* defaults = nullptr;
};

class PaletteWindowFrame final : public QObject {
public:
    static constexpr int frameGap = 12;

    // Where the palette's top edge goes beside the document window.
    enum class FirstPlace { topAtMiddle, centred };

    PaletteWindowFrame(
        QWidget& window, std::string autosaveName, FirstPlace place, PaletteWindowServices services);

    // Restores the saved frame, or places the window beside the document window when none was
    // saved; nothing once the autosave name is set.
    void ensureFrameAutosave();
    // Shows the window; a first place counts the window's frame, known once it is shown.
    void show();
    // Hides the window; it stays hidden when the application comes back to the front.
    void hide();
    bool hasFrameAutosave() const { return m_hasAutosave; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::UserDefaults& defaults() const;
    void placeBesideDocument();
    // To the nearest place on its screen that covers neither the document window nor a palette,
    // when there is one.
    void moveOffOthers();
    // Where the frame goes beside the document window and the palettes shown (the placement's
    // one rule, platform::paletteFrame).
    QRect besideOthers(const QRect& frame, const std::optional<QRect>& document,
        const std::optional<QSize>& documentLeast, const std::optional<QRect>& room) const;
    void saveFrame();
    void applicationWentAway();
    void applicationCameBack();

    QWidget& m_window;
    std::string m_autosaveName;
    FirstPlace m_place;
    PaletteWindowServices m_services;
    bool m_hasAutosave = false;
    bool m_restoringFrame = false;
    bool m_placedBeside = false;
    bool m_hiddenWhileInactive = false;
    bool m_hidingWhileInactive = false;
};

} // namespace OrvaneAppKitWidgets
