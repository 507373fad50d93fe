#include "KQCanvasSVG/SVGParser.h"

#include "KQCanvasSVG/SVGParseError.h"
#include "platform/foundation/UTF8.h"
#include "platform/text/UnicodeProperties.h"

#include <expat.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace KQCanvasSVG {

using KQVectorScene::VectorAttributes;
using KQVectorScene::VectorDocument;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorMisc;
using KQVectorScene::VectorNode;

namespace {

class TreeBuilder {
public:
    std::optional<VectorElement> root;
    std::vector<std::string> documentComments;
    bool tooDeep = false;
    bool tooLong = false;

    void install(XML_Parser parser)
    {
        m_parser = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TreeBuilder::startElement, &TreeBuilder::endElement);
        XML_SetCharacterDataHandler(parser, &TreeBuilder::characterData);
        XML_SetCommentHandler(parser, &TreeBuilder::comment);
        // Never fetch anything from outside the bytes given: no external DTD, no external
        // entities. The handler accepts the reference without reading it, so the entity is empty.
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetExternalEntityRefHandler(parser, &TreeBuilder::externalEntity);
    }

private:
    static TreeBuilder& self(void* data) { return *static_cast<TreeBuilder*>(data); }

    static void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = self(data);
        if (builder.m_stack.size() >= static_cast<std::size_t>(SVGParser::maximumDepth)) {
            builder.tooDeep = true;
            XML_StopParser(builder.m_parser, XML_FALSE);
            return;
        }
        for (const XML_Char** pair = attributes; pair[0] && pair[1]; pair += 2) {
            if (std::char_traits<char>::length(pair[1]) > SVGParser::maximumAttributeBytes) {
                builder.tooLong = true;
                XML_StopParser(builder.m_parser, XML_FALSE);
                return;
            }
        }
        builder.flushText();
        VectorElement element;
        element.name = std::string(name);
        // The reader refuses repeated attribute names, so the entries can be taken as they come
        // without a lookup per attribute (which would be quadratic in their number).
        std::vector<VectorAttributes::Entry> entries;
        for (const XML_Char** pair = attributes; pair[0] && pair[1]; pair += 2)
            entries.push_back({std::string(pair[0]), std::string(pair[1])});
        element.attributes = VectorAttributes(std::move(entries));
        builder.m_stack.push_back(std::move(element));
    }

    static void XMLCALL endElement(void* data, const XML_Char*)
    {
        auto& builder = self(data);
        if (builder.m_stack.empty())
            return;
        builder.flushText();
        VectorElement element = std::move(builder.m_stack.back());
        builder.m_stack.pop_back();
        if (builder.m_stack.empty())
            builder.root = std::move(element);
        else
            builder.m_stack.back().children.push_back(VectorNode::element(std::move(element)));
    }

    static void XMLCALL characterData(void* data, const XML_Char* text, int length)
    {
        auto& builder = self(data);
        if (builder.m_stack.empty() || length <= 0)
            return;
        // The reader delivers text in pieces (per line, around entity references, CDATA);
        // gathering them until the next node keeps long texts linear to build.
        builder.m_pendingText.append(text, static_cast<std::size_t>(length));
    }

    static void XMLCALL comment(void* data, const XML_Char* text)
    {
        auto& builder = self(data);
        if (builder.m_stack.empty()) {
            builder.documentComments.emplace_back(text);
            return;
        }
        builder.flushText();
        builder.m_stack.back().children.push_back(VectorNode::comment(text));
    }

    void flushText()
    {
        if (m_pendingText.empty())
            return;
        m_stack.back().children.push_back(VectorNode::text(std::move(m_pendingText)));
        m_pendingText.clear();
    }

    static int XMLCALL externalEntity(
        XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        return XML_STATUS_OK;
    }

    XML_Parser m_parser = nullptr;
    std::vector<VectorElement> m_stack;
    std::string m_pendingText;
};

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

std::vector<VectorMisc> SVGParser::prologue(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<VectorMisc> items;
    if (!platform::UTF8::isValid(text))
        return items;
    std::size_t position = 0;
    while (position < text.size()) {
        const auto decoded = platform::UTF8::decodeNext(text, position);
        if (!platform::UnicodeProperties::isWhitespace(decoded.codePoint))
            break;
        position += decoded.length;
    }
    if (text.substr(position).starts_with("<?xml")) {
        auto end = text.find("?>", position + 5);
        if (end != std::string_view::npos) {
            items.push_back(
                VectorMisc::xmlDeclaration(std::string(text.substr(position, end + 2 - position))));
            position = end + 2;
        }
    }
    auto doctype = text.find("<!DOCTYPE", position);
    if (doctype != std::string_view::npos) {
        auto end = text.find('>', doctype);
        if (end != std::string_view::npos)
            items.push_back(VectorMisc::doctype(std::string(text.substr(doctype, end + 1 - doctype))));
    }
    return items;
}

VectorDocument SVGParser::parse(std::string_view text)
{
    return parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

VectorDocument SVGParser::parse(std::span<const std::uint8_t> bytes)
{
    auto prologueItems = prologue(bytes);
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw SVGParseError::malformedXML(0, 0, "XML parse failed");
    TreeBuilder builder;
    builder.install(parser.get());

    // Feed in slices: a buffer beyond int's range is still read whole, and the reader, which keeps
    // an unfinished tag (with its attributes) in a buffer of its own, is stopped as soon as that
    // buffer shows a tag longer than any attribute may be.
    constexpr std::size_t slice = std::size_t(1) << 20;
    XML_Status status = XML_STATUS_OK;
    bool markupTooLong = false;
    std::size_t offset = 0;
    do {
        std::size_t length = std::min(slice, bytes.size() - offset);
        bool isFinal = offset + length == bytes.size();
        status = XML_Parse(parser.get(), reinterpret_cast<const char*>(bytes.data() + offset),
            static_cast<int>(length), isFinal ? XML_TRUE : XML_FALSE);
        offset += length;
        int buffered = 0;
        if (status == XML_STATUS_OK && XML_GetInputContext(parser.get(), nullptr, &buffered)
            && static_cast<std::size_t>(buffered) > maximumAttributeBytes + 2 * slice) {
            markupTooLong = true;
            XML_StopParser(parser.get(), XML_FALSE);
            status = XML_STATUS_ERROR;
        }
    } while (status == XML_STATUS_OK && offset < bytes.size());

    if (status != XML_STATUS_OK) {
        auto line = static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser.get()));
        auto column = static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser.get())) + 1;
        std::string message;
        if (builder.tooDeep)
            message = "elements nested too deeply";
        else if (builder.tooLong)
            message = "attribute too long";
        else if (markupTooLong)
            message = "markup too long";
        else if (const XML_LChar* description = XML_ErrorString(XML_GetErrorCode(parser.get())))
            message = description;
        else
            message = "XML parse failed";
        // The file may be well formed; it is only larger than this reader takes in.
        if (builder.tooLong || markupTooLong)
            throw SVGParseError::tooLarge(line, column, std::move(message));
        throw SVGParseError::malformedXML(line, column, std::move(message));
    }
    if (!builder.root)
        throw SVGParseError::noRootElement();

    VectorDocument document;
    document.prologue = std::move(prologueItems);
    for (auto& comment : builder.documentComments)
        document.prologue.push_back(VectorMisc::comment(std::move(comment)));
    document.root = std::move(*builder.root);
    return document;
}

} // namespace KQCanvasSVG
