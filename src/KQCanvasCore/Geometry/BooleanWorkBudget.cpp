#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"

namespace KQCanvasCore {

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
    : m_previous(s_current)
{
    s_current = &budget;
}

BooleanWorkBudget::Scope::~Scope()
{
    s_current = m_previous;
}

} // namespace KQCanvasCore
