// The small editor a preview cell opens beside itself: title, weight, size, rendering mode, text
// and symbol alongside, and colours. A new cell is added only by "Add"; an existing cell follows
// every change at once. It closes when the user clicks outside it.
#pragma once

#include "OrvaneAppKit/PreviewControl/PreviewConfigForm.h"
#include "OrvaneAppKit/PreviewControl/SymbolTokenRules.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QFrame>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace OrvaneAppKitWidgets {

class PreviewConfigPopover final : public QFrame {
public:
    static constexpr int width = 260;

    PreviewConfigPopover(PreviewConfig config, bool isAdding,
        std::function<void(const PreviewConfig&)> onCommit,
        const SymbolNameCatalog& catalog = SymbolNameCatalog::system(), QWidget* parent = nullptr);

    const PreviewConfigForm& form() const { return m_form; }

    // Shown below the rectangle (global coordinates), kept on its screen.
    void showBelow(const QRect& anchor);

    // The rows, for the tests and the accessibility tools.
    QLineEdit* titleField() const { return m_title; }
    QComboBox* weightPicker() const { return m_weight; }
    QComboBox* sizePicker() const { return m_scale; }
    QComboBox* modePicker() const { return m_mode; }
    QLabel* noteLabel() const { return m_note; }
    QCheckBox* textToggle() const { return m_textToggle; }
    QLineEdit* textField() const { return m_text; }
    QCheckBox* symbolToggle() const { return m_symbolToggle; }
    QLineEdit* symbolField() const { return m_symbol; }
    QComboBox* colourSourcePicker() const { return m_colourSource; }
    QPushButton* addButton() const { return m_add; }
    // The colour picker buttons shown, by label.
    std::vector<QPushButton*> shownColourButtons() const;
    void pickColour(PreviewConfigForm::ColourRole role, const QColor& colour);

private:
    void syncWidgets();

    PreviewConfigForm m_form;
    const SymbolNameCatalog& m_catalog;
    QFormLayout* m_layout = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_weight = nullptr;
    QComboBox* m_scale = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_note = nullptr;
    QCheckBox* m_textToggle = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_symbolToggle = nullptr;
    QLineEdit* m_symbol = nullptr;
    QComboBox* m_colourSource = nullptr;
    std::map<PreviewConfigForm::ColourRole, QPushButton*> m_colours;
    QPushButton* m_add = nullptr;
    bool m_syncing = false;
};

} // namespace OrvaneAppKitWidgets
