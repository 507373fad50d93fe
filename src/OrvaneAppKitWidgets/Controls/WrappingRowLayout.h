// A row of controls (the inspector's buttons) laid out left to right at their own sizes, which goes
// on in a further row below when the width runs out, so that a larger font never cuts a title.
#pragma once

#include <QLayout>
#include <QList>

namespace OrvaneAppKitWidgets {

class WrappingRowLayout final : public QLayout {
public:
    explicit WrappingRowLayout(int spacing, QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the shown items in the rectangle (only measures when `place` is false) and answers the
    // height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
};

} // namespace OrvaneAppKitWidgets
