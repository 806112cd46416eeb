#include "vector_math_loops.h"

#include <math.h>

namespace vyx::bench::vector_math {

// Neighbouring string literals are joined, so the flags macro must be defined by the build as a
// quoted string.
const char* compiledWith() { return "GCC " __VERSION__ " " VYXS_VECTOR_MATH_FLAGS; }

void tone(float* y, std::int64_t len, float step, float phase) {
#pragma omp simd
  // The angle is computed from n each time; a running sum would tie each iteration to the one
  // before.
  for (std::int64_t n = 0; n < len; ++n) y[n] = cosf(static_cast<float>(n) * step + phase);
}

void hann(const float* x, float* y, std::int64_t len, float step) {
#pragma omp simd
  // The weight is 0 at n = 0 and reaches 1 where step n is pi.
  for (std::int64_t n = 0; n < len; ++n)
    y[n] = x[n] * (0.5f - 0.5f * cosf(static_cast<float>(n) * step));
}

void exp(const float* x, float* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = expf(x[n]);
}
void exp(const double* x, double* y, std::int64_t len) {
#pragma omp simd
  // The :: is needed: a plain exp would find this namespace's own overloads, which take three
  // arguments.
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::exp(x[n]);
}
void log(const float* x, float* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = logf(x[n]);
}
void log(const double* x, double* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::log(x[n]);
}
void atan(const float* x, float* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = atanf(x[n]);
}
void atan(const double* x, double* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::atan(x[n]);
}
void sin(const float* x, float* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = sinf(x[n]);
}
void sin(const double* x, double* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::sin(x[n]);
}
void cos(const double* x, double* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::cos(x[n]);
}
void sinCos(const float* x, float* s, float* c, std::int64_t len) {
#pragma omp simd
  // x[n] is read again after s[n] is written, so s must not be the same array as x.
  for (std::int64_t n = 0; n < len; ++n) {
    s[n] = sinf(x[n]);
    c[n] = cosf(x[n]);
  }
}
void sinCos(const double* x, double* s, double* c, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) {
    s[n] = ::sin(x[n]);
    c[n] = ::cos(x[n]);
  }
}
void pow(const double* x, double power, double* y, std::int64_t len) {
#pragma omp simd
  for (std::int64_t n = 0; n < len; ++n) y[n] = ::pow(x[n], power);
}

}  // namespace vyx::bench::vector_math
