#pragma once
// Sets the UI text on its object once, when created: the Japanese string on a
// Japanese device, the English one everywhere else.
#include "platform/scene/Component.h"

#include <string>

namespace bopple {

class LocalizeUITextArea : public Component {
public:
    std::string strEn;
    std::string strJp;

    void Awake() override;
};

} // namespace bopple
