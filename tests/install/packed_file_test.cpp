/*
 * Checks the packed-file format from both sides: what PackBytes writes must come back from
 * UnpackBytes byte for byte with its executable flag, and input that isn't intact must throw
 * HostError. LooksPacked is tested apart, since it judges by the leading magic alone. The damage
 * cases all start from one good packed string.
 */
#include "install/packed_file.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/host_error.h"

namespace temprix {
namespace {

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

struct RoundTripCase {
  const char* what;
  std::string bytes;
  bool executable;
};

TEST(PackedFile, RoundTripKeepsBytesAndProgramFlag) {
  const RoundTripCase cases[] = {
      {"empty file", "", false},
      {"text", "\"GROUP\",1\r\n\"Adventurous\",\"Ready to try*new things\"\r\n", false},
      {"a zero byte and the magic inside", std::string("ab\0TPX12M\x1a\0cd", 14), false},
      {"incompressible program", RandomBytes(300'000, 7), true},
      {"long repetitive program", std::string(3'000'000, 'x'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string packed = PackBytes(c.bytes, c.executable);
    EXPECT_TRUE(LooksPacked(packed));
    UnpackedFile back = UnpackBytes(packed);
    EXPECT_EQ(back.bytes, c.bytes);
    EXPECT_EQ(back.executable, c.executable);
  }
}

TEST(PackedFile, OnlyTheMagicMarksAPackedFile) {
  EXPECT_FALSE(LooksPacked(""));
  EXPECT_FALSE(LooksPacked("TPX12M"));
  // The literal is split because E is a hex digit and would otherwise be read into the \x7f
  // escape.
  EXPECT_FALSE(
      LooksPacked("\x7f"
                  "ELF\x02\x01\x01"));
  EXPECT_FALSE(LooksPacked(std::string("tpx12m\x1a\0", 8)));
  EXPECT_THROW(UnpackBytes("plain text"), HostError);
}

TEST(PackedFile, DamagedFilesAreRefusedWithAReason) {
  const std::string original = RandomBytes(20'000, 3) + std::string(20'000, 'a');
  const std::string good = PackBytes(original, false);
  auto altered = [&](std::size_t at, char value) {
    std::string s = good;
    s[at] = value;
    return s;
  };
  // The size field starts at offset 12, low byte first: 40,000 is 0x9C40, so the two size cases
  // claim 39,999 and 40,256.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header only", good.substr(0, kPackedHeaderSize)},
      {"cut inside the header", good.substr(0, 15)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"bytes after the stream", good + "junk"},
      {"unknown version", altered(8, 9)},
      {"size too small", altered(12, static_cast<char>(good[12] - 1))},
      {"size too large", altered(13, static_cast<char>(good[13] + 1))},
      {"size absurd", altered(19, '\x7f')},
      {"crc altered", altered(20, static_cast<char>(good[20] ^ 0x55))},
      {"stream altered", altered(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0xff))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The magic survives in every case, so the throw must come from a later check.
    ASSERT_TRUE(LooksPacked(c.bytes));
    EXPECT_THROW(UnpackBytes(c.bytes), HostError);
  }
}

}  // namespace
}  // namespace temprix
