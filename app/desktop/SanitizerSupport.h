#pragma once
// Under LeakSanitizer, system libraries that keep allocations for the life of the process
// (the GL driver, D-Bus) would fail every sanitized run. Suppressing them needs their stacks
// symbolised at exit, but SDL unloads the driver at SDL_Quit and leaves "<unknown module>"
// frames behind: so every library loaded so far is pinned in memory. Leaks in our own code
// still fail the run.
namespace vl {

// Marks every shared object loaded now as never to be unloaded. Call after the GL context
// and the sound device are open.
void PinLoadedLibraries();

}  // namespace vl
