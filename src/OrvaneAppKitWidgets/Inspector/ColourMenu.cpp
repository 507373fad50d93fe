#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Inspector/PaintGlyphs.h"
#include "OrvaneCore/Values/PaintAssignment.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace OrvaneAppKitWidgets::ColourMenu {

using OrvaneCore::MultiAssignment;
using OrvaneCore::SystemColor;

QString title(SystemColor colour)
{
    return QString::fromStdString(OrvaneCore::displayName(colour));
}

QImage swatchImage(SystemColor colour, const QColor& outline)
{
    QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto rgba = OrvaneCore::rgba(colour, false);
    painter.setBrush(
        QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha)));
    painter.setPen(QPen(outline, 1));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 11, 11), 3, 3);
    return image;
}

void beginCustomColour(SelectionProxy& proxy, const QString& paintTarget)
{
    const std::string target = paintTarget.toStdString();
    ColourPanelSession::shared().begin(
        std::nullopt, [&proxy, target](double r, double g, double b, double a) {
            proxy.applyPaint(MultiAssignment::colour({r, g, b, a}), target);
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
