// The application's one colour chooser as the palettes use it (the paint wells and the layers
// palette; the inspector reaches the same dialog through its colour panel session): a non-modal
// colour dialog with an owner (its target), the owner's action for colours the user picks (Cancel
// sends the colour it was brought up with again), and observers told of every colour change,
// whoever made it, and of its closing.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class QColorDialog;

namespace OrvaneAppKitWidgets {

class SharedColourPanel final : public QObject {
public:
    using Observer = std::function<void()>;

    static SharedColourPanel& shared();

    QColorDialog& dialog();
    const void* target() const { return m_target; }
    // The action receives the colour the user picked; none when the target is cleared.
    void setTarget(const void* owner, std::function<void(const QColor&)> action);
    void clearTarget() { setTarget(nullptr, {}); }

    bool showsAlpha() const;
    void setShowsAlpha(bool shows);
    QColor colour() const;
    // Changes the colour as a program does: the target's action is not sent, the observers are told.
    void setColour(const QColor& colour);
    // As the user does: the target's action is sent, then the observers are told.
    void pick(const QColor& colour);
    // Shown without taking the keyboard; Cancel comes back to the colour it shows now.
    void orderFront();
    void close();
    bool isVisible() const;

    int addChangeObserver(Observer observer);
    int addCloseObserver(Observer observer);
    void removeObserver(int token);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedColourPanel();
    void colourChanged(const QColor& colour);

    QPointer<QColorDialog> m_dialog;
    const void* m_target = nullptr;
    std::function<void(const QColor&)> m_action;
    QColor m_startColour;
    bool m_programmatic = false;
    int m_nextToken = 1;
    std::map<int, Observer> m_changeObservers;
    std::map<int, Observer> m_closeObservers;
};

} // namespace OrvaneAppKitWidgets
