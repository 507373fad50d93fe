/*
 * Locks the weak view model anew for each call and hands the work to a short-lived GuideEditing,
 * at the weight presented at that moment.
 */
#include "OrvaneAppKit/Commands/GuideEditorModel.h"

#include "OrvaneAppKit/Commands/GuideEditing.h"

#include <cmath>
#include <cstdio>

namespace OrvaneAppKit {

double GuideEditorModel::initialValue() const
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return 0;
    return GuideEditing(*viewModel)
        .guidePosition(m_selection, viewModel->engine()->presentation().weight)
        .value_or(0);
}

std::string GuideEditorModel::formatted(double value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", maximumFractionDigits, value);
    std::string text = buffer;
    // The three fixed decimals put a point in the text, so trimming stops there and keeps the
    // zeros of the whole part: 100 goes from "100.000" to "100." to "100".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

bool GuideEditorModel::endEditing(double value)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return false;
    return GuideEditing(*viewModel)
        .setGuidePosition(m_selection, viewModel->engine()->presentation().weight, value);
}

} // namespace OrvaneAppKit
