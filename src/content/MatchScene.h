#pragma once
// The match scene as a scene editor would hold it: its objects, their
// components and the templates they are made from.
namespace bopple {

class Scene;

void BuildMatchScene(Scene& scene);

} // namespace bopple
