// The popover that sets a paint's assignment for each rendering mode by itself: three menus
// (monochrome; hierarchical and palette; multicolour), each listing that mode's assignments with
// small swatches and the current one ticked. A choice changes only that mode's assignment of the
// fill, the stroke or the active layer's composite paint, as one undo step, and the menus are
// rebuilt from the new state; "Custom…" hands the multicolour colour to the colour panel.
#pragma once

#include "OrvaneAppKitWidgets/Inspector/InspectorPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/Paint.h"

#include <functional>
#include <optional>
#include <vector>

class QComboBox;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class PaintModesPopover final : public InspectorPopover {
public:
    enum class Target { fill, stroke, compositeLayer };

    PaintModesPopover(SelectionProxy& proxy, Target target, QWidget* parent = nullptr);

    Target target() const { return m_target; }
    QComboBox* monoPopup() const { return m_mono; }
    QComboBox* tierPopup() const { return m_tier; }
    QComboBox* multiPopup() const { return m_multi; }
    // The paint the menus show; none without a document or a paint to show.
    std::optional<OrvaneCore::Paint> currentPaint() const;
    void rebuildMenus();
    // Runs the effect of an item of one of the menus, then rebuilds.
    void choose(QComboBox* popup, int index);
    // The note under the menus.
    static QString note(Target target);
    // "fill", "stroke" or "layer".
    static std::string targetName(Target target);

private:
    struct Item {
        QString title;
        bool separator = false;
        bool on = false;
        std::optional<QImage> image;
        std::function<void()> run;
    };
    void fill(QComboBox* popup, std::vector<Item> items);
    void change(const std::function<void(OrvaneCore::Paint&)>& edit);

    SelectionProxy& m_proxy;
    Target m_target;
    QComboBox* m_mono;
    QComboBox* m_tier;
    QComboBox* m_multi;
    std::vector<std::function<void()>> m_monoEffects, m_tierEffects, m_multiEffects;
};

} // namespace OrvaneAppKitWidgets
