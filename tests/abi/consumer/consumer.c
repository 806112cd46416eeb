/* Calls into both libraries, so that linking needs both. */
#include <stdio.h>
#include <string.h>
#include <vyxcore.h>
#include <vyxs.h>

int main(void) {
  Vyx8u bytes[16];
  /* The portable build runs on any processor; the native one needs AVX-512. */
  if (strncmp(vyxsGetLibVersion()->libName, "vyxs portable", 13) != 0 &&
      !ownGetFeature(vyxFeatureVyxsEdition)) {
    fputs("This processor lacks AVX-512 (F, CD, BW, DQ and VL), which vyxs needs.\n", stderr);
    return 1;
  }
  printf("%s\n", vyxsGetLibVersion()->libName);
  return vyxsZero_8u(bytes, (int)sizeof bytes) == vyxStsOk ? 0 : 1;
}
