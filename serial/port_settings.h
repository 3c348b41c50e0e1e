// The parameters of one serial link, the rates the device layer offers, and the raw line
// attributes they turn into.
#pragma once

#include <termios.h>

#include <array>
#include <string>
#include <string_view>

namespace vekta {

struct PortSettings {
  std::string Path;
  int Rate = 0;
  std::string Framing = "8-N-1";  // FramingText: data bits, parity letter, stop bits

  bool operator==(const PortSettings&) const = default;
};

// Every rate the Linux speed constants cover, B50 to B4000000 (no custom divisors).
inline constexpr std::array<int, 30> kBaudRates = {
    50,     75,     110,     134,     150,     200,     300,     600,     1200,    1800,
    2400,   4800,   9600,    19200,   38400,   57600,   115200,  230400,  460800,  500000,
    576000, 921600, 1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 3500000, 4000000};
inline constexpr int kFallbackRate = 38400;

// The rate itself when it is one of kBaudRates, otherwise 38400.
int SupportedRate(int rate);

// Parity: 0 none, 1 odd, 2 even; anything else is written "N". Longer results are cut to five
// characters.
std::string FramingText(int dataBits, int parity, int stopBits);

// The numbers a FramingText stands for: digits 1 and 5 (0 when not a digit) and the position of
// letter 3 in "NOE" minus 1 (-1 when it is none of them).
struct Framing {
  int DataBits = 8;
  int Parity = 0;
  int StopBits = 1;
};
Framing ParseFramingText(std::string_view text);

// Raw attributes from all-zero fields: no echo, no line editing, no signals, no flow control,
// no output processing, reads return at once; only the receiver, local mode, character size,
// parity, stop bits and speed are set. The rate must be one of kBaudRates.
termios LineAttributes(int rate, int dataBits, int parity, int stopBits);

}  // namespace vekta
