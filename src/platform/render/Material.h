#pragma once
// A surface: a colour with alpha and named float parameters ("_Metallic",
// "_Glossiness"). Every renderer holds its own instance, so changing one
// head's face leaves the other as it was.
#include "platform/render/MeshData.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace bopple {

struct Material {
    // Lit by the scene's lights, or its colour as it is.
    bool lit = true;
    // Painted detail of its own (a pattern the renderer was given); 0
    // leaves the mesh's.
    int pattern = 0;
    glm::vec4 color{1.0f};
    std::map<std::string, float, std::less<>> floats{{"_Metallic", 0.0f}, {"_Glossiness", 0.0f}};

    float GetFloat(std::string_view name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
    void SetFloat(std::string_view name, float value) {
        auto it = floats.find(name);
        if (it == floats.end())
            floats.emplace(std::string(name), value);
        else
            it->second = value;
    }
};

} // namespace bopple
