// vektalink-demo-board as a user starts it: the device path printed, the link made, the greeting
// shown to a terminal that flushes the line on opening, a command answered on the device, and
// the device gone after --hang-up-after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_name.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

// What arrives on the device until it has been quiet for a while.
std::string ReadUntilQuiet(int fd) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  char chunk[512];
  while (::poll(&ready, 1, 500) == 1 && (ready.revents & POLLIN) != 0) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  return text;
}

TEST(DemoBoardProcess, ServesItsDeviceUntilItHangsUp) {
  const std::string link = testing::TempName("vekta-demo-link-");
  FILE* board = ::popen(
      (std::string(VEKTALINK_DEMO_BOARD) + " --link " + link + " --hang-up-after 2").c_str(), "r");
  ASSERT_NE(board, nullptr);
  char path[256] = {};
  ASSERT_NE(std::fgets(path, sizeof path, board), nullptr);
  std::string device(path);
  if (device.ends_with('\n')) device.pop_back();
  EXPECT_TRUE(device.starts_with("/dev/pts/")) << device;
  EXPECT_EQ(fs::read_symlink(link), device);

  const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  // As the terminal does on opening: what waited on the line is thrown away, and the board
  // greets again.
  ASSERT_EQ(::ioctl(fd, TCFLSH, TCIOFLUSH), 0);
  const std::string greeting = ReadUntilQuiet(fd);
  EXPECT_NE(greeting.find("demo board"), std::string::npos) << greeting;
  EXPECT_TRUE(greeting.ends_with("> ")) << greeting;
  ASSERT_EQ(::write(fd, "10 PRINT 6*7\rRUN\r", 17), 17);
  EXPECT_EQ(ReadUntilQuiet(fd), "10 PRINT 6*7\r\n> RUN\r\n42\r\n> ");

  EXPECT_EQ(::pclose(board), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the link goes with the board";
  char byte = 0;
  EXPECT_LE(::read(fd, &byte, 1), 0) << "the device has hung up";
  ::close(fd);
}

}  // namespace
}  // namespace vekta
