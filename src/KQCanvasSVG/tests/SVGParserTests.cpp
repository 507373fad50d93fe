#include "KQCanvasSVG/SVGParseError.h"
#include "KQCanvasSVG/SVGParser.h"

#include <chrono>
#include <gtest/gtest.h>

using KQCanvasSVG::SVGParseError;
using KQCanvasSVG::SVGParser;
using KQVectorScene::VectorElement;
using KQVectorScene::VectorMisc;
using KQVectorScene::VectorNode;

namespace {

SVGParseError errorOf(std::string_view text)
{
    try {
        SVGParser::parse(text);
    } catch (const SVGParseError& error) {
        return error;
    }
    ADD_FAILURE() << "no error for " << text;
    return SVGParseError::noRootElement();
}

std::vector<VectorNode::Kind> kinds(const VectorElement& element)
{
    std::vector<VectorNode::Kind> result;
    for (const auto& child : element.children)
        result.push_back(child.kind());
    return result;
}

} // namespace

TEST(SVGParser, KeepsThePrologueInOrder)
{
    auto document = SVGParser::parse("<?xml version=\"1.0\"?><!--a--><!DOCTYPE svg><svg/><!--b-->\n");
    std::vector<VectorMisc> expected = {VectorMisc::xmlDeclaration("<?xml version=\"1.0\"?>"),
        VectorMisc::doctype("<!DOCTYPE svg>"), VectorMisc::comment("a"), VectorMisc::comment("b")};
    EXPECT_EQ(document.prologue, expected);
    EXPECT_EQ(document.root.name.raw(), "svg");
}

TEST(SVGParser, PrologueScanEdgeCases)
{
    auto scan = [](std::string_view text) {
        return SVGParser::prologue(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    EXPECT_EQ(scan(" \n<?xml version='1.0'?><svg/>"),
        std::vector {VectorMisc::xmlDeclaration("<?xml version='1.0'?>")});
    EXPECT_EQ(scan("<?xml-stylesheet href=\"a.css\"?><svg/>"),
        std::vector {VectorMisc::xmlDeclaration("<?xml-stylesheet href=\"a.css\"?>")});
    EXPECT_EQ(scan("<!DOCTYPE svg [<!ENTITY a \"b\">]><svg/>"),
        std::vector {VectorMisc::doctype("<!DOCTYPE svg [<!ENTITY a \"b\">")});
    EXPECT_EQ(scan("<svg><!-- <!DOCTYPE x> --></svg>"), std::vector {VectorMisc::doctype("<!DOCTYPE x>")});
    EXPECT_EQ(scan("<?xml version='1.0' <!DOCTYPE svg><svg/>"),
        std::vector {VectorMisc::doctype("<!DOCTYPE svg>")});
    EXPECT_TRUE(scan("\xff<!DOCTYPE svg><svg/>").empty());
}

TEST(SVGParser, GathersTextPiecesIntoOneNodeUntilAnotherNode)
{
    auto document = SVGParser::parse("<svg>a&amp;b\nc<![CDATA[<d>]]><!--x-->e<g/>\n</svg>");
    ASSERT_EQ(kinds(document.root),
        (std::vector {VectorNode::Kind::text, VectorNode::Kind::comment, VectorNode::Kind::text,
            VectorNode::Kind::element, VectorNode::Kind::text}));
    EXPECT_EQ(*document.root.children[0].text(), "a&b\nc<d>");
    EXPECT_EQ(*document.root.children[1].comment(), "x");
    EXPECT_EQ(*document.root.children[2].text(), "e");
    EXPECT_EQ(*document.root.children[4].text(), "\n");
}

TEST(SVGParser, KeepsNamesAsWrittenWithPrefixes)
{
    auto document = SVGParser::parse(
        "<svg:svg xmlns:svg='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
        "<svg:use xlink:href='#a'/></svg:svg>");
    EXPECT_EQ(document.root.name.raw(), "svg:svg");
    auto children = document.root.childElements();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].name.raw(), "svg:use");
    EXPECT_EQ(children[0].attributes["xlink:href"], "#a");
    EXPECT_EQ(document.root.attributes["xmlns:svg"], "http://www.w3.org/2000/svg");
}

TEST(SVGParser, MalformedXMLAndEmptyDocumentsFail)
{
    auto error = errorOf("<svg>\n  <g></svg>");
    EXPECT_EQ(error.kind(), SVGParseError::Kind::malformedXML);
    EXPECT_EQ(error.line(), 2);
    EXPECT_GT(error.column(), 1);
    EXPECT_FALSE(error.message().empty());
    EXPECT_EQ(errorOf("").kind(), SVGParseError::Kind::malformedXML);
    EXPECT_EQ(errorOf("not xml").kind(), SVGParseError::Kind::malformedXML);
    EXPECT_EQ(errorOf("<svg/><svg/>").kind(), SVGParseError::Kind::malformedXML);
}

TEST(SVGParser, NeverReadsExternalEntities)
{
    auto document = SVGParser::parse("<!DOCTYPE svg [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
                                     "<svg><text>[&secret;]</text></svg>");
    auto text = document.root.childElements().at(0).textContent();
    EXPECT_EQ(text.find("root"), std::string::npos);
    EXPECT_EQ(text.front(), '[');
    EXPECT_EQ(text.back(), ']');
    // An external DTD is not fetched either: the document reads on its own.
    EXPECT_NO_THROW(SVGParser::parse("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                     "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg/>"));
}

TEST(SVGParser, RefusesExponentialEntityExpansion)
{
    std::string text = "<!DOCTYPE svg [<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    for (int level = 1; level < 12; ++level) {
        text += "<!ENTITY a" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&a" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><svg><text>&a11;</text></svg>";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf(text).kind(), SVGParseError::Kind::malformedXML);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(SVGParser, RefusesNestingBeyondTheDepthLimit)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<g>";
        for (int i = 0; i < depth; ++i)
            text += "</g>";
        return text;
    };
    EXPECT_NO_THROW(SVGParser::parse(nested(SVGParser::maximumDepth)));
    auto error = errorOf(nested(100000));
    EXPECT_EQ(error.kind(), SVGParseError::Kind::malformedXML);
    EXPECT_EQ(error.message(), "elements nested too deeply");
}

TEST(SVGParser, TextAndBytesReadAlike)
{
    std::string text = "<svg width='24'><path d='M0 0'/></svg>";
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(SVGParser::parse(text), SVGParser::parse(bytes));
}

TEST(SVGParser, RefusesRepeatedAttributesAndReadsManyQuickly)
{
    EXPECT_EQ(errorOf("<svg a='1' a='2'/>").kind(), SVGParseError::Kind::malformedXML);
    std::string text = "<svg";
    for (int i = 0; i < 50000; ++i)
        text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    text += "/>";
    auto start = std::chrono::steady_clock::now();
    auto document = SVGParser::parse(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(document.root.attributes.count(), 50000u);
    EXPECT_EQ(document.root.attributes["a49999"], "49999");
}

TEST(SVGParser, RefusesAttributesBeyondTheSizeLimit)
{
    const auto withPath
        = [](std::size_t bytes) { return "<svg><path d='" + std::string(bytes, '1') + "'/></svg>"; };
    EXPECT_NO_THROW(SVGParser::parse(withPath(SVGParser::maximumAttributeBytes)));
    auto error = errorOf(withPath(SVGParser::maximumAttributeBytes + 1));
    EXPECT_EQ(error.kind(), SVGParseError::Kind::tooLarge);
    EXPECT_EQ(error.message(), "attribute too long");

    // A tag that goes on and on is refused while it is being read, long before its end (here it
    // has none), so that the reader never buffers all of it.
    const std::string endless = "<svg><path d='" + std::string(SVGParser::maximumAttributeBytes * 4, '1');
    error = errorOf(endless);
    EXPECT_EQ(error.kind(), SVGParseError::Kind::tooLarge);
    EXPECT_EQ(error.message(), "markup too long");
    EXPECT_LT(error.column(), std::int64_t(endless.size()));
    EXPECT_EQ(std::string(error.what()).rfind("the file is larger than the reader accepts", 0), 0u) << error.what();
}
