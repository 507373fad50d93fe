#pragma once

// The scripting objects of the editor's interface: the Tools, Layers, Align and Preview palettes,
// an inspector window, the symbol library, the animation palette and a document's warnings
// palette. Each holds only which window it stands for; every read asks the running interface
// (the ScriptingInterfaceHost) and every write goes through the interface's own operations.

#include "KQFileScripting/ScriptObject.h"
#include "OrvaneAppKit/Scripting/ScriptingInterfaceHost.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace OrvaneAppKit {

class ORVInterfaceFacade : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    // The window the object stands for.
    virtual InterfaceWindow window() const = 0;
    // False, with the missing object reported, when the window is gone for good (a closed
    // inspector, a document gone).
    virtual bool isLive() const { return true; }
    // Whether reading the frame makes a palette that was never opened.
    virtual bool makesWindowToRead() const { return true; }

    ScriptValue scriptingVisible() const;
    void setScriptingVisible(const ScriptValue& value);
    // 0 position, 1 bounds.
    ScriptValue placement(int key) const;
    void setPlacement(int key, const ScriptValue& value);
    // Shows the window when hidden, then makes it key and brings it to the front.
    virtual void focus();

protected:
    // Whether the host can show the window; reports why not.
    virtual bool canShow() const { return true; }
};

class ORVPaletteFacade final : public ORVInterfaceFacade {
public:
    enum class Kind { tools, layers, align, preview };

    explicit ORVPaletteFacade(Kind kind)
        : m_kind(kind)
    {
    }

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;

    Kind kind() const { return m_kind; }
    InterfaceWindow window() const override;

private:
    Kind m_kind;
};

class ORVInspectorFacade final : public ORVInterfaceFacade {
public:
    explicit ORVInspectorFacade(std::int64_t scriptingID)
        : m_scriptingID(scriptingID)
    {
    }

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::string uniqueID() const override { return std::to_string(m_scriptingID); }

    std::int64_t scriptingID() const { return m_scriptingID; }
    InterfaceWindow window() const override;
    // Still open; reports "that inspector" otherwise.
    bool isLive() const override;
    bool makesWindowToRead() const override { return false; }
    void focus() override;

    ScriptValue scriptingPane() const;
    void setScriptingPane(const ScriptValue& value);
    void close();

private:
    std::int64_t m_scriptingID;
};

// One icon source, by its identifier; its name is the registered source's display name, or the
// identifier once the source is no longer listed.
class ORVSymbolSourceFacade final : public KQFileScripting::ScriptObject {
public:
    explicit ORVSymbolSourceFacade(std::string sourceID)
        : m_sourceID(std::move(sourceID))
    {
    }

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    std::string uniqueID() const override { return m_sourceID; }
    KQFileScripting::ScriptValue scriptingName() const;

private:
    std::string m_sourceID;
};

class ORVSymbolLibraryFacade final : public ORVInterfaceFacade {
public:
    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    InterfaceWindow window() const override { return {InterfaceWindowKind::symbolLibrary}; }
    bool makesWindowToRead() const override { return false; }

    ScriptValue scriptingSearchText() const;
    void setScriptingSearchText(const ScriptValue& value);
    ScriptValue scriptingCurrentCategory() const;
    void setScriptingCurrentCategory(const ScriptValue& value);
    // Read as the source's display name; set by display name (in any letter case) or identifier.
    ScriptValue scriptingCurrentSource() const;
    void setScriptingCurrentSource(const ScriptValue& value);

    // The object of the icon source with the identifier, kept for every identifier ever asked for
    // so that a script gets the same object back.
    std::shared_ptr<ORVSymbolSourceFacade> sourceFacade(const std::string& id);

private:
    std::map<std::string, std::shared_ptr<ORVSymbolSourceFacade>> m_sources;
};

class ORVAnimationPaletteFacade final : public ORVInterfaceFacade {
public:
    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    InterfaceWindow window() const override { return {InterfaceWindowKind::animation}; }

    ScriptValue scriptingAnimation() const;
    void setScriptingAnimation(const ScriptValue& value);
};

class ORVWarningsPaletteFacade final : public ORVInterfaceFacade {
public:
    explicit ORVWarningsPaletteFacade(OrvaneDocument& document)
        : m_document(&document)
    {
    }

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;
    InterfaceWindow window() const override { return {InterfaceWindowKind::warnings, 0, m_document}; }
    bool makesWindowToRead() const override { return false; }
    // The registry forgets the document when it closes.
    void documentDidClose() { m_document = nullptr; }

protected:
    bool canShow() const override;

private:
    OrvaneDocument* m_document;
};

} // namespace OrvaneAppKit
