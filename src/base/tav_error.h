#pragma once
// The one error type of the program. Its message is the sentence the user sees:
// in Russian, naming the file, line or field and what is wrong with it.

#include <stdexcept>
#include <string>

class TavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
