#pragma once
// The save helper's hook for the end-to-end tests, on when LUNERRA_TEST_HOOKS names a folder.
// The helper's system calls (engine/save_file_calls.h) then pass through it: once
// <folder>/save-stop exists, holding a call's name and a count n ("rename 2"), the game stops
// itself with SIGSTOP just before the n-th such call made from the one at which it first saw
// the file. Until then each call only looks for the file, so earlier saves are not counted; a
// test thus finds the save folder as that step of the save leaves it, and kills the game there.

namespace test_hooks {

// Puts the hook between the save helper and the calls it uses; with the hooks off, nothing.
void install_save_stop();

}  // namespace test_hooks
