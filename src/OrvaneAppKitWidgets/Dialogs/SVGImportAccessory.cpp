/*
 * Lays a pop-up and its label above an explanation, then ties both to a file dialog's selection.
 * Once attach has run, the signals of the dialog and its views end in update, which sets the
 * pop-up's enabled state and the text from the number of selected files.
 */
#include "OrvaneAppKitWidgets/Dialogs/SVGImportAccessory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

SVGImportAccessory::SVGImportAccessory(QWidget* parent)
    : QWidget(parent)
    , m_popup(new QComboBox(this))
    , m_explanation(new QLabel(QString::fromUtf8(defaultExplanation), this))
{
    setObjectName("svgImportAccessory");
    m_popup->setObjectName("strokeWidthsPopup");
    // The order matters: strokeWidthsVaryPerWeight takes index 0 to mean that widths vary.
    m_popup->addItems({"Vary per weight", "Do not vary per weight"});
    m_popup->setCurrentIndex(0);
    m_explanation->setObjectName("strokeWidthsExplanation");
    m_explanation->setWordWrap(true);
    QFont small = m_explanation->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_explanation->setFont(small);
    m_explanation->setForegroundRole(QPalette::PlaceholderText);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Stroke Widths:", this));
    row->addSpacing(8);
    row->addWidget(m_popup);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 6);
    column->addLayout(row);
    column->addSpacing(6);
    column->addWidget(m_explanation);
}

void SVGImportAccessory::attach(QFileDialog& panel)
{
    setParent(&panel);
    // rowCount() is the first row past the existing ones, so a grid with rows 0 to 3 gets the
    // accessory in row 4, across its full width. A panel whose layout is not a grid still becomes
    // the parent, but gives it no cell.
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout()))
        grid->addWidget(this, grid->rowCount(), 0, 1, grid->columnCount());
    // The widget panel's file list tells of every change of the selection, not only the current file.
    for (auto* view : panel.findChildren<QAbstractItemView*>()) {
        // A view without a model has no selection model to connect to.
        if (!view->selectionModel())
            continue;
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, &panel] { update(static_cast<int>(panel.selectedFiles().size())); });
    }
    QObject::connect(&panel, &QFileDialog::currentChanged, this,
        [this, &panel] { update(static_cast<int>(panel.selectedFiles().size())); });
}

void SVGImportAccessory::update(int selectionCount)
{
    // Two or three files turn the pop-up off; 0, 1 or 4 leave it on with the default explanation.
    const bool weights = selectionCount == 2 || selectionCount == 3;
    // Disabling keeps the current index, so strokeWidthsVaryPerWeight still returns the earlier
    // choice and it is there again when the selection shrinks to one file.
    m_popup->setEnabled(!weights);
    m_explanation->setText(weights ? QString("You have selected %1 SVG files, so the stroke widths for each "
                                             "weight will be set explicitly by the different files.")
                                         .arg(selectionCount)
                                   : QString::fromUtf8(defaultExplanation));
}

bool SVGImportAccessory::strokeWidthsVaryPerWeight() const
{
    return m_popup->currentIndex() == 0;
}

} // namespace OrvaneAppKitWidgets
