// The variant pane's table of locale sets: one row per locale set of the variant that owns the
// frontmost document's active alternate, with add and remove buttons and, on a row, "Edit
// Locales…" and "Remove". Adding and editing open the locale picker; every change is planned as a
// change of the variant's alternates and applied after the user confirms deleting drawn artwork.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QMenu;
class QPushButton;

namespace OrvaneCore {
class VariantModel;
}

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class VariantLocaleTable final : public QWidget {
public:
    explicit VariantLocaleTable(SelectionProxy& proxy, QWidget* parent = nullptr);

    QListWidget* table() const { return m_table; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    const std::vector<std::vector<std::string>>& localeSets() const { return m_localeSets; }

    void reloadLocaleSets();
    void updateButtons();
    void addLocales();
    void editLocaleSet(int row);
    void removeLocaleSet(int row);
    // The context menu for a row: its two items, or none below the last row.
    QMenu* contextMenu(int row);
    // "ar + he", and the names "Arabic, Hebrew" for the tool tip.
    static QString rowText(const std::vector<std::string>& codes);
    static QString rowToolTip(const std::vector<std::string>& codes);

private:
    std::shared_ptr<OrvaneCore::VariantModel> currentVariant() const;
    QWidget* documentWindow() const;

    SelectionProxy& m_proxy;
    QListWidget* m_table;
    QPushButton* m_add;
    QPushButton* m_remove;
    std::vector<std::vector<std::string>> m_localeSets;
    platform::Cancellable m_observation;
};

} // namespace OrvaneAppKitWidgets
