// The part of the SVG import panel below its file list: the "Stroke Widths:" choice for a single
// file, and a line that says how the files chosen so far will be read (one file as one drawing,
// two or three as the weights of one symbol, whose own stroke widths then decide).
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>

class QComboBox;
class QFileDialog;
class QLabel;

namespace OrvaneAppKitWidgets {

class SVGImportAccessory final : public QWidget {
public:
    static constexpr const char* defaultExplanation
        = "If you select one SVG file, the above menu controls the import behaviour for symbol weights. "
          "But if you select 2 or 3 SVG files, they will be read in as separate explicitly defined "
          "symbol weights.";

    explicit SVGImportAccessory(QWidget* parent = nullptr);

    // Follows the panel's selection from now on, and sits below its file list.
    void attach(QFileDialog& panel);
    void update(int selectionCount);
    // "Vary per weight", the first choice, is the one made at first.
    bool strokeWidthsVaryPerWeight() const;

    QComboBox* popup() const { return m_popup; }
    QLabel* explanation() const { return m_explanation; }

private:
    QComboBox* m_popup;
    QLabel* m_explanation;
};

} // namespace OrvaneAppKitWidgets
