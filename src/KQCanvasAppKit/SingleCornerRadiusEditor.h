// The small editor shown in a popover beside a corner-radius handle: an exact radius for that
// corner (or for every corner while they are linked) and, for shapes that keep one, the minimum
// internal stroke radius. It writes through the item's corner-rounding interfaces and tells the
// engine, so the edit reaches the model as any other engine change.
#pragma once

#include "KQCanvasAppKit/LinkButton.h"
#include "KQCanvasCore/Layout/CornerID.h"
#include "KQCanvasCore/Layout/VertexCornerRoundable.h"

#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <memory>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace KQCanvasAppKit {

// Up and down arrows that step a value within limits, repeating while held.
class ValueStepper final : public QWidget {
public:
    ValueStepper(double increment, double minimum, double maximum, QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    double increment() const { return m_increment; }
    void stepUp() { step(1); }
    void stepDown() { step(-1); }
    std::function<void()> onChanged;

private:
    void step(int direction);

    double m_increment;
    double m_minimum;
    double m_maximum;
    double m_value = 0;
};

class SingleCornerRadiusEditor final : public QWidget {
public:
    SingleCornerRadiusEditor(std::shared_ptr<KQCanvasCore::VertexCornerRoundable> item,
        KQCanvasCore::CornerID corner, KQCanvasCore::BaseLayoutEngine& engine, QWidget* parent = nullptr);

    QLineEdit& field() { return *m_field; }
    ValueStepper& stepper() { return *m_stepper; }
    LinkButton& linkButton() { return *m_linkButton; }
    QLineEdit& minimumField() { return *m_minimumField; }
    ValueStepper& minimumStepper() { return *m_minimumStepper; }
    LinkButton& minimumLinkButton() { return *m_minimumLinkButton; }
    bool hasMinimumRow() const { return m_hasMinimumRow; }

    void commitRadiusField();
    void commitMinimumField();
    void toggleMinimumLink(bool linked);
    // Commits a field the user is still editing, as closing the popover does.
    void commitPendingEdits();

private:
    KQCanvasCore::VertexCornerMinimumRoundable* minimumItem() const;
    void reportChange();
    void showRadius();
    void showMinimum();

    std::shared_ptr<KQCanvasCore::VertexCornerRoundable> m_item;
    KQCanvasCore::CornerID m_corner;
    KQCanvasCore::BaseLayoutEngine& m_engine;
    QLineEdit* m_field;
    ValueStepper* m_stepper;
    LinkButton* m_linkButton;
    QLineEdit* m_minimumField;
    ValueStepper* m_minimumStepper;
    LinkButton* m_minimumLinkButton;
    bool m_hasMinimumRow = false;
};

// The transient popup that holds the editor and commits what is being typed when it closes.
class CornerRadiusPopover final : public QFrame {
public:
    CornerRadiusPopover(SingleCornerRadiusEditor* editor, QWidget* parent);

    SingleCornerRadiusEditor& editor() { return *m_editor; }
    // Opens below the global rectangle, centred on it.
    void showBelow(const QRect& anchor);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    SingleCornerRadiusEditor* m_editor;
};

} // namespace KQCanvasAppKit
