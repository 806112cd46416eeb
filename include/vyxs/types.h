/* vyxs: the vocabulary shared by every function of the library.
 *
 * Status codes, element types, the 64-bit length type and the enumerations passed as
 * arguments. Every enumeration travels as a 32-bit integer; only the values listed here are
 * defined.
 *
 * Naming: vyxs<Operation>[_<variant>]_<types>[_<modifiers>]. Where several type codes follow
 * each other the source comes first (vyxsConvert_16s32f). Modifiers: I in place (one pointer
 * is both source and destination), Sfs an integer result scaled by 2^-scaleFactor, rounded to
 * nearest with ties to even and saturated, ISfs both, L 64-bit element counts, P and IP
 * multi-channel.
 *
 * Arguments are tested before anything is written: all required pointers first
 * (vyxStsNullPointer), then the length (vyxStsBadSize), then the function's own arguments.
 * A negative status means nothing was written, but where an area's header says otherwise: the
 * transforms' size queries and Init at lengths or orders that cannot be built or with a bad
 * flag, CartToPolar's magnitudes before a null phase pointer, the wavelet size queries and
 * Init, and the normalised correlations' lags before an unsupported normalisation, among
 * others; each area's header says what such a call writes. A positive status is a warning
 * about the data, with every result complete.
 *
 * Rounding: floating-point results follow the calling thread's rounding mode, in the
 * arithmetic, the statistics, the generators, the transforms, the filters and the filter
 * design alike, and the figures the headers give assume the default, to nearest with ties to
 * even. No call leaves the mode changed. The exceptions: the elementary functions round to
 * nearest whatever the mode, the calls with a VyxsRoundMode argument round as it says, and a
 * few calls name their own rule ("whatever the caller's mode"). Each header says which of its
 * integer results follow the mode and which come out the same in every mode.
 *
 * Counts are int, or VyxLen64 in the _L forms. A few functions take an unsigned count
 * (Vyx32u or unsigned int, as their families say): there a negative int converts to a count
 * near 2^32, which no check inside the library can tell from a real one, and which -Wall
 * -Wextra do not warn of (-Wsign-conversion does).
 *
 * Arrays of a type (Vyx32f *, Vyx16sc * ...) need no alignment beyond what C asks of a
 * pointer of that type, the size of the element or of a complex element's parts; the arrays
 * of arith.h and of frame.h's Copy and Move may start at any byte. Work buffers, specs and
 * states are bytes: their headers say what alignment each needs, most none.
 *
 * Floating-point work runs in the caller's floating-point environment: under a rounding mode
 * other than to nearest, every result formed by floating-point arithmetic (the integer results
 * of the filters, windows and conversions that compute in floating point too) follows that
 * mode, but where a family promises to round to nearest whatever the mode. Every function
 * leaves the control bits of MXCSR and the x87 control word as it found them, but the
 * half-precision FFT Init (transform.h). */
#ifndef VYXS_TYPES_H
#define VYXS_TYPES_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(VYXS_BUILDING)
#define VYXS_API __declspec(dllexport)
#else
#define VYXS_API __declspec(dllimport)
#endif
#else
#define VYXS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Element types. Little-endian; complex types are {re, im} pairs with no gap. ---- */
typedef uint8_t Vyx8u;
typedef int8_t Vyx8s;
typedef uint16_t Vyx16u;
typedef int16_t Vyx16s;
typedef uint32_t Vyx32u;
typedef int32_t Vyx32s;
typedef uint64_t Vyx64u;
typedef int64_t Vyx64s;
typedef float Vyx32f;
typedef double Vyx64f;
/* IEEE 754 binary16, held as its bit pattern. */
typedef uint16_t Vyx16f;
/* 24-bit integers packed in 3 bytes, least significant byte first. */
typedef struct Vyx24u {
  uint8_t bytes[3];
} Vyx24u;
typedef struct Vyx24s {
  uint8_t bytes[3];
} Vyx24s;

typedef struct Vyx8sc {
  Vyx8s re;
  Vyx8s im;
} Vyx8sc;
typedef struct Vyx16sc {
  Vyx16s re;
  Vyx16s im;
} Vyx16sc;
typedef struct Vyx32sc {
  Vyx32s re;
  Vyx32s im;
} Vyx32sc;
typedef struct Vyx64sc {
  Vyx64s re;
  Vyx64s im;
} Vyx64sc;
typedef struct Vyx16fc {
  Vyx16f re;
  Vyx16f im;
} Vyx16fc;
typedef struct Vyx32fc {
  Vyx32f re;
  Vyx32f im;
} Vyx32fc;
typedef struct Vyx64fc {
  Vyx64f re;
  Vyx64f im;
} Vyx64fc;

/* The element count of the functions whose names end in _L. */
typedef int64_t VyxLen64;

/* ---- Status: 0 success, negative an error (outputs untouched), positive a warning. ---- */
typedef int32_t VyxStatus;
enum {
  vyxStsOk = 0,                        /* success: every result written */
  vyxStsGeneralFailure = -2,           /* a transform length or order that passes the checks but
                                          cannot be built */
  vyxStsSizeOverflow = -4,             /* a buffer size beyond a signed 64-bit byte count */
  vyxStsBadArg = -5,                   /* an enumerated or bounded argument outside its set */
  vyxStsBadSize = -6,                  /* a length below 1 or outside the function's size rule, or
                                          a size beyond 31 bits */
  vyxStsBadZeroCrossingType = -7,      /* zero-crossing type not 0, 1 or 2 */
  vyxStsNullPointer = -8,              /* a required pointer is null */
  vyxStsNoWorkMemory = -9,             /* a needed work area not given, or one beyond 31 bits */
  vyxStsZeroDivisor = -10,             /* a zero divisor, constant or normalising tap refused */
  vyxStsWrongObject = -13,             /* an object or state of another kind, or not built */
  vyxStsModeUnsupported = -14,         /* a rounding mode outside VyxsRoundMode */
  vyxStsBadStep = -16,                 /* a step (stride) not positive */
  vyxStsBadTransformOrder = -17,       /* an FFT order negative or above the limit of its type */
  vyxStsBadTransformFlag = -18,        /* a scaling flag outside VyxsTransformFlag */
  vyxStsThresholdsReversed = -19,      /* the upper threshold lies below the lower one */
  vyxStsNegativeLevel = -20,           /* a negative level where a magnitude is compared */
  vyxStsBadIIROrder = -25,             /* an IIR order or biquad count below 1, or too large */
  vyxStsBadFIRLength = -26,            /* an FIR taps length below 1 */
  vyxStsRelFreqOutOfRange = -27,       /* a relative frequency outside [0, 1.0) */
  vyxStsBadMultiratePhase = -28,       /* a multi-rate phase not below its factor */
  vyxStsBadMultirateFactor = -29,      /* a multi-rate factor negative, or zero in a size query */
  vyxStsBadSamplePhase = -30,          /* an up- or down-sampling phase not below the factor */
  vyxStsBadSampleFactor = -31,         /* an up- or down-sampling factor below 1 */
  vyxStsNegativeShift = -32,           /* a shift count below 0 */
  vyxStsBadMaskSize = -33,             /* a mask (window) size below 1 */
  vyxStsBadWaveletOffset = -35,        /* a wavelet filter offset below -1 */
  vyxStsNegativeMagnitude = -38,       /* a test-signal magnitude below 0 */
  vyxStsKaiserAlphaTooLarge = -39,     /* |alpha| (len - 1) / 2 above 38 (32f, 32fc) or 308 */
  vyxStsTriangleAsymOutOfRange = -40,  /* a triangle's asymmetry outside [-pi, pi) */
  vyxStsTrianglePhaseOutOfRange = -41, /* a triangle's phase outside [0, 2pi) */
  vyxStsTriangleFreqOutOfRange = -42,  /* a triangle's frequency outside [0, 0.5) */
  vyxStsTriangleMagnitudeNotPositive = -43, /* a triangle's magnitude not above 0 */
  vyxStsTonePhaseOutOfRange = -44,          /* a tone's phase outside [0, 2pi) */
  vyxStsToneFreqOutOfRange = -45,       /* a tone's frequency outside [0, 0.5), complex [0, 1) */
  vyxStsToneMagnitudeNotPositive = -46, /* a tone's magnitude not above 0 */
  vyxStsBadChannelCount = -47,          /* channel count below 1 (64-bit float taps) */
  vyxStsNoChannel = -53,                /* channel count below 1 (single precision) */
  vyxStsDataTypeUnsupported = -59,      /* a VyxsDataType the function does not serve */
  vyxStsBadSparseTaps = -194,           /* sparse tap positions negative, not increasing, or too
                                           far for the state */
  vyxStsIIRGenOrderOutOfRange = -206,   /* an IIR design order outside 1 to 12 */
  vyxStsIIRGenFreqOutOfRange = -208,    /* an IIR design frequency outside (0, 0.5) */
  vyxStsIIRGenRippleOutOfRange = -209,  /* a Chebyshev ripple outside (0, 29] dB or too small */
  vyxStsRoundModeUnsupported = -213,    /* a rounding mode the function does not serve */
  vyxStsAlgTypeUnsupported = -228,      /* a method or normalisation outside its set */
  vyxStsMultirateSizeOverflow = -232,   /* a multi-rate filter's sizes beyond 31 bits */
  vyxStsTooFewSamplesIIRIIR = -234,     /* a zero-phase IIR len of at most 3 times the order */
  vyxStsWarnZeroDivisor = 2,            /* a zero divisor was met */
  vyxStsWarnSqrtNegative = 3,           /* a square root met a negative argument */
  vyxStsWarnInvZero = 4,                /* an inverting threshold with level 0 met a zero */
  vyxStsWarnEvenMask = 5,               /* an even median mask was reduced by one */
  vyxStsWarnLnZero = 7,                 /* a logarithm of zero was met */
  vyxStsWarnLnNegative = 8,             /* a logarithm of a negative value was met */
  vyxStsWarnSpecialValue = 9,           /* an infinite or NaN element was met */
  vyxStsWarnOverflow = 12,              /* an element overflowed to an infinity */
  vyxStsWarnUnderflow = 17,             /* an element underflowed to zero or a denormal */
  vyxStsWarnSingularity = 18,           /* a zero argument gave an infinite result */
  vyxStsWarnDomain = 19                 /* an argument outside the domain gave NaN */
};

/* ---- Enumerations ---- */

/* Data-type argument of size queries and initialisations; a complex type follows its real
 * type. */
typedef enum VyxsDataType {
  vyxDataType8u = 1,
  vyxDataType16u = 5,
  vyxDataType16s = 7,
  vyxDataType32u = 9,
  vyxDataType32s = 11,
  vyxDataType32f = 13,
  vyxDataType32fc = 14,
  vyxDataType64u = 15,
  vyxDataType64s = 17,
  vyxDataType64f = 19,
  vyxDataType64fc = 20
} VyxsDataType;

/* Rounding of float-to-integer conversions and of the division with rounding. */
typedef enum VyxsRoundMode {
  vyxRoundTowardZero = 0, /* truncation */
  vyxRoundNearest = 1,    /* to nearest, ties to even */
  vyxRoundHalfAway = 2    /* to nearest, ties away from zero */
} VyxsRoundMode;

/* Relational operator of the general threshold functions. */
typedef enum VyxsRelOp {
  vyxRelOpLess = 0,   /* elements below the level are replaced */
  vyxRelOpGreater = 4 /* elements above the level are replaced */
} VyxsRelOp;

/* Scaling of the two directions of a transform. */
typedef enum VyxsTransformFlag {
  vyxScaleFwdByN = 1,  /* forward result times 1/N */
  vyxScaleInvByN = 2,  /* inverse result times 1/N */
  vyxScaleBySqrtN = 4, /* both times 1/sqrt(N) */
  vyxScaleNone = 8
} VyxsTransformFlag;

/* A hint between a faster and a more accurate path; values above 2 are refused where
 * tested. */
typedef enum VyxsAlgHint { vyxHintDefault = 0, vyxHintFast = 1, vyxHintPrecise = 2 } VyxsAlgHint;

/* Low byte of an algorithm-type argument (convolution, correlation, single-rate FIR). */
typedef enum VyxsComputeMethod {
  vyxMethodAuto = 0,
  vyxMethodDirect = 1,
  vyxMethodFFT = 2
} VyxsComputeMethod;

/* Bits 8 to 15 of the algorithm-type argument of the normalised correlations. */
typedef enum VyxsCorrNorm {
  vyxCorrNormNone = 0,
  vyxCorrNormBiased = 0x100,  /* every lag times 1/srcLen */
  vyxCorrNormUnbiased = 0x200 /* each lag divided by the number of its products */
} VyxsCorrNorm;

/* Window of the window-method FIR design; every value above 3 applies no window. */
typedef enum VyxsWindowType {
  vyxWindowBartlett = 0,
  vyxWindowBlackmanOpt = 1,
  vyxWindowHamming = 2,
  vyxWindowHann = 3,
  vyxWindowRect = 4
} VyxsWindowType;

/* Family of the IIR design; every value other than 1 designs a Butterworth filter. */
typedef enum VyxsIIRGenType { vyxIIRGenButterworth = 0, vyxIIRGenChebyshev1 = 1 } VyxsIIRGenType;

#ifdef __cplusplus
}
#endif

#endif /* VYXS_TYPES_H */
