#pragma once

/// The tree's rows lie all over a heap of hundreds of megabytes, and with pages of four kilobytes
/// the processor spends a good part of the window's time looking up where they are. Where the
/// system gives large pages only to memory that asks for them, this starts the program once more,
/// with the allocator told to ask. It returns when the program goes on as it is: started again
/// already, large pages given to all memory or to none, an allocator that cannot ask, a debugger
/// attached, or a choice of the user's own in `GLIBC_TUNABLES`.
///
/// Call it first in main, before a thread starts. What the program starts gets the environment
/// that the program was given.
void askForLargePages(char* argv[]);
