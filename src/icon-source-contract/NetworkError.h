// The failure of a URL load in an icon-source program; the server sends it back as a network error.
#pragma once

#include <stdexcept>

namespace KQIconSourceContract {

class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace KQIconSourceContract
