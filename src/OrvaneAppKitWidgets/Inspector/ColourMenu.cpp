/*
 * Builds a menu of system colours plus a custom entry and applies what is picked to one paint
 * target through the selection proxy. A system colour is applied at once when its action fires.
 * The custom entry starts a colour panel session with two callbacks, one for picks and one for
 * cancelling, which share a snapshot of the paints. The callbacks and menu actions hold the proxy
 * by reference, so it has to outlive both the menu and the session.
 */
#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"

#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"
#include "OrvaneCore/Values/PaintAssignment.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>
#include <utility>

namespace OrvaneAppKitWidgets::ColourMenu {

using OrvaneCore::MultiAssignment;
using OrvaneCore::SystemColor;

QString title(SystemColor colour)
{
    return QString::fromStdString(OrvaneCore::displayName(colour));
}

QImage swatchImage(SystemColor colour, const QColor& outline)
{
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn and the
    // corners stay transparent.
    QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto rgba = OrvaneCore::rgba(colour, false);
    painter.setBrush(
        QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha)));
    painter.setPen(QPen(outline, 1));
    // The half-pixel offset lets the 1 wide outline fill whole pixels: its centre runs from 1.5 to
    // 12.5, so the stroke covers 1 to 13 of the 14.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 11, 11), 3, 3);
    return image;
}

// The layer target looks at its first paint only, the other targets at the paints shown for their
// side. Any target but "layer" and "stroke" is treated as fill.
std::optional<QColor> currentColour(SelectionProxy& proxy, const QString& paintTarget)
{
    const auto viewModel = proxy.tracker().currentViewModel();
    if (!viewModel)
        return std::nullopt;
    const std::string target = paintTarget.toStdString();
    std::vector<OrvaneCore::Paint> paints;
    if (target == "layer") {
        if (auto paint = PaintEditing::firstPaint(*viewModel, target))
            paints.push_back(*paint);
    } else {
        paints = PaintEditing::shownPaints(
            *viewModel, target == "stroke" ? PaintEditing::Side::stroke : PaintEditing::Side::fill);
    }
    const auto colour
        = SwatchColours::commonMulticolourColour(paints, viewModel->presentation().resolvedPresentation());
    // QColor accepts alpha only from 0 to 1, so it is clamped. The other channels may lie outside
    // that range and are passed on as they are.
    return QColor::fromRgbF(float(colour.red), float(colour.green), float(colour.blue),
        float(std::clamp(colour.alpha, 0.0, 1.0)));
}

void beginCustomColour(SelectionProxy& proxy, const QString& paintTarget)
{
    const std::string target = paintTarget.toStdString();
    // What the panel's Cancel puts back: the paints as they were before the first pick, for the
    // same document and as many targets.
    struct Before {
        std::weak_ptr<OrvaneViewModel> viewModel;
        std::vector<OrvaneCore::Paint> paints;
        bool taken = false;
    };
    // Shared by both callbacks, which run after this function has returned.
    auto before = std::make_shared<Before>();
    // Reads the target's paints afresh at each call, for the snapshot as well as for the count
    // that is compared with it on cancelling.
    const auto shown = [&proxy, target]() -> std::vector<OrvaneCore::Paint> {
        const auto viewModel = proxy.tracker().currentViewModel();
        if (!viewModel)
            return {};
        if (target == "layer") {
            const auto paint = PaintEditing::firstPaint(*viewModel, target);
            return paint ? std::vector {*paint} : std::vector<OrvaneCore::Paint> {};
        }
        return PaintEditing::shownPaints(
            *viewModel, target == "stroke" ? PaintEditing::Side::stroke : PaintEditing::Side::fill);
    };
    ColourPanelSession::shared().begin(
        currentColour(proxy, paintTarget),
        [&proxy, target, before, shown](double r, double g, double b, double a) {
            // Only the first pick takes the snapshot, and it must do so before applyPaint. Later
            // picks find taken already true, so the paints from before the first one are kept.
            if (!std::exchange(before->taken, true)) {
                before->viewModel = proxy.tracker().currentViewModel();
                before->paints = shown();
            }
            proxy.applyPaint(MultiAssignment::colour({r, g, b, a}), target);
        },
        [&proxy, target, before, shown] {
            const auto viewModel = proxy.tracker().currentViewModel();
            // Nothing is put back without a pick, in another document or when the number of paints
            // has changed, since the saved paints could then no longer be matched one to one.
            if (!before->taken || !viewModel || viewModel != before->viewModel.lock()
                || shown().size() != before->paints.size())
                return;
            std::size_t next = 0;
            // Saved paints are handed out by position, which relies on changePaint visiting them
            // in the order shownPaints lists them. A visit past the end keeps the paint it was
            // given.
            proxy.changePaint(
                target,
                [&](OrvaneCore::Paint paint) {
                    return next < before->paints.size() ? before->paints[next++] : paint;
                },
                target == "layer"        ? "Layer Colour"
                    : target == "stroke" ? "Stroke Colour"
                                         : "Fill Colour");
            // A second cancel now does nothing, and a further pick takes a new snapshot.
            before->taken = false;
        });
}

QMenu* make(SelectionProxy& proxy, const QString& paintTarget, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("colourMenu"));
    const QColor outline = PaintGlyphs::separatorColour(parent ? parent->palette() : QPalette());
    const std::string target = paintTarget.toStdString();
    for (const auto& [colour, raw] : platform::RawValueCases<SystemColor>::cases) {
        auto* action
            = menu->addAction(QIcon(QPixmap::fromImage(swatchImage(colour, outline))), title(colour));
        action->setData(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
        // Each action captures its own copy of the colour, as it fires long after the loop has
        // ended.
        const SystemColor chosen = colour;
        QObject::connect(action, &QAction::triggered, menu,
            [&proxy, target, chosen] { proxy.applyPaint(MultiAssignment::system(chosen), target); });
    }
    menu->addSeparator();
    auto* custom = menu->addAction(QStringLiteral("Custom\u2026"));
    QObject::connect(
        custom, &QAction::triggered, menu, [&proxy, paintTarget] { beginCustomColour(proxy, paintTarget); });
    return menu;
}

} // namespace OrvaneAppKitWidgets::ColourMenu
