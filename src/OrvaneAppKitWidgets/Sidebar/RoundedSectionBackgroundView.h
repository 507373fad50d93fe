// The rounded background behind the items of a variant section with several alternates: a faint
// fill with a hairline border, in colours taken from the palette whenever it paints, so that it
// follows the appearance. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>

namespace OrvaneAppKitWidgets {

class RoundedSectionBackgroundView : public QWidget {
public:
    static constexpr double cornerRadius = 10;

    explicit RoundedSectionBackgroundView(QWidget* parent = nullptr);

    QColor fillColour() const;
    QColor borderColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace OrvaneAppKitWidgets
