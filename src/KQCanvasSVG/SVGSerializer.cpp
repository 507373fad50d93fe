#include "KQCanvasSVG/SVGSerializer.h"

#include "platform/foundation/UTF8.h"

#include <set>

namespace KQCanvasSVG {

using KQVectorScene::VectorDocument;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorMisc;
using KQVectorScene::VectorNode;

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isXMLCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isNameStartCharacter(char32_t c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameCharacter(char32_t c)
{
    return isNameStartCharacter(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The text with characters XML forbids replaced; "&", "<", ">" and, in attribute values, the
// double quote escaped.
void appendEscaped(std::string& out, std::string_view text, bool inAttribute)
{
    for (char32_t c : platform::UTF8::decode(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += inAttribute ? "&quot;" : "\"";
            break;
        default:
            platform::UTF8::append(out, isXMLCharacter(c) ? c : replacementCharacter);
        }
    }
}

// Only allowed characters, and no "--" and no final "-", which would end or break the comment.
void appendCommentText(std::string& out, std::string_view text)
{
    char32_t previous = 0;
    for (char32_t c : platform::UTF8::decode(text)) {
        if (c == '-' && previous == '-')
            out += ' ';
        platform::UTF8::append(out, isXMLCharacter(c) ? c : replacementCharacter);
        previous = c;
    }
    if (previous == '-')
        out += ' ';
}

// Text written verbatim (declarations, doctypes, instruction targets), only cleared of characters
// XML forbids.
void appendVerbatim(std::string& out, std::string_view text)
{
    for (char32_t c : platform::UTF8::decode(text))
        platform::UTF8::append(out, isXMLCharacter(c) ? c : replacementCharacter);
}

void appendInstructionData(std::string& out, std::string_view data)
{
    char32_t previous = 0;
    for (char32_t c : platform::UTF8::decode(data)) {
        if (c == '>' && previous == '?')
            out += ' ';
        platform::UTF8::append(out, isXMLCharacter(c) ? c : replacementCharacter);
        previous = c;
    }
}

std::string xmlName(std::string_view raw)
{
    const std::u32string characters = platform::UTF8::decode(raw);
    if (characters.empty())
        return "_";
    std::string name;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const bool allowed = i == 0 ? isNameStartCharacter(c) : isNameCharacter(c);
        platform::UTF8::append(name, allowed ? c : U'_');
    }
    return name;
}

void writeElement(const VectorElement& element, std::string& out)
{
    const std::string name = xmlName(element.name.raw());
    out += '<';
    out += name;
    std::set<std::string> written;
    for (const auto& entry : element.attributes.canonical()) {
        std::string attributeName = xmlName(entry.name.raw());
        if (!written.insert(attributeName).second)
            continue;
        out += ' ';
        out += attributeName;
        out += "=\"";
        appendEscaped(out, entry.value, true);
        out += '"';
    }
    if (element.children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const VectorNode& child : element.children) {
        if (const VectorElement* childElement = child.element()) {
            writeElement(*childElement, out);
        } else if (const std::string* text = child.text()) {
            appendEscaped(out, *text, false);
        } else if (const std::string* comment = child.comment()) {
            out += "<!--";
            appendCommentText(out, *comment);
            out += "-->";
        }
    }
    out += "</";
    out += name;
    out += '>';
}

} // namespace

std::string SVGSerializer::serialize(const VectorDocument& document)
{
    std::string out;
    for (const VectorMisc& misc : document.prologue) {
        switch (misc.kind) {
        case VectorMisc::Kind::xmlDeclaration:
        case VectorMisc::Kind::doctype:
            appendVerbatim(out, misc.text);
            break;
        case VectorMisc::Kind::comment:
            out += "<!--";
            appendCommentText(out, misc.text);
            out += "-->";
            break;
        case VectorMisc::Kind::processingInstruction:
            out += "<?";
            out += xmlName(misc.target);
            out += ' ';
            appendInstructionData(out, misc.text);
            out += "?>";
            break;
        }
        out += '\n';
    }
    writeElement(document.root, out);
    return out;
}

platform::Data SVGSerializer::data(const VectorDocument& document)
{
    return platform::dataFromString(serialize(document));
}

} // namespace KQCanvasSVG
