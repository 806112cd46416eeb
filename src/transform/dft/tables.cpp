#include "transform/dft/tables.h"

#include "elem/scalar_math.h"

namespace vyx::dft {
namespace {

// (cos theta, -sin theta) rounded to T: each of cos and sin rounded, then the sine's sign
// inverted, so that entry 0 is (1, -0).
template <std::floating_point T>
void setRoot(T* entry, double sine, double cosine) {
  entry[0] = static_cast<T>(cosine);
  entry[1] = -static_cast<T>(sine);
}

}  // namespace

template <std::floating_point T>
std::uint8_t* twiddleTable(std::int64_t n, std::uint8_t* buffer) {
  std::uint8_t* start = alignUp(buffer, 64);
  T* t = reinterpret_cast<T*>(start);
  const double step = 6.283185307179586 / static_cast<double>(n);
  const auto direct = [&](std::int64_t last) {
    elem::math::eachSinCos(
        0, last + 1, [&](std::int64_t k) { return step * static_cast<double>(k); },
        [&](std::int64_t k, double sine, double cosine) { setRoot(t + 2 * k, sine, cosine); });
  };
  // T[k] = (-Re T[n/2 - k], Im T[n/2 - k]) for k up to n/2, then the conjugates.
  const auto halfPeriod = [&](std::int64_t from) {
    for (std::int64_t k = from; k <= n / 2; ++k) {
      t[2 * k] = -t[2 * (n / 2 - k)];
      t[2 * k + 1] = t[2 * (n / 2 - k) + 1];
    }
  };
  const auto conjugates = [&](std::int64_t from) {
    for (std::int64_t k = from; k < n; ++k) {
      t[2 * k] = t[2 * (n - k)];
      t[2 * k + 1] = -t[2 * (n - k) + 1];
    }
  };
  if (n % 2 != 0) {
    direct((n - 1) / 2);
    conjugates((n + 1) / 2);
  } else if (n % 4 == 2) {
    direct((n - 2) / 4);
    halfPeriod((n - 2) / 4 + 1);
    conjugates(n / 2 + 1);
  } else {
    direct(n / 8);
    // T[k] = (-Im T[n/4 - k], -Re T[n/4 - k]) up to the quarter.
    for (std::int64_t k = n / 8 + 1; k <= n / 4; ++k) {
      t[2 * k] = -t[2 * (n / 4 - k) + 1];
      t[2 * k + 1] = -t[2 * (n / 4 - k)];
    }
    halfPeriod(n / 4 + 1);
    conjugates(n / 2 + 1);
  }
  return start + kPairBytes<T> * n;
}

template <std::floating_point T>
std::uint8_t* radixTable(std::int64_t r, const T* twiddles, std::int64_t twiddleCount,
                         std::uint8_t* buffer) {
  std::uint8_t* start = alignUp(buffer, 64);
  if (r <= 0) return start;
  T* roots = reinterpret_cast<T*>(start);
  const std::int64_t stride = twiddleCount / r;
  for (std::int64_t j = 0; j < r; ++j) {
    roots[2 * j] = twiddles[2 * j * stride];
    roots[2 * j + 1] = twiddles[2 * j * stride + 1];
  }
  auto* index = reinterpret_cast<std::int32_t*>(roots + 2 * r);
  for (std::int64_t i = 0; i < r; ++i) index[i] = index[r + i] = static_cast<std::int32_t>(2 * i);
  T* matrix = reinterpret_cast<T*>(index + 2 * r);
  // theta = (i j 2 pi) / r from the unreduced product, multiplied in this order.
  const double inverse = 1.0 / static_cast<double>(r);
  for (std::int64_t i = 0; i < r; ++i)
    elem::math::eachSinCos(
        0, r,
        [&](std::int64_t j) { return static_cast<double>(i * j) * 6.283185307179586 * inverse; },
        [&](std::int64_t j, double sine, double cosine) {
          setRoot(matrix + 2 * (i * r + j), sine, cosine);
        });
  return reinterpret_cast<std::uint8_t*>(matrix + 2 * r * r);
}

template std::uint8_t* twiddleTable<float>(std::int64_t, std::uint8_t*);
template std::uint8_t* twiddleTable<double>(std::int64_t, std::uint8_t*);
template std::uint8_t* radixTable<float>(std::int64_t, const float*, std::int64_t, std::uint8_t*);
template std::uint8_t* radixTable<double>(std::int64_t, const double*, std::int64_t, std::uint8_t*);

}  // namespace vyx::dft
