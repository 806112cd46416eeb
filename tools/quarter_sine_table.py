#!/usr/bin/env python3
"""Writes src/transform/radix/quarter_sine_1024.h: sin(2*pi*j/1024) for j = 0 to 256, correctly
rounded to single and to double precision (computed with 200 bits, then rounded once)."""
import pathlib

import mpmath

mpmath.mp.prec = 200


def rounded(x, bits):
    with mpmath.workprec(bits):
        return float(+x)


def hex_literal(x):
    if x == 0:
        return "0.0"
    mantissa, exponent = float(x).hex().split("p")
    return mantissa.rstrip("0").rstrip(".") + "p" + exponent


def single_literal(x):
    # A float with 24 significant bits: its hex form is exact, and so is the f literal.
    return hex_literal(x) + "f"


def main():
    values = [mpmath.sin(2 * mpmath.pi * j / 1024) for j in range(257)]
    singles = [single_literal(rounded(v, 24)) for v in values]
    doubles = [hex_literal(rounded(v, 53)) for v in values]

    def rows(literals):
        out = []
        for i in range(0, len(literals), 4):
            out.append("    " + ", ".join(literals[i:i + 4]) + ",")
        return "\n".join(out)

    text = f"""// sin(2*pi*j/1024) for j = 0 to 256, correctly rounded: the quarter wave from which every
// twiddle of the transforms up to 1024 points is read. Written by tools/quarter_sine_table.py.
#pragma once

namespace vyx::radix {{

template <class T>
inline constexpr T kQuarterSine1024[257] = {{}};

template <>
inline constexpr float kQuarterSine1024<float>[257] = {{
{rows(singles)}
}};

template <>
inline constexpr double kQuarterSine1024<double>[257] = {{
{rows(doubles)}
}};

}}  // namespace vyx::radix
"""
    target = pathlib.Path(__file__).resolve().parent.parent / "src/transform/radix/quarter_sine_1024.h"
    target.write_text(text)


if __name__ == "__main__":
    main()
