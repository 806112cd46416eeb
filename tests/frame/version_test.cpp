/*
 * Pins the library's version record: repeated queries must return the same pointer, its fields
 * must hold fixed values, and its binary layout must not move, since callers read the fields by
 * offset.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "vyxs.h"

namespace {

TEST(Version, IsOneConstantRecord) {
  const VyxsLibVersion* version = vyxsGetLibVersion();
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(vyxsGetLibVersion(), version);
  EXPECT_EQ(version->versionMajor, 2026);
  EXPECT_EQ(version->versionMinor, 0);
  EXPECT_EQ(version->versionPatch, 0);
  EXPECT_EQ(version->revision, 0xA7AD6EBCU);
  EXPECT_EQ(std::memcmp(version->editionCode, "r5\0\0", 4), 0);
#if defined(VYXS_PORTABLE)
  EXPECT_STREQ(version->libName, "vyxs portable (r5)");
#else
  EXPECT_STREQ(version->libName, "vyxs AVX-512F/CD/BW/DQ/VL (r5)");
#endif
  EXPECT_STREQ(version->versionText, "2026.0.0 (r0xa7ad6ebc)");
  EXPECT_STREQ(version->buildDate, "Mar 27 2026");
}

// The four-byte editionCode ends at 20, so 4 bytes of padding bring the 8-byte pointers to 24.
TEST(Version, HasTheNaturalLayout) {
  EXPECT_EQ(offsetof(VyxsLibVersion, revision), 12U);
  EXPECT_EQ(offsetof(VyxsLibVersion, editionCode), 16U);
  EXPECT_EQ(offsetof(VyxsLibVersion, libName), 24U);
  EXPECT_EQ(offsetof(VyxsLibVersion, buildDate), 40U);
  EXPECT_EQ(sizeof(VyxsLibVersion), 48U);
}

}  // namespace
