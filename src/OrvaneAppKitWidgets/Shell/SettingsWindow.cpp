/*
 * Builds the settings window and keeps its controls and the stored preferences in step. A tab
 * click or a call by identifier goes through the selection object, whose callback runs showMade;
 * that makes the pane if it is missing, puts it in the layout and ticks its tab. The controls load
 * their stored value before their signals are connected, so that building a pane stores nothing,
 * and afterwards each edit is written at once. The first show makes the remaining panes, measures
 * them and fixes the window's size. The icon source registry has to be set before that moment,
 * because the pane that lists it is built once.
 */
#include "OrvaneAppKitWidgets/Shell/SettingsWindow.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"
#include "platform/ui-qt/QtWindowState.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

namespace {

// The length goes along with the pointer because a string view need not end in a zero byte.
QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The lambda keeps a reference to the store and a view of the key, so both the store and the key's
// characters must outlive the box. The fallback shows while nothing is stored under the key, and
// is itself not written. An empty callback is allowed.
QCheckBox* boolRow(platform::UserDefaults& defaults, std::string_view key, const char* title, bool fallback,
    const std::function<void()>& changed)
{
    auto* box = new QCheckBox(title);
    box->setChecked(defaults.boolValue(key).value_or(fallback));
    QObject::connect(box, &QCheckBox::toggled, box, [&defaults, key, changed](bool on) {
        // Stored before the callback runs, so that a listener reading the preference gets the new
        // value.
        defaults.set(key, on);
        if (changed)
            changed();
    });
    return box;
}

// What is stored is the row number, so the order of the items is part of the stored format:
// inserting an item at the top would turn a stored 1 into a different choice.
QComboBox* indexRow(
    platform::UserDefaults& defaults, std::string_view key, QStringList items, std::int64_t fallback = 0)
{
    auto* popup = new QComboBox;
    popup->addItems(items);
    popup->setCurrentIndex(static_cast<int>(defaults.integerValue(key).value_or(fallback)));
    // Connected after the items and the stored index are set; otherwise filling the popup would
    // itself write to the store.
    QObject::connect(popup, &QComboBox::currentIndexChanged, popup,
        [&defaults, key](int index) { defaults.set(key, std::int64_t {index}); });
    return popup;
}

QColor settingsQColour(const platform::Color& colour)
{
    // Converted first, so that the components can be read as red, green, blue and alpha whatever
    // colour space the stored colour uses.
    const platform::Color srgb = colour.convertedToSRGB();
    const auto& rgb = srgb.components();
    // The four reads below need four components; with fewer, the answer is black.
    if (rgb.size() < 4)
        return QColor(Qt::black);
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]), float(rgb[3]));
}

// A colour well: a swatch of the stored colour that opens the program's colour panel on it; every
// colour the panel then reports is stored.
class SettingsColourWell final : public QToolButton {
public:
    // The key is kept as a view and the store as a reference, so both must outlive the well. The
    // object name is a copy.
    SettingsColourWell(platform::UserDefaults& defaults, std::string_view key)
        : m_defaults(defaults)
        , m_key(key)
    {
        setObjectName(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        setFixedSize(44, 22);
        connect(this, &QToolButton::clicked, this, [this] { beginEditing(); });
    }

    // Read from the store at every call. The well holds no colour of its own, so a repaint is
    // enough to show a new one.
    QColor colour() const { return settingsQColour(DocumentDefaultsPane::colour(m_defaults, m_key)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 1.5 puts the one-pixel outline on pixel centres: a pen centred at 1.5
        // covers 1 to 2 and stays sharp under antialiasing. In the 44 by 22 button the frame is 41
        // by 19 and the swatch, 3 further in on each side, 35 by 13.
        const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRoundedRect(frame, 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour());
        painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 2, 2);
    }

private:
    void beginEditing()
    {
        // The colour panel may report after this well is destroyed. The guarded pointer then turns
        // null and the report is dropped.
        QPointer<SettingsColourWell> self(this);
        ColourPanelSession::shared().begin(
            colour(), [self](double red, double green, double blue, double alpha) {
                if (!self)
                    return;
                // Stored before the repaint is asked for, because painting reads the colour back
                // from the store.
                DocumentDefaultsPane::setColour(
                    self->m_defaults, self->m_key, platform::Color::sRGB(red, green, blue, alpha));
                self->update();
            });
    }

    platform::UserDefaults& m_defaults;
    std::string_view m_key;
};

} // namespace

// The last line selects General, and showMade then needs the tabs and the container, so the
// selection has to come after both are built. Only the General pane is made here; Icon Sources
// waits for a later call, which leaves the creator time to set iconSources.
SettingsWindow::SettingsWindow(platform::UserDefaults& defaults, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_defaults(defaults)
    , m_selection([this](SettingsPane pane, bool) { showMade(pane); })
{
    setObjectName("OrvaneSettings");
    setWindowTitle("Orvane Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar;
    m_toolbar->setObjectName("OrvaneSettingsToolbar");
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    m_tabs = new QActionGroup(this);
    m_tabs->setExclusive(true);
    for (auto pane : SettingsPanes::allCases) {
        auto* action = m_toolbar->addAction(text(SettingsPanes::label(pane)));
        action->setCheckable(true);
        // The raw value is how showMade recognises the tab of a pane when it ticks the tabs.
        action->setData(text(SettingsPanes::rawValue(pane)));
        m_tabs->addAction(action);
        // The signal is triggered rather than toggled: showMade ticks tabs with setChecked, which
        // does not emit triggered, so ticking a tab does not select again.
        connect(action, &QAction::triggered, this, [this, pane] { select(pane); });
    }
    layout->addWidget(m_toolbar);
    // The panes stand at the top of the area the tallest of them fills.
    m_paneArea = new QWidget;
    m_container = new QVBoxLayout(m_paneArea);
    m_container->setContentsMargins(20, 16, 20, 20);
    // This stretch stays the last item of the layout. Panes go in before it and are pushed to the
    // top.
    m_container->addStretch();
    layout->addWidget(m_paneArea, 1);
    setFixedWidth(static_cast<int>(SettingsPanes::contentWidth));
    select(SettingsPane::general);
}

// The observer holds a bare pointer to the list, a child widget. Children are destroyed after this
// body, in the base destructor, so the observation ends while the list still exists. The registry
// must still be alive here.
SettingsWindow::~SettingsWindow()
{
    if (auto [registry, key] = m_iconSourcesObservation; registry)
        registry->removeObserver(key);
}

// The window is made at the first call and is not deleted here, so the reference stays good until
// the process ends. The registry is set straight after construction, before a first show can build
// the Icon Sources pane.
SettingsWindow& SettingsWindow::shared()
{
    static auto* window = [] {
        auto* made = new SettingsWindow(platform::UserDefaults::standard());
        made->iconSources = &IconSourceRegistry::shared();
        return made;
    }();
    return *window;
}

void SettingsWindow::showAndRaise()
{
    // Done before show(), so that the size and place are settled when the window appears rather
    // than changing in view.
    prepareFirstShow();
    show();
    platform::QtWindowGeometry(*this).keepOnScreen();
    raise();
    activateWindow();
}

// Covers a caller that uses show() directly. After showAndRaise the preparation is already done
// and the call returns at once.
void SettingsWindow::showEvent(QShowEvent* event)
{
    prepareFirstShow();
    QWidget::showEvent(event);
}

// The pane is selected before the window is shown, so the former pane does not flash up. With an
// unknown identifier the window still opens, on the pane it had.
void SettingsWindow::showPane(std::string_view identifier)
{
    if (auto pane = SettingsPanes::fromRawValue(identifier))
        select(*pane);
    showAndRaise();
}

void SettingsWindow::select(SettingsPane pane)
{
    m_selection.select(pane);
}

// Null until the pane is made: before the first show, that is a pane not yet selected.
QWidget* SettingsWindow::pane(SettingsPane pane) const
{
    auto found = m_panes.find(pane);
    return found == m_panes.end() ? nullptr : found->second;
}

// Runs for a choice made in code as well as for a click, and before the window is visible as well
// as after.
void SettingsWindow::showMade(SettingsPane pane)
{
    // Asks isHidden, not isVisible: inside a window that is not shown yet, isVisible is false for
    // the current pane too, and it would be left in the layout.
    for (auto& [each, widget] : m_panes)
        if (each != pane && !widget->isHidden()) {
            m_container->removeWidget(widget);
            widget->hide();
        }
    // The map's slot is taken by reference, so a pane made here is also kept there for the next
    // time.
    auto*& widget = m_panes[pane];
    if (!widget)
        widget = makePane(pane);
    // The place before the last item, the stretch. When the layout holds only the stretch, its
    // count is 1 and the pane goes in at 0.
    m_container->insertWidget(m_container->count() - 1, widget);
    widget->show();
    for (auto* action : m_tabs->actions())
        action->setChecked(action->data().toString() == text(SettingsPanes::rawValue(pane)));
}

void SettingsWindow::prepareFirstShow()
{
    // The flag is set as it is read, so the first call goes on and a later one, even one nested in
    // the work below, returns.
    if (std::exchange(m_prepared, true))
        return;
    // A window whose height jumped with each tab would move its bottom edge, and its buttons, under
    // the pointer: it takes the tallest pane's height once, rows shown only for some settings (the
    // custom background) included.
    int tallest = 0;
    for (const auto pane : SettingsPanes::allCases) {
        auto*& widget = m_panes[pane];
        if (!widget) {
            widget = makePane(pane);
            // Made a child before it is measured, so that it takes its style from the window. It
            // must be hidden explicitly: Qt shows a child along with its parent unless it was
            // hidden by a call, and all the panes would appear together.
            widget->setParent(m_paneArea);
            widget->hide();
        }
        // Null for the panes laid out in a plain column (Icon Sources, Updates). The row loop is
        // then skipped and no hidden rows are collected, so the null form is not used below.
        auto* form = qobject_cast<QFormLayout*>(widget->layout());
        std::vector<int> hiddenRows;
        for (int row = 0; form && row < form->rowCount(); ++row)
            if (!form->isRowVisible(row)) {
                // Remembered in order to be hidden again after measuring, since a row shown
                // already must stay shown.
                hiddenRows.push_back(row);
                form->setRowVisible(row, true);
            }
        // Applies the style and font first; a size hint read earlier could rest on other metrics.
        widget->ensurePolished();
        // The height a layout gives it: its wish, within the least and most it takes.
        const QSize wanted = widget->sizeHint().expandedTo(widget->minimumSizeHint());
        // For a pane of fixed height the least and the most are equal, so the fixed height wins:
        // fixed at 300, it counts as 300 whether its hint says 200 or 400.
        tallest = std::max(
            tallest, wanted.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize()).height());
        for (const int row : hiddenRows)
            form->setRowVisible(row, false);
    }
    const QMargins margins = m_container->contentsMargins();
    // The container's margins, 16 above and 20 below, are added because they lie inside this area:
    // a tallest pane of 300 gives 336.
    m_paneArea->setMinimumHeight(tallest + margins.top() + margins.bottom());
    // The hint is read after the area's minimum is set, so that it includes the tallest pane as
    // well as the toolbar. The saved place is restored last, onto the final size.
    setFixedSize(static_cast<int>(SettingsPanes::contentWidth), sizeHint().height());
    // The window reopens where the user left it, the first time in the middle of the screen.
    if (!platform::autosaveWindowFrame(*this, "OrvaneSettings", m_defaults))
        platform::centreOnActiveScreen(*this);
}

// Each case must set the widget, because it is named right after the switch. The name is the same
// raw value that showPane takes.
QWidget* SettingsWindow::makePane(SettingsPane pane)
{
    QWidget* made = nullptr;
    switch (pane) {
    case SettingsPane::general:
        made = makeGeneralPane();
        break;
    case SettingsPane::documentDefaults:
        made = makeDocumentDefaultsPane();
        break;
    case SettingsPane::output:
        made = makeOutputPane();
        break;
    case SettingsPane::iconSources:
        made = makeIconSourcesPane();
        break;
    case SettingsPane::updates:
        made = makeUpdatesPane();
        break;
    }
    made->setObjectName(text(SettingsPanes::rawValue(pane)));
    return made;
}

// Every control here stores its value first and then tells the listener, which can therefore read
// the new value from the store.
QWidget* SettingsWindow::makeGeneralPane()
{
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    // Looks the callback up at each change, so one assigned after the pane was built is still
    // called.
    auto changed = [this] {
        if (onGeneralPreferencesChanged)
            onGeneralPreferencesChanged();
    };
    auto* spacing = new QDoubleSpinBox;
    spacing->setObjectName("gridSpacing");
    // The range goes before the value, since a spin box cuts a value to its range. Its default top
    // is 99.99, so a stored spacing of 500 would otherwise show as 99.99.
    spacing->setRange(0.5, 1000);
    spacing->setValue(GeneralPreferences::gridSpacing(m_defaults));
    connect(spacing, &QDoubleSpinBox::valueChanged, this, [this, changed](double value) {
        m_defaults.set(GeneralPreferences::gridSpacingKey, value);
        changed();
    });
    auto* subdivisions = new QSpinBox;
    subdivisions->setObjectName("gridSubdivisions");
    // Set before the value here too: the default top of 99 would turn a stored 100 into 99.
    subdivisions->setRange(1, 100);
    subdivisions->setValue(static_cast<int>(GeneralPreferences::gridSubdivisions(m_defaults)));
    connect(subdivisions, &QSpinBox::valueChanged, this, [this, changed](int value) {
        m_defaults.set(GeneralPreferences::gridSubdivisionsKey, std::int64_t {value});
        changed();
    });
    auto* nudge = new QDoubleSpinBox;
    nudge->setRange(0.01, 1000);
    nudge->setValue(GeneralPreferences::arrowKeyIncrement(m_defaults));
    connect(nudge, &QDoubleSpinBox::valueChanged, this, [this, changed](double value) {
        m_defaults.set(GeneralPreferences::arrowKeyIncrementKey, value);
        changed();
    });
    auto* shiftNudge = new QDoubleSpinBox;
    shiftNudge->setRange(0.01, 1000);
    shiftNudge->setValue(GeneralPreferences::arrowKeyShiftIncrement(m_defaults));
    connect(shiftNudge, &QDoubleSpinBox::valueChanged, this, [this, changed](double value) {
        m_defaults.set(GeneralPreferences::arrowKeyShiftIncrementKey, value);
        changed();
    });
    form->addRow("Grid spacing:", spacing);
    form->addRow("Grid subdivisions:", subdivisions);
    form->addRow("Arrow key moves by:", nudge);
    form->addRow("Shift-arrow moves by:", shiftNudge);
    // The fallback comes from the preference's own reader, so a box with nothing stored shows the
    // value that reader answers.
    form->addRow(boolRow(m_defaults, GeneralPreferences::outlineInvisibleShapesKey,
        "Outline invisible shapes", GeneralPreferences::outlineInvisibleShapes(m_defaults), changed));
    form->addRow(boolRow(m_defaults, GeneralPreferences::highlightPathsOnHoverKey, "Highlight paths on hover",
        GeneralPreferences::highlightPathsOnHover(m_defaults), changed));
    form->addRow(boolRow(m_defaults, GeneralPreferences::showModifierKeyHintsKey, "Show modifier key hints",
        GeneralPreferences::showModifierKeyHints(m_defaults), changed));
    return pane;
}

// Builds one control for each row of the table and names it by its key, then links the canvas
// scheme popup to the background row. The table must hold both of those rows, with the scheme as a
// popup, because the linking below does not test for null.
QWidget* SettingsWindow::makeDocumentDefaultsPane()
{
    using Kind = DocumentDefaultsRow::Kind;
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    QWidget* background = nullptr;
    const auto factory = DocumentDefaults::factoryDefaults();
    for (const auto& row : DocumentDefaultsPane::rows()) {
        QWidget* control = nullptr;
        switch (row.kind) {
        case Kind::popup: {
            QStringList items;
            for (const auto item : row.items)
                items.push_back(text(item));
            // Unset, a popup shows the index a new document takes (regular for the weight).
            const auto built = factory.find(row.key);
            control = indexRow(m_defaults, row.key, items,
                built == factory.end() ? 0 : built->second.asInteger().value_or(0));
            break;
        }
        case Kind::colour:
            control = new SettingsColourWell(m_defaults, row.key);
            break;
        case Kind::toggle:
            // Nothing stored means ticked. The empty braces are an empty callback, which boolRow
            // tests before calling.
            control = boolRow(
                m_defaults, row.key, "Show sample text", m_defaults.boolValue(row.key).value_or(true), {});
            break;
        case Kind::text: {
            auto* field = new QLineEdit;
            field->setText(QString::fromStdString(m_defaults.stringValue(row.key).value_or("Hello World")));
            const std::string_view key = row.key;
            // Stored when editing ends, by Return or by leaving the field, rather than at each
            // keystroke.
            connect(field, &QLineEdit::editingFinished, field,
                [this, field, key] { m_defaults.set(key, field->text().toStdString()); });
            control = field;
            break;
        }
        }
        control->setObjectName(text(row.key));
        if (row.kind == Kind::toggle)
            form->addRow(control);
        else
            form->addRow(text(row.label), control);
        if (row.key == DocumentDefaults::backgroundKey)
            background = control;
    }
    // The custom background shows only while the canvas scheme is the custom one, in the room the
    // window keeps for it.
    auto showBackground = [this, form, background] {
        // Hides the label and the control together.
        form->setRowVisible(background, !DocumentDefaultsPane::customBackgroundHidden(m_defaults));
    };
    showBackground();
    auto* scheme = pane->findChild<QComboBox*>(text(DocumentDefaults::canvasSchemeKey));
    // The order of connections matters: indexRow connected its own handler first, and Qt calls
    // handlers in that order, so the new scheme is already stored when the row's visibility is
    // worked out from the store.
    connect(scheme, &QComboBox::currentIndexChanged, this, [showBackground] { showBackground(); });
    return pane;
}

// The values live in OutputPreferences, and synchronise copies them into the controls, at the
// start and after a change of the masters.
QWidget* SettingsWindow::makeOutputPane()
{
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    auto* version = new QComboBox;
    version->setObjectName("versionPopup");
    version->addItems({"SF Symbols 7", "SF Symbols 6"});
    auto* three = new QRadioButton("Three small weights");
    three->setObjectName("threeWeightsRadio");
    auto* all = new QRadioButton("All weights");
    all->setObjectName("allWeightsRadio");
    auto* warning = new QCheckBox("Warn when sizes are approximate");
    warning->setObjectName("warningCheckbox");
    auto synchronise = [version, three, all, warning] {
        // Without the blockers, setting the controls would call the handlers below, which write
        // the preferences and, for the masters, synchronise again.
        const QSignalBlocker blockVersion(version), blockThree(three), blockAll(all), blockWarning(warning);
        // Index 0 is version 7 and index 1 version 6, in the order the items were added; the
        // handler below relies on the same order.
        version->setCurrentIndex(
            OutputPreferences::templateVersion() == OrvaneCore::SFTemplateVersion::sfSymbols6 ? 1 : 0);
        const bool small = OutputPreferences::masterSet() == OrvaneCore::SFMasterSet::threeSmallWeights;
        three->setChecked(small);
        all->setChecked(!small);
        warning->setChecked(OutputPreferences::approximateSizesWarningEnabled());
        // The warning can be changed only while the three small weights are chosen; its tick is
        // kept.
        warning->setEnabled(small);
    };
    synchronise();
    connect(version, &QComboBox::currentIndexChanged, this, [](int index) {
        OutputPreferences::setTemplateVersion(index == 1 ? OrvaneCore::SFTemplateVersion::sfSymbols6
                                                         : OrvaneCore::SFTemplateVersion::sfSymbols7);
    });
    // One radio is enough to listen to. Both have the pane as parent and exclude each other, so
    // choosing all weights switches this one off and arrives here as false.
    connect(three, &QRadioButton::toggled, this, [synchronise](bool on) {
        OutputPreferences::setMasterSet(
            on ? OrvaneCore::SFMasterSet::threeSmallWeights : OrvaneCore::SFMasterSet::allWeights);
        synchronise();
    });
    connect(warning, &QCheckBox::toggled, this,
        [](bool on) { OutputPreferences::setApproximateSizesWarningEnabled(on); });
    form->addRow("Template version:", version);
    form->addRow("Masters:", three);
    form->addRow("", all);
    form->addRow(warning);
    return pane;
}

// Needs iconSources set beforehand. With a null registry the list stays empty and nothing is
// observed.
QWidget* SettingsWindow::makeIconSourcesPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(12);
    auto* label = new QLabel(
        "Icon sources add symbol libraries to the Symbol Library window (File \u25B8 Import \u25B8 "
        "Browse Symbol Library\u2026 or Window \u25B8 Show Symbol Library). Sources provided by "
        "other apps are off until you enable them here.");
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(label);
    // Every program that announces an icon source, ticked while it is enabled.
    auto* list = new QListWidget;
    list->setObjectName("iconSourcesList");
    layout->addWidget(list, 1);
    auto fill = [this, list] {
        // Keeps the ticks set during filling from being taken for the user's and sent back to the
        // registry.
        const QSignalBlocker blocker(list);
        list->clear();
        if (!iconSources)
            return;
        for (const auto& source : iconSources->announcedSources()) {
            auto* item = new QListWidgetItem(QString::fromStdString(source.displayName), list);
            // The item carries the source's id, since the handler below needs it and the visible
            // name is only a label.
            item->setData(Qt::UserRole, QString::fromStdString(source.id));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(IconSourceRegistry::isEnabled(source, platform::UserDefaults::standard())
                    ? Qt::Checked
                    : Qt::Unchecked);
        }
    };
    fill();
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (iconSources)
            iconSources->setEnabled(
                item->data(Qt::UserRole).toString().toStdString(), item->checkState() == Qt::Checked);
    });
    if (iconSources) {
        // The list follows the registry (a choice made here rebuilds it too), while the pane lives.
        // Refilled after the change that rebuilt it has returned, since a tick in the list itself
        // rebuilds it while the ticked item is still being handled.
        m_iconSourcesObservation = {iconSources, iconSources->observeSources([list, fill] {
                                        // The list is the context of the queued call, so Qt drops
                                        // the call if the list is destroyed before it runs.
                                        QMetaObject::invokeMethod(list, fill, Qt::QueuedConnection);
                                    })};
    }
    // The pane's share of the window, inside the container's margins.
    pane->setFixedHeight(static_cast<int>(SettingsPanes::iconSourcesHeight) - 36);
    return pane;
}

// Shows text alone: the boxes and the button are disabled and connected to nothing, so no setting
// is read or written here.
QWidget* SettingsWindow::makeUpdatesPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    auto* version
        = new QLabel(text(UpdaterStatus::versionLabel(OrvaneApplication::versionText, std::nullopt)));
    version->setObjectName("versionLabel");
    layout->addWidget(version);
    for (const char* title :
        {"Check for updates automatically", "Download updates automatically", "Receive beta updates"}) {
        auto* box = new QCheckBox(title);
        box->setEnabled(false);
        layout->addWidget(box);
    }
    auto* checkNow = new QPushButton("Check Now");
    checkNow->setObjectName("checkNowButton");
    checkNow->setEnabled(false);
    layout->addWidget(checkNow);
    auto* status = new QLabel(text(UpdaterStatus::message));
    status->setObjectName("lastCheckLabel");
    layout->addWidget(status);
    return pane;
}

void SettingsWindow::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out, so Escape counts with or without it, while Shift-Escape goes
    // on to the base class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Closing hides the window without deleting it, as no delete-on-close attribute is set, so
        // its panes are there at the next show.
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
