// Every operation of the vector layer: include this in a kernel.
#pragma once

#include "simd/bit_count.h"
#include "simd/convert.h"
#include "simd/features.h"
#include "simd/float_decompose.h"
#include "simd/float_ops.h"
#include "simd/half.h"
#include "simd/half_arithmetic.h"
#include "simd/integer_ops.h"
#include "simd/logic.h"
#include "simd/permute.h"
#include "simd/short_moves.h"
#include "simd/vector.h"
