// Standard output's own buffer: every byte reaches the file in order across
// the buffer's edges, and a write that fails is kept with its reason.

#include "cli/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/season_fixture.h"

namespace {

TEST(DescriptorOutput, EveryByteArrivesInOrderAcrossTheBuffersEdges) {
  testing_support::TempSeason scratch;
  const std::string path = (scratch.dir() / "out.txt").string();
  std::string expected;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    cli::DescriptorOutput buffer(fd);
    std::ostream out(&buffer);
    // Pieces that end short of, exactly at and beyond the 64 KiB buffer.
    for (size_t size : {1u, 100u, 65435u, 2u, 70000u, 65536u, 3u}) {
      const std::string piece(size, static_cast<char>('a' + size % 26));
      out << piece << '\n';
      expected += piece + '\n';
    }
    out.flush();
    EXPECT_TRUE(out);
    EXPECT_EQ(buffer.failure(), 0);
    ::close(fd);
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), expected);
}

TEST(DescriptorOutput, AFullDeviceIsAFailureWithItsReason) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  cli::DescriptorOutput buffer(fd);
  std::ostream out(&buffer);
  out << "a report\n";
  EXPECT_EQ(buffer.failure(), 0) << "nothing is written before the buffer is full or flushed";
  out.flush();
  EXPECT_FALSE(out);
  EXPECT_EQ(buffer.failure(), ENOSPC);
  ::close(fd);
}

}  // namespace
