#pragma once
// The files the game keeps in its data folder, named once: the stored rank,
// the table's picture, the picture a share sends and the shader binaries'
// folder. Nothing the program
// writes on request (the trace, a screenshot) may land on one of them.
#include <string>

namespace bopple {

inline constexpr const char* kStoreFileName = "store.txt";
inline constexpr const char* kBackdropFileName = "backdrop.bin";
inline constexpr const char* kShareSnapshotFileName = "image_snapshot.png";
inline constexpr const char* kProgramsFolderName = "programs";

// Whether writing `output` would write over what the game keeps in
// `dataFolder`: one of the files above, what the store moves aside or locks
// (store.txt.*), a temporary file of one of them, anything in the programs
// folder, or another name (a link) for any of these. `kept` then names the
// kept file.
bool WritesOverKeptFile(const std::string& output, const std::string& dataFolder,
                        std::string& kept);

} // namespace bopple
