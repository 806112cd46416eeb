#!/usr/bin/env python3
"""Prints docs/reference.md: every function that include/vyxs/*.h exports, by header and by
family, with one line of what the family computes, its forms, and the header line where each
group of its declarations starts, under the comment that states their contract; then an
alphabetical index of the families.

A family is one name over types and forms: vyxsAdd_32f, vyxsAdd_16s_Sfs and vyxsAdd_32f_I are
Add. A type glued to the name (vyxsIIR64f_16s_Sfs, taps of 64f) stays in the same family. The
declarations come from tools/export_table.py's reader; a family's declarations under one
comment are one group. The lines of what each family computes are written below, in the
headers' words; a family without one, or a line for a family that no header declares, stops
the tool.

Before printing, the tool reads its own page back: every declared name must come out of it
exactly once, under its family, and every line it names must hold the first declaration of its
group.
"""
import collections
import re
import sys
import textwrap

sys.dont_write_bytecode = True  # importing the reader leaves no cache in tools/
from export_table import ROOT, declarations  # noqa: E402

# What each family computes, in one line from its header. Names of parameters as declared.
SUMMARIES = {
    # arith.h
    "AddC": "x + val for every element.",
    "SubC": "x - val for every element.",
    "SubCRev": "val - x for every element.",
    "Add": "The sum of two vectors, pSrc1 + pSrc2 (in place pSrc + pSrcDst); into a wider type "
           "exactly.",
    "Sub": "The difference of two vectors, pSrc2 - pSrc1 (in place pSrcDst - pSrc).",
    "Sqr": "x * x for every element; complex `(re*re - im*im, 2*re*im)`.",
    "AddProduct": "pSrcDst += pSrc1 * pSrc2, element by element.",
    "AddProductC": "pSrcDst += val * pSrc, element by element.",
    "Abs": "|x| for every element; for integers the minimum gives the maximum.",
    "Sqrt": "The square root of every element: correctly rounded for real floats, the principal "
            "root for complex ones, scaled for integers.",
    "Normalize": "(x - subVal) / divVal for every element, by the reciprocal of divVal.",
    "And": "The bitwise and of two vectors.",
    "AndC": "The bitwise and of a vector and a constant.",
    "Or": "The bitwise or of two vectors.",
    "OrC": "The bitwise or of a vector and a constant.",
    "Xor": "The bitwise exclusive or of two vectors.",
    "XorC": "The bitwise exclusive or of a vector and a constant.",
    "Not": "The bitwise complement of every element.",
    "LShiftC": "The low bits of x * 2^val for every element.",
    "RShiftC": "floor(x / 2^val) for every element, logical on unsigned and arithmetic on signed "
               "types.",
    "Mul": "The product of two vectors, pSrc1[i] * pSrc2[i] (in place pSrc[i] * pSrcDst[i]).",
    "MulC": "val * x for every element.",
    "Div": "The quotient of two vectors, pSrc2[i] / pSrc1[i]: the divisor comes first.",
    "DivC": "x / val for every element, as x times the rounded reciprocal of val.",
    "DivCRev": "val / x for every element.",
    # convert.h
    "Convert": "Every element converted to another type: floats to integers scaled and rounded "
               "by rndMode, integers to floats, between integer widths, packed 3-byte integers, "
               "half precision.",
    "Real": "The real parts of a complex vector.",
    "Imag": "The imaginary parts of a complex vector.",
    "CplxToReal": "A complex vector split into its real and imaginary parts.",
    "RealToCplx": "A complex vector from real and imaginary parts (a null part gives zeros).",
    "Conj": "The conjugate of every element.",
    "ConjFlip": "pDst[i] = conj(pSrc[len - 1 - i]): conjugated and reversed.",
    "Flip": "pDst[i] = pSrc[len - 1 - i]: the vector reversed.",
    "SwapBytes": "The bytes of every element in reverse order.",
    "ReplaceNAN": "Every NaN overwritten by value.",
    "Magnitude": "sqrt(re * re + im * im) of complex elements, or of split real and imaginary "
                 "parts.",
    "PowerSpectr": "re * re + im * im of complex elements, or of split parts.",
    "PolarToCart": "re = magn * cos(phase), im = magn * sin(phase).",
    "Phase": "atan2(im, re) of complex elements, or of split parts.",
    "CartToPolar": "The magnitude and the phase of complex elements together.",
    "Threshold": "Elements beyond a level replaced: by the level (LT, GT), by a value (LTVal, "
                 "GTVal, LTValGTVal, LTAbsVal), clamped by magnitude (GTAbs, LTAbs), or "
                 "reciprocals bounded by the level (LTInv).",
    # convolve.h
    "ConvolveGetBufferSize": "The bytes of the work buffer of Convolve.",
    "Convolve": "The full linear convolution, src1Len + src2Len - 1 values, direct or through "
                "the FFT.",
    "ConvBiased": "A window of dstLen outputs of a convolution, from output bias on.",
    "AutoCorrNormGetBufferSize": "The bytes of the work buffer of AutoCorrNorm.",
    "AutoCorrNorm": "The lags r[k] = sum_i pSrc[i + k] conj(pSrc[i]) of the autocorrelation, "
                    "normalised as algType says.",
    "CrossCorrNormGetBufferSize": "The bytes of the work buffer of CrossCorrNorm.",
    "CrossCorrNorm": "Lags lowLag on of the cross-correlation r(k) = sum_n conj(pSrc1[n]) "
                     "pSrc2[n + k], normalised as algType says.",
    # dct.h
    "DCTFwdGetSize": "The bytes of a forward DCT object and of its buffers.",
    "DCTInvGetSize": "The bytes of an inverse DCT object and of its buffers.",
    "DCTFwdInit": "Lays out a forward DCT object of any length in the caller's memory.",
    "DCTInvInit": "Lays out an inverse DCT object of any length in the caller's memory.",
    "DCTFwd": "The orthonormal forward DCT (DCT-II) of N points.",
    "DCTInv": "The orthonormal inverse DCT (DCT-III) of N points.",
    "HilbertGetSize": "The bytes of a Hilbert transformer and of its work buffer.",
    "HilbertInit": "Lays out a Hilbert transformer of N points in the caller's memory.",
    "Hilbert": "The analytic signal x[n] + j H(x)[n] of N real samples.",
    "Goertz": "One Fourier coefficient, sum_n x[n] exp(-2 pi i rFreq n), by rotations or, in "
              "64f, 64fc and 64fc_L, by Goertzel's recurrence.",
    # design.h
    "FIRGenGetBufferSize": "The bytes of the work buffer of the FIR design functions.",
    "FIRGenLowpass": "Lowpass FIR taps by the window method.",
    "FIRGenHighpass": "Highpass FIR taps by the window method.",
    "FIRGenBandpass": "Bandpass FIR taps by the window method.",
    "FIRGenBandstop": "Bandstop FIR taps by the window method.",
    "IIRGenGetBufferSize": "The bytes of the work buffer of the IIR design functions.",
    "IIRGenLowpass": "Butterworth or Chebyshev type 1 lowpass IIR taps of order 1 to 12.",
    "IIRGenHighpass": "Butterworth or Chebyshev type 1 highpass IIR taps of order 1 to 12.",
    # elem.h
    "Exp": "e^x of every element.",
    "Ln": "The natural logarithm of every element.",
    "Arctan": "The arc tangent of every element, in radians.",
    "Cubrt": "The real cube root of every element.",
    # fir.h
    "FIRSRGetSize": "The bytes of a single-rate FIR spec and of its work buffer.",
    "FIRSRInit": "Lays out a single-rate FIR spec, direct, through the FFT or chosen at each "
                 "call.",
    "FIRSR": "The single-rate FIR filter y[n] = sum_k taps[k] x[n - k], streamed through a "
             "delay line.",
    "FIRMRGetSize": "The bytes of a multi-rate FIR spec and of its work buffer.",
    "FIRMRInit": "Lays out a multi-rate FIR spec: taps, up- and down-sampling factors and phases.",
    "FIRMR": "The input up-sampled, filtered by the taps and down-sampled, streamed through a "
             "delay line.",
    "FIRLMSGetStateSize": "The bytes of an LMS adaptive filter's state.",
    "FIRLMSInit": "Lays out an LMS adaptive filter's state with its taps and delay line.",
    "FIRLMS": "The LMS adaptive FIR filter: each output from the current taps, then every tap "
              "moved by 2 mu (ref[n] - y) x[n - k].",
    "FIRLMSGetTaps": "The current taps of an LMS adaptive filter.",
    "FIRLMSGetDlyLine": "Reads the delay line of an LMS adaptive filter.",
    "FIRLMSSetDlyLine": "Sets the delay line of an LMS adaptive filter.",
    "FIRSparseGetStateSize": "The bytes of a sparse FIR filter's state.",
    "FIRSparseInit": "Lays out a sparse FIR filter's state from its nonzero taps and their "
                     "positions.",
    "FIRSparseGetDlyLine": "Reads the delay line of a sparse FIR filter, newest first.",
    "FIRSparseSetDlyLine": "Sets the delay line of a sparse FIR filter, newest first.",
    "FIRSparse": "The sparse FIR filter y[n] = sum_k pNZTaps[k] x[n - pNZTapPos[k]].",
    "ResamplePolyphaseGetSize": "The bytes of an arbitrary-ratio resampler's state.",
    "ResamplePolyphaseInit": "Tabulates the Kaiser-windowed sinc of an arbitrary-ratio "
                             "resampler.",
    "ResamplePolyphase": "Resamples by any factor > 0, given on every call, the stream's time "
                         "carried in `*pTime`.",
    "ResamplePolyphaseFixedGetSize": "The bytes of a fixed-ratio resampler's state, its "
                                     "filter's length and its number of rows.",
    "ResamplePolyphaseFixedInit": "Lays out a fixed-ratio resampler for outRate / inRate.",
    "ResamplePolyphaseFixed": "Resamples by outRate / inRate: up-sampled, lowpass-filtered and "
                              "down-sampled.",
    "ResamplePolyphaseGetFixedFilter": "Reads the polyphase filter of a fixed-ratio resampler.",
    "ResamplePolyphaseSetFixedFilter": "Replaces the polyphase filter of a fixed-ratio "
                                       "resampler.",
    "SampleDown": "Every factor-th sample from the phase on, carried from block to block.",
    "SampleUp": "factor srcLen elements: pSrc[i] at i factor + `*pPhase`, zeros elsewhere.",
    # frame.h
    "GetLibVersion": "The library's version record.",
    "Malloc": "Memory for len elements, aligned to 64 bytes, or null.",
    "Free": "Releases what any vyxsMalloc form returned.",
    "Copy": "pDst[i] = pSrc[i] for ranges that do not overlap.",
    "Move": "pDst[i] = pSrc[i] for ranges that may overlap.",
    "Set": "val into every element, as its bit pattern.",
    "Zero": "Zero bytes into every element.",
    "CopyBE": "Copies a string of bits, numbered from the least significant bit of a byte up.",
    "CopyLE": "Copies a string of bits, numbered from the most significant bit of a byte down.",
    # gen.h
    "Tone": "magn cos(2 pi rFreq n + phase), the phase carried from call to call.",
    "Triangle": "A triangle wave of period 1/rFreq samples, the phase carried from call to call.",
    "VectorSlope": "The ramp offset + slope * i.",
    "VectorJaehne": "The Jaehne test signal magn sin(pi i^2 / (2 len)).",
    "RandUniformGetSize": "The bytes of a uniform random generator's state.",
    "RandGaussGetSize": "The bytes of a Gaussian random generator's state.",
    "RandUniformInit": "Seeds a uniform random generator between low and high.",
    "RandGaussInit": "Seeds a Gaussian random generator of a mean and deviation.",
    "RandUniform": "The next uniform random values, low to high inclusive.",
    "RandGauss": "The next Gaussian random values, mean + stdDev * N(0, 1).",
    "WinBartlett": "The vector times the Bartlett window.",
    "WinBlackman": "The vector times the Blackman window of parameter alpha.",
    "WinBlackmanStd": "The vector times the Blackman window with alpha -0.16.",
    "WinBlackmanOpt": "The vector times the Blackman window with alpha -0.5 / (1 + cos(2 "
                      "pi/(len-1))).",
    "WinHamming": "The vector times the Hamming window.",
    "WinHann": "The vector times the Hann window.",
    "WinKaiser": "The vector times the Kaiser window of parameter alpha.",
    # iir.h
    "IIRGetStateSize": "The bytes of an IIR filter's state: arbitrary order, biquad cascade or "
                       "direct form I cascade (`BiQuad_DF1`).",
    "IIRInit": "Lays out an IIR filter's state from its taps and delay line.",
    "IIRGetDlyLine": "Reads the delay line of an IIR filter's state.",
    "IIRSetDlyLine": "Sets the delay line of an IIR filter's state (null: zeros).",
    "IIR": "The IIR filter y(t) = sum_k b(k) x(t-k) - sum_{k>=1} a(k) y(t-k), all over a0, "
           "streamed through its state; `_P` forms over many channels.",
    "IIRIIRGetStateSize": "The bytes of a zero-phase IIR filter's state.",
    "IIRIIRInit": "Lays out a zero-phase IIR filter's state.",
    "IIRIIRGetDlyLine": "Reads the delay line of a zero-phase IIR filter's state.",
    "IIRIIRSetDlyLine": "Sets the delay line of a zero-phase IIR filter's state.",
    "IIRIIR": "Zero-phase filtering: forward and then backward through one filter.",
    "IIRSparseGetStateSize": "The bytes of a sparse IIR filter's state.",
    "IIRSparseInit": "Lays out a sparse IIR filter's state from its nonzero taps and positions.",
    "IIRSparse": "The sparse IIR filter y[t] = sum_i b(i) x[t - p(i)] + sum_j a(j) y[t - q(j)].",
    # sort.h
    "SortAscend": "Sorts in place, ascending, by comparison.",
    "SortDescend": "Sorts in place, descending, by comparison.",
    "SortIndexAscend": "Sorts in place, ascending, and writes each element's input position.",
    "SortIndexDescend": "Sorts in place, descending, and writes each element's input position.",
    "SortRadixGetBufferSize": "The bytes of the work buffer of a radix sort.",
    "SortRadixIndexGetBufferSize": "The bytes of the work buffer of a radix sort by index.",
    "SortRadixAscend": "Sorts in place, ascending, by radix on the values' bit patterns.",
    "SortRadixDescend": "Sorts in place, descending, by radix on the values' bit patterns.",
    "SortRadixIndexAscend": "The permutation that sorts records by their keys, ascending.",
    "SortRadixIndexDescend": "The permutation that sorts records by their keys, descending.",
    "FilterMedianGetBufferSize": "The bytes of the work buffer of the median filter.",
    "FilterMedian": "The causal median filter, pDst[i] the median of x[i - m + 1] .. x[i], "
                    "streamed through delay lines.",
    # stats.h
    "Sum": "The sum of the elements.",
    "Mean": "The mean of the elements.",
    "StdDev": "The sample standard deviation.",
    "MeanStdDev": "The mean and the sample standard deviation from one pass.",
    "DotProd": "sum(pSrc1[i] * pSrc2[i]), complex operands not conjugated.",
    "Max": "The largest element.",
    "Min": "The smallest element.",
    "MaxAbs": "The largest magnitude.",
    "MinAbs": "The smallest magnitude.",
    "MinMax": "The smallest and the largest element.",
    "MaxEvery": "The larger of two elements, element by element.",
    "MinEvery": "The smaller of two elements, element by element.",
    "MaxOrder": "The bit length of the largest magnitude; for floats floor(log2 m) + 1 of it.",
    "MaxIndx": "The largest element and the position of its first occurrence.",
    "MinIndx": "The smallest element and the position of its first occurrence.",
    "MaxAbsIndx": "The largest magnitude and the position of its first occurrence.",
    "MinAbsIndx": "The smallest magnitude and the position of its first occurrence.",
    "MinMaxIndx": "The smallest and the largest element with their positions.",
    "Norm": "The Inf, L1, L2 norm or squared L2 norm of a vector.",
    "NormDiff": "The Inf, L1, L2 norm or squared L2 norm of pSrc1[i] - pSrc2[i].",
    "ZeroCrossing": "The zero crossings of neighbour pairs, counted by one of three rules.",
    "SumWindow": "pDst[i] = pSrc[i] + .. + pSrc[i + maskSize - 1], a running sum.",
    "CountInRange": "The number of elements x with lowerBound < x < upperBound.",
    "FindNearestOne": "The entry of an ascending table nearest to one value, and its index.",
    "FindNearest": "The entry of an ascending table nearest to each value, and its index.",
    "TopKGetBufferSize": "The bytes of the work buffer of TopK.",
    "TopKInit": "Empties a list of the greatest values of a stream.",
    "TopK": "Merges a block of a stream into the list of its greatest values, with their "
            "positions.",
    "PatternMatchGetBufferSize": "The bytes of the work buffer of PatternMatch.",
    "PatternMatch": "The number of bits in which each pattern and each source vector differ.",
    "SumLn": "The sum of ln pSrc[i].",
    # transform.h
    "FFTGetSize": "The bytes of an FFT object of 2^order points and of its buffers.",
    "FFTInit": "Lays out an FFT object of 2^order points: complex interleaved (`C_32fc`), split "
               "(`C_32f`) or real (`R_32f`).",
    "FFTFwd": "The forward FFT, X[k] = sum_n x[n] exp(-2 pi i n k / N): complex to complex, or "
              "real to a packed spectrum (CCS, Pack, Perm).",
    "FFTInv": "The inverse FFT, with exp(+2 pi i n k / N): complex to complex, or a packed "
              "spectrum to real.",
    "DFTGetSize": "The bytes of a DFT object of any length and of its buffers.",
    "DFTInit": "Lays out a DFT object of any length, with the layouts of the FFT objects.",
    "DFTFwd": "The forward DFT of any length; the half-precision `Direct_` forms unscaled, "
              "without an object.",
    "DFTInv": "The inverse DFT of any length; the half-precision `Direct_` forms unscaled, "
              "without an object.",
    "MulPack": "Bin-by-bin products of two spectra in the Pack format.",
    "MulPackConj": "Bin-by-bin products of a Pack spectrum and the conjugate of another.",
    "MulPerm": "Bin-by-bin products of two spectra in the Perm format.",
    "ConjPack": "The full complex spectrum of N bins from a Pack one.",
    "ConjPerm": "The full complex spectrum of N bins from a Perm one.",
    "ConjCcs": "The full complex spectrum of N bins from a CCS one.",
    # wavelet.h
    "WTFwdGetSize": "The bytes of a forward wavelet state of two filter branches.",
    "WTInvGetSize": "The bytes of an inverse wavelet state of two filter branches.",
    "WTFwdInit": "Lays out a forward wavelet state from its low- and high-pass taps and offsets.",
    "WTInvInit": "Lays out an inverse wavelet state from its low- and high-pass taps and "
                 "offsets.",
    "WTFwdGetDlyLine": "Reads the delay lines of a forward wavelet state.",
    "WTFwdSetDlyLine": "Sets the delay lines of a forward wavelet state.",
    "WTInvGetDlyLine": "Reads the delay lines of an inverse wavelet state.",
    "WTInvSetDlyLine": "Sets the delay lines of an inverse wavelet state.",
    "WTFwd": "One level of analysis: a signal split into a low-pass and a high-pass band, each "
             "decimated by two.",
    "WTInv": "One level of synthesis: two bands merged into a signal.",
    "WTHaarFwd": "The Haar analysis: each pair a, b into a + (b - a)/2 and (b - a)/2.",
    "WTHaarInv": "The Haar synthesis, the inverse of WTHaarFwd.",
}

# The in-place modifiers that end a name (before any _L), with the ending each stands for.
IN_PLACE = {"I": "", "ISfs": "Sfs", "IP": "P", "IPSfs": "PSfs"}
GLUED_TYPE = re.compile(r"^(\w*?[A-Za-z])\d+[a-z]+$")
RUN_LINK = re.compile(r"^  - \[(\w+)\.h:(\d+)\]\(\.\./include/vyxs/(\w+)\.h#L(\d+)\) (.*)$")
FAMILY_LINE = re.compile(r"^- \*\*(\w+)\*\*: ")


def fail(message):
    sys.exit(f"reference_index.py: {message}")


def family_of(name):
    """The family of an exported name, and the name's stem: its family with any glued type
    (IIR and IIR64f for vyxsIIR64f_16s_Sfs)."""
    stem = name[len("vyxs"):].split("_")[0]
    glued = GLUED_TYPE.match(stem)
    return (glued.group(1) if glued else stem), stem


def shown(stem, ending):
    """An ending as the page shows it: 32f for _32f; the stem for a name without one."""
    return ending[1:] if ending else stem


def read_shown(stem, text):
    """The ending that shown() printed as text."""
    return "" if text == stem else "_" + text


def with_modifier(ending, modifier):
    """The ending with a modifier that the page lists after it (_I, _ISfs, _L, _I_L, ...), or
    None where the ending cannot take it."""
    counts64 = modifier.endswith("_L")
    if counts64:
        modifier = modifier[: -len("_L")]
    if modifier == "_I":
        ending += "_I"
    elif modifier:
        scaled = modifier[len("_I"):]
        if not ending.endswith("_" + scaled):
            return None
        ending = ending[: -len(scaled)] + "I" + scaled
    return ending + ("_L" if counts64 else "")


def split_modifiers(ending):
    """An ending as (base, in place, 64-bit counts): _16s_ISfs is (_16s_Sfs, True, False)."""
    tokens = ending.split("_")
    counts64 = len(tokens) > 1 and tokens[-1] == "L"
    if counts64:
        tokens.pop()
    in_place = len(tokens) > 1 and tokens[-1] in IN_PLACE
    if in_place:
        scaled = IN_PLACE[tokens.pop()]
        if scaled:
            tokens.append(scaled)
    return "_".join(tokens), in_place, counts64


def modifier_of(base, in_place, counts64):
    """The modifier that turns base into its form with these modifiers: _I or _ISfs, _L, _I_L."""
    modifier = ""
    if in_place:
        last = base.split("_")[-1]
        modifier = "_I" + last if last and last in IN_PLACE.values() else "_I"
    return modifier + ("_L" if counts64 else "")


# The shapes of a form: (in place, 64-bit counts).
BARE, IN_PLACE_ONLY, COUNTS64_ONLY, BOTH = ((False, False), (True, False), (False, True),
                                            (True, True))


def compact(endings):
    """The endings of a group as [(bases, modifiers)]: the bases that come with the same
    modifiers, in the header's order. Every base is an ending of the group, and so is every
    base with each of its modifiers."""
    shapes = collections.OrderedDict()
    for ending in endings:
        base, in_place, counts64 = split_modifiers(ending)
        if with_modifier(base, modifier_of(base, in_place, counts64)) != ending:
            base, in_place, counts64 = ending, False, False
        shapes.setdefault(base, []).append((in_place, counts64))
    listed = []  # (a base that is an ending, the modifiers it takes)
    for base, present in shapes.items():
        if BARE in present:
            listed.append((base, [modifier_of(base, *shape) for shape in present if shape != BARE]))
        elif IN_PLACE_ONLY in present:
            # No form without I: the in-place one leads, its 64-bit form as its modifier.
            first = with_modifier(base, modifier_of(base, *IN_PLACE_ONLY))
            listed.append((first, ["_L"] if BOTH in present else []))
            if COUNTS64_ONLY in present:
                listed.append((with_modifier(base, modifier_of(base, *COUNTS64_ONLY)), []))
        else:
            listed += [(with_modifier(base, modifier_of(base, *shape)), []) for shape in present]
    groups = collections.OrderedDict()
    for base, modifiers in listed:
        order = sorted(modifiers, key=lambda modifier: (modifier.endswith("_L"), len(modifier)))
        groups.setdefault(tuple(order), []).append(base)
    return [(bases, list(modifiers)) for modifiers, bases in groups.items()]


def header_words(header):
    """What a header's first comment says it declares, without its "vyxs: "."""
    source = (ROOT / "include" / "vyxs" / f"{header}.h").read_text()
    first = re.match(r"/\*(.*?)(?:\n \*\n|\*/)", source, re.S)
    words = " ".join(first.group(1).replace("\n *", " ").split()) if first else ""
    words = words.removeprefix("vyxs: ")
    return words[:1].upper() + words[1:]


def families():
    """{header: {family: [(line, [names])]}} in the headers' order: a family's groups, each
    the names under one comment, at the line of the first."""
    found = collections.OrderedDict()
    homes = {}
    for declaration in declarations():
        family, _ = family_of(declaration.name)
        if homes.setdefault(family, declaration.header) != declaration.header:
            fail(f"{family} is declared in {homes[family]}.h and {declaration.header}.h")
        groups = found.setdefault(declaration.header, collections.OrderedDict()).setdefault(
            family, collections.OrderedDict())
        groups.setdefault(declaration.comment_line, (declaration.line, []))[1].append(
            declaration.name)
    return {header: {family: list(groups.values()) for family, groups in by_family.items()}
            for header, by_family in found.items()}


def link(header, line):
    return f"[{header}.h:{line}](../include/vyxs/{header}.h#L{line})"


def forms(family, names):
    """A group's forms: `32f 64f`, each also `_I`; `16s_Sfs` · IIR64f: `32f`."""
    by_stem = collections.OrderedDict()
    for name in names:
        stem = family_of(name)[1]
        by_stem.setdefault(stem, []).append(name[len("vyxs") + len(stem):])
    sections = []
    for stem, endings in by_stem.items():
        parts = []
        for bases, modifiers in compact(endings):
            text = "`" + " ".join(shown(stem, base) for base in bases) + "`"
            if modifiers:
                also = ", each also " if len(bases) > 1 else ", also "
                text += also + ", ".join(f"`{modifier}`" for modifier in modifiers)
            parts.append(text)
        sections.append(("" if stem == family else f"{stem}: ") + "; ".join(parts))
    return " · ".join(sections)


def page(table):
    count = sum(len(names) for by_family in table.values() for groups in by_family.values()
                for _, names in groups)
    family_count = sum(len(by_family) for by_family in table.values())
    introduction = [
        f"Every one of the {count} functions of vyxs, in {family_count} families, by header. "
        "A family is one operation over its types and forms: `vyxsAdd_32f`, `vyxsAdd_32f_I` "
        "and `vyxsAdd_16s_Sfs` are the family Add. Each entry gives what the family computes, "
        "its forms, and a link to the line of its header where each group of its forms is "
        "declared, under the comment that states their contract: the formula, the rounding or "
        "error bound, and the statuses in the order they are checked. The headers are the "
        "documentation; this page only finds the place. "
        "[types.h](../include/vyxs/types.h) gives the element types, every status, the "
        "enumerations and how a name is read; an [index of the families](#index-of-the-families) "
        "ends the page.",
        "A form is what follows the family's name and an underscore: `16s_Sfs` under Add is "
        "`vyxsAdd_16s_Sfs`. The types name the source first (`16s32f` reads 16-bit integers "
        "and writes single precision); `c` marks complex data, `Sfs` an integer result scaled "
        "by 2^-scaleFactor, rounded and saturated. \"`32f 64f`, each also `_I`, `_L`, "
        "`_I_L`\" stands for `32f`, `32f_I` (in place: one array is source and destination), "
        "`32f_L` (a 64-bit length), `32f_I_L` and the same four of `64f`; the in-place mark of a "
        "scaled form stands before its Sfs: \"`16s_Sfs`, also `_ISfs`\" is `16s_Sfs` and "
        "`16s_ISfs`. A name with a type glued to the family's leads forms of its own: "
        "\"IIR64f: `16s_Sfs`\" is `vyxsIIR64f_16s_Sfs`, which filters 16-bit data with "
        "double-precision taps.",
    ]
    lines = ["<!-- Generated by tools/reference_index.py from include/vyxs/*.h; do not edit. -->",
             "# Reference index", ""]
    for paragraph in introduction:
        lines += textwrap.wrap(paragraph, width=100, break_on_hyphens=False) + [""]
    lines += [f"- [{header}.h](#{header}h): {header_words(header)}" for header in table]
    for header, by_family in table.items():
        lines += ["", f"## {header}.h", "", header_words(header), ""]
        for family, groups in by_family.items():
            if family not in SUMMARIES:
                fail(f"{family} ({header}.h:{groups[0][0]}) has no line of what it computes: "
                     "add one to SUMMARIES in tools/reference_index.py, from its header")
            lines.append(f"- **{family}**: {SUMMARIES[family]}")
            lines += [f"  - {link(header, line)} {forms(family, names)}" for line, names in groups]
    lines += ["", "## Index of the families", ""]
    by_letter = collections.OrderedDict()
    for header, by_family in table.items():
        for family, groups in by_family.items():
            by_letter.setdefault(family[0], []).append(
                f"[{family}](../include/vyxs/{header}.h#L{groups[0][0]})")
    for letter in sorted(by_letter):
        lines.append(f"**{letter}** " + " · ".join(sorted(by_letter[letter],
                                                         key=lambda entry: entry.lower())))
        lines.append("")
    return "\n".join(lines[:-1]) + "\n"


def read_back(text):
    """The names that the page lists, as {name: [the family it stands under]}, and its groups as
    [(header, line, [names])]."""
    names = collections.defaultdict(list)
    groups = []
    family = None
    for line in text.splitlines():
        found = FAMILY_LINE.match(line)
        if found:
            family = found.group(1)
            continue
        found = RUN_LINK.match(line)
        if not found:
            continue
        header, number, target, anchor, listed = found.groups()
        if (header, number) != (target, anchor):
            fail(f"the link {header}.h:{number} points at {target}.h#L{anchor}")
        group = []
        for section in listed.split(" · "):
            labelled = re.match(r"^(\w+): (.*)$", section)
            stem, section = labelled.groups() if labelled else (family, section)
            for part in section.split("; "):
                spans = re.findall(r"`([^`]*)`", part)
                for base in spans[0].split():
                    ending = read_shown(stem, base)
                    for modifier in [""] + spans[1:]:
                        formed = with_modifier(ending, modifier)
                        if formed is None:
                            fail(f"{family}: {base} does not take {modifier}")
                        group.append(f"vyxs{stem}{formed}")
        for name in group:
            names[name].append(family)
        groups.append((header, int(number), group))
    return names, groups


def check(text):
    listed, groups = read_back(text)
    declared = {declaration.name: declaration for declaration in declarations()}
    for name in sorted(set(declared) | set(listed)):
        where = listed.get(name, [])
        if name not in declared:
            fail(f"the page lists {name}, which no header declares")
        if len(where) != 1:
            fail(f"{name} stands {len(where)} times on the page")
        if where[0] != family_of(name)[0]:
            fail(f"{name} stands under {where[0]}, not its family")
    sources = {}
    for header, number, names in groups:
        if header not in sources:
            sources[header] = (ROOT / "include" / "vyxs" / f"{header}.h").read_text().splitlines()
        source = sources[header]
        here = source[number - 1] if 0 < number <= len(source) else ""
        if not any(re.search(rf"\b{name}\s*\(", here) and declared[name].header == header
                   for name in names):
            fail(f"{header}.h:{number} holds no declaration of {names[0]}'s group")
        first = min(declared[name].line for name in names)
        if number != first:
            fail(f"{header}.h:{number} is not the first declaration of {names[0]}'s group, "
                 f"which is at line {first}")


def main():
    table = families()
    unused = set(SUMMARIES) - {family for by_family in table.values() for family in by_family}
    if unused:
        fail(f"SUMMARIES names families that no header declares: {', '.join(sorted(unused))}")
    text = page(table)
    check(text)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
