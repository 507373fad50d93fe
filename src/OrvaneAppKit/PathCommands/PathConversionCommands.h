// Convert to Paths and Break Apart Paths. Shapes become editable node paths at every weight; a
// text becomes a path shape carrying each weight's own glyph outlines, and stays text, with a
// warning, when those outlines cannot be made point-compatible; a compound path splits into one
// shape per subpath. Each command is one undo step.
#pragma once

#include <memory>
#include <string>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class PathConversionCommands {
public:
    explicit PathConversionCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // A selected shape that is neither a path nor text, or a selected text item holding text.
    bool canConvertSelectionToPaths() const;
    // Named "Convert to Path"; the converted shapes end up selected.
    void convertSelectionToPaths();
    bool canBreakApartSelectedPaths() const;
    // Named "Break Apart Paths"; every piece ends up selected.
    void breakApartSelectedPaths();

    // The text's words joined by single spaces, or the shape's own name when it holds none.
    static std::string nameFromText(const OrvaneCore::ShapeModel& text);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
