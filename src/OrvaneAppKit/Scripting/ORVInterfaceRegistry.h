#pragma once

// The one registry of the interface's scripting objects: the four palettes, the symbol library
// and the animation palette for the life of the process, one object per open inspector window
// and one per document's warnings palette, so that a script gets the same object back for the
// same window. Main thread only.

#include "OrvaneAppKit/Scripting/ORVInterfaceFacade.h"

#include <map>
#include <memory>

namespace OrvaneAppKit {

class ORVInterfaceRegistry {
public:
    static ORVInterfaceRegistry& shared();

    const std::shared_ptr<ORVPaletteFacade>& palette(ORVPaletteFacade::Kind kind) const
    {
        return m_palettes[static_cast<int>(kind)];
    }
    const std::shared_ptr<ORVSymbolLibraryFacade>& symbolBrowser() const { return m_symbolBrowser; }
    const std::shared_ptr<ORVAnimationPaletteFacade>& animationPalette() const { return m_animationPalette; }

    // The facades of the open inspectors, in opening order; those of closed ones are dropped.
    std::vector<std::shared_ptr<ORVInspectorFacade>> inspectorFacades();
    std::shared_ptr<ORVInspectorFacade> inspectorFacade(std::int64_t scriptingID);
    std::shared_ptr<ORVWarningsPaletteFacade> warningsFacade(OrvaneDocument& document);
    // The document's warnings palette object no longer names it.
    void documentDidClose(OrvaneDocument& document);

private:
    ORVInterfaceRegistry();

    std::shared_ptr<ORVPaletteFacade> m_palettes[4];
    std::shared_ptr<ORVSymbolLibraryFacade> m_symbolBrowser = std::make_shared<ORVSymbolLibraryFacade>();
    std::shared_ptr<ORVAnimationPaletteFacade> m_animationPalette
        = std::make_shared<ORVAnimationPaletteFacade>();
    std::map<std::int64_t, std::shared_ptr<ORVInspectorFacade>> m_inspectors;
    std::map<const OrvaneDocument*, std::shared_ptr<ORVWarningsPaletteFacade>> m_warnings;
};

} // namespace OrvaneAppKit
