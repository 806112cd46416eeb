// Functions of this program that carry the names of two library exports, as a program of its
// own may (a wrapper, a stand-in in a test). They count their calls; the library's own calls
// to those names must never reach them. No vyxs header here: its declarations import. On
// Linux they are visible outside the program, as a program's functions are by default (the
// tests build with hidden visibility), so that the loader could bind the library's calls to
// them.
#if defined(__ELF__)
#define VYXS_PROGRAM_VISIBLE __attribute__((visibility("default")))
#else
#define VYXS_PROGRAM_VISIBLE
#endif

extern "C" {

int vyxsOwnCallsReached = 0;

VYXS_PROGRAM_VISIBLE int vyxsZero_64f(double*, int) {
  ++vyxsOwnCallsReached;
  return 0;
}

VYXS_PROGRAM_VISIBLE int vyxsWinHamming_64f_I(double*, int) {
  ++vyxsOwnCallsReached;
  return 0;
}
}
