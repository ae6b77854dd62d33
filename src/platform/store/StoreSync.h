#pragma once
// After the store writes its file: makes the write last. On the desktop the
// file system already has it (the store syncs its file); in the browser the
// data folder is IndexedDB mounted by the page, which is sent the change
// here, so that a reload or a closed tab keeps it.
namespace bopple {

void SyncStoredFiles();

} // namespace bopple
