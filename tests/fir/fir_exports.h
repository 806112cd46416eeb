// The FIR filters' exports by taps and data type, and the plain up- and down-sampling ones by
// element type, for the filter tests and the fuzz target.
#pragma once

#include "vyxs.h"

namespace vyx::test {

// The exports of the filters of Tap taps on Data: Single, the single-rate filter's, and Multi,
// the multi-rate's (the 16-bit data filter through the specs of 32f and 32fc taps).
template <class Tap, class Data>
struct FirExports;
// The primary template is declared but not defined, so a Tap and Data pair without a
// specialisation stops the build instead of reaching a wrong export. The pairs defined here offer
// the same names in Single and Multi (Spec, getSize, init, filter), so one test template can be
// written once and run on different kinds of filter.
template <>
struct FirExports<float, float> {
  struct Single {
    using Spec = VyxsFIRSRSpec_32f;
    // Wraps the library's size query, which takes the data type as a run-time argument. The enum
    // passed must agree with Spec and init beside it: the compiler cannot see a mismatch, and the
    // sizes returned would belong to another type.
    static VyxStatus getSize(int t, int* s, int* b) {
      return vyxsFIRSRGetSize(t, vyxDataType32f, s, b);
    }
    // A constant function pointer whose type auto takes from the export, so pairs with different
    // parameter types can still share the name.
    static constexpr auto init = vyxsFIRSRInit_32f;
    static constexpr auto filter = vyxsFIRSR_32f;
  };
  struct Multi {
    using Spec = VyxsFIRMRSpec_32f;
    static VyxStatus getSize(int t, int up, int down, int* s, int* b) {
      // up and down are both int, so swapping them would still compile; they must stay in this
      // order after the tap count.
      return vyxsFIRMRGetSize(t, up, down, vyxDataType32f, s, b);
    }
    static constexpr auto init = vyxsFIRMRInit_32f;
    static constexpr auto filter = vyxsFIRMR_32f;
  };
};
template <>
struct FirExports<float, Vyx16s> {
  using Base = FirExports<float, float>;
  // Only filter differs for 16-bit data. Spec, getSize and init are inherited, so the spec is
  // sized and built as a 32f one, and the filter declared here hides the inherited one.
  struct Single : Base::Single {
    static constexpr auto filter = vyxsFIRSR_16s;
  };
  struct Multi : Base::Multi {
    static constexpr auto filter = vyxsFIRMR_16s;
  };
};
template <>
struct FirExports<double, double> {
  struct Single {
    using Spec = VyxsFIRSRSpec_64f;
    static VyxStatus getSize(int t, int* s, int* b) {
      return vyxsFIRSRGetSize(t, vyxDataType64f, s, b);
    }
    static constexpr auto init = vyxsFIRSRInit_64f;
    static constexpr auto filter = vyxsFIRSR_64f;
  };
  struct Multi {
    using Spec = VyxsFIRMRSpec_64f;
    static VyxStatus getSize(int t, int up, int down, int* s, int* b) {
      return vyxsFIRMRGetSize(t, up, down, vyxDataType64f, s, b);
    }
    static constexpr auto init = vyxsFIRMRInit_64f;
    static constexpr auto filter = vyxsFIRMR_64f;
  };
};
template <>
struct FirExports<Vyx32fc, Vyx32fc> {
  struct Single {
    using Spec = VyxsFIRSRSpec_32fc;
    static VyxStatus getSize(int t, int* s, int* b) {
      return vyxsFIRSRGetSize(t, vyxDataType32fc, s, b);
    }
    static constexpr auto init = vyxsFIRSRInit_32fc;
    static constexpr auto filter = vyxsFIRSR_32fc;
  };
  struct Multi {
    using Spec = VyxsFIRMRSpec_32fc;
    static VyxStatus getSize(int t, int up, int down, int* s, int* b) {
      return vyxsFIRMRGetSize(t, up, down, vyxDataType32fc, s, b);
    }
    static constexpr auto init = vyxsFIRMRInit_32fc;
    static constexpr auto filter = vyxsFIRMR_32fc;
  };
};
template <>
struct FirExports<Vyx32fc, Vyx16sc> {
  using Base = FirExports<Vyx32fc, Vyx32fc>;
  // Base is the 32fc pair, so Base::Single is that pair's struct and not the one being declared.
  struct Single : Base::Single {
    static constexpr auto filter = vyxsFIRSR_16sc;
  };
  struct Multi : Base::Multi {
    static constexpr auto filter = vyxsFIRMR_16sc;
  };
};
template <>
struct FirExports<Vyx64fc, Vyx64fc> {
  struct Single {
    using Spec = VyxsFIRSRSpec_64fc;
    static VyxStatus getSize(int t, int* s, int* b) {
      return vyxsFIRSRGetSize(t, vyxDataType64fc, s, b);
    }
    static constexpr auto init = vyxsFIRSRInit_64fc;
    static constexpr auto filter = vyxsFIRSR_64fc;
  };
  struct Multi {
    using Spec = VyxsFIRMRSpec_64fc;
    static VyxStatus getSize(int t, int up, int down, int* s, int* b) {
      return vyxsFIRMRGetSize(t, up, down, vyxDataType64fc, s, b);
    }
    static constexpr auto init = vyxsFIRMRInit_64fc;
    static constexpr auto filter = vyxsFIRMR_64fc;
  };
};
// Real taps on complex data have a spec type of their own, so neither the 32f nor the 32fc pair
// can serve as a base here.
template <>
struct FirExports<float, Vyx32fc> {
  struct Single {
    using Spec = VyxsFIRSRSpec32f_32fc;
    // This size function is specific to the pair and takes no data type argument. The wrapper
    // keeps the call the same as for the other pairs.
    static VyxStatus getSize(int t, int* s, int* b) { return vyxsFIRSRGetSize32f_32fc(t, s, b); }
    static constexpr auto init = vyxsFIRSRInit32f_32fc;
    static constexpr auto filter = vyxsFIRSR32f_32fc;
  };
  struct Multi {
    using Spec = VyxsFIRMRSpec32f_32fc;
    static VyxStatus getSize(int t, int up, int down, int* s, int* b) {
      return vyxsFIRMRGetSize32f_32fc(t, up, down, s, b);
    }
    static constexpr auto init = vyxsFIRMRInit32f_32fc;
    static constexpr auto filter = vyxsFIRMR32f_32fc;
  };
};

// SampleDown and SampleUp of element type T.
template <class T>
struct SamplingExports;
// Keyed by the element type alone, with the same rule as above: a type without a specialisation
// does not compile.
template <>
struct SamplingExports<Vyx16s> {
  static constexpr auto down = vyxsSampleDown_16s;
  static constexpr auto up = vyxsSampleUp_16s;
};
template <>
struct SamplingExports<Vyx16sc> {
  static constexpr auto down = vyxsSampleDown_16sc;
  static constexpr auto up = vyxsSampleUp_16sc;
};
template <>
struct SamplingExports<Vyx32f> {
  static constexpr auto down = vyxsSampleDown_32f;
  static constexpr auto up = vyxsSampleUp_32f;
};
template <>
struct SamplingExports<Vyx32fc> {
  static constexpr auto down = vyxsSampleDown_32fc;
  static constexpr auto up = vyxsSampleUp_32fc;
};
template <>
struct SamplingExports<Vyx64f> {
  static constexpr auto down = vyxsSampleDown_64f;
  static constexpr auto up = vyxsSampleUp_64f;
};
template <>
struct SamplingExports<Vyx64fc> {
  static constexpr auto down = vyxsSampleDown_64fc;
  static constexpr auto up = vyxsSampleUp_64fc;
};

}  // namespace vyx::test
