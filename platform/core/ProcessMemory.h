#pragma once

namespace platform::core {

// Lets the process keep memory it frees for its next use instead of handing it back to the
// system at once. Large results are read into memory, dropped and read again (a list
// refreshed, a report run twice); by default the C library returns the freed pages as soon
// as the top of its heap passes a threshold it moves as it goes, and the next open faults
// every page in again, which on a virtual machine can cost more than reading the rows.
// Called once at start-up by a program that holds large results; holds at most 64 MB more.
void keepFreedMemoryForReuse();

}  // namespace platform::core
