// Forced ahead of the qpdf headers in the clang fuzzing build only. clang (14 and 19 alike) with
// libstdc++ 12 in C++20 and later rejects qpdf's JSON.hh (a vector of the class being defined,
// destroyed by a defaulted virtual destructor); the PDF reader never uses qpdf's JSON, so the
// header is kept out and the type left incomplete.
#pragma once

#define JSON_HH
class JSON;
