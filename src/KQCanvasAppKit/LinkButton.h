// The two-state chain-link toggle: on shows the linked chain, off the chain struck through.
#pragma once

#include <QToolButton>

namespace KQCanvasAppKit {

class LinkButton final : public QToolButton {
public:
    explicit LinkButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }
    QSize minimumSizeHint() const override { return {28, 28}; }
    bool showsLinkedImage() const { return m_showsLinked; }

private:
    void updateImage();

    bool m_showsLinked = false;
};

} // namespace KQCanvasAppKit
