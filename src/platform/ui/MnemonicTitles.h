#pragma once

// Access keys for a row of titles that show together (a menu bar, one menu, the buttons of an
// alert), the way desktop programs on Linux mark them: each title gets the first letter or digit
// that no title before it took, a word's first letter preferred, marked with "&" as Qt reads it;
// an "&" of the title itself is doubled so that it shows. A title with no free letter gets none.

#include <string>
#include <vector>

namespace platform {

std::vector<std::string> withMnemonics(const std::vector<std::string>& titles);

} // namespace platform
