/*
 * Builds the settings window: a toolbar of checkable tabs above a container whose panes are made
 * on first use and kept in m_panes. A tab click or showPane goes through select to m_selection,
 * whose callback runs showMade, which puts the pane in the container, checks its tab and fits the
 * height. Controls are filled from the stored preferences before their signals are connected, and
 * each later change is written at once, so there is no apply step. General, document and output
 * settings differ in whether a change also calls back or refreshes other controls.
 */
#include "OrvaneAppKit/Shell/SettingsWindow.h"

#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/Shell/OrvaneApplication.h"
#include "platform/ui-qt/QtWindowState.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace OrvaneAppKit {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Makes a checkbox tied to one key; fallback shows when nothing is stored. The handler keeps the
// key as a view and defaults by reference, so the key's characters and the defaults must outlive
// the box. An empty changed is allowed and skipped.
QCheckBox* boolRow(platform::UserDefaults& defaults, std::string_view key, const char* title, bool fallback,
    const std::function<void()>& changed)
{
    auto* box = new QCheckBox(title);
    // Set before connecting, so that showing the stored value does not write it back or call
    // changed.
    box->setChecked(defaults.boolValue(key).value_or(fallback));
    QObject::connect(box, &QCheckBox::toggled, box, [&defaults, key, changed](bool on) {
        defaults.set(key, on);
        if (changed)
            changed();
    });
    return box;
}

// Stores the chosen position, not its text, so the order of items is part of the saved format:
// with System, Light, Dark, Custom, choosing Dark saves 2. Inserting or reordering items changes
// what existing values mean. Nothing stored shows item 0.
QComboBox* indexRow(platform::UserDefaults& defaults, std::string_view key, QStringList items)
{
    auto* popup = new QComboBox;
    popup->addItems(items);
    popup->setCurrentIndex(static_cast<int>(defaults.integerValue(key).value_or(0)));
    // Connected last because filling an empty combo box already moves its index from -1 to 0,
    // which would overwrite the stored choice.
    QObject::connect(popup, &QComboBox::currentIndexChanged, popup,
        [&defaults, key](int index) { defaults.set(key, std::int64_t {index}); });
    return popup;
}

} // namespace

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
        // The raw value is what showMade compares to find the tab to check.
        action->setData(text(SettingsPanes::rawValue(pane)));
        m_tabs->addAction(action);
        // triggered fires on a user's click but not on setChecked, so showMade can check a tab
        // without starting another selection.
        connect(action, &QAction::triggered, this, [this, pane] { select(pane); });
    }
    layout->addWidget(m_toolbar);
    m_container = new QVBoxLayout;
    m_container->setContentsMargins(20, 16, 20, 20);
    layout->addLayout(m_container);
    layout->addStretch();
    setFixedWidth(static_cast<int>(SettingsPanes::contentWidth));
    // Needs the tabs and the container in place, since the selection callback uses both.
    select(SettingsPane::general);
    // The window reopens where the user left it; its height follows the pane.
    platform::autosaveWindowFrame(*this, "OrvaneSettings", m_defaults);
    fitHeight();
}

SettingsWindow::~SettingsWindow() = default;

SettingsWindow& SettingsWindow::shared()
{
    // Made on the first call over the standard defaults and never deleted here, so the reference
    // stays good until the process ends and no destructor runs during static cleanup.
    static auto* window = new SettingsWindow(platform::UserDefaults::standard());
    return *window;
}

void SettingsWindow::showAndRaise()
{
    show();
    raise();
    activateWindow();
}

// An identifier that names no pane leaves the selection as it is, and the window still comes to
// the front.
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

// Looks up without making: a pane that has not been selected yet gives null.
QWidget* SettingsWindow::pane(SettingsPane pane) const
{
    auto found = m_panes.find(pane);
    return found == m_panes.end() ? nullptr : found->second;
}

void SettingsWindow::showMade(SettingsPane pane)
{
    for (auto& [each, widget] : m_panes)
        if (each != pane && widget->isVisible()) {
            m_container->removeWidget(widget);
            widget->hide();
        }
    // A reference to the map's slot, which starts null for a new pane, so the assignment below
    // also caches it. Later selections reuse the same widget and whatever its controls show.
    auto*& widget = m_panes[pane];
    if (!widget)
        widget = makePane(pane);
    // Adding the pane to the layout makes the window its parent, and so its owner.
    m_container->addWidget(widget);
    widget->show();
    // Done for every selection, so that one made in code, as by showPane, marks the right tab too.
    for (auto* action : m_tabs->actions())
        action->setChecked(action->data().toString() == text(SettingsPanes::rawValue(pane)));
    fitHeight();
}

void SettingsWindow::fitHeight()
{
    // Grows or shrinks from the bottom: the title bar stays where the user left it.
    const QPoint top = pos();
    adjustSize();
    // adjustSize limits a top-level window to two thirds of the screen and picks its own width, so
    // both are set again, the height from the full size hint.
    resize(static_cast<int>(SettingsPanes::contentWidth), sizeHint().height());
    if (isVisible())
        move(top);
}

QWidget* SettingsWindow::makePane(SettingsPane pane)
{
    // A new SettingsPane value needs a case below, because made starts null and is used right
    // after the switch.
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
    // The same raw value that showPane accepts, so a pane can be found by that name among the
    // window's children.
    made->setObjectName(text(SettingsPanes::rawValue(pane)));
    return made;
}

QWidget* SettingsWindow::makeGeneralPane()
{
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    // Looks at the callback when a change happens, not when the pane is built, so it may be set or
    // replaced after the window exists.
    auto changed = [this] {
        if (onGeneralPreferencesChanged)
            onGeneralPreferencesChanged();
    };
    auto* spacing = new QDoubleSpinBox;
    spacing->setObjectName("gridSpacing");
    // The range comes before the value, because setValue clamps to the range in force: with the
    // default maximum of 99.99, a stored spacing of 250 would show as 99.99. A stored 0.2 shows as
    // 0.5, but stays stored until the user edits the box.
    spacing->setRange(0.5, 1000);
    spacing->setValue(GeneralPreferences::gridSpacing(m_defaults));
    connect(spacing, &QDoubleSpinBox::valueChanged, this, [this, changed](double value) {
        m_defaults.set(GeneralPreferences::gridSpacingKey, value);
        changed();
    });
    auto* subdivisions = new QSpinBox;
    subdivisions->setObjectName("gridSubdivisions");
    subdivisions->setRange(1, 100);
    subdivisions->setValue(static_cast<int>(GeneralPreferences::gridSubdivisions(m_defaults)));
    connect(subdivisions, &QSpinBox::valueChanged, this, [this, changed](int value) {
        m_defaults.set(GeneralPreferences::gridSubdivisionsKey, std::int64_t {value});
        changed();
    });
    auto* nudge = new QDoubleSpinBox;
    // 0.01 is the smallest step the box can show with its default two decimals.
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
    // The fallback comes from the GeneralPreferences getter, so the default is not repeated here.
    form->addRow(boolRow(m_defaults, GeneralPreferences::outlineInvisibleShapesKey,
        "Outline invisible shapes", GeneralPreferences::outlineInvisibleShapes(m_defaults), changed));
    form->addRow(boolRow(m_defaults, GeneralPreferences::highlightPathsOnHoverKey, "Highlight paths on hover",
        GeneralPreferences::highlightPathsOnHover(m_defaults), changed));
    form->addRow(boolRow(m_defaults, GeneralPreferences::showModifierKeyHintsKey, "Show modifier key hints",
        GeneralPreferences::showModifierKeyHints(m_defaults), changed));
    return pane;
}

QWidget* SettingsWindow::makeDocumentDefaultsPane()
{
    using Keys = DocumentDefaults;
    auto* pane = new QWidget;
    auto* form = new QFormLayout(pane);
    form->addRow(
        "Canvas:", indexRow(m_defaults, Keys::canvasSchemeKey, {"System", "Light", "Dark", "Custom"}));
    form->addRow("Size:", indexRow(m_defaults, Keys::sizeKey, {"Small", "Medium", "Large"}));
    form->addRow("Weight:", indexRow(m_defaults, Keys::weightKey, {"Ultralight", "Regular", "Black"}));
    form->addRow("Rendering:",
        indexRow(m_defaults, Keys::renderModeKey, {"Monochrome", "Hierarchical", "Palette", "Multicolor"}));
    // Passes no callback: the document defaults are only stored, and onGeneralPreferencesChanged
    // is not called for them.
    form->addRow(boolRow(m_defaults, Keys::sampleTextEnabledKey, "Show sample text",
        m_defaults.boolValue(Keys::sampleTextEnabledKey).value_or(true), {}));
    return pane;
}

// Goes through the static functions of OutputPreferences rather than m_defaults.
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
    // Brings all four controls in line with the preferences. The warning can be changed only with
    // three small weights; otherwise it is greyed out but still shows its stored value.
    auto synchronise = [version, three, all, warning] {
        // Without the blockers, setting the controls would fire the handlers below, which write
        // the preferences and call this again.
        const QSignalBlocker blockVersion(version), blockThree(three), blockAll(all), blockWarning(warning);
        version->setCurrentIndex(
            OutputPreferences::templateVersion() == OrvaneCore::SFTemplateVersion::sfSymbols6 ? 1 : 0);
        const bool small = OutputPreferences::masterSet() == OrvaneCore::SFMasterSet::threeSmallWeights;
        three->setChecked(small);
        all->setChecked(!small);
        warning->setChecked(OutputPreferences::approximateSizesWarningEnabled());
        warning->setEnabled(small);
    };
    synchronise();
    connect(version, &QComboBox::currentIndexChanged, this, [](int index) {
        OutputPreferences::setTemplateVersion(index == 1 ? OrvaneCore::SFTemplateVersion::sfSymbols6
                                                         : OrvaneCore::SFTemplateVersion::sfSymbols7);
    });
    // One radio button is enough to listen to: both end up under the same parent, where Qt keeps
    // them exclusive. Choosing "All weights" unchecks this one, so on is false, allWeights is
    // stored and synchronise disables the warning.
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

QWidget* SettingsWindow::makeIconSourcesPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    auto* label
        = new QLabel("Icon sources add symbol libraries to the Symbol Library window (File \u25B8 New from "
                     "Symbol Library). Sources provided by other apps are off until you enable them here.");
    label->setWordWrap(true);
    layout->addWidget(label);
    // A minimum only, so longer wrapped text can still make the pane taller. The cast comes before
    // the division, which drops the remainder: 330 would give 82.
    pane->setMinimumHeight(static_cast<int>(SettingsPanes::iconSourcesHeight) / 4);
    return pane;
}

QWidget* SettingsWindow::makeUpdatesPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    auto* version
        = new QLabel(text(UpdaterStatus::versionLabel(OrvaneApplication::versionText, std::nullopt)));
    version->setObjectName("versionLabel");
    layout->addWidget(version);
    // These boxes are disabled and connected to nothing, so they read and write no preference.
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
    // Masking out the keypad flag lets Escape count whether or not it carries that flag, while
    // Shift+Escape or Ctrl+Escape goes to the base class.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKit
