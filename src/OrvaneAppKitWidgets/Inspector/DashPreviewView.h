// The sample line under the stroke pane's dash controls, drawn from the dash preview text the
// selection serves: the pattern's lengths, phase, cap and width at the presented weight. It keeps
// only the text and reads it again on every paint.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <string>

namespace OrvaneAppKit {
class InspectorValue;
struct DashPreviewSpec;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class DashPreviewView final : public QWidget {
public:
    explicit DashPreviewView(QWidget* parent = nullptr);

    const std::string& spec() const { return m_spec; }
    void setSpec(std::string spec);
    // A binding's value: a text is the spec; anything else (a marker, a number) clears it.
    void setBoundValue(const InspectorValue& value);

    // The line's width in a view of the given height: at least 1.5, at most the height less 4.
    static double lineWidth(const DashPreviewSpec& spec, double height);
    // Whether the spec draws at all: some length must be above 0.
    static bool drawsLine(const DashPreviewSpec& spec);

    QSize sizeHint() const override { return {120, 18}; }
    QSize minimumSizeHint() const override { return {20, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_spec;
};

} // namespace OrvaneAppKitWidgets
