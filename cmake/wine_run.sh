#!/bin/sh
# Runs one test program under Wine for ctest. Wine's own messages are off, so a program that
# ends with a failure before it prints anything (one that Wine could not start, or that a fault
# ended before its output left its buffers) would leave an empty log: say how it ended.
#
# A Wine client that loses its server ("wine client error:0: recvmsg: Connection reset by
# peer") ends at once, and that is Wine's fault, not the program's: seen at the start of a
# program beside others, some seconds into a run, with no cause found. Such a run is repeated
# once, from the start; any other failure, and a second loss of the server, stands.
log=$(mktemp) || exit 1
for attempt in 1 2; do
  "$@" >"$log" 2>&1
  status=$?
  if [ "$status" != 0 ] && [ "$attempt" = 1 ] &&
    grep -q '^wine client error:.*Connection reset by peer' "$log"; then
    cat "$log"
    echo "wine_run: Wine lost its server; '$*' runs again" >&2
    continue
  fi
  break
done
cat "$log"
rm -f "$log"
[ "$status" = 0 ] || echo "wine_run: '$*' ended with status $status" >&2
exit "$status"
