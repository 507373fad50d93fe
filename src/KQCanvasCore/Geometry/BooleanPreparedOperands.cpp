#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <unordered_map>

namespace KQCanvasCore::PathBoolean {

namespace {

// Enough for the shapes of a symbol at its three weights; past it the table starts afresh, which
// keeps its memory bounded without bookkeeping on every hit.
constexpr std::size_t keptOperands = 256;

using Table = std::unordered_map<Path, std::shared_ptr<const PreparedOperand>>;

// One table per thread: background compiles and the interface thread never share an entry.
Table& table()
{
    thread_local Table operands;
    return operands;
}

} // namespace

std::shared_ptr<const PreparedOperand> sharedPreparedOperand(const Path& path)
{
    Table& operands = table();
    if (auto found = operands.find(path); found != operands.end())
        return found->second;
    auto prepared = std::make_shared<const PreparedOperand>(PreparedOperand {
        preparedOperand(path, path.fillRule), platform::PathContainmentIndex(path.graphicsPath())});
    // A preparation cut short by the work budget is incomplete and must not be reused.
    if (BooleanWorkBudget::currentExhausted())
        return prepared;
    if (operands.size() >= keptOperands)
        operands.clear();
    operands.emplace(path, prepared);
    return prepared;
}

void clearPreparedOperands()
{
    table().clear();
    forgetRememberedCrossings();
}

} // namespace KQCanvasCore::PathBoolean
