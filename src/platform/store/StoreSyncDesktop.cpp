#include "platform/store/StoreSync.h"

namespace bopple {

void SyncStoredFiles() {}

} // namespace bopple
