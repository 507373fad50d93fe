/*
 * Gives scripts keyed access to view settings reached through OrvaneDocument and to defaults held
 * in its DocumentModel. addProperties makes each key with one of a few factory functions, which
 * wrap a getter and a setter so that an access runs inside mainActorSync and looks the document up
 * afresh. A missing document reads as an empty value and makes a write report an error. A setter
 * first turns the script value into a checked native one; only then does it call the document or
 * open a ScriptingEdit, so a refused value changes nothing.
 */
#include "OrvaneAppKit/Scripting/DocumentPresentationScripting.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneAppKit/Scripting/MainActorBridge.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneCore/Document/DocumentEnumerations.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/Weight.h"

#include <cmath>
#include <functional>
#include <string>

namespace OrvaneAppKit::DocumentPresentationScripting {

namespace {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptProperty;
using KQFileScripting::ScriptValue;
using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColor;

// Goes with each refused value here. A missing document is reported through reportNoSuchObject
// instead.
constexpr int presentationValueError = KQFileScripting::scriptValueErrorNumber;

// Null in two cases: the object isn't a document object, or its registry has no document to give.
// Callers test one pointer for both.
OrvaneDocument* presentationDocument(ScriptObject& object)
{
    auto* document = dynamic_cast<ORVDocumentObject*>(&object);
    return document ? document->scripting().document() : nullptr;
}

// Goes from object to registry to controller to model and stops with null at the first gap. The
// result is a shared_ptr, so a getter that holds it keeps the model alive while reading.
std::shared_ptr<OrvaneCore::DocumentModel> presentationDocumentModel(ScriptObject& object)
{
    auto* document = dynamic_cast<ORVDocumentObject*>(&object);
    auto controller = document ? document->scripting().controller() : nullptr;
    return controller ? controller->document() : nullptr;
}

// A getter and setter over the document, checked for the main thread; nothing when it is gone.
ScriptProperty presentationProperty(std::string key, std::function<ScriptValue(OrvaneDocument&)> get,
    std::function<void(OrvaneDocument&, const ScriptValue&)> set)
{
    // The accessors are captured but no document is: the class table is built once and serves all
    // documents, so the target has to come from the object passed at access time.
    return ScriptProperty {std::move(key),
        [get = std::move(get)](ScriptObject& object) {
            // The block borrows object by reference, so it has to finish before the getter
            // returns.
            return mainActorSync([&]() -> ScriptValue {
                auto* document = presentationDocument(object);
                return document ? get(*document) : ScriptValue {};
            });
        },
        [set = std::move(set)](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] {
                auto* document = presentationDocument(object);
                // Unlike a read, a write can't answer with an empty value, so a missing document
                // has to be reported or the script would take the lost change for a success.
                if (!document) {
                    ModelFacade::reportNoSuchObject(std::nullopt);
                    return;
                }
                set(*document, value);
            });
        }};
}

// Turns a script value into an enumeration case in two steps, either of which can fail: the value
// must hold a code, and the table must know that code. Both failures report the same message here
// and give an empty result, so a setter only tests the optional and must not report again.
template<class Value>
std::optional<Value> presentationCode(
    const ScriptValue& value, const KQFileScripting::ScriptCodeTable<Value>& table, const char* message)
{
    const auto code = value.code32();
    auto found = code ? table.value(*code) : std::nullopt;
    if (!found)
        ModelFacade::reportScriptError(presentationValueError, message);
    return found;
}

// Casts by number, so the two enumerations must give the same mode the same number. A case added
// or moved in only one of them would make scripts read the wrong mode. The
// scriptingCanvasRenderingMode setter casts back and rests on the same match.
OrvaneAppKit::PreviewMode previewModeOf(OrvaneCore::RenderMode mode)
{
    return static_cast<OrvaneAppKit::PreviewMode>(static_cast<int>(mode));
}

// Gives red, green and blue as whole numbers and leaves alpha out. Fractions are cut, not rounded:
// 1.0 becomes 65535, while 0.5 gives 32767.5 and so 32767.
ScriptValue colourTriple(const RGBAColor& colour)
{
    const auto channel = [](double component) -> ScriptValue {
        return static_cast<std::int64_t>(std::trunc(component * 65535));
    };
    return KQFileScripting::ScriptList {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

// Three finite numbers, each 0 to 65535; anything else is refused, a NaN included, since it
// would pass every clamp and reach the stored document.
std::optional<RGBAColor> colourFromTriple(const ScriptValue& value)
{
    const auto* list = value.list();
    std::optional<RGBAColor> colour;
    // list is null when the value isn't a list, so this one test turns away both a wrong type and
    // a wrong length.
    if (list && list->size() == 3) {
        double components[3] {};
        bool finite = true;
        for (std::size_t index = 0; index < 3; ++index) {
            const auto number = (*list)[index].number();
            // Once one component fails, finite stays false. The loop still runs on, with 0 in
            // place of a missing number, but its components are then dropped.
            finite = finite && number && std::isfinite(*number);
            const double v = number.value_or(0);
            // Finite numbers out of range are clamped, not refused: -20 becomes 0 and 70000
            // becomes 1, while 13107 becomes 0.2.
            components[index] = v <= 0 ? 0 : (v > 65535 ? 1 : v / 65535);
        }
        // The triple carries no alpha, so the colour is made fully opaque.
        if (finite)
            colour = RGBAColor {components[0], components[1], components[2], 1};
    }
    if (!colour)
        ModelFacade::reportScriptError(
            presentationValueError, "A color must be a {red, green, blue} triple (0\u201365535).");
    return colour;
}

// Reads through a pointer to a field and writes through a pointer to a method, so one factory
// serves the colours that sit directly in PresentationContext. colourFromTriple has already
// reported a refused triple, so the setter then just returns.
ScriptProperty colourProperty(std::string key, RGBAColor PresentationContext::*field,
    void (OrvaneDocument::*setter)(double, double, double, double))
{
    return presentationProperty(
        std::move(key),
        [field](OrvaneDocument& document) -> ScriptValue {
            return colourTriple(document.effectivePresentation().*field);
        },
        [setter](OrvaneDocument& document, const ScriptValue& value) {
            if (const auto colour = colourFromTriple(value))
                (document.*setter)(colour->red, colour->green, colour->blue, colour->alpha);
        });
}

// Differs from colourProperty in the read: the field lies inside the nested paletteColours, which
// a pointer to a PresentationContext member can't name, so the getter takes that extra step
// itself.
ScriptProperty paletteProperty(std::string key, RGBAColor OrvaneCore::PaletteColors::*field,
    void (OrvaneDocument::*setter)(double, double, double, double))
{
    return presentationProperty(
        std::move(key),
        [field](OrvaneDocument& document) -> ScriptValue {
            return colourTriple(document.effectivePresentation().paletteColours.*field);
        },
        [setter](OrvaneDocument& document, const ScriptValue& value) {
            if (const auto colour = colourFromTriple(value))
                (document.*setter)(colour->red, colour->green, colour->blue, colour->alpha);
        });
}

// A field of the document model, changed as one undo step.
ScriptProperty documentFieldProperty(std::string key,
    std::function<ScriptValue(const OrvaneCore::DocumentModel&)> get,
    std::function<std::function<void(OrvaneCore::DocumentModel&)>(const ScriptValue&)> change)
{
    // change works in two stages: it checks the value, then returns the edit as a function for the
    // setter to run. An empty function means that the value was refused and the error already
    // reported.
    return ScriptProperty {std::move(key),
        [get = std::move(get)](ScriptObject& object) {
            return mainActorSync([&]() -> ScriptValue {
                const auto model = presentationDocumentModel(object);
                return model ? get(*model) : ScriptValue {};
            });
        },
        [change = std::move(change)](ScriptObject& object, const ScriptValue& value) {
            mainActorSync([&] {
                // Walks the same path as presentationDocumentModel, because the edit needs the
                // controller as well as the model.
                auto* document = dynamic_cast<ORVDocumentObject*>(&object);
                auto controller = document ? document->scripting().controller() : nullptr;
                const auto model = controller ? controller->document() : nullptr;
                if (!model) {
                    ModelFacade::reportNoSuchObject(std::nullopt);
                    return;
                }
                // The check comes before perform, so a refused value opens no edit and leaves no
                // undo step.
                const auto apply = change(value);
                // The inner block borrows apply and model by reference, so it has to run before
                // this scope ends.
                if (apply)
                    KQFileScripting::ScriptingEdit::perform(
                        *controller, std::nullopt, [&] { apply(*model); });
            });
        }};
}

// Makes a key for an enumeration in the model out of its code table and the model's read and write
// methods. table is a function pointer, called at each access and not while the class is being
// built. accepts narrows what may be written; left empty, it lets each case in the table through.
template<class Value>
ScriptProperty documentCodeProperty(std::string key,
    const KQFileScripting::ScriptCodeTable<Value>& (*table)(),
    Value (OrvaneCore::DocumentModel::*read)() const, void (OrvaneCore::DocumentModel::*write)(Value),
    const char* message, std::function<bool(Value)> accepts = {})
{
    return documentFieldProperty(
        std::move(key),
        [table, read](const OrvaneCore::DocumentModel& model) -> ScriptValue {
            return ScriptValue::code(table().code((model.*read)()));
        },
        [table, write, message, accepts](
            const ScriptValue& value) -> std::function<void(OrvaneCore::DocumentModel&)> {
            // The same lookup as in presentationCode, done by hand because accepts may still clear
            // the result. A wrong type, an unknown code and a disallowed case then share one
            // message.
            const auto code = value.code32();
            auto found = code ? table().value(*code) : std::nullopt;
            // Calling an empty std::function throws, so accepts itself is tested before it is
            // called.
            if (found && accepts && !accepts(*found))
                found.reset();
            if (!found) {
                ModelFacade::reportScriptError(presentationValueError, message);
                return {};
            }
            // The chosen case is copied into the edit, which runs after this function's locals are
            // gone.
            return [write, chosen = *found](OrvaneCore::DocumentModel& model) { (model.*write)(chosen); };
        });
}

} // namespace

// The keys up to the tertiary palette colour call OrvaneDocument directly; from
// scriptingValueDrivenShading on, they go through ScriptingEdit. A new key needs the factory that
// matches where its value is stored, since that choice decides whether a change can be undone.
void addProperties(ScriptClass& documentClass)
{
    documentClass.add(presentationProperty(
        "scriptingCanvasWeight",
        [](OrvaneDocument& document) -> ScriptValue {
            return ScriptValue::code(
                ScriptingEnums::canvasWeight().code(document.effectivePresentation().weight));
        },
        [](OrvaneDocument& document, const ScriptValue& value) {
            if (const auto weight = presentationCode(value, ScriptingEnums::canvasWeight(),
                    "Canvas weight must be ultralight, regular, or black."))
                document.setPresentationWeight(*weight);
        }));
    documentClass.add(presentationProperty(
        "scriptingCanvasRenderingMode",
        [](OrvaneDocument& document) -> ScriptValue {
            return ScriptValue::code(ScriptingEnums::renderingMode().code(
                previewModeOf(document.effectivePresentation().renderMode)));
        },
        [](OrvaneDocument& document, const ScriptValue& value) {
            // The reverse of previewModeOf: the table gives a PreviewMode, which is cast by number
            // to the RenderMode the document takes.
            if (const auto mode
                = presentationCode(value, ScriptingEnums::renderingMode(), "Unknown rendering mode."))
                document.setPresentationRenderingMode(
                    static_cast<OrvaneCore::RenderMode>(static_cast<int>(*mode)));
        }));
    documentClass.add(presentationProperty(
        "scriptingCanvasSize",
        [](OrvaneDocument& document) -> ScriptValue {
            // The size that scripts see is the presentation's scale, translated by the canvasSize
            // table.
            return ScriptValue::code(
                ScriptingEnums::canvasSize().code(document.effectivePresentation().scale));
        },
        [](OrvaneDocument& document, const ScriptValue& value) {
            if (const auto scale
                = presentationCode(value, ScriptingEnums::canvasSize(), "Unknown canvas size."))
                document.setPresentationCanvasSize(*scale);
        }));
    documentClass.add(presentationProperty(
        "scriptingShadingValue",
        [](OrvaneDocument& document) -> ScriptValue { return document.effectivePresentation().vdsValue; },
        [](OrvaneDocument& document, const ScriptValue& value) {
            const auto number = value.number();
            // An empty number is tested first, as it can't be dereferenced. A finite one goes on
            // as given, without the clamping that colour components get.
            if (!number || !std::isfinite(*number)) {
                ModelFacade::reportScriptError(presentationValueError, "The shading value must be a number.");
                return;
            }
            document.setPresentationShadingValue(*number);
        }));
    // These colours are direct fields of PresentationContext; the palette colours after them need
    // paletteProperty.
    documentClass.add(colourProperty("scriptingMonochromeColor", &PresentationContext::monochromeColour,
        &OrvaneDocument::setPresentationMonochromeColour));
    documentClass.add(colourProperty("scriptingHierarchicalColor", &PresentationContext::hierarchicalColour,
        &OrvaneDocument::setPresentationHierarchicalColour));
    documentClass.add(paletteProperty("scriptingPrimaryPaletteColor", &OrvaneCore::PaletteColors::primary,
        &OrvaneDocument::setPresentationPrimaryPaletteColour));
    documentClass.add(paletteProperty("scriptingSecondaryPaletteColor", &OrvaneCore::PaletteColors::secondary,
        &OrvaneDocument::setPresentationSecondaryPaletteColour));
    documentClass.add(paletteProperty("scriptingTertiaryPaletteColor", &OrvaneCore::PaletteColors::tertiary,
        &OrvaneDocument::setPresentationTertiaryPaletteColour));

    documentClass.add(documentFieldProperty(
        "scriptingValueDrivenShading",
        [](const OrvaneCore::DocumentModel& model) -> ScriptValue {
            return model.valueDrivenShadingEnabled();
        },
        [](const ScriptValue& value) -> std::function<void(OrvaneCore::DocumentModel&)> {
            const auto flag = value.flag();
            // Tests whether there is a value at all, not whether it is true: a script's false
            // gives an optional that holds false and must pass.
            if (!flag) {
                ModelFacade::reportScriptError(
                    presentationValueError, "Value-driven shading must be true or false.");
                return {};
            }
            return [on = *flag](OrvaneCore::DocumentModel& model) { model.setValueDrivenShadingEnabled(on); };
        }));
    documentClass.add(documentCodeProperty<OrvaneCore::AnimationOrder>("scriptingAnimationOrder",
        &ScriptingEnums::animationOrder, &OrvaneCore::DocumentModel::defaultOrder,
        &OrvaneCore::DocumentModel::setDefaultOrder, "Unknown animation order."));
    documentClass.add(documentCodeProperty<OrvaneCore::VariableDefaultStyle>("scriptingVariableStyle",
        &ScriptingEnums::variableStyle, &OrvaneCore::DocumentModel::variableDefaultStyle,
        &OrvaneCore::DocumentModel::setVariableDefaultStyle, "Unknown Variable Rendering style."));
    documentClass.add(documentCodeProperty<OrvaneCore::VariableLayout>("scriptingVariableLayout",
        &ScriptingEnums::variableLayout, &OrvaneCore::DocumentModel::variableLayout,
        &OrvaneCore::DocumentModel::setVariableLayout, "Unknown Variable Rendering layout."));
    // No accepts is given, so each direction in the table may be written. The rotate key uses the
    // same table but narrows it.
    documentClass.add(documentCodeProperty<OrvaneCore::SymbolDirection>("scriptingWiggleDirection",
        &ScriptingEnums::symbolDirection, &OrvaneCore::DocumentModel::defaultWiggleDirection,
        &OrvaneCore::DocumentModel::setDefaultWiggleDirection,
        "Wiggle direction must be one of the symbol directions \u2014 up, down, left, right, forwards, "
        "backwards, clockwise, anticlockwise, custom, or no direction."));
    // A code that the shared table knows but that means another direction, such as up, is cleared
    // by accepts and reported with this message. Only writing is filtered; a read gives the code
    // for whatever direction the model holds.
    documentClass.add(documentCodeProperty<OrvaneCore::SymbolDirection>("scriptingRotateDirection",
        &ScriptingEnums::symbolDirection, &OrvaneCore::DocumentModel::defaultRotateDirection,
        &OrvaneCore::DocumentModel::setDefaultRotateDirection,
        "Rotate direction must be clockwise or anticlockwise.", [](OrvaneCore::SymbolDirection direction) {
            return direction == OrvaneCore::SymbolDirection::clockwise
                || direction == OrvaneCore::SymbolDirection::anticlockwise;
        }));
    documentClass.add(documentFieldProperty(
        "scriptingWiggleAngle",
        [](const OrvaneCore::DocumentModel& model) -> ScriptValue { return model.defaultWiggleAngle(); },
        [](const ScriptValue& value) -> std::function<void(OrvaneCore::DocumentModel&)> {
            // The document stores JSON, which holds no NaN or infinity.
            const auto number = value.number();
            if (!number || !std::isfinite(*number)) {
                ModelFacade::reportScriptError(
                    presentationValueError, "The wiggle angle must be a finite number.");
                return {};
            }
            // angle is copied out of number, a local that is gone when the edit runs. This code
            // neither wraps nor limits it: 370 is passed on as 370.
            return
                [angle = *number](OrvaneCore::DocumentModel& model) { model.setDefaultWiggleAngle(angle); };
        }));
}

} // namespace OrvaneAppKit::DocumentPresentationScripting
