// The scripting objects of values inside a shape (its subpaths, its text, its dash rows) name the
// shape through its scripting object, and only while that object is of the class that holds such
// values: once the shape's geometry changes kind and the registry makes it a facade of its new
// class, a subpath of a shape that is no longer a path, or the text of one that is no longer
// text, has no specifier, while a dash row follows its shape into any kind.

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"
#include "OrvaneAppKit/Scripting/ORVPathScripting.h"
#include "OrvaneAppKit/Scripting/ORVTextStorage.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "platform/text/tests/TestFonts.h"

namespace OrvaneAppKitScriptingTests {
namespace {

using OrvaneCore::ShapeGeometry;

class ValueObjectOwnerTest : public ScriptingTest {
protected:
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }
};

ShapeGeometry ownerPath(const platform::UUID& subpathID)
{
    KQCanvasPaths::PathSubpath subpath {subpathID, {}, false};
    for (const auto& point : {platform::Point {0, 0}, platform::Point {10, 0}, platform::Point {10, 10}}) {
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        subpath.nodes.push_back(node);
    }
    KQCanvasPaths::PathGeometry path;
    path.subpaths = {subpath};
    return ShapeGeometry::path(path);
}

ShapeGeometry ownerText()
{
    OrvaneCore::TextGeometry text;
    text.string = "ab";
    text.fontFamily = "DejaVu Sans";
    text.fontSize = 17;
    text.baseline = {10, 40};
    return ShapeGeometry::text(text);
}

ShapeGeometry ownerRectangle()
{
    return ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10));
}

enum class ValueKind { subpath, text, dashRow };

TEST_F(ValueObjectOwnerTest, AValueObjectNamesItsShapeOnlyWhileTheShapeAnswersAsTheClassHoldingIt)
{
    const auto subpathID = platform::UUID::random();
    const struct {
        const char* name;
        ValueKind kind;
        ShapeGeometry before;
        ShapeGeometry after;
        bool namedAfter;
    } cases[] {
        {"subpath of a path made a rectangle", ValueKind::subpath, ownerPath(subpathID), ownerRectangle(),
            false},
        {"subpath of a path that stays one", ValueKind::subpath, ownerPath(subpathID), ownerPath(subpathID),
            true},
        {"text of a text item made a rectangle", ValueKind::text, ownerText(), ownerRectangle(), false},
        {"text of a text item that stays one", ValueKind::text, ownerText(), ownerText(), true},
        {"dash row of a rectangle made a path", ValueKind::dashRow, ownerRectangle(), ownerPath(subpathID),
            true},
        {"dash row of a path made a rectangle", ValueKind::dashRow, ownerPath(subpathID), ownerRectangle(),
            true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto shape = addShape(each.before);
        std::shared_ptr<KQFileScripting::ScriptObject> value;
        switch (each.kind) {
        case ValueKind::subpath:
            value = std::make_shared<OrvaneAppKit::ORVSubpath>(shape->id(), subpathID, *registry);
            break;
        case ValueKind::text:
            value = OrvaneAppKit::ORVTextStorage::make(shape->id(), *registry);
            break;
        case ValueKind::dashRow:
            value = std::make_shared<OrvaneAppKit::ORVDashSegment>(shape->id(), 0, *registry);
            break;
        }
        ASSERT_TRUE(value);
        ASSERT_TRUE(registry->facade(shape));
        EXPECT_TRUE(value->objectSpecifier()) << "named while its shape is of the holding class";

        shape->setGeometry(each.after);
        document->editor()->modelDidChange().send();
        const auto specifier = value->objectSpecifier();
        EXPECT_EQ(static_cast<bool>(specifier), each.namedAfter);
        // The shape has no dash pattern, so only the subpath and the text are there to be found.
        if (specifier && each.kind != ValueKind::dashRow) {
            const auto found = kernel->exists(ScriptKernel::reference(*value));
            EXPECT_TRUE(found.succeeded()) << found.errorMessage;
            EXPECT_EQ(found.value, ScriptValue(true));
        }
        controller->shapes()->deleteObject(shape);
        document->editor()->modelDidChange().send();
    }
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
