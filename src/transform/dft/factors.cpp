#include "transform/dft/factors.h"

#include <initializer_list>
#include <utility>

namespace vyx::dft {
namespace {

FactorList listOf(std::initializer_list<std::int32_t> factors) {
  FactorList list{};
  for (const std::int32_t f : factors) list.factors[list.count++] = f;
  return list;
}

// The preset lists; 250, 288 and 480 differ in double precision.
FactorList preset(std::int64_t n, bool single) {
  switch (n) {
    case 18:
      return listOf({6, 3});
    case 24:
      return listOf({3, 8});
    case 28:
      return listOf({4, 7});
    case 30:
      return listOf({5, 6});
    case 36:
      return listOf({6, 6});
    case 40:
      return listOf({5, 8});
    case 42:
      return listOf({7, 6});
    case 48:
      return listOf({6, 8});
    case 50:
      return listOf({10, 5});
    case 56:
      return listOf({7, 8});
    case 60:
      return listOf({10, 6});
    case 63:
      return listOf({7, 9});
    case 66:
      return listOf({6, 11});
    case 70:
      return listOf({10, 7});
    case 75:
      return listOf({15, 5});
    case 80:
      return listOf({5, 16});
    case 84:
      return listOf({14, 6});
    case 88:
      return listOf({11, 8});
    case 90:
      return listOf({10, 9});
    case 96:
      return listOf({6, 16});
    case 98:
      return listOf({7, 14});
    case 100:
      return listOf({4, 5, 5});
    case 105:
      return listOf({15, 7});
    case 108:
      return listOf({9, 12});
    case 110:
      return listOf({10, 11});
    case 112:
      return listOf({7, 16});
    case 120:
      return listOf({15, 8});
    case 126:
      return listOf({14, 9});
    case 140:
      return listOf({10, 14});
    case 144:
      return listOf({12, 12});
    case 160:
      return listOf({10, 16});
    case 162:
      return listOf({6, 3, 9});
    case 168:
      return listOf({14, 12});
    case 174:
      return listOf({6, 29});
    case 176:
      return listOf({11, 16});
    case 180:
      return listOf({15, 12});
    case 192:
      return listOf({12, 16});
    case 208:
      return listOf({13, 16});
    case 210:
      return listOf({15, 14});
    case 216:
      return listOf({3, 9, 8});
    case 224:
      return listOf({14, 16});
    case 240:
      return listOf({15, 16});
    case 250:
      return single ? listOf({5, 10, 5}) : listOf({10, 5, 5});
    case 252:
      return listOf({4, 9, 7});
    case 255:
      return listOf({15, 17});
    case 288:
      return single ? listOf({6, 3, 16}) : listOf({3, 6, 16});
    case 320:
      return listOf({4, 5, 16});
    case 336:
      return listOf({7, 3, 16});
    case 360:
      return listOf({5, 9, 8});
    case 384:
      return listOf({6, 8, 8});
    case 400:
      return listOf({5, 5, 16});
    case 432:
      return listOf({6, 9, 8});
    case 440:
      return listOf({11, 5, 8});
    case 448:
      return listOf({7, 8, 8});
    case 456:
      return listOf({3, 8, 19});
    case 480:
      return single ? listOf({6, 10, 8}) : listOf({6, 5, 16});
    case 500:
      return listOf({5, 5, 4, 5});
    case 504:
      return listOf({7, 9, 8});
    case 640:
      return listOf({8, 5, 16});
    case 656:
      return listOf({16, 41});
    case 720:
      return listOf({15, 3, 16});
    case 864:
      return listOf({6, 9, 16});
    case 960:
      return listOf({15, 8, 8});
    case 1000:
      return listOf({5, 5, 5, 8});
    case 1248:
      return listOf({12, 13, 8});
    case 1280:
      return listOf({16, 5, 16});
    case 1458:
      return listOf({2, 9, 9, 9});
    case 1728:
      return listOf({12, 9, 16});
    case 1920:
      return listOf({8, 15, 16});
    case 1960:
      return listOf({5, 7, 7, 8});
    case 2916:
      return listOf({6, 6, 9, 9});
    case 4116:
      return listOf({7, 7, 12, 7});
    default:
      return {};
  }
}

}  // namespace

FactorList factorise(std::int64_t n, FactorRule rule) {
  if (rule.presets)
    if (FactorList list = preset(n, rule.single); list.count > 0) return list;
  const std::int64_t original = n;
  FactorList list{};
  std::int32_t* f = list.factors;
  int& count = list.count;
  const auto append = [&](std::int32_t factor) {
    if (count == 20) return false;
    f[count++] = factor;
    return true;
  };
  // A 3 joins a listed 3 into 9 (with the merge), or a leading 2 of an odd multiple of 2 into 6.
  const auto take = [&](std::int64_t d) {
    if (rule.merge && d == 3 && count > 0 && f[count - 1] == 3) {
      f[count - 1] = 9;
      return true;
    }
    if (d == 3 && count > 0 && f[0] == 2 && (count < 2 || f[1] != 4)) {
      f[0] = 6;
      return true;
    }
    return append(static_cast<std::int32_t>(d));
  };
  while (n % 4 == 0) {
    append(4);
    n /= 4;
  }
  if (n % 2 == 0) {
    append(4);
    f[0] = 2;
    n /= 2;
  }
  if (n >= 9) {
    const std::int64_t bound = rule.single ? 49 : 75;
    std::int64_t d = 3;
    do {
      if (n % d == 0) {
        n /= d;
        if (!take(d)) return {};
      } else {
        if (d >= bound) return {};
        d += 2;
      }
    } while (d * d <= n);
  }
  if (count == 0) return {};
  const std::int64_t limit = (rule.single ? original % 4 == 0 : original % 2 == 0) ? 150
                             : rule.single                                         ? 50
                                                                                   : 75;
  if (n > limit) return {};
  if (!take(n)) return {};
  if (count < 2) return {};
  return list;
}

void arrange(FactorList& list, bool split) {
  std::int32_t* f = list.factors;
  if (list.count > 2 && f[1] == 4 && f[0] != 6) {
    f[0] *= 4;
    for (int i = 1; i + 1 < list.count; ++i) f[i] = f[i + 1];
    --list.count;
  }
  const std::int32_t first = f[0], last = f[list.count - 1];
  const bool exchange = split ? first == 2 || first == 4 || first == 6 || first == 8 || first == 16
                              : (first == 6 || first == 8 || first == 16) && last <= 15 &&
                                    last != 3 && last != 8 && last != 13;
  if (exchange) std::swap(f[0], f[list.count - 1]);
}

}  // namespace vyx::dft
