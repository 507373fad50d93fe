// What a document needs of the editor state it owns (the per-document view model): the
// presentation its canvas shows, rebuilding the canvas after the model was replaced, the mutation
// flag observers skip their incremental work by, the alternate being edited, the compile side the
// background store and the exports work through, the object its notifications come from and the
// signals it announces changes of the model, its structure and the presentation on.
// Main thread.
#pragma once

#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/Signal.h"

#include <memory>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

class CompiledSymbolHost;

class DocumentEditor {
public:
    virtual ~DocumentEditor() = default;

    virtual OrvaneCore::PresentationContext presentation() const = 0;
    // A plain assignment of the canvas's presentation: nothing is rebuilt or posted.
    virtual void assignPresentation(const OrvaneCore::PresentationContext& presentation) = 0;
    virtual void rebuild() = 0;
    virtual bool isMutating() const = 0;
    virtual void setMutating(bool mutating) = 0;
    virtual std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const = 0;
    virtual std::shared_ptr<CompiledSymbolHost> compileHost() = 0;
    // Announced when the animation preview stored its settings in the document.
    virtual platform::Signal<>& animationPaletteSettingsDidChange() const = 0;
    // Announced after each structural commit and each rebuild of the canvas.
    virtual platform::Signal<>& modelDidChange() const = 0;
    // Announced when objects of the edited alternate were added, removed or reordered.
    virtual platform::Signal<>& structureDidChange() const = 0;
    // Announced with every presentation the canvas is given (not by assignPresentation).
    virtual platform::Signal<>& presentationDidChange() const = 0;
};

} // namespace OrvaneAppKit
