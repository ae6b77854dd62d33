/*
 * Builds the game's texts anew on each call: fixed entries and one name for each face type, every
 * row made from a LocalText.
 */
#include "text/MultiLanguage.h"

#include "pads/FaceTypes.h"

#include <string>

namespace bopple {

namespace {

TextResources Entry(std::string id, const LocalText& text) {
    // Keeps the LocalText's own order, because MultiLanguage::GetText uses the language's number
    // as the index into these strings.
    return {std::move(id), std::vector<std::string>(text.text.begin(), text.text.end())};
}

} // namespace

std::vector<TextResources> GameTextTable() {
    std::vector<TextResources> table;
    table.push_back(Entry("HELLO", {"はろー", "HELLO"}));
    // The face types' names, "CHARA_" + the type's number.
    for (int i = 0; i < kFaceTypes; ++i)
        table.push_back(
            Entry("CHARA_" + std::to_string(i), FaceTypeTable()[static_cast<std::size_t>(i)].name));
    // clang-format off
    table.push_back(Entry("DESTROY_OPPONENT", {" 撃破！", " DESTROYED!"}));
    table.push_back(Entry("CLASS_GET",        {" 獲得！", " GET!"}));
    table.push_back(Entry("RETRY",            {"再度挑戦しますか？", " TRY AGAIN?"}));
    // clang-format on
    return table;
}

} // namespace bopple
