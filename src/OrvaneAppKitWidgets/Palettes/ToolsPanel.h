// The tools palette: one button per canvas tool in six rows of two, the current tool's button on
// an accent background with a white icon, and the paint wells below. A click makes the tool the
// frontmost document's current tool; the panel controller keeps the mark in step with it.
#pragma once

#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Palettes/PaintWellsControl.h"

#include <QAbstractButton>
#include <QWidget>
#include <map>

namespace OrvaneAppKitWidgets {

class ToolButton final : public QAbstractButton {
public:
    ToolButton(ToolKind tool, QWidget* parent);
    ToolKind toolKind() const { return m_tool; }
    bool isSelectedTool() const { return m_selected; }
    void setSelectedTool(bool selected);
    QSize sizeHint() const override { return {38, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolKind m_tool;
    bool m_selected = false;
};

class ToolsPanel final : public QWidget {
public:
    static constexpr ToolKind rows[6][2]
        = {{ToolKind::select, ToolKind::cut}, {ToolKind::pen, ToolKind::pencil},
            {ToolKind::rectangle, ToolKind::roundedRectangle}, {ToolKind::ellipse, ToolKind::polygon},
            {ToolKind::line, ToolKind::wave}, {ToolKind::star, ToolKind::text}};

    ToolsPanel(std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel,
        PaintWellsControl::Services wells);

    void select(ToolKind tool);
    ToolButton* button(ToolKind tool) const { return m_buttons.at(tool); }
    PaintWellsControl* paintWells() const { return m_wells; }
    // "Rounded Rectangle (U)".
    static std::string toolTip(ToolKind tool);

private:
    void pick(ToolKind tool);

    std::function<std::shared_ptr<OrvaneViewModel>()> m_currentViewModel;
    std::map<ToolKind, ToolButton*> m_buttons;
    PaintWellsControl* m_wells = nullptr;
};

} // namespace OrvaneAppKitWidgets
