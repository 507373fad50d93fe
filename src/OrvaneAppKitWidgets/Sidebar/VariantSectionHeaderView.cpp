/*
 * Gives the variant's name a strip of the header to sit in and passes a double click on to it as
 * the start of an edit.
 */
#include "OrvaneAppKitWidgets/Sidebar/VariantSectionHeaderView.h"

#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"

#include <QFontDatabase>
#include <QMouseEvent>

namespace OrvaneAppKitWidgets {

namespace {

QFont sectionHeaderFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

VariantSectionHeaderView::VariantSectionHeaderView(QWidget* parent)
    : QWidget(parent)
    , m_nameEdit(new VariantNameEditView(true, sectionHeaderFont(), this))
{
    setObjectName(QStringLiteral("variantHeader"));
}

void VariantSectionHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Taken here, so that the list does not end the edit this click begins.
    event->accept();
    m_nameEdit->beginEditing();
}

void VariantSectionHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int height = m_nameEdit->sizeHint().height();
    // In a header 200 wide and 30 high the name, 22 high, is placed at (10, 4) and is 180 wide;
    // the lower bound of 0 covers headers narrower than the two margins.
    m_nameEdit->setGeometry(10, (this->height() - height) / 2, std::max(0, width() - 20), height);
}

} // namespace OrvaneAppKitWidgets
