// A small rounded label that tags variants and alternates: its text in the tint colour, truncated
// in the middle when too long, optionally with a tiny symbol image before or after it, on a
// capsule of the background colour. 2 points above and below the text, 6 at the ends, 3 between
// image and text.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <optional>

class QLabel;

namespace OrvaneAppKitWidgets {

class CapsulePill final : public QWidget {
public:
    enum class ImagePlacement { leading, trailing };

    static constexpr int verticalInset = 2;
    static constexpr int horizontalInset = 6;
    static constexpr int imageSpacing = 3;
    static constexpr int imagePointSize = 8;

    // The symbol is one of the sidebar's drawn images or else looked up in the icon theme; an
    // unknown name gives a pill with text only.
    CapsulePill(const QString& title, const std::optional<QString>& symbolName, ImagePlacement placement,
        QColor tint, QColor background, QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QLabel* imageView() const { return m_imageView; }
    QColor backgroundColour() const { return m_background; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QLabel* m_label = nullptr;
    QLabel* m_imageView = nullptr;
    QColor m_background;
    QString m_title;
    int m_naturalWidth = 0;
};

} // namespace OrvaneAppKitWidgets
