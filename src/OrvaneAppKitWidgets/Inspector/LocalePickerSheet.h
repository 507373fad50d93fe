// The sheet in which the user chooses the locale codes of one locale set of a variant: every
// offered locale as a check box under a filter field, Cancel and OK below. Codes that belong to
// another set of the variant are shown disabled. OK hands the codes that are on, in list order,
// to the caller; the sheet changes nothing itself. It is window-modal on the document window, so
// the inspector that opened it stays usable; while one sheet is shown a second is refused, so that
// the shown one stays alive until its own end.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace OrvaneAppKitWidgets {

class LocalePickerSheet final : public QDialog {
public:
    using Commit = std::function<void(const std::vector<std::string>&)>;

    // Shown on the document window; none (and nothing shown) without one, or while another picker
    // is shown.
    static LocalePickerSheet* present(QWidget* documentWindow, const QString& title,
        const std::vector<std::string>& selectedCodes, const std::set<std::string>& usedCodes,
        Commit onCommit);
    // The picker whose sheet is shown, if any.
    static LocalePickerSheet* active();

    // The codes whose boxes are on, in list order, hidden ones included.
    std::vector<std::string> selectedCodes() const;
    void applyFilter(const QString& query);

    QLineEdit* filterField() const { return m_filter; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QCheckBox* checkbox(const std::string& code) const;
    // The boxes shown by the filter, in order.
    std::vector<QCheckBox*> shownCheckboxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LocalePickerSheet(QWidget* parent, const QString& title, const std::vector<std::string>& selectedCodes,
        const std::set<std::string>& usedCodes, Commit onCommit);
    void updateOk();
    void commit();

    Commit m_onCommit;
    std::vector<std::pair<std::string, QCheckBox*>> m_checkboxes;
    QLineEdit* m_filter;
    QWidget* m_list;
    QScrollArea* m_scroll;
    QPushButton* m_cancel;
    QPushButton* m_ok;
};

} // namespace OrvaneAppKitWidgets
