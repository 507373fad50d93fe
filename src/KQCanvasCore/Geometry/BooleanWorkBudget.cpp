#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"

namespace KQCanvasCore {

namespace {

thread_local BooleanWorkBudget* currentBudget = nullptr;

} // namespace

BooleanWorkBudget::BooleanWorkBudget(std::int64_t limit, BooleanWorkBudget* enclosing)
    : m_limit(limit)
    , m_enclosing(enclosing)
{
}

bool BooleanWorkBudget::exhausted() const
{
    return m_spent >= m_limit || (m_enclosing && m_enclosing->exhausted());
}

bool BooleanWorkBudget::spend(std::int64_t pairs)
{
    m_spent += pairs;
    if (m_enclosing)
        m_enclosing->spend(pairs);
    return !exhausted();
}

BooleanWorkBudget::Scope::Scope(BooleanWorkBudget& budget)
    : m_previous(currentBudget)
{
    currentBudget = &budget;
}

BooleanWorkBudget::Scope::~Scope()
{
    currentBudget = m_previous;
}

bool BooleanWorkBudget::spendCurrent(std::int64_t pairs)
{
    return !currentBudget || currentBudget->spend(pairs);
}

bool BooleanWorkBudget::currentExhausted()
{
    return currentBudget && currentBudget->exhausted();
}

bool BooleanWorkBudget::hasCurrent()
{
    return currentBudget != nullptr;
}

} // namespace KQCanvasCore
