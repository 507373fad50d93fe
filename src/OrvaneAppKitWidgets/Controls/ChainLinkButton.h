// The borderless toggle between two inspector fields (width and height) that links them
// proportionally: a whole chain link when on, the link crossed by a diagonal stroke when off.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QToolButton>

namespace OrvaneAppKitWidgets {

class ChainLinkButton final : public QToolButton {
public:
    explicit ChainLinkButton(QWidget* parent = nullptr);

    // "Linked" when on, "Not linked" when off.
    QString imageDescription() const;

protected:
    // Also runs when the state is set with signals blocked, as a binder does.
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void showState();
};

} // namespace OrvaneAppKitWidgets
