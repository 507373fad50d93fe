/*
 * Runs random sequences of path commands against one document and checks that the weights of each
 * shape still pair. Each step leaves the editing scopes, picks either some nodes of one path or
 * some whole shapes, runs one command from a table and then checks shapes and compile warnings,
 * unless the command raised a warning. The choices draw from one seeded generator, so the order of
 * draws is part of the test: an added or dropped draw changes the steps after it. Undoing
 * everything after each seed gives the next one the same starting document.
 */
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"
#include "OrvaneAppKit/PathCommands/PathJoinCommands.h"
#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <tuple>

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::incompatibility;
using Testing::moved;
using Testing::squarePath;

// The sample symbol with a few more shapes whose weights differ, edited by random sequences of the
// path commands: after every command each shape's three weights still pair node for node, unless
// the command said why not.
class PathCommandSequenceTest : public ::testing::Test {
protected:
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::mt19937 random;
    // Filled by the handler the test connects, with one placeholder per signal; only emptiness
    // matters, so the real warnings are not kept.
    std::vector<OrvaneWarning> warnings;
    std::vector<platform::Cancellable> tokens;

    OrvaneCore::OrvaneModelController& controller() { return *document.controller; }
    KQCanvasCore::BaseLayoutEngine& engine() { return *viewModel->engine(); }

    void addVariety()
    {
        const auto layer = controller().layers()->all().front();
        const auto add = [&](const ShapeGeometry& regular, const ShapeGeometry& ultralight,
                             const ShapeGeometry& black, std::int64_t zOrder) {
            const auto shape = controller().shapes()->newObject(std::nullopt, [&](ShapeModel& s) {
                s.setParentLayerID(layer->id());
                s.setZOrder(zOrder);
                s.setGeometry(regular);
                s.setHasStroke(true);
            });
            shape->setMasterGeometries(regular, ultralight, black);
        };
        // Three squares of side 8 at x 0, 20 and 40, y 50 to 58. moved keeps the node identifiers,
        // so the weights pair although Ultralight sits 1 to the left and Black 1 to the right and
        // 1 further along y.
        const PathGeometry squares = squarePath(3, 8, {0, 50});
        add(ShapeGeometry::path(squares), ShapeGeometry::path(moved(squares, {-1, 0})),
            ShapeGeometry::path(moved(squares, {1, 1})), 10);
        add(ShapeGeometry::regularPolygon({60, 20}, {8, 12}, 5, 0),
            ShapeGeometry::regularPolygon({60, 20}, {6, 10}, 5, 0),
            ShapeGeometry::regularPolygon({60, 20}, {10, 14}, 5, 0), 11);
        add(ShapeGeometry::line({0, 80}, {30, 80}), ShapeGeometry::line({0, 80}, {30, 81}),
            ShapeGeometry::line({0, 80}, {30, 83}), 12);
        // Ultralight is inset by 1 on each side (18 by 8) and Black outset by 1 (22 by 12), around
        // the 20 by 10 Regular.
        add(ShapeGeometry::rectangle(Rect::make(40, 40, 20, 10)),
            ShapeGeometry::rectangle(Rect::make(41, 41, 18, 8)),
            ShapeGeometry::rectangle(Rect::make(39, 39, 22, 12)), 13);
    }

    // In one order from run to run (the collection's own follows the random identifiers), so that a
    // seed picks the same shapes and so the same sequence every time.
    std::vector<std::shared_ptr<ShapeModel>> shapes()
    {
        auto all = controller().shapes()->all();
        // Tuples compare from left to right, so bounds and name decide only between shapes of
        // equal zOrder.
        const auto key = [](const std::shared_ptr<ShapeModel>& shape) {
            const Rect box = shape->geometry().bounds();
            return std::tuple {
                shape->zOrder(), box.minX(), box.minY(), box.maxX(), box.maxY(), shape->name()};
        };
        std::ranges::sort(all, [&](const auto& a, const auto& b) { return key(a) < key(b); });
        return all;
    }

    // The warnings of compiling the alternate: a weight that no longer pairs with the others is one.
    std::vector<std::string> compileWarnings()
    {
        OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
        compiler.waitsForConcurrentCompute = true;
        std::vector<std::string> found;
        OrvaneCore::compile(compiler, viewModel->activeAlternate(), found);
        return found;
    }

    // Takes each shape with even odds and hands over a list that may be empty. The draw comes
    // before the item lookup, so a shape without an item still uses one number.
    void selectSome()
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& shape : shapes()) {
            if (random() % 2 == 0) {
                if (auto item = viewModel->items().item(shape->id()))
                    items.push_back(item);
            }
        }
        engine().selection().select(items, false);
    }

    // Enters the first path that wins a coin toss and selects about a third of its nodes. If no
    // path qualifies, nothing is entered and the selection stays as it was.
    void editSomePath()
    {
        for (const auto& shape : shapes()) {
            const auto geometry = shape->geometry();
            // path points into the local copy above, so geometry has to live as long as path is
            // read.
            const auto* path = geometry.as<PathGeometry>();
            const auto item = viewModel->items().item(*shape);
            // random() stands last so that shapes ruled out earlier use up no number.
            if (!path || !item || path->subpaths.empty() || random() % 2)
                continue;
            engine().selection().enterElementHost(item);
            std::vector<KQCanvasCore::SelectionID> ids;
            for (const auto& subpath : path->subpaths) {
                for (const auto& node : subpath.nodes) {
                    if (random() % 3 == 0)
                        ids.push_back(KQCanvasCore::SelectionID::makeElement(item->id(), node.id));
                }
            }
            engine().selection().select(ids, false);
            return;
        }
    }

    // The closures run after this function has returned. They use the view model itself through
    // the reference, so viewModel must not be replaced while the table is in use.
    std::vector<std::pair<const char*, std::function<void()>>> commandsToTry()
    {
        auto& model = *viewModel;
        return {
            {"convert", [&] { PathConversionCommands(model).convertSelectionToPaths(); }},
            {"break apart", [&] { PathConversionCommands(model).breakApartSelectedPaths(); }},
            {"outline", [&] { StrokeOutlineCommands(model).outlineSelectedStrokes(std::nullopt); }},
            {"sides", [&] { PolygonSidesCommands(model).makeSelectedPolygonSidesEqual(); }},
            {"unite",
                [&] {
                    PathOperationCommands(model).applyBoolean(PathOperationCommands::BooleanKind::unite);
                }},
            {"minus",
                [&] {
                    PathOperationCommands(model).applyBoolean(PathOperationCommands::BooleanKind::minusFront);
                }},
            {"combine", [&] { PathOperationCommands(model).combineSelectedPaths(); }},
            {"align", [&] { PathOperationCommands(model).align(KQCanvasCore::AlignEdge::left); }},
            {"distribute",
                [&] {
                    PathOperationCommands(model).distribute(
                        KQCanvasCore::DistributeAxis::vertical, KQCanvasCore::DistributeSpacing::gaps);
                }},
            {"join", [&] { PathJoinCommands(model).joinSelection(); }},
            {"close", [&] { PathJoinCommands(model).closeSelectedPaths(); }},
            {"break out", [&] { SubpathMoveCommands(model).breakOutSelectedSubpaths(); }},
            {"merge",
                [&] {
                    // Gathers the selected shapes, the target included; the target is the first of
                    // them that is a path, and with no path the command does nothing.
                    std::vector<std::shared_ptr<ShapeModel>> selected;
                    std::shared_ptr<ShapeModel> target;
                    for (const auto& item : engine().selection().selectedItems()) {
                        const auto shape = std::dynamic_pointer_cast<ShapeItem>(item);
                        if (!shape || !shape->model())
                            continue;
                        selected.push_back(shape->model());
                        if (!target && shape->model()->geometry().kind() == ShapeGeometry::Kind::path)
                            target = shape->model();
                    }
                    if (target)
                        SubpathMoveCommands(model).mergeShapes(selected, target, std::nullopt);
                }},
            {"simplify",
                [&] {
                    SimplifyPathCommands simplify(model);
                    const auto session = simplify.beginSimplifyPath();
                    if (!session)
                        return;
                    // Plays the slider's part: a random share of the removals is drawn and shown
                    // on the canvas item before applying. A share that removes no node yields no
                    // preview, since a new session has removed nothing yet, and apply then runs
                    // with the item untouched.
                    if (const auto preview
                        = session->preview(std::uniform_real_distribution(0.0, 1.0)(random))) {
                        session->host()->replacePathGeometry(*preview);
                        engine().modified(KQCanvasCore::LayoutItems {session->host()});
                    }
                    simplify.applySimplifyPath(*session);
                }},
        };
    }
};

TEST_F(PathCommandSequenceTest, NoCommandLeavesTheWeightsIncompatibleWithoutSayingSo)
{
    addVariety();
    viewModel = document.open();
    // Drops whatever the setup registered, so that the undo loop at the end of each seed stops at
    // this document and not before it.
    document.undo->removeAllActions();
    tokens.push_back(viewModel->warningsRaised().connect([&](const std::vector<OrvaneWarning>&) {
        warnings.push_back({"raised", {}});
    }));
    // The start has to pass both checks, or a failure later could not be blamed on a command.
    for (const auto& shape : shapes())
        ASSERT_EQ(incompatibility(*shape), "") << shape->name();
    ASSERT_EQ(compileWarnings(), std::vector<std::string> {});
    const auto commands = commandsToTry();
    std::set<std::string> changing;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        random.seed(seed);
        for (int step = 0; step < 25; ++step) {
            // The last step may have left a path in node editing; whole shapes are to be picked
            // from outside it.
            engine().scopes().exitAllEditingScopes();
            if (random() % 3 == 0)
                editSomePath();
            else
                selectSome();
            const auto& [name, command] = commands[random() % commands.size()];
            warnings.clear();
            const auto before = Testing::modelSnapshot(controller());
            document.undo->beginUndoGrouping();
            command();
            document.undo->endUndoGrouping();
            if (Testing::modelSnapshot(controller()) != before)
                changing.insert(name);

            // A warned step skips the checks, but its result stays in the document, so the next
            // silent step is held to it as well.
            if (!warnings.empty())
                continue;
            for (const auto& shape : shapes())
                ASSERT_EQ(incompatibility(*shape), "") << name << " at step " << step << ", seed " << seed;
            ASSERT_EQ(compileWarnings(), std::vector<std::string> {})
                << name << " at step " << step << ", seed " << seed;
        }
        while (document.undo->canUndo())
            document.undo->undo();
    }
    // Guards against sequences that do nothing: of the 14 commands at least 10 must have changed
    // the model somewhere in the 6 × 25 = 150 steps.
    EXPECT_GE(changing.size(), 10u) << "the sequences exercise most commands";
}

} // namespace
} // namespace OrvaneAppKit
