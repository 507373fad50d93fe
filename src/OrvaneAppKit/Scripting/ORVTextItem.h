#pragma once

// The scripting class of a text shape: its content, font family and size, which live in the
// stored text geometry, and its typography (kerning and tracking per master weight, ligatures,
// alignment, underline, strikethrough), which lives in the styling runs and is changed through
// one styling edit that covers every character with a run first. Its rich text is a text
// storage of its own.

#include "OrvaneAppKit/Scripting/ORVShapeItem.h"

#include <functional>

namespace OrvaneCore {
struct TextGeometry;
struct TextStyling;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class ORVTextItem final : public ORVShapeItem {
public:
    using ORVShapeItem::ORVShapeItem;

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }

    // The text keys by their index in the class table.
    ScriptValue kindValue(int key) const;
    void setKindValue(int key, const ScriptValue& value);

    // The geometry's styling (or the default one) with one more run, when the runs fall short of
    // the string, that carries the last run's attributes or, with no runs, the text's own font
    // and size. Lengths count UTF-16 code units.
    static OrvaneCore::TextStyling coveringStyling(const OrvaneCore::TextGeometry& text);

    // A reference to the text's rich text, made afresh whenever it is used; missing value when
    // the shape is gone or holds no text.
    ScriptValue scriptingText() const;

    // The text geometry's horizontal (axis 0) or vertical (axis 1) scale; missing value when the
    // shape is gone or holds no text. Set to a finite number above 0 as one undo step.
    ScriptValue scriptingScale(int axis) const;
    void setScriptingScale(int axis, const ScriptValue& value);
    std::shared_ptr<KQFileScripting::ScriptObject> propertyObject(std::string_view key) override;

private:
    // Changes the stored (regular) text geometry; nothing when the shape is no longer text.
    void editTextGeometry(const std::function<void(OrvaneCore::TextGeometry&)>& change);
    // Covers, changes and normalises the styling and writes string and styling back to every
    // master weight, which drops the rich text.
    void editTextStyling(const std::function<void(OrvaneCore::TextStyling&)>& change);
};

} // namespace OrvaneAppKit
