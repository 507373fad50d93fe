// A heads-up display floating over the canvas: a translucent rounded panel that holds one content
// view (a label, a segmented control, a progress row) inside fixed insets, drawn in the editor's
// heads-up style: black in a dark appearance, the system grey in a light one (lighter behind
// controls). Labels made for it are white, 11 points, medium weight, with a soft shadow.
#pragma once

#include "OrvaneAppKit/EditorEngine/HUDStyle.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace OrvaneAppKitWidgets {

class CanvasHUD final : public QWidget {
public:
    enum class ContentKind { label, control };

    explicit CanvasHUD(QWidget* parent = nullptr);
    // A HUD showing one label with the text.
    static CanvasHUD* text(const QString& text, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // Replaces the content; the old one is taken out and back into its caller's keeping.
    void setContent(QWidget* content, ContentKind kind = ContentKind::label);
    ContentKind contentKind() const { return m_kind; }
    void setContentKind(ContentKind kind);
    double cornerRadius() const { return m_cornerRadius; }
    // A negative radius makes a capsule.
    void setCornerRadius(double radius);
    // Horizontal and vertical distance between the HUD's edges and its content.
    QSize contentInset() const { return m_contentInset; }
    void setContentInset(QSize inset);
    void setContentInset(int inset) { setContentInset(QSize(inset, inset)); }

    // The panel colour for the widget's appearance: dark when its window colour is dark.
    QColor panelColor() const;
    static bool isDarkAppearance(const QPalette& palette);

    static QLabel* makeLabel(const QString& text, QWidget* parent = nullptr);
    static QFont labelFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_content;
    ContentKind m_kind = ContentKind::label;
    double m_cornerRadius = HUDStyle::cornerRadius;
    QSize m_contentInset {
        static_cast<int>(HUDStyle::contentInset.width), static_cast<int>(HUDStyle::contentInset.height)};
};

} // namespace OrvaneAppKitWidgets
