/*
 * Stores the string and emits a trace event on each SetText call, even when the string is
 * unchanged.
 */
#include "platform/ui/Text.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/trace/Trace.h"

namespace bopple {

void Text::SetText(std::string value) {
    text_ = std::move(value);
    GetServices().trace.Emit("text", {{"object", Object().Path()}, {"text", text_}});
}

} // namespace bopple
