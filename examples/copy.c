/* A first program with vyxs: check the processor, fill a vector, copy it and read it back. */
#include <stdio.h>
#include <string.h>

#include "vyxcore.h"
#include "vyxs.h"

int main(void) {
  enum { kLength = 1000 };
  const VyxsLibVersion* version;
  Vyx32f* source;
  Vyx32f* copy;
  VyxStatus status, nullStatus;
  int i, mismatches = 0;

  /* The version record may be read on any processor. The native library needs AVX-512, which
     vyxcore can tell; the portable build runs on any x86-64-v3 processor (AVX2 and FMA). */
  version = vyxsGetLibVersion();
  printf("%s, version %s\n", version->libName, version->versionText);
  if (strncmp(version->libName, "vyxs portable", 13) != 0 &&
      !ownGetFeature(vyxFeatureVyxsEdition)) {
    fprintf(stderr,
            "This processor lacks AVX-512 (F, CD, BW, DQ and VL), which this build of vyxs needs;\n"
            "the portable build (configured with -DVYXS_PORTABLE=ON) runs here.\n");
    return 1;
  }

  source = vyxsMalloc_32f(kLength);
  copy = vyxsMalloc_32f(kLength);
  if (source == NULL || copy == NULL) {
    fprintf(stderr, "out of memory\n");
    vyxsFree(source);
    vyxsFree(copy);
    return 1;
  }

  status = vyxsSet_32f(0.25f, source, kLength);
  if (status == vyxStsOk) status = vyxsCopy_32f(source, copy, kLength);
  for (i = 0; status == vyxStsOk && i < kLength; ++i) mismatches += copy[i] != 0.25f;
  printf("copied %d values, status %d, %d mismatches\n", kLength, (int)status, mismatches);

  /* A bad argument is reported, and nothing is written: -8 is the status expected here. */
  nullStatus = vyxsCopy_32f(source, NULL, kLength);
  printf("a null destination gives status %d, as expected (vyxStsNullPointer)\n", (int)nullStatus);

  vyxsFree(source);
  vyxsFree(copy);
  if (status != vyxStsOk || mismatches != 0 || nullStatus != vyxStsNullPointer) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
