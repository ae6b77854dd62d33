#pragma once
// A stamp of the running program's own file, its size and modification
// time: it changes with every build and every update, so what is kept
// between runs for this build alone (a picture it painted) is keyed by it.
// Empty where the file cannot be found (a browser).
#include <string>

namespace bopple {

std::string ProgramStamp();

} // namespace bopple
