#pragma once

// The rich text of a text item as scripts see it: a copy of the text shape's characters and
// attributes at the regular weight, made afresh at each request, whose every completed edit is
// written back into the shape as one undo step named "Edit Text". Keys beside the text give the
// ultralight and black font names and sizes of the first character and whether they vary; the
// per-weight values travel with the text as its weight-run attribute.

#include "KQFile/ModelID.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQText/AttributedText.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneCore {
struct TextGeometry;
}
namespace platform {
struct TextRange;
}

namespace OrvaneAppKit {

class ORVScriptingRegistry;

class ORVTextStorage final : public KQFileScripting::ScriptObject {
public:
    using ScriptValue = KQFileScripting::ScriptValue;

    ORVTextStorage(KQFile::ModelID shapeID, ORVScriptingRegistry& scripting, KQText::AttributedText backing);

    // A storage over the text shape; none when it is gone or holds no text.
    static std::shared_ptr<ORVTextStorage> make(
        const KQFile::ModelID& shapeID, ORVScriptingRegistry& scripting);
    // The text's attributed form at the regular weight: from its styling, else its archived rich
    // text, else the plain string in its font.
    static KQText::AttributedText attributedForm(const OrvaneCore::TextGeometry& text);
    // Why a text of `characters` characters in place of the shape's would be more than its document
    // may hold ("with what the document holds, its text has …"); none when it fits or the shape
    // is gone.
    static std::optional<std::string> textPastBudget(
        const KQFile::ModelID& shapeID, ORVScriptingRegistry& scripting, std::size_t characters);

    static const KQFileScripting::ScriptClass& classTable();
    const KQFileScripting::ScriptClass& scriptClass() const override { return classTable(); }
    // The "scriptingText" property of the text item.
    std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> objectSpecifier() const override;

    const KQText::AttributedText& backing() const { return m_backing; }

    // The storage's primitives; each is one edit, written back when the outermost edit ends.
    void replaceCharacters(platform::TextRange range, std::u16string_view string);
    // Attributes that do not name the weight-run attribute keep the per-weight styles of the range.
    void setAttributes(platform::TextRange range, const KQText::TextAttributes& attributes);
    void beginEditing() { ++m_editDepth; }
    void endEditing();

    // 0 the text; 1 to 4 the ultralight and black font names and sizes; 5 and 6 whether names and
    // sizes vary.
    ScriptValue storageValue(int key) const;
    void setStorageValue(int key, const ScriptValue& value);

private:
    void writeBack();

    KQFile::ModelID m_shapeID;
    ORVScriptingRegistry& m_scripting;
    KQText::AttributedText m_backing;
    int m_editDepth = 0;
    bool m_edited = false;
};

} // namespace OrvaneAppKit
