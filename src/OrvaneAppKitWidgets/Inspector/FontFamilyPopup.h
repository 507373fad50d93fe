// The text pane's font family pop-up and, below it, the list of the family's styles, both as wide
// as the pane gives them (a long name is cut short rather than widening the pane). The menu lists
// every installed family (sorted ignoring case, each drawn in its own font when that font covers
// its name and is no symbol font); the button shows the selection's family, "System Font" for a
// family whose name starts with ".", or nothing for several families. Choosing a family or a
// style writes it through the key source.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QMenu;
class QToolButton;

namespace OrvaneAppKitWidgets {

class FontFamilyPopup final : public QWidget {
public:
    explicit FontFamilyPopup(InspectorKeySource& source, QWidget* parent = nullptr);

    QToolButton* familyButton() const { return m_family; }
    QMenu* familyMenu() const { return m_menu; }
    QComboBox* stylesPopup() const { return m_styles; }
    // The family's face names, by weight, upright first; empty for an unknown family.
    static QStringList styleNames(const QString& family);
    // Every family, sorted by locale-aware comparison ignoring case.
    static QStringList sortedFamilies();
    // Whether the family's own font may draw its name in the menu.
    static bool drawsOwnName(const QString& family);
    // What the button shows for the key's value.
    static QString displayTitle(const InspectorValue& family);

    void refresh();
    // Puts a control right of the family button and one right of the style list.
    void addBeside(QWidget* family, QWidget* style);

private:
    InspectorKeySource& m_source;
    QToolButton* m_family;
    QMenu* m_menu;
    QComboBox* m_styles;
    platform::Cancellable m_observation;
};

} // namespace OrvaneAppKitWidgets
