/*
 * Shows the options of the chosen animation effect as a form whose rows depend on the choice
 * itself. A control edits a copy of the choice and hands it to the state; the state's change
 * notice then comes back here and either refreshes the values in place or rebuilds the rows. A
 * signature of everything that decides the rows tells the two cases apart. Every control that
 * shows a value leaves a refresher in m_refreshers, and a rebuild empties that list before it
 * takes the old rows away.
 */
#include "OrvaneAppKitWidgets/Previews/EffectOptionsSection.h"

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneAppKit/AnimationPreview/SymbolStagePlan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <cmath>
#include <optional>

namespace OrvaneAppKitWidgets {

namespace {

using Kind = AnimationEffectKind;
using Field = AnimationPreviewState::Field;

// The length is passed along because a string_view need not end in a null character.
QString optionText(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Decides which effects get the Repeat row, and with it the Delay row. The entering and leaving
// effects, scale and replace have neither.
bool isRepeatableKind(Kind kind)
{
    return kind == Kind::bounce || kind == Kind::wiggle || kind == Kind::rotate || kind == Kind::breathe
        || kind == Kind::pulse || kind == Kind::variableColour;
}

// A number as the user types it in their locale; none for anything else, and for the numbers the
// document cannot store.
std::optional<double> parsedOptionNumber(const QString& typed)
{
    bool ok = false;
    // The locale decides the decimal sign: where that is a comma, " 0,5 " is trimmed and read as
    // 0.5.
    const double value = QLocale().toDouble(typed.trimmed(), &ok);
    // The locale also reads words such as "inf" and "nan" as numbers, with ok set, so ok alone is
    // not enough.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

EffectOptionsSection::EffectOptionsSection(AnimationPreviewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_form(new QFormLayout(this))
{
    setObjectName(QStringLiteral("effectOptionsSection"));
    m_form->setContentsMargins(0, 0, 0, 0);
    m_state.changes()
        .subscribe([this](const Field& field) {
            // Only these four fields bear on what the form shows. Notices about others, such as
            // the weight or the colour mode, end here.
            if (field != Field::choice && field != Field::replaceCandidates
                && field != Field::replaceVariantID && field != Field::replaceDirection)
                return;
            // Values are refreshed in place whenever the rows stay the same, so that the control
            // being used survives its own change: a rebuild at each step of a slider would take
            // the slider away in the middle of the drag.
            if (rowSignature() != m_signature)
                rebuild();
            else
                refreshValues();
        })
        .store(m_subscriptions);
    rebuild();
}

EffectOptionsSection::~EffectOptionsSection() = default;

// Lists the effects in menu order, grouped as entering, staying and leaving; rebuild() puts a
// separator between the groups. Without draw effects, the kinds that isDraw() picks out are
// dropped and the order of the rest is kept.
std::vector<std::vector<AnimationEffectKind>> EffectOptionsSection::effectKindGroups(
    bool drawEffectsAvailable)
{
    std::vector<std::vector<Kind>> groups {{Kind::appear, Kind::drawOn},
        {Kind::bounce, Kind::scale, Kind::wiggle, Kind::rotate, Kind::breathe, Kind::pulse,
            Kind::variableColour, Kind::replace},
        {Kind::drawOff, Kind::disappear}};
    if (!drawEffectsAvailable) {
        for (auto& group : groups)
            std::erase_if(group, [](Kind kind) { return isDraw(kind); });
    }
    return groups;
}

// Sums up everything that decides which rows exist: the kind, whether the custom angle applies,
// the repeat mode and the number of layer modes, and for replace the whole tree of candidates. A
// new condition for a row in rebuild() must be reflected here too, or a change of it would only
// refresh the old rows.
std::string EffectOptionsSection::rowSignature() const
{
    const AnimationChoice& choice = m_state.choice();
    std::string signature(platform::rawValue(choice.kind));
    signature += choice.usesCustomWiggleAngle() ? "+angle" : "";
    signature += '/';
    signature += platform::rawValue(choice.repeatMode);
    signature += '/';
    signature += std::to_string(AnimationPreviewState::supportedLayerModes(choice).size());
    if (choice.kind == Kind::replace) {
        // Held in a std::function so that it can call itself for the alternates. Names are part of
        // the signature because the target menu's texts are set only when the rows are built; its
        // refresher updates just the button's text and the check marks.
        const std::function<void(const std::vector<ReplaceCandidate>&)> add = [&](const auto& candidates) {
            for (const auto& candidate : candidates) {
                signature += '|';
                signature += candidate.id.stringValue();
                signature += ':';
                signature += candidate.name;
                add(candidate.alternates);
            }
        };
        add(m_state.replaceCandidates());
    }
    return signature;
}

// Names the rows from top to bottom. A plain title gives its text, such as "Speed"; a widget with
// an object name gives that name instead, so the replace row reads "replaceDirection" and the row
// without candidates "noReplaceCandidates".
std::vector<std::string> EffectOptionsSection::rowLabels() const
{
    std::vector<std::string> labels;
    for (int row = 0; row < m_form->rowCount(); ++row) {
        QWidget* widget = nullptr;
        // The label comes first and the spanning widget is the fallback, as a row that spans the
        // form has no label.
        for (const auto role : {QFormLayout::LabelRole, QFormLayout::SpanningRole})
            if (auto* item = m_form->itemAt(row, role); item && item->widget() && !widget)
                widget = item->widget();
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->objectName().isEmpty())
            labels.push_back(label->text().toStdString());
        else if (widget)
            labels.push_back(widget->objectName().toStdString());
    }
    return labels;
}

// Edits a copy and sets it as a whole, so the state receives a complete choice. The notice this
// causes may rebuild the rows before the call returns; the calling control still exists then,
// because rebuild() defers the deletion.
void EffectOptionsSection::change(const std::function<void(AnimationChoice&)>& edit)
{
    AnimationChoice choice = m_state.choice();
    edit(choice);
    m_state.setChoice(choice);
}

// A refresher must not write to the state: that could start a rebuild, which clears the very list
// this loop is walking.
void EffectOptionsSection::refreshValues()
{
    for (const auto& refresh : m_refreshers)
        refresh();
}

// Builds a picker from a pair of functions and adds its refresher to the list. The numbers in
// dividersBefore count items and not rows: with a divider before item 2, that item sits in row 3.
// Rows are therefore matched by their stored enum value throughout. A value that is not among the
// items leaves the picker with nothing selected.
template<typename Enum>
static QComboBox* optionPicker(const std::vector<Enum>& items, std::function<Enum()> read,
    std::function<void(Enum)> write, std::vector<std::function<void()>>& refreshers,
    const std::vector<int>& dividersBefore = {})
{
    auto* picker = new QComboBox;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (std::find(dividersBefore.begin(), dividersBefore.end(), static_cast<int>(index))
            != dividersBefore.end())
            picker->insertSeparator(picker->count());
        picker->addItem(optionText(displayName(items[index])), static_cast<int>(items[index]));
    }
    auto refresh = [picker, read] {
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(picker->findData(static_cast<int>(read())));
    };
    refresh();
    refreshers.push_back(refresh);
    QObject::connect(picker, &QComboBox::activated, picker,
        [picker, write](int index) { write(static_cast<Enum>(picker->itemData(index).toInt())); });
    return picker;
}

// Adds a row with a text field for one number of the choice, step buttons if there is a range and
// a unit if there is a suffix. The member pointer names the number, so the same code serves the
// angle, the delay and the speed.
void EffectOptionsSection::addNumberRow(const QString& label, const QString& prompt, double width,
    double AnimationChoice::*field, std::optional<std::pair<double, double>> stepperRange,
    const QString& suffix)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* edit = new QLineEdit;
    edit->setObjectName(label + QStringLiteral("Field"));
    edit->setAccessibleName(label);
    edit->setPlaceholderText(prompt);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(static_cast<int>(width));
    layout->addWidget(edit);
    auto refresh = [this, edit, field] {
        // While the field has the keyboard its text is left alone, so that a change notice does
        // not overwrite what is being typed.
        if (edit->hasFocus())
            return;
        // Up to six significant digits without trailing zeros: 1.0 shows as "1" and 0.25 as
        // "0.25".
        edit->setText(QLocale().toString(m_state.choice().*field, 'g', 6));
    };
    refresh();
    m_refreshers.push_back(refresh);
    // A text that does not parse is not taken: the field shows the last value again.
    connect(edit, &QLineEdit::editingFinished, edit, [this, edit, field] {
        if (auto value = parsedOptionNumber(edit->text()))
            change([&](AnimationChoice& choice) { choice.*field = *value; });
        // Runs for a number that was taken as well, to show it in the locale's own form. The field
        // can still be used here even if the change rebuilt the rows.
        edit->setText(QLocale().toString(m_state.choice().*field, 'g', 6));
    });
    // The range bounds the buttons; a typed number goes to change() without being clamped.
    if (stepperRange) {
        const auto [low, high] = *stepperRange;
        for (const auto& [symbol, step] :
            {std::pair {QStringLiteral("−"), -0.25}, std::pair {QStringLiteral("+"), 0.25}}) {
            auto* button = new QToolButton;
            button->setText(symbol);
            // Gives names such as "SpeedDown" and "SpeedUp".
            button->setObjectName(label + (step < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
            button->setAutoRaise(true);
            layout->addWidget(button);
            connect(button, &QToolButton::clicked, button, [this, field, step, low, high] {
                change([&](AnimationChoice& choice) {
                    // Clamped after the step. With the speed's range of 0.1 to 4, one step down
                    // from 0.25 gives 0 and ends at 0.1, and the next step up gives 0.35.
                    choice.*field = std::clamp(choice.*field + step, low, high);
                });
            });
        }
    }
    if (!suffix.isEmpty()) {
        auto* unit = new QLabel(suffix);
        unit->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(unit);
    }
    layout->addStretch();
    m_form->addRow(label, row);
}

// Adds the row for the other symbol of a replace effect. The direction picker takes the place of
// the row's title and the target menu that of its control. With no candidates a message spans the
// row instead, and no refresher is added.
void EffectOptionsSection::addReplaceTargetRow()
{
    if (m_state.replaceCandidates().empty()) {
        auto* message = new QLabel(QString::fromUtf8(noCandidatesMessage));
        message->setObjectName(QStringLiteral("noReplaceCandidates"));
        message->setWordWrap(true);
        message->setForegroundRole(QPalette::PlaceholderText);
        m_form->addRow(message);
        return;
    }
    auto* direction = optionPicker<AnimationReplaceDirection>(
        {AnimationReplaceDirection::to, AnimationReplaceDirection::from},
        [this] { return m_state.replaceDirection(); },
        [this](AnimationReplaceDirection value) { m_state.setReplaceDirection(value); }, m_refreshers);
    direction->setObjectName(QStringLiteral("replaceDirection"));
    direction->setAccessibleName(QStringLiteral("Direction"));
    auto* target = new QToolButton;
    target->setObjectName(QStringLiteral("replaceTarget"));
    target->setPopupMode(QToolButton::InstantPopup);
    target->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(target);
    const auto addItem = [this](QMenu* into, const ReplaceCandidate& candidate) {
        QAction* item = into->addAction(QString::fromStdString(candidate.name));
        item->setCheckable(true);
        item->setChecked(m_state.replaceVariantID() == candidate.id);
        // Turning the checked item off leaves the target as it is.
        connect(item, &QAction::triggered, item, [this, item, id = candidate.id](bool on) {
            if (on)
                m_state.setReplaceVariantID(id);
            else
                item->setChecked(true);
        });
    };
    // A candidate with alternates becomes a submenu and cannot be picked itself, only its
    // alternates can. Alternates are added as plain items, one level deep.
    for (const auto& candidate : m_state.replaceCandidates()) {
        if (candidate.alternates.empty()) {
            addItem(menu, candidate);
            continue;
        }
        QMenu* sub = menu->addMenu(QString::fromStdString(candidate.name));
        for (const auto& alternate : candidate.alternates)
            addItem(sub, alternate);
    }
    target->setMenu(menu);
    // The items are not in an exclusive group, so this is what takes the mark off the item picked
    // before.
    auto refresh = [this, target, menu] {
        target->setText(QString::fromStdString(m_state.replaceTargetPickedName()));
        const std::function<void(QMenu*, const std::vector<ReplaceCandidate>&)> check
            = [&](QMenu* into, const std::vector<ReplaceCandidate>& entries) {
                  const auto actions = into->actions();
                  // Actions and candidates are matched by position: the menu was filled with one
                  // action per candidate, in the same order. The second bound covers a menu with
                  // fewer actions than there are candidates now.
                  for (std::size_t index = 0; index < entries.size() && index < std::size_t(actions.size());
                       ++index) {
                      if (entries[index].alternates.empty())
                          actions[static_cast<qsizetype>(index)]->setChecked(
                              m_state.replaceVariantID() == entries[index].id);
                      else if (auto* sub = actions[static_cast<qsizetype>(index)]->menu())
                          check(sub, entries[index].alternates);
                  }
              };
        check(menu, m_state.replaceCandidates());
    };
    refresh();
    m_refreshers.push_back(refresh);
    m_form->addRow(direction, target);
}

namespace {

// The title of the form's row whose control has the keyboard focus; none when no row has it.
std::optional<QString> effectOptionsFocusedRow(QFormLayout& form)
{
    const QWidget* focused = QApplication::focusWidget();
    for (int row = 0; focused && row < form.rowCount(); ++row) {
        QLayoutItem* field = form.itemAt(row, QFormLayout::FieldRole);
        QWidget* control = field ? field->widget() : nullptr;
        // The control may be a mere holder, as in a number row, where the focus is in the line
        // edit or on a step button inside it.
        if (!control || (control != focused && !control->isAncestorOf(focused)))
            continue;
        QLayoutItem* label = form.itemAt(row, QFormLayout::LabelRole);
        // A row headed by another control, such as the replace direction, has no title and does
        // not count.
        if (auto* title = label ? qobject_cast<QLabel*>(label->widget()) : nullptr)
            return title->text();
    }
    return std::nullopt;
}

// Gives the keyboard to the control of the form's row with that title, or to the first of its
// parts that takes the keyboard.
void effectOptionsFocusRow(QFormLayout& form, const QString& title)
{
    for (int row = 0; row < form.rowCount(); ++row) {
        QLayoutItem* label = form.itemAt(row, QFormLayout::LabelRole);
        auto* shown = label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
        QLayoutItem* field = form.itemAt(row, QFormLayout::FieldRole);
        QWidget* control = field ? field->widget() : nullptr;
        // The title is what links an old row to its successor. If no row has it after the rebuild,
        // the loop runs out and the focus is not set.
        if (!shown || shown->text() != title || !control)
            continue;
        // A holder widget does not take the keyboard itself. In a number row the first part that
        // does is the line edit, which was added before the step buttons.
        if (!(control->focusPolicy() & Qt::TabFocus))
            for (auto* part : control->findChildren<QWidget*>())
                if (part->focusPolicy() & Qt::TabFocus) {
                    control = part;
                    break;
                }
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
}

} // namespace

// Replaces all rows with those for the current choice. The order of the first steps counts: the
// new signature is recorded, the old refreshers dropped and the focused row noted before any old
// row is taken out.
void EffectOptionsSection::rebuild()
{
    // Recorded first, so that a notice arriving from here on with the same rows in it goes to
    // refreshValues() and does not start another rebuild.
    m_signature = rowSignature();
    // The refreshers hold plain pointers to the controls about to go, so none of them may run
    // after this.
    m_refreshers.clear();
    // A change made with the keys (the effect stepped with an arrow key) leaves the keyboard with
    // the rebuilt row's control, so that the next key goes on from there.
    const std::optional<QString> focusedRow = effectOptionsFocusedRow(*m_form);
    // The rows go later: the control whose change rebuilt the section may still be running.
    while (m_form->rowCount() > 0) {
        // takeRow() only detaches the row, where removeRow() would delete its widgets at once. The
        // layout items now belong to this loop, which deletes them; that does not delete the
        // widgets they refer to.
        const QFormLayout::TakeRowResult row = m_form->takeRow(0);
        for (QLayoutItem* item : {row.labelItem, row.fieldItem}) {
            if (!item)
                continue;
            if (QWidget* widget = item->widget()) {
                // Until the event loop deletes it, the widget is still a child of this section and
                // would be drawn among the new rows.
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
    }
    const AnimationChoice& choice = m_state.choice();

    std::vector<Kind> kinds;
    std::vector<int> dividers;
    for (const auto& group : effectKindGroups(SymbolStagePlan::systemDrawsEffects)) {
        // A divider's position is the number of effects before its group. With all draw effects
        // present the groups hold 2, 8 and 2, so the dividers come before items 2 and 10; the
        // first group gets none.
        if (!kinds.empty())
            dividers.push_back(static_cast<int>(kinds.size()));
        kinds.insert(kinds.end(), group.begin(), group.end());
    }
    auto* kind = optionPicker<Kind>(
        kinds, [this] { return m_state.choice().kind; },
        [this](Kind value) { change([&](AnimationChoice& c) { c.kind = value; }); }, m_refreshers, dividers);
    kind->setObjectName(QStringLiteral("effectKind"));
    // A choice restored from a document may name an effect this system does not play.
    if (kind->findData(static_cast<int>(choice.kind)) < 0)
        kind->addItem(optionText(displayName(choice.kind)), static_cast<int>(choice.kind));
    // The first refresher is the effect picker's own, as the list was just cleared and this picker
    // was the first to add to it. It runs again because an effect added above was not yet there to
    // be selected. A control built before this picker would break that.
    m_refreshers.front()();
    m_form->addRow(QStringLiteral("Animation"), kind);

    // Wiggle and rotate have direction types of their own and get their rows below.
    if (usesUpDown(choice.kind))
        m_form->addRow(QStringLiteral("Direction"),
            optionPicker<AnimationUpDown>(
                {AnimationUpDown::up, AnimationUpDown::down}, [this] { return m_state.choice().upDown; },
                [this](AnimationUpDown value) { change([&](AnimationChoice& c) { c.upDown = value; }); },
                m_refreshers));
    if (choice.kind == Kind::wiggle) {
        const auto all = platform::allCases<AnimationWiggleDirection>();
        m_form->addRow(QStringLiteral("Direction"),
            optionPicker<AnimationWiggleDirection>(
                {all.begin(), all.end()}, [this] { return m_state.choice().wiggleDirection; },
                [this](AnimationWiggleDirection value) {
                    change([&](AnimationChoice& c) { c.wiggleDirection = value; });
                },
                m_refreshers));
    }
    // Without a range the row has no step buttons. The row comes and goes with the "+angle" part
    // of the signature.
    if (choice.usesCustomWiggleAngle())
        addNumberRow(QStringLiteral("Angle"), QStringLiteral("0"), 70, &AnimationChoice::wiggleCustomAngle,
            std::nullopt, {});
    if (choice.kind == Kind::rotate) {
        const auto all = platform::allCases<AnimationRotateDirection>();
        m_form->addRow(QStringLiteral("Direction"),
            optionPicker<AnimationRotateDirection>(
                {all.begin(), all.end()}, [this] { return m_state.choice().rotateDirection; },
                [this](AnimationRotateDirection value) {
                    change([&](AnimationChoice& c) { c.rotateDirection = value; });
                },
                m_refreshers));
    }
    if (choice.kind == Kind::breathe)
        m_form->addRow(QStringLiteral("Style"),
            optionPicker<AnimationBreatheStyle>(
                {AnimationBreatheStyle::plain, AnimationBreatheStyle::pulse},
                [this] { return m_state.choice().breatheStyle; },
                [this](AnimationBreatheStyle value) {
                    change([&](AnimationChoice& c) { c.breatheStyle = value; });
                },
                m_refreshers));
    if (choice.kind == Kind::replace) {
        const auto all = platform::allCases<AnimationReplaceStyle>();
        m_form->addRow(QStringLiteral("Style"),
            optionPicker<AnimationReplaceStyle>(
                {all.begin(), all.end()}, [this] { return m_state.choice().replaceStyle; },
                [this](AnimationReplaceStyle value) {
                    change([&](AnimationChoice& c) { c.replaceStyle = value; });
                },
                m_refreshers));
        addReplaceTargetRow();
    }
    if (choice.kind == Kind::variableColour) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QStringLiteral("variableValue"));
        // The slider counts in thousandths: a value of 0.256 puts it at 256 and the label at 26 %.
        slider->setRange(0, 1000);
        auto* readOut = new QLabel;
        // A fixed width keeps the slider from changing its length as the text grows from one digit
        // to three.
        readOut->setFixedWidth(40);
        readOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        readOut->setForegroundRole(QPalette::PlaceholderText);
        layout->addWidget(slider);
        layout->addWidget(readOut);
        auto refresh = [this, slider, readOut] {
            const double value = m_state.choice().variableValue;
            // Unlike a picker's activated, valueChanged is raised by setValue() too. Unblocked, a
            // stored 0.33333 would set the slider to 333 and come back into the choice as 0.333.
            const QSignalBlocker quiet(slider);
            slider->setValue(static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 1000)));
            readOut->setText(QLocale().toString(std::lround(value * 100)) + QLocale().percent());
        };
        refresh();
        m_refreshers.push_back(refresh);
        // The divisor is a floating-point number on purpose: dividing by the integer 1000 would
        // give 0 for each position below the top.
        connect(slider, &QSlider::valueChanged, slider,
            [this](int value) { change([&](AnimationChoice& c) { c.variableValue = value / 1000.0; }); });
        m_form->addRow(QStringLiteral("Value"), row);
        m_form->addRow(QStringLiteral("Fill"),
            optionPicker<AnimationVariableFillRule>(
                {AnimationVariableFillRule::cumulative, AnimationVariableFillRule::iterative},
                [this] { return m_state.choice().variableFillRule; },
                [this](AnimationVariableFillRule value) {
                    change([&](AnimationChoice& c) { c.variableFillRule = value; });
                },
                m_refreshers));
        // Both switches differ only in their title and the flag they stand for, so one body builds
        // them from pairs of title and member pointer. The title also serves as the object name.
        for (const auto& [label, field] :
            {std::pair {QStringLiteral("Reversing"), &AnimationChoice::variableReversing},
                std::pair {QStringLiteral("Hide inactive layers"), &AnimationChoice::variableHideInactive}}) {
            auto* toggle = new QCheckBox;
            toggle->setObjectName(label);
            auto refreshToggle = [this, toggle, field = field] {
                // toggled is raised by setChecked() as well, so a refresh would otherwise write to
                // the state.
                const QSignalBlocker quiet(toggle);
                toggle->setChecked(m_state.choice().*field);
            };
            refreshToggle();
            m_refreshers.push_back(refreshToggle);
            connect(toggle, &QCheckBox::toggled, toggle,
                [this, field = field](bool on) { change([&](AnimationChoice& c) { c.*field = on; }); });
            m_form->addRow(label, toggle);
        }
    }
    const auto layerModes = AnimationPreviewState::supportedLayerModes(choice);
    // An effect without layer modes gets no row. The number of modes is part of the signature, so
    // the row follows the choice.
    if (!layerModes.empty())
        m_form->addRow(QStringLiteral("Layers"),
            optionPicker<AnimationLayerMode>(
                layerModes, [this] { return m_state.choice().layerMode; },
                [this](
                    AnimationLayerMode value) { change([&](AnimationChoice& c) { c.layerMode = value; }); },
                m_refreshers));
    if (isRepeatableKind(choice.kind)) {
        const auto all = platform::allCases<AnimationRepeatMode>();
        m_form->addRow(QStringLiteral("Repeat"),
            optionPicker<AnimationRepeatMode>(
                {all.begin(), all.end()}, [this] { return m_state.choice().repeatMode; },
                [this](
                    AnimationRepeatMode value) { change([&](AnimationChoice& c) { c.repeatMode = value; }); },
                m_refreshers));
        // Picking or leaving this mode changes the signature, and the rebuild that follows adds or
        // removes the row. Its buttons move by 0.25 between 0 and 10 seconds.
        if (choice.repeatMode == AnimationRepeatMode::withDelay)
            addNumberRow(QStringLiteral("Delay"), QStringLiteral("1"), 54, &AnimationChoice::repeatDelay,
                std::pair {0.0, 10.0}, QStringLiteral("s"));
    }
    // The speed applies to each effect, so this row is added without a condition and is the last
    // one.
    addNumberRow(QStringLiteral("Speed"), QStringLiteral("1"), 54, &AnimationChoice::speed,
        std::pair {0.1, 4.0}, QStringLiteral("×"));
    // Done at the very end, when all the rows that could carry the title exist.
    if (focusedRow)
        effectOptionsFocusRow(*m_form, *focusedRow);
}

} // namespace OrvaneAppKitWidgets
