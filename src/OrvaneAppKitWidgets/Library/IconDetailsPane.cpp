/*
 * Shows an icon's facts as rows of labels that are thrown away and rebuilt by each `showDetails`.
 * The title is a single label put straight into `m_rows`, while each further fact goes through
 * `addRow`, which nests a horizontal layout of name and value. Clearing has to handle both shapes.
 */
#include "OrvaneAppKitWidgets/Library/IconDetailsPane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

QString detailsText(const std::string& value)
{
    return QString::fromStdString(value);
}

QFont detailsFont(const QWidget& widget)
{
    QFont font = widget.font();
    font.setPointSizeF(11);
    return font;
}

} // namespace

IconDetailsPane::IconDetailsPane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("detailsPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    auto* rows = new QWidget(this);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(14, 8, 14, 10);
    m_rows->setSpacing(4);
    layout->addWidget(rows);
    hide();
}

QColor IconDetailsPane::restrictionsColour()
{
    return QColor(255, 149, 0);
}

void IconDetailsPane::showDetails(const std::optional<KQIconSourceContract::IconDetails>& details)
{
    // Deleting a layout item does not delete its widget, and the labels are children of the pane,
    // so without these deletes old labels would stay on screen. For a nested row `widget()` is
    // null, and deleting null does nothing.
    while (auto* item = m_rows->takeAt(0)) {
        if (auto* layout = item->layout()) {
            while (auto* inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    if (!details) {
        hide();
        return;
    }
    setVisible(true);
    auto* title = new QLabel(detailsText(details->title), this);
    title->setObjectName(QStringLiteral("detailsTitle"));
    QFont font = title->font();
    font.setPointSizeF(12);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setTextFormat(Qt::PlainText);
    title->setMinimumWidth(0);
    // Ignoring the title's own width lets a long one be cut off instead of forcing the window
    // wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_rows->addWidget(title);
    if (details->author)
        addRow(QStringLiteral("Author"), detailsText(*details->author), details->authorURL);
    if (details->licenseName)
        addRow(QStringLiteral("License"), detailsText(*details->licenseName), details->licenseURL);
    if (details->usageRestrictions)
        addRow(QStringLiteral("Restrictions"), detailsText(*details->usageRestrictions), std::nullopt,
            restrictionsColour());
    for (const auto& field : details->extra)
        addRow(detailsText(field.label), detailsText(field.value), std::nullopt);
}

void IconDetailsPane::addRow(
    const QString& label, const QString& value, const std::optional<std::string>& link, const QColor& colour)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* name = new QLabel(label, this);
    name->setObjectName(QStringLiteral("detailsLabel"));
    name->setFont(detailsFont(*name));
    name->setTextFormat(Qt::PlainText);
    name->setForegroundRole(QPalette::PlaceholderText);
    // Names narrower than 72 pixels all take 72, so their values start at the same place; a longer
    // name takes its own width.
    name->setMinimumWidth(72);
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* shown = new QLabel(this);
    shown->setObjectName(QStringLiteral("detailsValue"));
    shown->setFont(detailsFont(*shown));
    if (link) {
        // A link opens its address when clicked.
        shown->setTextFormat(Qt::RichText);
        // Both parts are escaped because the label reads them as markup: a value of `A<B` goes in
        // as `A&lt;B`, and a quote in the address cannot end the attribute early.
        shown->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(detailsText(*link).toHtmlEscaped(), value.toHtmlEscaped()));
        shown->setOpenExternalLinks(true);
        shown->setTextInteractionFlags(Qt::TextBrowserInteraction);
        shown->setProperty("orvaneLink", detailsText(*link));
    } else {
        shown->setTextFormat(Qt::PlainText);
        shown->setText(value);
        shown->setWordWrap(true);
        // The default colour is an invalid `QColor`, which leaves the label's own palette in
        // place. A linked value ignores the colour.
        if (colour.isValid()) {
            QPalette palette = shown->palette();
            palette.setColor(QPalette::WindowText, colour);
            shown->setPalette(palette);
        }
    }
    // Aligned to the top so that the name stays beside the first line of a value that wraps.
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(shown, 1);
    m_rows->addLayout(row);
}

} // namespace OrvaneAppKitWidgets
