#pragma once

/// The tree's rows lie all over a heap of hundreds of megabytes, and with pages of four kilobytes
/// the processor spends a good part of the window's time looking up where they are. Where the
/// system gives large pages only to memory that asks for them, this starts the program once more,
/// with the allocator told to ask. The process keeps its id, its arguments and its name.
///
/// It returns when the program goes on as it is: started again already, large pages given to all
/// memory or to none, an allocator that cannot ask, a debugger attached, a library loaded before
/// the program's own (`LD_PRELOAD`, `LD_AUDIT`), the program given to the loader by hand or run
/// with more rights than its user, a choice of the user's own of `glibc.malloc.hugetlb` in
/// `GLIBC_TUNABLES`, or a start again that failed.
///
/// Call it first in main, before a thread starts. What runs before main runs twice, and must only
/// read. What the program starts gets the environment that the program was given.
void askForLargePages(char* argv[]);
