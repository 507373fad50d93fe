/*
 * Shows one aspect of the selection for three weights side by side and writes edits back to the
 * view model. rebuild() creates the whole grid: a field with a stepper per weight and component,
 * or one font pop-up per weight. Typed values pass through commitField and steps go straight to
 * write, which stores the value, refreshes the selection proxy and shows what was stored. A font
 * choice or a reset rebuilds the grid instead. The member pointers and maps refer to widgets
 * inside the current grid, so they are replaced together with it.
 */
#include "OrvaneAppKitWidgets/Inspector/ShowAllValuesPopover.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/TextWeightValues.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Controls/StepperButtons.h"
#include "OrvaneAppKitWidgets/Inspector/DashOptionsPopover.h"
#include "OrvaneAppKitWidgets/Inspector/FontFamilyPopup.h"
#include "OrvaneCore/Values/Weight.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <typeinfo>

namespace OrvaneAppKitWidgets {

namespace {

// The position in this array is the row in the grid, the tens digit of a cell's tag and the index
// of a font pop-up. The labels below must keep the same order.
constexpr std::array<OrvaneCore::Weight, 3> allValuesWeights {
    OrvaneCore::Weight::ultralight, OrvaneCore::Weight::regular, OrvaneCore::Weight::black};
constexpr std::array<const char*, 3> allValuesWeightLabels {"Ultralight:", "Regular:", "Black:"};

// Takes the weight from a tag: 21 gives index 2, black, and 10 gives index 1, regular. Tags
// outside the table, such as 30 or -10, fall back to regular. Division truncates towards zero, so
// -9 to -1 give index 0.
OrvaneCore::Weight allValuesWeightOf(int tag)
{
    const int index = tag / 10;
    if (tag < -9 || index < 0 || index >= 3)
        return OrvaneCore::Weight::regular;
    return allValuesWeights[std::size_t(index)];
}

QString allValuesName(const std::string& name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The exact text a cell shows for a value. commitField compares against it to tell whether the
// user changed anything, so both must use this one function.
QString allValuesText(InspectorWeightAspect aspect, double value)
{
    QString text = DashOptionsPopover::numberText(value);
    if (InspectorWeightAspects::showsPercent(aspect))
        text += QLatin1Char('%');
    return text;
}

} // namespace

ShowAllValuesPopover::ShowAllValuesPopover(
    SelectionProxy& proxy, InspectorWeightAspect aspect, QWidget* parent)
    : InspectorPopover(parent)
    , m_proxy(proxy)
    , m_aspect(aspect)
{
    setObjectName(QStringLiteral("showAllValuesPopover"));
    // Closing the popover also destroys it, so a caller should not keep a plain pointer to it
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The outer layout has to exist before rebuild(), which adds the grid through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    rebuild();
}

// Null for a tag the current grid does not have; the two font aspects create no fields at all.
SteppableTextField* ShowAllValuesPopover::field(int tag) const
{
    auto found = m_fields.find(tag);
    return found == m_fields.end() ? nullptr : found->second;
}

QAbstractButton* ShowAllValuesPopover::linkSegment(int segment) const
{
    // 0 is "Linked" and 1 is "Independent". Both entries are null when the aspect has no link
    // control.
    return segment == 0 || segment == 1 ? m_link[std::size_t(segment)] : nullptr;
}

void ShowAllValuesPopover::linkChosen(bool linked)
{
    if (auto viewModel = m_proxy.tracker().currentViewModel()) {
        WeightAspectValues::setLinked(*viewModel, m_aspect, linked);
        m_proxy.refresh(SelectionProxy::allKeys());
    }
}

QComboBox* ShowAllValuesPopover::fontPopup(int weightIndex) const
{
    return weightIndex >= 0 && weightIndex < 3 ? m_fontPopups[std::size_t(weightIndex)] : nullptr;
}

// Fills one weight's pop-up with all families, or with the styles of that weight's family. Item 0,
// "Multiple", carries no data and stays current when the weight has no single name. In the style
// case, a weight without a single family gets no style list.
QComboBox* ShowAllValuesPopover::makeFontPopup(int weightIndex)
{
    const bool family = m_aspect == InspectorWeightAspect::textFamily;
    const auto weight = allValuesWeights[std::size_t(weightIndex)];
    auto* popup = new QComboBox(m_grid);
    popup->setObjectName(QStringLiteral("%1%2").arg(family ? "fontFamily" : "fontStyle").arg(weightIndex));
    popup->setMinimumWidth(150);
    popup->addItem(QStringLiteral("Multiple"));
    auto viewModel = m_proxy.tracker().currentViewModel();
    const auto familyName = viewModel ? TextWeightValues::familyName(*viewModel, weight) : std::nullopt;
    const std::optional<std::string> current = family ? familyName
        : viewModel                                   ? TextWeightValues::styleName(*viewModel, weight)
                                                      : std::nullopt;
    if (family) {
        // The families are read once per popover: three pop-ups and every rebuild share them.
        if (m_families.empty()) {
            for (const QString& name : FontFamilyPopup::sortedFamilies())
                m_families.emplace_back(name, FontFamilyPopup::drawsOwnName(name));
        }
        for (const auto& [name, ownFont] : m_families) {
            popup->addItem(name, name);
            // Only families that can draw their own name are shown in their own font; the others
            // keep the pop-up's font.
            if (ownFont)
                popup->setItemData(popup->count() - 1, QFont(name, 13), Qt::FontRole);
        }
    } else if (familyName) {
        for (const QString& name : FontFamilyPopup::styleNames(allValuesName(*familyName)))
            popup->addItem(name, name);
    }
    if (current) {
        const QString name = allValuesName(*current);
        // The search goes by item data, not by title. It gives -1 when no item has the name, and a
        // real name sits at 1 or later because "Multiple" holds place 0.
        int index = popup->findData(name);
        if (index < 1) {
            // A name no item has, such as a hidden system font, is offered right after "Multiple".
            popup->insertItem(
                1, name.startsWith(QLatin1Char('.')) ? QStringLiteral("System Font") : name, name);
            index = 1;
        }
        popup->setCurrentIndex(index);
    }
    // activated is sent only when the user picks an item, so setting the current item in code does
    // not write a font.
    connect(popup, &QComboBox::activated, this,
        [this, weightIndex](int index) { fontChosen(weightIndex, index); });
    m_fontPopups[std::size_t(weightIndex)] = popup;
    return popup;
}

// Stores the chosen name for one weight, then rebuilds so that the pop-ups read the selection
// again. Choosing "Multiple", index 0, writes nothing.
void ShowAllValuesPopover::fontChosen(int weightIndex, int index)
{
    auto* popup = fontPopup(weightIndex);
    if (!popup || index < 1)
        return;
    // The name comes from the item's data because the title can differ, as with "System Font".
    const std::string name = popup->itemData(index).toString().toStdString();
    const auto weight
        = weightIndex < 3 ? allValuesWeights[std::size_t(weightIndex)] : OrvaneCore::Weight::regular;
    if (auto viewModel = m_proxy.tracker().currentViewModel()) {
        if (m_aspect == InspectorWeightAspect::textFamily)
            TextWeightValues::setFamily(*viewModel, weight, name);
        else
            TextWeightValues::setStyle(*viewModel, weight, name);
        m_proxy.refresh(SelectionProxy::allKeys());
    }
    // The old grid, and the pop-up that sent this, go once the event is handled.
    rebuild();
}

StepperButtons* ShowAllValuesPopover::stepper(int tag) const
{
    auto found = m_steppers.find(tag);
    return found == m_steppers.end() ? nullptr : found->second;
}

// The units digit of the tag is the component and the tens digit the weight: tag 12 reads
// component 2 at regular. Without a view model there is no value.
std::optional<double> ShowAllValuesPopover::read(int tag) const
{
    auto viewModel = m_proxy.tracker().currentViewModel();
    if (!viewModel)
        return std::nullopt;
    return WeightAspectValues::read(*viewModel, m_aspect, std::size_t(tag % 10), allValuesWeightOf(tag));
}

void ShowAllValuesPopover::write(int tag, double value)
{
    if (auto viewModel = m_proxy.tracker().currentViewModel()) {
        WeightAspectValues::write(*viewModel, m_aspect, std::size_t(tag % 10), allValuesWeightOf(tag), value);
        m_proxy.refresh(SelectionProxy::allKeys());
    }
    // Reads the value back instead of trusting the argument, so field and stepper both show what
    // the model now holds.
    showStored(tag);
}

// Without a stored value, both the field and the stepper keep what they show. setText also clears
// the field's modified flag, which hideEvent relies on to see whether an edit is still open.
void ShowAllValuesPopover::showStored(int tag)
{
    if (auto stored = read(tag)) {
        if (auto* cell = field(tag))
            cell->setText(allValuesText(m_aspect, *stored));
        if (auto* step = stepper(tag))
            step->setValue(*stored);
    }
}

// Turns typed text into a write. An empty field is ignored, so passing through one that shows the
// "Multiple" placeholder does not change the selection.
void ShowAllValuesPopover::commitField(int tag)
{
    auto* cell = field(tag);
    if (!cell || cell->text().isEmpty())
        return;
    const auto current = read(tag);
    // Text equal to the stored value's own text is not an edit. Without this test, leaving an
    // untouched field would write back whatever its displayed digits parse to.
    if (current && allValuesText(m_aspect, *current) == cell->text())
        return;
    QString text = cell->text().trimmed();
    // The percent sign is only dropped, never converted: "50%" writes 50, not 0.5. It is accepted
    // for aspects that show no percent sign too.
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool readable = false;
    const double value = text.toDouble(&readable);
    if (!readable) {
        showStored(tag);
        return;
    }
    write(tag, value);
}

bool ShowAllValuesPopover::onlyTextSelected() const
{
    // A text's frame follows its text, so its position and size have nothing to reset.
    if (m_aspect != InspectorWeightAspect::positionSize)
        return false;
    auto viewModel = m_proxy.tracker().currentViewModel();
    if (!viewModel)
        return false;
    const auto items = viewModel->engine()->selection().selectedItems();
    // An empty selection would satisfy all_of, so it is ruled out first. A null item counts as not
    // a text.
    return !items.empty() && std::all_of(items.begin(), items.end(), [](const auto& item) {
        return item && isExactly<OrvaneTextItem>(*item);
    });
}

// Replaces the grid with one read afresh from the view model. It can be called from a signal of a
// widget inside the old grid, such as the reset button or a font pop-up, so the old grid is hidden
// now and deleted only later. Hiding it also takes it out of the layout's space at once.
void ShowAllValuesPopover::rebuild()
{
    if (m_grid) {
        m_grid->hide();
        m_grid->deleteLater();
    }
    // These all refer to the old grid and must be emptied before the new one is filled; otherwise
    // lookups could return widgets about to be deleted. m_families is left alone because it holds
    // no widgets.
    m_fields.clear();
    m_steppers.clear();
    m_reset = nullptr;
    m_note = nullptr;
    m_link = {};
    m_fontPopups = {};
    m_grid = new QWidget(this);
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    const auto titles = InspectorWeightAspects::componentTitles(m_aspect);
    // One column per component plus the column of weight labels. The note, the link control and
    // the reset button span them all.
    const int columns = int(titles.size()) + 1;
    // The next free row of the grid; each block below moves it past the rows it has used.
    int line = 0;
    const bool numeric
        = m_aspect != InspectorWeightAspect::textFamily && m_aspect != InspectorWeightAspect::textStyle;
    // Font aspects have a single value column, so only the first title is used.
    if (!titles.empty() && !numeric) {
        auto* title = new QLabel(QString::fromUtf8(titles[0].data(), qsizetype(titles[0].size())), m_grid);
        title->setAlignment(Qt::AlignCenter);
        title->setForegroundRole(QPalette::PlaceholderText);
        grid->addWidget(title, line++, 1);
        for (int weight = 0; weight < 3; ++weight) {
            auto* label = new QLabel(QString::fromUtf8(allValuesWeightLabels[std::size_t(weight)]), m_grid);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(label, line, 0);
            grid->addWidget(makeFontPopup(weight), line++, 1);
        }
    }
    if (!titles.empty() && numeric) {
        for (std::size_t column = 0; column < titles.size(); ++column) {
            auto* title = new QLabel(
                QString::fromUtf8(titles[column].data(), qsizetype(titles[column].size())), m_grid);
            title->setAlignment(Qt::AlignCenter);
            title->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(title, line, int(column) + 1);
        }
        ++line;
        for (int weight = 0; weight < 3; ++weight) {
            auto* label = new QLabel(QString::fromUtf8(allValuesWeightLabels[std::size_t(weight)]), m_grid);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(label, line, 0);
            for (std::size_t component = 0; component < titles.size(); ++component) {
                // Weight 2 with component 1 gives 21. Reading the tag back with / 10 and % 10
                // works only while an aspect has at most ten components.
                const int tag = 10 * weight + int(component);
                const auto bounds = InspectorWeightAspects::bounds(m_aspect, component);
                auto* cell = new QWidget(m_grid);
                auto* pair = new QHBoxLayout(cell);
                pair->setContentsMargins(0, 0, 0, 0);
                pair->setSpacing(2);
                auto* value = new SteppableTextField(cell);
                value->setObjectName(QStringLiteral("allValues%1").arg(tag));
                value->setMinimumWidth(64);
                value->setAlignment(Qt::AlignRight);
                // Field and stepper get the same bounds and increment, so that both step alike and
                // stop at the same limits.
                value->increment = bounds.increment;
                value->minimumValue = bounds.minimum;
                value->maximumValue = bounds.maximum;
                value->setPlaceholderText(QStringLiteral("Multiple"));
                auto* step = new StepperButtons(cell);
                step->minimum = bounds.minimum;
                step->maximum = bounds.maximum;
                step->increment = bounds.increment;
                // Without one value to show, the field stays empty and its placeholder is seen.
                if (auto current = read(tag)) {
                    value->setText(allValuesText(m_aspect, *current));
                    step->setValue(*current);
                }
                // editingFinished can arrive for Return and again when the focus leaves. The
                // second time the text already equals the stored value's, so commitField returns
                // without writing.
                connect(value, &QLineEdit::editingFinished, this, [this, tag] { commitField(tag); });
                // A step is already a number within the stepper's range, so it skips the text
                // parsing in commitField.
                step->onStep = [this, tag](double stepped) { write(tag, stepped); };
                pair->addWidget(value);
                pair->addWidget(step);
                m_fields[tag] = value;
                m_steppers[tag] = step;
                grid->addWidget(cell, line, int(component) + 1);
            }
            ++line;
        }
    }
    if (m_aspect == InspectorWeightAspect::dash) {
        m_note = new QLabel(
            QStringLiteral("Dash ratios are edited on the pane itself \u2014 switch the canvas to each "
                           "symbol weight and adjust the ratio you want for that weight."),
            m_grid);
        m_note->setWordWrap(true);
        m_note->setMaximumWidth(220);
        m_note->setForegroundRole(QPalette::PlaceholderText);
        grid->addWidget(m_note, line++, 0, 1, columns);
    }
    if (InspectorWeightAspects::hasLinkControl(m_aspect)) {
        auto viewModel = m_proxy.tracker().currentViewModel();
        const auto linked = viewModel ? WeightAspectValues::linked(*viewModel, m_aspect) : std::nullopt;
        auto* segments = new QWidget(m_grid);
        auto* row = new QHBoxLayout(segments);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* group = new QButtonGroup(segments);
        group->setExclusive(true);
        for (int segment = 0; segment < 2; ++segment) {
            auto* button = new QToolButton(segments);
            button->setText(segment == 0 ? QStringLiteral("Linked") : QStringLiteral("Independent"));
            button->setObjectName(
                segment == 0 ? QStringLiteral("linkLinked") : QStringLiteral("linkIndependent"));
            button->setCheckable(true);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // The button's id in the group is its index in m_link, which lets the click handler
            // treat 0 as linked.
            group->addButton(button, segment);
            row->addWidget(button);
            m_link[std::size_t(segment)] = button;
        }
        // Nothing to link shows "Linked", as the dash ratios of no shape are.
        m_link[linked == false ? 1 : 0]->setChecked(true);
        // idClicked follows clicks only, so checking the initial segment above does not write to
        // the model.
        connect(group, &QButtonGroup::idClicked, this, [this](int segment) { linkChosen(segment == 0); });
        row->addStretch(1);
        grid->addWidget(segments, line++, 0, 1, columns);
    }
    // The kind is tested for being present, not for its value, so a kind of 0 would still get a
    // button.
    if (auto kind = InspectorWeightAspects::resetKind(m_aspect); kind && !onlyTextSelected()) {
        m_reset = new QPushButton(QStringLiteral("Reset to identical across weights"), m_grid);
        m_reset->setObjectName(QStringLiteral("resetAcrossWeights"));
        const int reset = *kind;
        // The reset changes the values behind the cells, so the grid is built again to read them.
        // This button belongs to the grid being replaced.
        connect(m_reset, &QPushButton::clicked, this, [this, reset] {
            m_proxy.resetAcrossWeights(reset);
            rebuild();
        });
        grid->addWidget(m_reset, line++, 0, 1, columns);
    }
    layout()->addWidget(m_grid);
    // The first build runs in the constructor, before the popover is shown. Later builds can
    // change the content's size while it is open.
    if (isVisible())
        adjustSize();
}

void ShowAllValuesPopover::hideEvent(QHideEvent* event)
{
    // Closing ends the edit in progress, as leaving the field would.
    for (const auto& [tag, cell] : m_fields) {
        // The modified flag is set by typing and cleared by setText, so a field that merely has
        // the focus is not written. commitField must not rebuild the grid, because this loop is
        // walking m_fields.
        if (cell->hasFocus() && cell->isModified())
            commitField(tag);
    }
    QWidget::hideEvent(event);
}

} // namespace OrvaneAppKitWidgets
