#!/bin/sh
# Runs one test program under Wine for ctest. Wine's own messages are off, so a program that
# ends with a failure before it prints anything (one that Wine could not start, or that a fault
# ended before its output left its buffers) would leave an empty log: say how it ended.
"$@"
status=$?
[ "$status" = 0 ] || echo "wine_run: '$*' ended with status $status" >&2
exit "$status"
