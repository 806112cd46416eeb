// Loops over the C library's functions as a user writes them to reach its vector math library
// (glibc's libmvec): `#pragma omp simd` over <math.h> calls, compiled in an object of their own
// with -fopenmp-simd -ffast-math for AVX-512 (bench/CMakeLists.txt gives the flags), so that
// each call becomes one of the library's 16-lane or 8-lane entries (_ZGVeN16v_cosf and its
// kind). They run on AVX-512 processors only.
#pragma once

#include <cstdint>

namespace vyx::bench::vector_math {

const char* compiledWith();

// y[n] = cos(step n + phase).
void tone(float* y, std::int64_t len, float step, float phase);
// y[n] = x[n] (0.5 - 0.5 cos(step n)).
void hann(const float* x, float* y, std::int64_t len, float step);

void exp(const float* x, float* y, std::int64_t len);
void exp(const double* x, double* y, std::int64_t len);
void log(const float* x, float* y, std::int64_t len);
void log(const double* x, double* y, std::int64_t len);
void atan(const float* x, float* y, std::int64_t len);
void atan(const double* x, double* y, std::int64_t len);
void sin(const float* x, float* y, std::int64_t len);
void sin(const double* x, double* y, std::int64_t len);
void cos(const double* x, double* y, std::int64_t len);
// Both results of one argument: the library's sine and cosine, in one loop.
void sinCos(const float* x, float* s, float* c, std::int64_t len);
void sinCos(const double* x, double* s, double* c, std::int64_t len);
// y[n] = x[n] ^ power.
void pow(const double* x, double power, double* y, std::int64_t len);

}  // namespace vyx::bench::vector_math
