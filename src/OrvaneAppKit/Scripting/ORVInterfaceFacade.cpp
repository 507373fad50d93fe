/*
 * Carries out what scripts ask of the editor's palettes, inspector windows, symbol library and
 * icon sources by calling the running interface. Each class builds one static table that ties
 * script keys to its methods. The window classes share the visibility, frame and focus code of
 * their base, which learns through the virtual window(), isLive() and canShow() which window is
 * meant and whether to go on. Property methods enter the main actor themselves, while focus() and
 * close() leave that to their command handlers. The host can be absent, so it is fetched anew for
 * each request and reads have a fallback value.
 */
#include "OrvaneAppKit/Scripting/ORVInterfaceFacade.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/Scripting/InterfaceWindowGeometry.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVApplicationObject.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"

#include <algorithm>
#include <cctype>

namespace OrvaneAppKit {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;

// Used where the value itself is understood but the interface can't act on it: a document without
// a window, no document to take an effect, or draw effects the system can't draw.
constexpr int interfaceNotAllowed = -10006;

// Null until a host has been installed, so callers test the result or first make sure of it
// through isLive().
ScriptingInterfaceHost* interfaceHost()
{
    return ScriptingInterfaceHost::shared();
}

// The getter owns its copy of the name, because it lives on in a static table long after this call
// has returned. The setter is left empty.
KQFileScripting::ScriptProperty interfaceName(std::string name)
{
    return {"scriptingName", [name = std::move(name)](ScriptObject&) { return ScriptValue(name); }, {}};
}

// The cast is unchecked, so this handler may only go into tables of classes derived from
// ORVInterfaceFacade. focus() is virtual, so an inspector runs its own version. The handler also
// supplies the main actor that focus() needs.
KQFileScripting::ScriptCommandHandler interfaceFocusCommand()
{
    return {"handleFocusScriptCommand", [](ScriptObject& object, const ScriptRecord&) {
                mainActorSync([&] { static_cast<ORVInterfaceFacade&>(object).focus(); });
                return ScriptValue {};
            }};
}

// Adds the keys shared by the window classes. It is called for each concrete table and not for the
// base table, which lets inspectors pass false and go without a visible property.
void addInterfaceCommon(ScriptClass& table, bool visible)
{
    using ScriptingBinding::keyed;
    if (visible)
        table.add(ScriptingBinding::property("scriptingVisible", &ORVInterfaceFacade::scriptingVisible,
            &ORVInterfaceFacade::setScriptingVisible));
    // Position and bounds share one getter and one setter; the number bound here is the key those
    // methods receive.
    table.add(keyed<ORVInterfaceFacade, int>(
        "scriptingPosition", 0, &ORVInterfaceFacade::placement, &ORVInterfaceFacade::setPlacement));
    table.add(keyed<ORVInterfaceFacade, int>(
        "scriptingBounds", 1, &ORVInterfaceFacade::placement, &ORVInterfaceFacade::setPlacement));
    table.add(interfaceFocusCommand());
}

// Names an object as a property of the application. The container is the application's own
// specifier, so the path doesn't depend on which script object asked for it.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> interfaceApplicationProperty(std::string key)
{
    return std::make_shared<KQFileScripting::PropertySpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("application"),
        ORVApplicationObject::shared()->objectSpecifier(), std::move(key));
}

// The one symbol library is the application's symbol browser; its sources are found under it.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> symbolLibrarySpecifier()
{
    // The library and its sources both build on this key, so the path of a source begins with the
    // path of its library.
    return interfaceApplicationProperty("scriptingSymbolBrowser");
}

} // namespace

// This table has no keys of its own. It is the parent that the tables of the window classes name.
const ScriptClass& ORVInterfaceFacade::classTable()
{
    static const ScriptClass table("ORVInterfaceFacade", &ScriptClass::root());
    return table;
}

ScriptValue ORVInterfaceFacade::scriptingVisible() const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        // Tested from left to right: a missing host gives false before anything is asked about the
        // window.
        return host && isLive() && host->isShown(window());
    });
}

void ORVInterfaceFacade::setScriptingVisible(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto shown = value.flag();
        // This tests for a missing flag, not for false. False is a valid value and goes on to hide
        // the window.
        if (!shown) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "Visible must be true or false.");
            return;
        }
        auto* host = interfaceHost();
        // canShow() comes last because it can report an error of its own. It is asked when hiding
        // as well as when showing.
        if (!host || !isLive() || !canShow())
            return;
        host->setShown(window(), *shown);
    });
}

ScriptValue ORVInterfaceFacade::placement(int key) const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        // The second argument decides whether a palette that was never opened is made just to read
        // its frame. Inspectors, the symbol library and the warnings palette pass false. When
        // there is no frame to read, the script gets an empty list and not an error from here.
        const auto frame = host && isLive() ? host->frame(window(), makesWindowToRead()) : std::nullopt;
        if (!frame)
            return KQFileScripting::ScriptList {};
        // Any key but 0 counts as bounds. Reading needs only the inner rectangle, whereas
        // setPlacement() hands on the whole record it got from the host.
        return key == 0 ? InterfaceWindowGeometry::positionList(frame->frame)
                        : InterfaceWindowGeometry::boundsList(frame->frame);
    });
}

void ORVInterfaceFacade::setPlacement(int key, const ScriptValue& value)
{
    mainActorSync([&] {
        auto* host = interfaceHost();
        if (!host || !isLive() || !canShow())
            return;
        // Writing passes true whatever makesWindowToRead() says, because the new frame is worked
        // out from the current one and so needs a window to start from.
        const auto current = host->frame(window(), true);
        if (!current)
            return;
        const auto placed = key == 0 ? InterfaceWindowGeometry::framePlacedAt(value, *current)
                                     : InterfaceWindowGeometry::frameWithBounds(value, *current);
        // An empty result means the value gave no frame to use, and the window then stays where it
        // is.
        if (placed)
            host->setFrame(window(), *placed);
    });
}

// Must run on the main actor, which the focus command sees to. canShow() is asked before the host
// is told anything, so a window that can't be shown ends in its reported error and not in a focus
// call.
void ORVInterfaceFacade::focus()
{
    auto* host = interfaceHost();
    if (!host || !isLive() || !canShow())
        return;
    if (!host->isShown(window()))
        host->setShown(window(), true);
    host->focus(window());
}

// Palettes.

const ScriptClass& ORVPaletteFacade::classTable()
{
    // The table is filled inside a lambda so that it can be const once it is stored. The language
    // runs the lambda once, on the first call.
    static const ScriptClass table = [] {
        ScriptClass made("ORVPaletteFacade", &ORVInterfaceFacade::classTable());
        made.add(KQFileScripting::ScriptProperty {"scriptingName",
            [](ScriptObject& object) -> ScriptValue {
                // Indexed by Kind, so the order must match the enum: align is 2 and gives "Align".
                // A new kind needs an entry here, in the key and window arrays below, and in the
                // registry's palette array.
                static constexpr const char* names[] {"Tools", "Layers", "Align", "Preview"};
                return std::string(names[static_cast<int>(static_cast<ORVPaletteFacade&>(object).kind())]);
            },
            {}});
        addInterfaceCommon(made, true);
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVPaletteFacade::objectSpecifier() const
{
    // In the order of Kind as well: preview is 3 and gives "scriptingPreviewWindow".
    static constexpr const char* keys[] {
        "scriptingToolPalette", "scriptingLayersPalette", "scriptingAlignPalette", "scriptingPreviewWindow"};
    return interfaceApplicationProperty(keys[static_cast<int>(m_kind)]);
}

InterfaceWindow ORVPaletteFacade::window() const
{
    // Maps the script-side kind to the host's kind by table, so the numeric values of the two
    // enums need not agree.
    static constexpr InterfaceWindowKind kinds[] {InterfaceWindowKind::tools, InterfaceWindowKind::layers,
        InterfaceWindowKind::align, InterfaceWindowKind::preview};
    return {kinds[static_cast<int>(m_kind)]};
}

// Inspectors.

const ScriptClass& ORVInspectorFacade::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVInspectorFacade", &ORVInterfaceFacade::classTable());
        // Inspectors are told apart by number, so this table offers an ID where the palettes have
        // a fixed name. It has no setter.
        made.add(KQFileScripting::ScriptProperty {"scriptingID",
            [](ScriptObject& object) -> ScriptValue {
                return static_cast<ORVInspectorFacade&>(object).scriptingID();
            },
            {}});
        made.add(ScriptingBinding::property(
            "scriptingPane", &ORVInspectorFacade::scriptingPane, &ORVInspectorFacade::setScriptingPane));
        addInterfaceCommon(made, false);
        // close() calls the host directly, so the handler has to enter the main actor first.
        made.add({"handleCloseScriptCommand", [](ScriptObject& object, const ScriptRecord&) {
                      mainActorSync([&] { static_cast<ORVInspectorFacade&>(object).close(); });
                      return ScriptValue {};
                  }});
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVInspectorFacade::objectSpecifier() const
{
    // Many inspectors can be open at once, so one is found by ID among the application's
    // inspectors and not by a property key. The ID travels as text: inspector 12 is named by "12".
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("application"),
        ORVApplicationObject::shared()->objectSpecifier(), "scriptingInspectors", uniqueID());
}

InterfaceWindow ORVInspectorFacade::window() const
{
    return {InterfaceWindowKind::inspector, m_scriptingID};
}

// Asks the host for its open inspectors on each call, since a window can close while a script
// still holds its object. A missing host counts as none open. A true result therefore also proves
// that the host exists, and the methods below use it without another test. A false result has
// already been reported, so callers just stop.
bool ORVInspectorFacade::isLive() const
{
    auto* host = interfaceHost();
    const auto open = host ? host->inspectorIDs() : std::vector<std::int64_t> {};
    if (std::find(open.begin(), open.end(), m_scriptingID) != open.end())
        return true;
    ModelFacade::reportNoSuchObject(std::string("that inspector"));
    return false;
}

// Leaves out the base class's step of showing a hidden window: an inspector on the host's list is
// already open. The main actor must be entered by the caller.
void ORVInspectorFacade::focus()
{
    if (isLive())
        interfaceHost()->focus(window());
}

ScriptValue ORVInspectorFacade::scriptingPane() const
{
    return mainActorSync([&]() -> ScriptValue {
        const auto pane = isLive() ? interfaceHost()->inspectorPane(m_scriptingID) : std::nullopt;
        // Code 0 stands for no pane, either because the host gave none or because the inspector is
        // closed; in the second case isLive() has reported it too.
        return ScriptValue::code(pane ? ScriptingEnums::inspectorPane().code(*pane) : 0);
    });
}

void ORVInspectorFacade::setScriptingPane(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto code = value.code32();
        const auto pane = code ? ScriptingEnums::inspectorPane().value(*code) : std::nullopt;
        // Reached both by a value that holds no code and by a code that matches no pane. This
        // comes before isLive(), so a bad pane sent to a closed inspector reports only the pane.
        if (!pane) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "That isn't an inspector pane.");
            return;
        }
        if (isLive())
            interfaceHost()->showInspectorPane(m_scriptingID, *pane);
    });
}

// Must run on the main actor. The facade outlives the window: later uses fail in isLive() once the
// host no longer lists the ID, and the registry drops it at its next listing.
void ORVInspectorFacade::close()
{
    if (isLive())
        interfaceHost()->closeInspector(m_scriptingID);
}

// The symbol library.

const ScriptClass& ORVSymbolLibraryFacade::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVSymbolLibraryFacade", &ORVInterfaceFacade::classTable());
        made.add(interfaceName("Symbol Library"));
        addInterfaceCommon(made, true);
        made.add(ScriptingBinding::property("scriptingSearchText",
            &ORVSymbolLibraryFacade::scriptingSearchText, &ORVSymbolLibraryFacade::setScriptingSearchText));
        made.add(ScriptingBinding::property("scriptingCurrentCategory",
            &ORVSymbolLibraryFacade::scriptingCurrentCategory,
            &ORVSymbolLibraryFacade::setScriptingCurrentCategory));
        made.add(ScriptingBinding::property("scriptingCurrentSource",
            &ORVSymbolLibraryFacade::scriptingCurrentSource,
            &ORVSymbolLibraryFacade::setScriptingCurrentSource));
        made.add(KQFileScripting::ScriptElement {"scriptingSymbolSources", "ORVSymbolSourceFacade",
            [](ScriptObject& object) {
                KQFileScripting::ScriptElement::Objects objects;
                auto* library = dynamic_cast<ORVSymbolLibraryFacade*>(&object);
                if (!library)
                    return objects;
                mainActorSync([&] {
                    // Sources appear as the discovery finds them.
                    auto& sources = IconSourceRegistry::shared();
                    // Listing the sources is also what sets discovery going, so an early list can
                    // be shorter than a later one.
                    sources.startDiscovery();
                    for (const auto& source : sources.sources())
                        objects.push_back(library->sourceFacade(source.id));
                });
                return objects;
            },
            [](ScriptObject& object, std::string_view id) -> std::shared_ptr<ScriptObject> {
                auto* library = dynamic_cast<ORVSymbolLibraryFacade*>(&object);
                const std::string text(id);
                // Unlike the list above, a lookup by ID doesn't start discovery. The registry is
                // asked first so that an unknown ID gives null and leaves no entry in the
                // library's map.
                if (!library || !IconSourceRegistry::shared().source(text))
                    return nullptr;
                return library->sourceFacade(text);
            },
            {}});
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVSymbolLibraryFacade::objectSpecifier() const
{
    return symbolLibrarySpecifier();
}

std::shared_ptr<ORVSymbolSourceFacade> ORVSymbolLibraryFacade::sourceFacade(const std::string& id)
{
    // For a new ID, operator[] inserts an empty pointer, and the reference lets the next lines
    // fill that same entry.
    auto& facade = m_sources[id];
    if (!facade)
        facade = std::make_shared<ORVSymbolSourceFacade>(id);
    return facade;
}

ScriptValue ORVSymbolLibraryFacade::scriptingSearchText() const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        return host ? host->symbolSearchText() : std::string();
    });
}

void ORVSymbolLibraryFacade::setScriptingSearchText(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto* text = value.text();
        // Null means the value isn't text. An empty string passes and reaches the host as the new
        // search text.
        if (!text) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "The search text must be text.");
            return;
        }
        if (auto* host = interfaceHost())
            host->setSymbolSearchText(*text);
    });
}

ScriptValue ORVSymbolLibraryFacade::scriptingCurrentCategory() const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        const auto id = host ? host->selectedCategoryID() : std::nullopt;
        // With nothing selected the script gets an empty value and not empty text.
        return id ? ScriptValue(*id) : ScriptValue {};
    });
}

void ORVSymbolLibraryFacade::setScriptingCurrentCategory(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto* text = value.text();
        // A value that isn't text becomes an empty ID. It goes to the host like any other, and an
        // error follows only if the host refuses it.
        const std::string id = text ? *text : std::string();
        auto* host = interfaceHost();
        if (!host)
            return;
        if (!host->selectCategory(id))
            ModelFacade::reportScriptError(KQFileScripting::noSuchObjectErrorNumber,
                "The Symbol Library’s sidebar doesn’t list a category with id “" + id + "” right now.");
    });
}

ScriptValue ORVSymbolLibraryFacade::scriptingCurrentSource() const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        const auto id = host ? host->activeSourceID() : std::nullopt;
        if (!id)
            return {};
        // The host can name a source that the registry doesn't list; its ID then takes the place
        // of the display name.
        const auto source = IconSourceRegistry::shared().source(*id);
        return source ? source->displayName : *id;
    });
}

void ORVSymbolLibraryFacade::setScriptingCurrentSource(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto* text = value.text();
        if (!text || text->empty()) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "The current source must be a source name or id.");
            return;
        }
        auto& sources = IconSourceRegistry::shared();
        sources.startDiscovery();
        // The bytes go through unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold in non-ASCII text. Texts of different length
        // never match.
        const auto sameLetters = [](std::string_view a, std::string_view b) {
            return std::ranges::equal(
                a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
        };
        std::optional<std::string> found;
        // Display names are tried before IDs, and the first match wins. Given "abc", a source with
        // ID "x1" shown as "ABC" is chosen even if another source has the ID "abc".
        for (const auto& source : sources.sources())
            if (!found && sameLetters(source.displayName, *text))
                found = source.id;
        if (!found && sources.source(*text))
            found = *text;
        if (!found) {
            ModelFacade::reportScriptError(KQFileScripting::noSuchObjectErrorNumber,
                "No icon source named “" + *text
                    + "” is available. Sources appear as they’re discovered — check `symbol sources of "
                      "symbol browser`.");
            return;
        }
        // The name is checked even without a host, so a wrong one is still reported; a right one
        // then changes nothing.
        if (auto* host = interfaceHost())
            host->selectSource(*found);
    });
}

// Icon sources.

const ScriptClass& ORVSymbolSourceFacade::classTable()
{
    // The parent is the root class and not the window facade: a source has no window, and so no
    // frame or focus command.
    static const ScriptClass table = [] {
        ScriptClass made("ORVSymbolSourceFacade", &ScriptClass::root());
        made.add(KQFileScripting::ScriptProperty {
            "uniqueID", [](ScriptObject& object) { return ScriptValue(object.uniqueID()); }, {}});
        made.add(ScriptingBinding::property("scriptingName", &ORVSymbolSourceFacade::scriptingName));
        return made;
    }();
    return table;
}

// Built from the stored ID alone, without asking whether the source is still listed. The lookup
// under the library decides that when the path is resolved.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVSymbolSourceFacade::objectSpecifier() const
{
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("ORVSymbolLibraryFacade"),
        symbolLibrarySpecifier(), "scriptingSymbolSources", m_sourceID);
}

ScriptValue ORVSymbolSourceFacade::scriptingName() const
{
    return mainActorSync([&]() -> ScriptValue {
        // Looked up on each read, so the name follows the registry and isn't fixed when the object
        // is made.
        const auto source = IconSourceRegistry::shared().source(m_sourceID);
        return source ? source->displayName : m_sourceID;
    });
}

// The animation palette.

const ScriptClass& ORVAnimationPaletteFacade::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVAnimationPaletteFacade", &ORVInterfaceFacade::classTable());
        made.add(interfaceName("Animation"));
        addInterfaceCommon(made, true);
        made.add(
            ScriptingBinding::property("scriptingAnimation", &ORVAnimationPaletteFacade::scriptingAnimation,
                &ORVAnimationPaletteFacade::setScriptingAnimation));
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier>
ORVAnimationPaletteFacade::objectSpecifier() const
{
    return interfaceApplicationProperty("scriptingAnimationPalette");
}

ScriptValue ORVAnimationPaletteFacade::scriptingAnimation() const
{
    return mainActorSync([&]() -> ScriptValue {
        auto* host = interfaceHost();
        // The property is an enumerated code and has no empty form here, so bounce is the answer
        // when there is no host.
        const auto kind = host ? host->currentEffectKind() : AnimationEffectKind::bounce;
        return ScriptValue::code(ScriptingEnums::animationEffect().code(kind));
    });
}

void ORVAnimationPaletteFacade::setScriptingAnimation(const ScriptValue& value)
{
    mainActorSync([&] {
        const auto code = value.code32();
        const auto kind = code ? ScriptingEnums::animationEffect().value(*code) : std::nullopt;
        if (!kind) {
            ModelFacade::reportScriptError(
                KQFileScripting::scriptValueErrorNumber, "That isn't an animation effect.");
            return;
        }
        auto* host = interfaceHost();
        // Checked before the host is asked to select anything. A draw effect without a host ends
        // here too, since nothing can confirm that the system draws it.
        if (isDraw(*kind) && !(host && host->systemDrawsEffects())) {
            ModelFacade::reportScriptError(interfaceNotAllowed, "The draw effects need macOS 26 or later.");
            return;
        }
        // The host returns false when it couldn't apply the effect; that and a missing host get
        // the same message.
        if (!host || !host->selectEffectKind(*kind))
            ModelFacade::reportScriptError(
                interfaceNotAllowed, "Open a document to choose an animation effect for it.");
    });
}

// A document's warnings palette.

const ScriptClass& ORVWarningsPaletteFacade::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVWarningsPaletteFacade", &ORVInterfaceFacade::classTable());
        made.add(interfaceName("Warnings"));
        addInterfaceCommon(made, true);
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier>
ORVWarningsPaletteFacade::objectSpecifier() const
{
    // The pointer is cleared when the document closes. A script may still hold this object, which
    // then has no path to give.
    if (!m_document)
        return nullptr;
    return std::make_shared<KQFileScripting::PropertySpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("document"), nullptr,
        "scriptingWarningsPalette");
}

// Guards showing, hiding, moving and focusing the palette. The pointer is tested before it is
// dereferenced, and a closed document, a missing host and a document without a window all end in
// the same error.
bool ORVWarningsPaletteFacade::canShow() const
{
    auto* host = interfaceHost();
    if (m_document && host && host->hasDocumentWindow(*m_document))
        return true;
    ModelFacade::reportScriptError(interfaceNotAllowed,
        "The document has no window \u2014 its Warnings palette needs a document window.");
    return false;
}

} // namespace OrvaneAppKit
