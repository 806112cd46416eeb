// The constants of the radix butterflies, as double literals. The single precision kernels use
// them narrowed to float, which gives each the value nearest to its double. Several are a unit
// or two away from the double nearest to their closed form: they are stored, never computed,
// since every butterfly's last bits depend on them.
#pragma once

namespace vyx::radix::constants {

inline constexpr double kSinPiThird = 0x1.bb67ae8584caap-1;  // sin(pi/3) = sqrt(3)/2
inline constexpr double kCos2Pi5 = 0x1.3c6ef372fe950p-2;     // cos(2 pi/5)
inline constexpr double kCosPi5 =
    0x1.9e3779b97f4a7p-1;  // cos(pi/5), one ulp below the nearest double
inline constexpr double kMinusSinPi5 =
    -0x1.2cf2304755a5fp-1;  // -sin(pi/5), one ulp above the nearest in magnitude
inline constexpr double kSin2Pi5 = 0x1.e6f0e134454ffp-1;  // sin(2 pi/5)
inline constexpr double kSeven0 = 0x1.6d761c42b2c41p-2;   // -cos(4 pi/7) / cos(2 pi/7)
inline constexpr double kSeven1 = 0x1.1c2378e7edd3fp-1;   // sin(pi/7) / sin(2 pi/7)
inline constexpr double kSeven2 = 0x1.9a9795396b8e2p-1;   // sin(2 pi/7) / sin(4 pi/7)
inline constexpr double kSeven3 = 0x1.f329c0558e969p-1;   // sin(4 pi/7)
inline constexpr double kSeven4 = 0x1.6250a3698fe64p-1;   // cos(2 pi/7) / cos(pi/7)
inline constexpr double kSeven5 =
    0x1.cd4bca9cb5c70p-1;  // cos(pi/7), one ulp below the nearest double
inline constexpr double kHalfSqrt2 = 0x1.6a09e667f3bcdp-1;  // sqrt(1/2)
inline constexpr double kNine1 = -0x1.740f9c3aa13fcp-1;     // -h s1 / c1
inline constexpr double kNine2 = 0x1.a0fb95a8c213cp-3;      // c2 / (h s2)
inline constexpr double kNine3 = 0x1.cbe08d4ae7bd8p-1;      // c1 / (h s2)
inline constexpr double kNine4 = 0x1.b4ab2f290beaap-1;      // h s2
inline constexpr double kNine5 = 0x1.f014d04e2c550p-1;      // s1 / (h c1)
inline constexpr double kNine6 = -0x1.38bcb03e918edp-3;     // -h c2 / s2
inline constexpr double kNine7 = 0x1.58e869f82dce2p-1;      // h c1 / s2
inline constexpr double kNine8 = 0x1.c23ec84a45a37p-1;      // h / s2
inline constexpr double kNine9 = 0x1.f838b8c811c17p-1;      // s2
inline constexpr double kNine10 = -0x1.2c29dadc2e6cfp-1;    // -c2 / (h s4)
inline constexpr double kNine11 = -0x1.63a1a7e0b7389p-2;    // -s4 / s2
inline constexpr double kNine12 = -0x1.d0b16fcb38ca9p-1;    // h s2 / c4
inline constexpr double kNine13 = -0x1.e11f642522d1cp-1;    // c4
inline constexpr double kNine14 = -0x1.c23ec84a45a37p-2;    // -h c2 / s4
inline constexpr double kNine15 = -0x1.ae5cfee684386p-2;    // s4 / (h c4)
inline constexpr double kNine16 = -0x1.a7179607d231ep-1;    // h c4 / s2
inline constexpr double kNine17 = 0x1.5555555555555p-1;     // 2/3
inline constexpr double kFiveRoot = 0x1.1e3779b97f4a8p-1;   // sqrt(5)/4
inline constexpr double kFiveRatio = 0x1.3c6ef372fe94fp-1;  // sin(pi/5) / sin(2 pi/5)
inline constexpr double kFifteen1 = 0x1.a5b4064ae062cp-1;   // sin(pi/3) sin(2 pi/5)
inline constexpr double kFifteen2 = 0x1.d2393eced38dep-1;   // sin(pi/3) / sin(2 pi/5)
inline constexpr double kEleven1 = 0x1.eb42a9bcd5057p-1;    // cos(pi/11)
inline constexpr double kEleven2 = 0x1.c0e7d81e9dd5dp-1;    // cos(2 pi/11) / cos(pi/11)
inline constexpr double kEleven3 = 0x1.8e8ef5ee4dcebp-1;    // cos(3 pi/11) / cos(2 pi/11)
inline constexpr double kEleven4 = 0x1.44ca58592fe41p-1;    // cos(4 pi/11) / cos(3 pi/11)
inline constexpr double kEleven5 = 0x1.5ece87c3a5a59p-2;    // cos(5 pi/11) / cos(4 pi/11)
inline constexpr double kElevenSine1 =
    0x1.fac9e043842efp-1;  // sin(5 pi/11), one ulp below the nearest double
inline constexpr double kElevenSine2 = 0x1.d6855379aa0aep-1;  // sin(4 pi/11) / sin(5 pi/11)
inline constexpr double kElevenSine3 = 0x1.a9628d9c712b6p-1;  // sin(3 pi/11) / sin(4 pi/11)
inline constexpr double kElevenSine4 =
    0x1.6e4504df85d92p-1;  // sin(2 pi/11) / sin(3 pi/11), one ulp below the nearest
inline constexpr double kElevenSine5 = 0x1.0acebdad861a8p-1;   // sin(pi/11) / sin(2 pi/11)
inline constexpr double kElevenSine45 = 0x1.7dbb81fb660ccp-2;  // sin(pi/11) / sin(3 pi/11)
inline constexpr double kThirteen0 = 0x1.34b6faa94f0bcp-2;
inline constexpr double kThirteen1 = -0x1.cf1277fdf691ap-3;
inline constexpr double kThirteen2 = 0x1.5f84942a9af87p-1;
inline constexpr double kThirteen3 =
    -0x1.07a36f1ff43a5p-1;  // one ulp below the nearest in magnitude
inline constexpr double kThirteen4 = 0x1.89e6c70a09dcbp-1;
inline constexpr double kThirteen5 =
    0x1.360ad118567cdp-2;  // (sqrt(13) - 3)/2, one ulp below the nearest
inline constexpr double kThirteen6 = 0x1.3c7b2d97d9b76p-5;
inline constexpr double kThirteen7 = 0x1.397ac093bae70p-1;
inline constexpr double kThirteen8 = 0x1.b4fb54af8e513p-1;
inline constexpr double kThirteen9 = 0x1.ea658c0c36bc4p-1;
inline constexpr double kThirteen10 = 0x1.3371c1c9e25a7p-1;
inline constexpr double kThirteen11 = 0x1.0b470ad7d563ap-1;  // one ulp below the nearest
inline constexpr double kThirteen12 = -0x1.b815f58b8a53cp-1;
inline constexpr double kThirteen13 = 0x1.29d5356f42597p-1;
inline constexpr double kThirteen14 = -0x1.5555555555555p-4;  // -1/12
inline constexpr double kThirteen15 = 0x1.01cf9b20f3131p-1;
inline constexpr double kThirteen16 = -0x1.01cf9b20f3131p-2;  // -kThirteen15 / 2
inline constexpr double kThirteen17 = 0x1.33ac782eb914dp-2;   // sqrt(13)/12
inline constexpr double kThirteen18 = 0x1.08756968f6ed4p-1;
inline constexpr double kThirteen19 = 0x1.cef02f8e8b05ep-1;
inline constexpr double kThirteen20 = 0x1.2678d87f60797p-1;
inline constexpr double kFourteenCos1 =
    0x1.3f3a0e28bedd2p-1;  // cos(2 pi/7), one ulp above the nearest double
inline constexpr double kFourteenCos2 =
    0x1.c7b90e3024580p-3;  // -cos(4 pi/7), two ulps below the nearest
inline constexpr double kFourteenCos3 =
    0x1.cd4bca9cb5c70p-1;  // -cos(6 pi/7), one ulp below the nearest
inline constexpr double kFourteenSin1 = 0x1.904c37505de4bp-1;  // sin(2 pi/7)
inline constexpr double kFourteenSin2 = 0x1.f329c0558e969p-1;  // sin(4 pi/7)
inline constexpr double kFourteenSin3 =
    0x1.bc4c04d71abc3p-2;                                // sin(6 pi/7), two ulps above the nearest
inline constexpr double kTanPi8 = 0x1.a827999fcef32p-2;  // tan(pi/8)
inline constexpr double kCosPi8 = 0x1.d906bcf328d46p-1;  // cos(pi/8)
inline constexpr double kSinPi8 = 0x1.87de2a6aea963p-2;  // sin(pi/8)

// The symmetric-pair butterflies of the split kernels: cos and sin of 2 pi k / r, k = 1..(r-1)/2.
inline constexpr double kSplitSevenCos[] = {0x1.3f3a0e28bedd2p-1, -0x1.c7b90e3024580p-3,
                                            -0x1.cd4bca9cb5c70p-1};
inline constexpr double kSplitSevenSin[] = {0x1.904c37505de4bp-1, 0x1.f329c0558e969p-1,
                                            0x1.bc4c04d71abc3p-2};
inline constexpr double kSplitElevenCos[] = {0x1.aeb8c8764f0bap-1, 0x1.a9628d9c712b6p-2,
                                             -0x1.2375f640f44d6p-3, -0x1.4f49e7f775886p-1,
                                             -0x1.eb42a9bcd5057p-1};
inline constexpr double kSplitElevenSin[] = {0x1.14cedf8bb580bp-1, 0x1.d1bb48eee2c13p-1,
                                             0x1.fac9e043842f0p-1, 0x1.82f19bb3a28a1p-1,
                                             0x1.207e7fd768dbfp-2};
inline constexpr double kSplitThirteenCos[] = {0x1.c55a7e00740e9p-1,  0x1.22d961ea7111ap-1,
                                               0x1.edb7debaa3ed5p-4,  -0x1.6b1d8b2365d9ep-2,
                                               -0x1.7f3ccd0032e0dp-1, -0x1.f11f493053d00p-1};
inline constexpr double kSplitThirteenSin[] = {0x1.dbe064267c47bp-2, 0x1.a55e242a4c3d2p-1,
                                               0x1.fc44566966769p-1, 0x1.deba72ef20147p-1,
                                               0x1.5384d024c2f84p-1, 0x1.ea1e54bc48dbcp-3};

}  // namespace vyx::radix::constants
