#pragma once
// Whether a painter's part (a shader program, a buffer) is made: not yet
// (it is made when first needed), made, or tried and failed (it is then
// left out, said once).
namespace bopple {

enum class Readiness { Not, Ready, Failed };

} // namespace bopple
