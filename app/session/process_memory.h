#pragma once
// How the program's heap behaves: a level's teardown frees much of what the
// next level's load takes again at once, so freed memory is kept for it
// instead of being handed back to the system and faulted in anew.

namespace frost::app {

// Once per process, before the first world; later calls change nothing.
void keepFreedMemory();

}  // namespace frost::app
