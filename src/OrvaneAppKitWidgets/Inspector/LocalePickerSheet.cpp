/*
 * Asks the user to tick locales in a filterable list and hands the ticked codes to a callback. The
 * sheet is built by its static entry point, which allows one at a time, and it returns at once;
 * the answer arrives later through the commit callback, and cancelling does not call it. The
 * checkboxes are the only record of the choice: filtering just hides rows, and both the OK button
 * and the commit read the ticks afresh. Closing the sheet deletes it.
 */
#include "OrvaneAppKitWidgets/Inspector/LocalePickerSheet.h"

#include "OrvaneCore/Document/SymbolLocale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// A QPointer turns null by itself when the sheet is deleted, so nobody has to reset it.
QPointer<LocalePickerSheet>& activeLocalePicker()
{
    static QPointer<LocalePickerSheet> picker;
    return picker;
}

} // namespace

// The visibility test matters between closing and deletion: the sheet still exists then, but no
// longer counts as active.
LocalePickerSheet* LocalePickerSheet::active()
{
    auto& picker = activeLocalePicker();
    return picker && picker->isVisible() ? picker.data() : nullptr;
}

// Answers null without a document window or while a picker is open, even one on another window;
// the callback is then dropped. The returned sheet deletes itself on close, so callers must not
// keep a plain pointer to it past that.
LocalePickerSheet* LocalePickerSheet::present(QWidget* documentWindow, const QString& title,
    const std::vector<std::string>& selectedCodes, const std::set<std::string>& usedCodes, Commit onCommit)
{
    if (!documentWindow || active())
        return nullptr;
    auto* picker
        = new LocalePickerSheet(documentWindow, title, selectedCodes, usedCodes, std::move(onCommit));
    activeLocalePicker() = picker;
    picker->open();
    return picker;
}

LocalePickerSheet::LocalePickerSheet(QWidget* parent, const QString& title,
    const std::vector<std::string>& selectedCodes, const std::set<std::string>& usedCodes, Commit onCommit)
    : QDialog(parent, Qt::Sheet)
    , m_onCommit(std::move(onCommit))
    , m_filter(new QLineEdit(this))
    , m_list(new QWidget)
    , m_scroll(new QScrollArea(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("localePicker"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    resize(280, 470);
    m_filter->setObjectName(QStringLiteral("localeFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter"));
    // Lets eventFilter see Escape before the line edit and the dialog do.
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) { applyFilter(text); });

    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(8, 4, 8, 4);
    listLayout->setSpacing(0);
    for (const auto& locale : OrvaneCore::SymbolLocale::allLocales()) {
        auto* box
            = new QCheckBox(QString::fromStdString(locale.displayName + " (" + locale.code + ")"), m_list);
        box->setObjectName(QString::fromStdString(locale.code));
        box->setFixedHeight(22);
        // A used code wins over a selected one: if "de" is in both lists, its box is disabled and
        // left unticked, and it will not be committed.
        if (usedCodes.contains(locale.code)) {
            box->setEnabled(false);
            box->setToolTip(QStringLiteral("Already used by another locale set"));
        } else if (std::find(selectedCodes.begin(), selectedCodes.end(), locale.code)
            != selectedCodes.end()) {
            box->setChecked(true);
        }
        // Connected after the initial ticks, so filling the list does not fire it; the call at the
        // end of the constructor sets the first state.
        connect(box, &QCheckBox::toggled, this, [this] { updateOk(); });
        listLayout->addWidget(box);
        // Entries are added in the order of allLocales(), and applyFilter depends on that match of
        // positions.
        m_checkboxes.emplace_back(locale.code, box);
    }
    listLayout->addStretch(1);
    // The scroll area takes ownership of the list, which was created without a parent.
    m_scroll->setWidget(m_list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_ok->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { commit(); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(m_filter);
    layout->addWidget(m_scroll, 1);
    layout->addSpacing(2);
    layout->addLayout(buttons);
    m_filter->setFocus();
    applyFilter({});
    updateOk();
}

// Codes come in list order, not in the order the caller selected them. Ticked rows hidden by the
// filter are included.
std::vector<std::string> LocalePickerSheet::selectedCodes() const
{
    std::vector<std::string> codes;
    for (const auto& [code, box] : m_checkboxes) {
        if (box->isChecked() && box->isEnabled())
            codes.push_back(code);
    }
    return codes;
}

// Gives null for a code that has no row.
QCheckBox* LocalePickerSheet::checkbox(const std::string& code) const
{
    for (const auto& [each, box] : m_checkboxes) {
        if (each == code)
            return box;
    }
    return nullptr;
}

std::vector<QCheckBox*> LocalePickerSheet::shownCheckboxes() const
{
    std::vector<QCheckBox*> shown;
    for (const auto& [code, box] : m_checkboxes) {
        // isHidden reflects what the filter set on the row itself; isVisible would also be false
        // for every row while the sheet is not on screen.
        if (!box->isHidden())
            shown.push_back(box);
    }
    return shown;
}

void LocalePickerSheet::applyFilter(const QString& query)
{
    const std::string text = query.toStdString();
    const auto& locales = OrvaneCore::SymbolLocale::allLocales();
    // Row and locale are paired by index alone, so sorting or skipping entries in either list
    // would hide the wrong rows. Ticks are left untouched.
    for (std::size_t index = 0; index < m_checkboxes.size(); ++index)
        m_checkboxes[index].second->setHidden(!locales[index].matches(text));
    // Back to the top, as the old scroll offset means nothing in the new set of rows.
    m_scroll->verticalScrollBar()->setValue(0);
}

void LocalePickerSheet::updateOk()
{
    m_ok->setEnabled(!selectedCodes().empty());
}

void LocalePickerSheet::commit()
{
    // Checked again here because the Return key calls this directly, without passing through the
    // OK button and its disabled state.
    const auto codes = selectedCodes();
    if (codes.empty())
        return;
    // The commit may present the next question; this sheet has ended by then.
    auto onCommit = m_onCommit;
    // Accepting first hides the sheet, so active() answers null and the callback can present
    // another picker; the other way round, present would refuse it.
    accept();
    if (onCommit)
        onCommit(codes);
}

// Returning true swallows the key, so with text in the filter the first Escape clears it and a
// second one reaches the dialog and cancels.
bool LocalePickerSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in a filter that holds text clears it; an empty filter lets Escape cancel the sheet.
    if (watched == m_filter && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
        m_filter->clear();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// With nothing ticked, Return is still consumed but the sheet stays open, since commit returns
// early. Other keys, Escape among them, keep the dialog's own handling.
void LocalePickerSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        commit();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
