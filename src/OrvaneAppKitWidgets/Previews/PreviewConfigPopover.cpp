/*
 * Builds a popup with the settings of one preview configuration and keeps its widgets in step with
 * m_form, which holds the values. A user's edit goes to a setter of the form, and syncWidgets()
 * then writes the form's state back into the widgets, showing and hiding rows as it goes; the
 * symbol field alone skips that second step. Writing back can itself raise signals, so m_syncing
 * marks that time and the handlers of such signals do nothing during it. showBelow() sizes the
 * window and places it by its anchor.
 */
#include "OrvaneAppKitWidgets/Previews/PreviewConfigPopover.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace OrvaneAppKitWidgets {

namespace {

using ColourRole = PreviewConfigForm::ColourRole;

// The box has no parent until a form row takes it. Its item indexes are cast to and from the enums
// in the handlers and in syncWidgets(), so the titles must come in the order of the enum's values.
QComboBox* picker(const std::vector<std::string_view>& titles)
{
    auto* box = new QComboBox;
    // The length is passed along because a string_view need not end in a null character.
    for (auto title : titles)
        box->addItem(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    return box;
}

QColor qColour(const OrvaneCore::RGBAColor& colour)
{
    // Brings a channel into 0 to 1: 1.2 becomes 1 and -0.1 becomes 0. NaN and both infinities
    // become 0, so an alpha that is not finite shows as fully transparent.
    auto unit = [](double value) {
        return static_cast<float>(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0);
    };
    return QColor::fromRgbF(unit(colour.red), unit(colour.green), unit(colour.blue), unit(colour.alpha));
}

void paintSwatch(QPushButton& button, const QColor& colour)
{
    // HexArgb keeps the alpha in the style sheet's colour: red at half opacity is written
    // #80ff0000.
    button.setStyleSheet(
        QStringLiteral("background-color: %1; min-width: 40px;").arg(colour.name(QColor::HexArgb)));
}

} // namespace

// The form is given a callback that closes this popover, and closing deletes it. It must therefore
// be created with new, and no plain pointer to it may be used after it closes.
PreviewConfigPopover::PreviewConfigPopover(PreviewConfig config, bool isAdding,
    std::function<void(const PreviewConfig&)> onCommit, const SymbolNameCatalog& catalog, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_form(std::move(config), isAdding, std::move(onCommit), [this] { close(); })
    , m_catalog(catalog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(width);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    m_layout = new QFormLayout;
    outer->addLayout(m_layout);

    m_title = new QLineEdit;
    m_layout->addRow(QStringLiteral("Title"), m_title);
    std::vector<std::string_view> weights;
    // The order matters: the index picked is cast straight to PreviewWeight, so a weight moved or
    // left out here would select the wrong one.
    for (auto weight : {PreviewWeight::ultraLight, PreviewWeight::thin, PreviewWeight::light,
             PreviewWeight::regular, PreviewWeight::medium, PreviewWeight::semibold, PreviewWeight::bold,
             PreviewWeight::heavy, PreviewWeight::black})
        weights.push_back(displayTitle(weight));
    m_weight = picker(weights);
    m_scale = picker({"Small", "Medium", "Large"});
    m_mode = picker({"Monochrome", "Hierarchical", "Palette", "Multicolor"});
    m_layout->addRow(QStringLiteral("Weight"), m_weight);
    m_layout->addRow(QStringLiteral("Size"), m_scale);
    m_layout->addRow(QStringLiteral("Mode"), m_mode);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    QFont caption = m_note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_note->setFont(caption);
    m_note->setForegroundRole(QPalette::PlaceholderText);
    m_layout->addRow(m_note);
    m_textToggle = new QCheckBox(QStringLiteral("Text Alongside"));
    m_layout->addRow(m_textToggle);
    m_text = new QLineEdit;
    m_layout->addRow(QStringLiteral("Text"), m_text);
    m_symbolToggle = new QCheckBox(QStringLiteral("Symbol Alongside"));
    m_layout->addRow(m_symbolToggle);
    m_symbol = new QLineEdit;
    m_symbol->setPlaceholderText(QStringLiteral("Symbol name"));
    m_symbol->setClearButtonEnabled(true);
    QStringList names;
    for (const auto& name : m_catalog.names)
        names << QString::fromStdString(name);
    auto* completer = new QCompleter(names, m_symbol);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(12);
    m_symbol->setCompleter(completer);
    m_layout->addRow(QStringLiteral("Symbol"), m_symbol);
    m_colourSource = picker({"Default", "Document", "Custom"});
    m_layout->addRow(QStringLiteral("Colours"), m_colourSource);
    // The label texts are only starting values, since syncWidgets() replaces them with those the
    // form gives; the accessible names set here stay.
    for (auto [role, label] : std::array {std::pair {ColourRole::primary, "Colour"},
             std::pair {ColourRole::secondary, "Secondary"}, std::pair {ColourRole::tertiary, "Tertiary"}}) {
        auto* button = new QPushButton;
        button->setAccessibleName(QString::fromUtf8(label));
        m_colours[role] = button;
        m_layout->addRow(QString::fromUtf8(label), button);
        QObject::connect(button, &QPushButton::clicked, this, [this, role = role] {
            // The call returns once the dialog is closed, with an invalid colour when it was
            // cancelled; the form then keeps its colour.
            const QColor chosen = QColorDialog::getColor(
                qColour(m_form.shownColour(role)), this, QString(), QColorDialog::ShowAlphaChannel);
            if (chosen.isValid())
                pickColour(role, chosen);
        });
    }
    m_add = new QPushButton(QStringLiteral("Add"));
    m_add->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    outer->addLayout(buttons);

    // textEdited and activated come from the user's actions and not from setText() or
    // setCurrentIndex(), so these handlers need no m_syncing check.
    QObject::connect(m_title, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_form.setTitle(text.toStdString()), syncWidgets(); });
    QObject::connect(m_weight, &QComboBox::activated, this,
        [this](int index) { m_form.setWeight(static_cast<PreviewWeight>(index)), syncWidgets(); });
    QObject::connect(m_scale, &QComboBox::activated, this,
        [this](int index) { m_form.setScale(static_cast<PreviewScale>(index)), syncWidgets(); });
    QObject::connect(m_mode, &QComboBox::activated, this,
        [this](int index) { m_form.setMode(static_cast<PreviewMode>(index)), syncWidgets(); });
    // toggled also fires when syncWidgets() calls setChecked(); without the check that would feed
    // the form in the middle of a sync and enter syncWidgets() again.
    QObject::connect(m_textToggle, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            m_form.setTextAlongside(on), syncWidgets();
    });
    QObject::connect(m_text, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_form.setAlongsideText(text.toStdString()), syncWidgets(); });
    QObject::connect(m_symbolToggle, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing)
            m_form.setSymbolAlongside(on), syncWidgets();
    });
    // textChanged, unlike textEdited, also reports a name filled in by the completer. It fires for
    // setText() in syncWidgets() too, hence the check.
    QObject::connect(m_symbol, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_syncing)
            return;
        // Only a name the catalogue can draw is kept; anything else leaves no name.
        std::vector<std::string> tokens;
        if (!text.isEmpty())
            tokens.push_back(text.toStdString());
        const auto synced = SymbolTokenRules::sync(m_catalog, tokens, m_form.config().alongsideSymbol);
        // The form is told only when the name differs, so typing that leads to the same result
        // does not set it again.
        if (synced.symbolName != m_form.config().alongsideSymbol)
            m_form.setAlongsideSymbol(synced.symbolName);
    });
    QObject::connect(m_colourSource, &QComboBox::activated, this, [this](int index) {
        m_form.setColourSource(static_cast<PreviewColourSource>(index)), syncWidgets();
    });
    QObject::connect(m_add, &QPushButton::clicked, this, [this] { m_form.add(); });
    // The first sync fills the widgets from the configuration and hides the rows that do not
    // apply.
    syncWidgets();
}

void PreviewConfigPopover::syncWidgets()
{
    m_syncing = true;
    const auto& config = m_form.config();
    // Setting the text moves the cursor to the end, so it is written only when it differs;
    // otherwise typing in the middle of the title would lose its place after each character.
    if (m_title->text().toStdString() != config.title)
        m_title->setText(QString::fromStdString(config.title));
    m_weight->setCurrentIndex(static_cast<int>(config.weight));
    m_scale->setCurrentIndex(static_cast<int>(config.scale));
    m_mode->setCurrentIndex(static_cast<int>(config.mode));
    // A combo box's own model is a QStandardItemModel, whose items can be disabled one by one: the
    // palette mode stays in the list but cannot be picked.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_mode->model()))
        model->item(static_cast<int>(PreviewMode::palette))->setEnabled(m_form.isPaletteSelectable());
    const auto note = m_form.note();
    m_note->setText(note ? QString::fromStdString(*note) : QString());
    m_layout->setRowVisible(m_note, note.has_value());
    m_textToggle->setChecked(config.textAlongside);
    m_layout->setRowVisible(m_text, config.textAlongside);
    // The row may show a text other than the one stored, so the comparison is with what the form
    // wants shown.
    if (m_text->text().toStdString() != m_form.shownAlongsideText())
        m_text->setText(QString::fromStdString(m_form.shownAlongsideText()));
    const bool symbolShown = config.symbolAlongside.value_or(false);
    m_symbolToggle->setChecked(symbolShown);
    m_layout->setRowVisible(m_symbol, symbolShown);
    // While the user is typing, the field is left alone, or a half-typed name would be replaced by
    // the stored one.
    if (!m_symbol->hasFocus())
        m_symbol->setText(QString::fromStdString(config.alongsideSymbol.value_or(std::string())));
    m_colourSource->setCurrentIndex(static_cast<int>(config.colourSource));
    const auto pickers = m_form.colourPickers();
    // The form lists the pickers that apply now. A button whose role is not among them is hidden
    // with its label, and the others take their label and swatch from the form.
    for (auto& [role, button] : m_colours) {
        const auto shown = std::find_if(
            pickers.begin(), pickers.end(), [role = role](const auto& p) { return p.role == role; });
        m_layout->setRowVisible(button, shown != pickers.end());
        if (shown != pickers.end()) {
            if (auto* label = qobject_cast<QLabel*>(m_layout->labelForField(button)))
                label->setText(QString::fromStdString(shown->label));
            paintSwatch(*button, qColour(m_form.shownColour(role)));
        }
    }
    m_add->setVisible(m_form.isAdding());
    m_syncing = false;
    // Rows may have come or gone, so the height is fitted again; the width is fixed.
    adjustSize();
}

// The buttons come in the order of the form's pickers, not of the map. Each role the form lists
// must have a button from the constructor, as at() throws otherwise.
std::vector<QPushButton*> PreviewConfigPopover::shownColourButtons() const
{
    std::vector<QPushButton*> shown;
    for (const auto& picker : m_form.colourPickers())
        shown.push_back(m_colours.at(picker.role));
    return shown;
}

void PreviewConfigPopover::pickColour(PreviewConfigForm::ColourRole role, const QColor& colour)
{
    // The dialog may return a colour in another model; as RGB its channels read as fractions, so
    // opaque red is stored as 1, 0, 0, 1.
    const QColor rgb = colour.toRgb();
    m_form.setColour(role, {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
    syncWidgets();
}

// The anchor is in global coordinates, as screenAt() and the move of a top-level window expect.
void PreviewConfigPopover::showBelow(const QRect& anchor)
{
    // Fitted first, since the placing below relies on height().
    adjustSize();
    QPoint at(anchor.center().x() - width / 2, anchor.bottom() + 4);
    if (auto* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one on a screen
        // narrower than the popover, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
        // Too low for the screen, it goes above the anchor. With an anchor from 700 to 719, a
        // height of 300 and a screen bottom of 900, 723 + 300 is past 900, so the top becomes 700
        // - 300 - 4 = 396. The screen's top edge wins when there is no room above either.
        if (at.y() + height() > room.bottom())
            at.setY(std::max(room.top(), anchor.top() - height() - 4));
    }
    move(at);
    show();
}

} // namespace OrvaneAppKitWidgets
