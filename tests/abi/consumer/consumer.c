/* Calls into both libraries, so that linking needs both. */
#include <stdio.h>
#include <vyxcore.h>
#include <vyxs.h>

int main(void) {
  Vyx8u bytes[16];
  if (!ownGetFeature(vyxFeatureVyxsEdition)) {
    fputs("This processor lacks AVX-512 (F, CD, BW, DQ and VL), which vyxs needs.\n", stderr);
    return 1;
  }
  printf("%s\n", vyxsGetLibVersion()->libName);
  return vyxsZero_8u(bytes, (int)sizeof bytes) == vyxStsOk ? 0 : 1;
}
