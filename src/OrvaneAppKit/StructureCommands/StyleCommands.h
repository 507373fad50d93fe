// Copy Style and Paste Style: the fill, stroke and knockout of one selected shape kept as JSON on
// a private style pasteboard, so that they survive between documents and runs, and given to every
// selected shape and text in one undoable edit.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}
namespace platform {
class Pasteboard;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class StyleCommands {
public:
    static constexpr const char* pasteboardName = "com.fernwick.orvane.style";
    static constexpr const char* snapshotType = "com.fernwick.orvane.style-snapshot";

    explicit StyleCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The named style pasteboard, not the general one.
    static platform::Pasteboard& stylePasteboard();

    // The shapes of the selected shape and text items, in selection order; other items are skipped.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> styleTargetShapes() const;
    bool canCopyStyle() const;
    bool canPasteStyle(const platform::Pasteboard& pasteboard) const;
    // The pasteboard then holds the snapshot alone.
    void copyStyle(platform::Pasteboard& pasteboard) const;
    // Named "Paste Style"; a text keeps no stroke paint.
    void pasteStyle(const platform::Pasteboard& pasteboard);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
