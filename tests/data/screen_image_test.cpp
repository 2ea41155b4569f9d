/*
 * Checks how a saved text screen is decoded, loaded from a season folder and refused when damaged.
 * Most images are built in memory with a header whose claims can differ from the payload that
 * follows, which lets the tests probe clipping at the 4000-byte screen and truncated files. The
 * size limit is tested on real files in forked children, where peak memory can be measured. The
 * last test reads the sample images and follows the box characters across an 80 by 25 grid.
 */
#include "data/screen_image.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/season_fixture.h"

namespace data {
namespace {

// An image file: the mark, segment:offset, the payload length the header
// claims, then `actual` payload bytes counting up from 0.
std::vector<uint8_t> ImageBytes(uint16_t segment,
                                uint16_t offset,
                                uint16_t claimed,
                                size_t actual,
                                uint8_t mark = 0xFD) {
  // The header is seven bytes, the mark and then three 16-bit values with the low byte first.
  // `claimed` is written as given and never checked against `actual`, which is how the damaged
  // cases are made.
  std::vector<uint8_t> bytes = {mark,
                                static_cast<uint8_t>(segment & 0xFF),
                                static_cast<uint8_t>(segment >> 8),
                                static_cast<uint8_t>(offset & 0xFF),
                                static_cast<uint8_t>(offset >> 8),
                                static_cast<uint8_t>(claimed & 0xFF),
                                static_cast<uint8_t>(claimed >> 8)};
  for (size_t i = 0; i < actual; ++i) {
    // The value wraps after 255, so payload byte 256 is 0 again; the checks on decoded payloads
    // apply the same cast.
    bytes.push_back(static_cast<uint8_t>(i));
  }
  return bytes;
}

// The place on the screen comes from segment and offset together. A segment step is 16 bytes, so
// 0xB80A with offset 0 lies 10 * 16 = 160 bytes in, the same place as 0xB800 with offset 160. A
// payload running past the end is cut, not refused: from 3990 only 4000 - 3990 = 10 bytes remain.
TEST(ScreenImage, PlacesThePayloadAtTheHeadersAddress) {
  const struct {
    const char* name;
    uint16_t segment;
    uint16_t offset;
    uint16_t claimed;
    size_t actual;
    size_t want_offset;
    size_t want_length;
  } kCases[] = {
      {"full screen", 0xB800, 0, 4000, 4000, 0, 4000},
      {"from row 2", 0xB800, 160, 320, 320, 160, 320},
      {"offset in the segment", 0xB80A, 0, 160, 160, 160, 160},
      {"longer than the screen is cut", 0xB800, 3990, 100, 100, 3990, 10},
      {"the largest claim is cut", 0xB800, 0, 0xFFFF, 0xFFFF, 0, 4000},
      {"bytes after the payload ignored", 0xB800, 0, 20, 40, 0, 20},
      {"empty payload", 0xB800, 0, 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto image = DecodeScreenImage(ImageBytes(c.segment, c.offset, c.claimed, c.actual));
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(image->offset, c.want_offset);
    ASSERT_EQ(image->payload.size(), c.want_length);
    for (size_t i = 0; i < image->payload.size(); ++i) {
      ASSERT_EQ(image->payload[i], static_cast<uint8_t>(i)) << "payload byte " << i;
    }
  }
}

// Offset 4000 is the first byte past the screen, and segment 0xB900 starts 0x100 * 16 = 4096 bytes
// in, so neither has a byte to show. A payload one byte shorter than its claim is a failure too,
// unlike one with extra bytes after it.
TEST(ScreenImage, DamagedImagesAreFailures) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } kCases[] = {
      {"wrong mark", ImageBytes(0xB800, 0, 4000, 4000, 0xFE)},
      {"cut short", ImageBytes(0xB800, 0, 4000, 3999)},
      {"header only part there", {0xFD, 0x00, 0xB8}},
      {"empty file", {}},
      {"address past the screen", ImageBytes(0xB800, 4000, 10, 10)},
      {"segment past the screen", ImageBytes(0xB900, 0, 10, 10)},
      {"below the text screen", ImageBytes(0xB000, 0, 10, 10)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeScreenImage(c.bytes));
  }
}

TEST(ScreenImage, LoadsByNameWithoutRegardToCaseAndNamesAMissingFile) {
  testing_support::TempSeason season;
  std::vector<uint8_t> payload(4000, 0xB0);
  // Written in lower case and asked for in upper case, so an exact match of names would not find
  // it on a case-sensitive file system.
  season.WriteBytes("vr1.scr", EncodeScreenImage(payload));

  auto image = LoadScreenImage(season.dir(), "VR1.SCR");
  ASSERT_TRUE(image) << image.error();
  EXPECT_EQ(image->offset, 0u);
  EXPECT_EQ(image->payload, payload);

  auto missing = LoadScreenImage(season.dir(), "VR2.SCR");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("VR2.SCR"), std::string::npos) << missing.error();
}

// An image is read only up to the longest the header's 16-bit length allows;
// a longer file (here a sparse gigabyte) is damaged and costs no more memory
// than that. Measured in a child process, so other tests' memory does not count.
TEST(ScreenImage, AnOverlongImageIsDamagedAndReadOnlyUpToItsLongestSize) {
  testing_support::TempSeason season;
  // Seven header bytes plus the largest 16-bit length make 65542, the number the error message
  // gives.
  const size_t kLongest = 7 + 65535;
  struct Case {
    const char* name;
    uint64_t size;
    bool loads;
  };
  const Case kCases[] = {
      {"the longest image", kLongest, true},
      {"one byte more", kLongest + 1, false},
      {"a sparse gigabyte", uint64_t{1} << 30, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Only the header is written, claiming the full 65535 bytes; the resize below supplies the
    // payload as zeros, without a gigabyte having to be written.
    season.WriteBytes("VRX1.SCR", ImageBytes(kTextSegment, 0, 65535, 0));
    std::filesystem::resize_file(season.dir() / "VRX1.SCR", c.size);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child can't report through the test framework of the parent, so its verdict travels in
      // the exit status. The error text is compared only where a failure is expected, since a
      // loaded image has no error to read. Linux counts ru_maxrss in KiB, which makes the limit
      // 256 MiB. Ending with _exit skips the destructors and exit handlers inherited from the
      // parent.
      const auto image = LoadScreenImage(season.dir(), "VRX1.SCR");
      struct rusage usage {};
      ::getrusage(RUSAGE_SELF, &usage);
      // Exit 0 when the outcome is the expected one and well under the gigabyte
      // was held (the sanitizers' shadow memory counts too).
      const bool as_expected = bool(image) == c.loads &&
                               (c.loads || image.error() == "VRX1.SCR: is longer than 65542 bytes");
      ::_exit(as_expected && usage.ru_maxrss < 256 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_TRUE(testing_support::WaitForChild(child, &status)) << "the child did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The file still has the size of the last case, a gigabyte, so the same refusal is seen in this
  // process, where a wrong message is printed.
  auto image = LoadScreenImage(season.dir(), "VRX1.SCR");
  ASSERT_FALSE(image);
  EXPECT_EQ(image.error(), "VRX1.SCR: is longer than 65542 bytes");
}

// Every double-line box drawn in the images of the sample season is closed:
// from each top-left corner the top border runs to a top-right corner, and
// every row down to the bottom corners has a side border at both edges.
TEST(ScreenImage, SampleImagesDrawClosedBoxes) {
  constexpr uint8_t kTopLeft = 0xC9;
  constexpr uint8_t kTopRight = 0xBB;
  constexpr uint8_t kBottomLeft = 0xC8;
  constexpr uint8_t kBottomRight = 0xBC;
  constexpr uint8_t kSide = 0xBA;
  for (const char* name :
       {"VR1.SCR", "VR2.SCR", "VR3.SCR", "VR4.SCR", "VRX-INT.SCR", "VRX1.SCR", "SB.SCR"}) {
    SCOPED_TRACE(name);
    auto image = LoadScreenImage(VARSITRON_SAMPLE_DIR, name);
    ASSERT_TRUE(image) << image.error();
    // One byte per cell, without the colour attributes. Cells the image doesn't cover stay blank,
    // so a partial image can be searched like a full one.
    std::vector<uint8_t> cells(kScreenBytes / 2, ' ');
    for (size_t i = 0; i < image->payload.size(); i += 2) {
      // Characters and attributes alternate, so the step of two picks out the characters as long
      // as the image starts at an even offset. With offset 160 and i = 0 the cell is 80, the first
      // column of the second row.
      cells[(image->offset + i) / 2] = image->payload[i];
    }
    const auto at = [&](int row, int col) { return cells[static_cast<size_t>(row * 80 + col)]; };
    for (int top = 0; top < 25; ++top) {
      for (int left = 0; left < 80; ++left) {
        if (at(top, left) != kTopLeft) {
          continue;
        }
        int right = left + 1;
        while (right < 80 && at(top, right) != kTopRight) {
          ++right;
        }
        // Must end the test on failure: with `right` at 80, the lookups below would read the first
        // column of the next row.
        ASSERT_LT(right, 80) << "box at row " << top + 1 << ", column " << left + 1
                             << " has no top-right corner";
        int bottom = top + 1;
        while (bottom < 25 && at(bottom, left) != kBottomLeft) {
          // Border faults don't stop the scan, so each broken row of a box is reported in one run.
          EXPECT_EQ(at(bottom, left), kSide) << "left border, row " << bottom + 1;
          EXPECT_EQ(at(bottom, right), kSide) << "right border, row " << bottom + 1;
          ++bottom;
        }
        // Stops before the bottom-right lookup, because row 25 would begin at cell 25 * 80 = 2000,
        // just past the last cell of the screen.
        ASSERT_LT(bottom, 25) << "box at row " << top + 1 << ", column " << left + 1
                              << " has no bottom-left corner";
        EXPECT_EQ(at(bottom, right), kBottomRight) << "box at row " << top + 1;
      }
    }
  }
}

}  // namespace
}  // namespace data
