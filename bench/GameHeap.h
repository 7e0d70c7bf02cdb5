#pragma once

// The bytes the game holds through new and delete, counted apart from what the graphics driver
// allocates with malloc on its own threads, so that a soak run tells the game's growth from the
// driver's. Counting replaces the global new and delete of the program that links GameHeap.cpp;
// under a sanitizer, whose allocator owns new and delete, nothing is counted.
namespace GameHeap {

// Whether this program counts: false under a sanitizer.
bool Counting();
// Bytes handed out by new and not yet deleted, as the allocator sized them.
long LiveKilobytes();

}  // namespace GameHeap
