// A heads-up display floating over the canvas: a dark translucent rounded pill that holds one
// content view (a label, a segmented control, a progress row) with a small margin around it. Labels
// made for it are white, 11 points, medium weight.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace OrvaneAppKit {

class CanvasHUD final : public QWidget {
public:
    enum class ContentKind { label, control };

    explicit CanvasHUD(QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void setContent(QWidget* content, ContentKind kind = ContentKind::label);
    double cornerRadius() const { return m_cornerRadius; }
    // A negative radius makes a capsule.
    void setCornerRadius(double radius);
    void setContentInset(int inset);

    static QLabel* makeLabel(const QString& text, QWidget* parent = nullptr);
    static QFont labelFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_content;
    double m_cornerRadius = -1;
};

} // namespace OrvaneAppKit
