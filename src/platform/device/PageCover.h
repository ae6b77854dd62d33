#pragma once
// The browser's page shows its cover ("Tap to play") until the first tap,
// which turns the sound on: what plays by itself from the start (a shared
// match) waits for it. Nothing covers a desktop's window.
namespace bopple {

bool PageCovered();

} // namespace bopple
