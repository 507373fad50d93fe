// Shows one picture scaled proportionally up or down to fit, centred; nothing without one.
#pragma once

#include <QImage>
#include <QWidget>

namespace PeekPreview {

class SymbolImageView : public QWidget {
public:
    explicit SymbolImageView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // A null image clears the view.
    void setImage(QImage image);

    // Where the picture is drawn, in the view's coordinates; empty without one.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace PeekPreview
