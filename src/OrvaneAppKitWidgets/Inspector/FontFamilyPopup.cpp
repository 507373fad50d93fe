/*
 * Offers the font families in a menu and the chosen family's styles in a combo box, and writes the
 * user's picks to a key source. The menu is filled once, in the constructor; the style list is
 * refilled on every refresh. A pick only sets a key: the observation calls refresh when either
 * font key changes, and refresh reads both keys again and updates the button, the ticks and the
 * styles.
 */
#include "OrvaneAppKitWidgets/Inspector/FontFamilyPopup.h"

#include "OrvaneAppKit/Inspection/TextKeys.h"
#include "platform/text/FontDatabase.h"

#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QRawFont>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// The fonts the text keys edit with, so that the menus offer exactly the families they know.
const platform::FontDatabase& fontFamilyPopupFonts()
{
    // Initialised at the first call and kept from then on, so the family list and the style lists
    // come from the same object.
    static const platform::FontDatabase fonts = [] {
        auto shared = platform::FontDatabase::shared();
        return shared ? *shared : platform::FontDatabase::fromDefaultConfiguration().value();
    }();
    return fonts;
}

QString fontFamilyPopupText(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The family button: as wide as the row gives it rather than as its family's name, which it shows
// cut short with an ellipsis where the name is longer.
class FontFamilyButton final : public QToolButton {
public:
    explicit FontFamilyButton(QWidget* parent)
        : QToolButton(parent)
    {
        // Ignored keeps a long name's size hint out of the layout, which leaves the minimum of 48
        // as the only lower limit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setMinimumWidth(48);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The room for the name: the width less what the button draws besides it.
        const int besides = sizeHint().width() - fontMetrics().horizontalAdvance(text());
        // Only the option's copy is shortened; text() stays whole, so the size hint still measures
        // the full name. With a hint of 130 for a name 100 wide, 30 go to the rest, and a button
        // 90 wide leaves 60 for the name. The max covers a button narrower than that rest.
        option.text = fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, width() - besides));
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

} // namespace

FontFamilyPopup::FontFamilyPopup(InspectorKeySource& source, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
    , m_family(new FontFamilyButton(this))
    , m_menu(new QMenu(this))
    , m_styles(new QComboBox(this))
{
    setObjectName(QStringLiteral("fontFamilyPopup"));
    m_family->setObjectName(QString::fromUtf8(TextKeys::textFontFamily.c_str()));
    m_family->setAccessibleName(QStringLiteral("Font Family"));
    m_family->setPopupMode(QToolButton::InstantPopup);
    m_family->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_styles->setObjectName(QString::fromUtf8(TextKeys::textFontStyle.c_str()));
    m_styles->setAccessibleName(QStringLiteral("Font Style"));
    // A long face name ("Condensed Bold Oblique") does not widen the pane either.
    m_styles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_styles->setMinimumContentsLength(6);
    m_styles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const QString& family : sortedFamilies()) {
        auto* action = m_menu->addAction(family);
        if (drawsOwnName(family))
            action->setFont(QFont(family, 13));
        // The family is captured by copy because the list being looped over is gone once the
        // constructor ends.
        connect(action, &QAction::triggered, this, [this, family] {
            m_source.setValue(TextKeys::textFontFamily, InspectorValue(family.toStdString()));
        });
    }
    m_family->setMenu(m_menu);
    // activated comes only from the user's choice, not from setCurrentIndex, so refresh cannot
    // write a style back through it.
    connect(m_styles, &QComboBox::activated, this, [this](int index) {
        m_source.setValue(TextKeys::textFontStyle, InspectorValue(m_styles->itemText(index).toStdString()));
    });
    // The family above its face, each as wide as the inspector's field column allows.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* control : {static_cast<QWidget*>(m_family), static_cast<QWidget*>(m_styles)}) {
        // Each control gets a row of its own so that addBeside can append to it; the stretch of 1
        // gives the spare width to the control rather than to what is added.
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(control, 1);
        layout->addLayout(row);
    }
    m_observation = source.observe([this](const InspectorKeySource::Change& change) {
        if (change.changedKeys.contains(TextKeys::textFontFamily)
            || change.changedKeys.contains(TextKeys::textFontStyle))
            refresh();
    });
    // Shows the current values at once instead of waiting for the first change.
    refresh();
}

QStringList FontFamilyPopup::sortedFamilies()
{
    QStringList families;
    for (const auto& family : fontFamilyPopupFonts().familyNames())
        families.push_back(fontFamilyPopupText(family));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal without regard to case keep the database's order.
    std::stable_sort(families.begin(), families.end(),
        [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return families;
}

QStringList FontFamilyPopup::styleNames(const QString& family)
{
    QStringList names;
    // refresh passes an empty name when the family key holds no text, which empties the style
    // list.
    if (family.isEmpty())
        return names;
    for (const auto& member : fontFamilyPopupFonts().members(family.toStdString()))
        names.push_back(fontFamilyPopupText(member.faceName));
    return names;
}

bool FontFamilyPopup::drawsOwnName(const QString& family)
{
    // A symbol font would draw its name as pictures.
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
        return false;
    const QRawFont raw = QRawFont::fromFont(QFont(family, 13));
    if (!raw.isValid())
        return false;
    // Whole code points are tested, not UTF-16 halves, and a single one the font lacks is enough
    // to refuse.
    for (const uint scalar : family.toUcs4()) {
        if (!raw.supportsCharacter(scalar))
            return false;
    }
    return true;
}

QString FontFamilyPopup::displayTitle(const InspectorValue& family)
{
    const auto* text = family.text();
    if (!text)
        return {};
    // The empty check must come first, as front() on an empty string is undefined. An empty name
    // falls through and shows as an empty title.
    if (!text->empty() && text->front() == '.')
        return QStringLiteral("System Font");
    return QString::fromStdString(*text);
}

void FontFamilyPopup::refresh()
{
    const InspectorValue family = m_source.value(TextKeys::textFontFamily);
    const QString title = displayTitle(family);
    m_family->setText(title);
    // The raw name, not the title: a family shown as "System Font" still has to be looked up under
    // its own name.
    const QString name = family.text() ? QString::fromStdString(*family.text()) : QString();
    for (auto* action : m_menu->actions()) {
        action->setCheckable(true);
        // Without a family name no entry is ticked, so the tick of an earlier selection goes away
        // too.
        action->setChecked(!name.isEmpty() && action->text() == name);
    }
    // Clearing and refilling move the current index; blocking keeps those changes from being
    // signalled as if a style had been picked.
    const QSignalBlocker blocker(m_styles);
    m_styles->clear();
    m_styles->addItems(styleNames(name));
    const InspectorValue style = m_source.value(TextKeys::textFontStyle);
    // Must follow addItems, which selects the first item of a list that was empty. A style that is
    // no text, or that the family lacks, gives -1 and leaves nothing selected.
    m_styles->setCurrentIndex(style.text() ? m_styles->findText(QString::fromStdString(*style.text())) : -1);
}

// The casts and indices rely on the constructor's layout: row 0 holds the family button, row 1 the
// styles. Adding a widget also makes it a child of this popup, and a second call appends further
// right.
void FontFamilyPopup::addBeside(QWidget* family, QWidget* style)
{
    auto* rows = static_cast<QVBoxLayout*>(layout());
    static_cast<QHBoxLayout*>(rows->itemAt(0)->layout())->addWidget(family);
    static_cast<QHBoxLayout*>(rows->itemAt(1)->layout())->addWidget(style);
}

} // namespace OrvaneAppKitWidgets
