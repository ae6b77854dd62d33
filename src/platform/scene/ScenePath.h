#pragma once
// A name, or a path of names below an object ("a/b/c"), that a program looks
// an object up by. Only a table of paths makes one: a program keeps its
// paths in one class derived from ScenePath::Table, and a look-up of a path
// that the table does not hold does not compile. A path that is data (an
// animation's bindings, a script's targets) is looked up by its text instead
// (GameObject::FindChildByText, Scene::FindByText).
#include <string_view>

namespace bopple {

class ScenePath {
public:
    constexpr std::string_view Text() const { return text_; }
    constexpr bool operator==(const ScenePath&) const = default;

    // The base of a program's table of paths, the one place paths are made.
    class Table {
    protected:
        static constexpr ScenePath Make(std::string_view text) { return ScenePath(text); }
    };

private:
    constexpr explicit ScenePath(std::string_view text) : text_(text) {}

    std::string_view text_;
};

} // namespace bopple
