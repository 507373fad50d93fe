#include "OrvaneAppKitWidgets/Palettes/PaintWellsAccessibility.h"

#include "OrvaneAppKitWidgets/Palettes/PaintWellsControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

namespace OrvaneAppKitWidgets {

namespace {

// One region of the wells; it reads the control afresh on every request and is inert once the
// control has gone.
class PaintWellsRegionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PaintWellsRegionAccessible(PaintWellsControl* wells, int index)
        : m_wells(wells)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_wells; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_wells ? m_wells->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_wells ? QAccessible::queryAccessibleInterface(m_wells.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        const auto region = element();
        if (!region)
            return {};
        if (kind == QAccessible::Name)
            return region->label;
        if (kind == QAccessible::Value && m_wells) {
            if (m_index == 0)
                return QString::fromStdString(m_wells->accessibilityValue(m_wells->fillSelectedIndex));
            if (m_index == 1)
                return QString::fromStdString(m_wells->accessibilityValue(m_wells->strokeSelectedIndex));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const auto region = element();
        if (!region || !m_wells)
            return {};
        const QRect local = region->frame.toAlignedRect();
        return QRect(m_wells->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_wells) {
            state.invalid = true;
            return state;
        }
        const bool enabled = m_index == 0 ? m_wells->fillEnabled
            : m_index == 1                ? m_wells->strokeEnabled
                                          : m_wells->fillEnabled || m_wells->strokeEnabled;
        state.disabled = !enabled || !m_wells->isEnabled();
        state.invisible = !m_wells->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            return;
        if (const auto region = element())
            region->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<ControlRegionAccessibilityElement> element() const
    {
        if (!m_wells)
            return std::nullopt;
        auto children = m_wells->accessibilityChildren();
        if (m_index < 0 || m_index >= static_cast<int>(children.size()))
            return std::nullopt;
        return children[static_cast<std::size_t>(m_index)];
    }

    QPointer<PaintWellsControl> m_wells;
    int m_index;
};

class PaintWellsAccessible final : public QAccessibleWidget {
public:
    explicit PaintWellsAccessible(PaintWellsControl* wells)
        : QAccessibleWidget(wells, QAccessible::Grouping, QStringLiteral("Fill and Stroke"))
        , m_wells(wells)
    {
    }
    ~PaintWellsAccessible() override
    {
        for (const auto id : m_childIDs)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(m_childIDs.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto& id = m_childIDs[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new PaintWellsRegionAccessible(m_wells, index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (m_childIDs[static_cast<std::size_t>(index)]
                && QAccessible::accessibleInterface(m_childIDs[static_cast<std::size_t>(index)]) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!m_wells)
            return nullptr;
        const QPoint local = m_wells->mapFromGlobal(QPoint(x, y));
        const auto children = m_wells->accessibilityChildren();
        // The swap and default controls lie over the wells' corners and are found first.
        for (const int index : {2, 3, 0, 1})
            if (children[static_cast<std::size_t>(index)].frame.contains(local))
                return child(index);
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Fill and Stroke") : QAccessibleWidget::text(kind);
    }

private:
    QPointer<PaintWellsControl> m_wells;
    mutable std::array<QAccessible::Id, 4> m_childIDs {};
};

QAccessibleInterface* paintWellsAccessibleFactory(const QString&, QObject* object)
{
    if (auto* wells = dynamic_cast<PaintWellsControl*>(object))
        return new PaintWellsAccessible(wells);
    return nullptr;
}

} // namespace

void installPaintWellsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(paintWellsAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace OrvaneAppKitWidgets
