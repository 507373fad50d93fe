// Test names for table rows: a row's label in camel case ("stroke inside a <g>" becomes
// "StrokeInsideAG"), as gtest takes only letters and digits.
#pragma once

#include <cctype>
#include <string>

namespace OrvaneAppKit::Testing {

inline std::string caseLabelTestName(const char* label)
{
    std::string name;
    bool upper = true;
    for (const char* c = label; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

} // namespace OrvaneAppKit::Testing
