/*
 * Translates link parameters between plain numbers, the five-character framing text and a termios
 * structure. LineAttributes builds the structure from the flag helpers, which map values they do
 * not know to a default: 38400 baud, eight data bits, no parity.
 */
#include "serial/port_settings.h"

#include <algorithm>

namespace vekta {
namespace {

// Pairs with kBaudRates by position, so both lists must change together: 9600 is entry 12 there
// and B9600 is entry 12 here.
constexpr std::array<speed_t, kBaudRates.size()> kSpeedConstants = {
    B50,      B75,      B110,     B134,     B150,     B200,    B300,     B600,
    B1200,    B1800,    B2400,    B4800,    B9600,    B19200,  B38400,   B57600,
    B115200,  B230400,  B460800,  B500000,  B576000,  B921600, B1000000, B1152000,
    B1500000, B2000000, B2500000, B3000000, B3500000, B4000000};

speed_t SpeedConstant(int rate) {
  // SupportedRate runs first so that the search always finds an entry; a raw unknown rate would
  // give an index one past the table.
  const auto* found = std::find(kBaudRates.begin(), kBaudRates.end(), SupportedRate(rate));
  return kSpeedConstants[static_cast<size_t>(found - kBaudRates.begin())];
}

tcflag_t CharacterSize(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

tcflag_t ParityFlags(int parity) {
  switch (parity) {
    case 1:
      return PARENB | PARODD;
    case 2:
      return PARENB;
    default:
      return 0;
  }
}

int DigitAt(std::string_view text, size_t index) {
  if (index >= text.size() || text[index] < '0' || text[index] > '9') return 0;
  return text[index] - '0';
}

}  // namespace

int SupportedRate(int rate) {
  const bool known = std::find(kBaudRates.begin(), kBaudRates.end(), rate) != kBaudRates.end();
  return known ? rate : kFallbackRate;
}

std::string FramingText(int dataBits, int parity, int stopBits) {
  const char letter = parity >= 0 && parity <= 2 ? "NOE"[parity] : 'N';
  std::string text = std::to_string(dataBits) + "-" + letter + "-" + std::to_string(stopBits);
  if (text.size() > 5) text.resize(5);
  return text;
}

// "7-E-1" gives 7, 2, 1. An empty text gives 0, -1, 0, which LineAttributes turns into eight data
// bits, no parity and one stop bit.
Framing ParseFramingText(std::string_view text) {
  Framing framing;
  framing.DataBits = DigitAt(text, 0);
  const size_t letter =
      text.size() > 2 ? std::string_view("NOE").find(text[2]) : std::string_view::npos;
  framing.Parity = letter == std::string_view::npos ? -1 : static_cast<int>(letter);
  framing.StopBits = DigitAt(text, 4);
  return framing;
}

termios LineAttributes(int rate, int dataBits, int parity, int stopBits) {
  // The zeroed control characters leave VMIN and VTIME at 0, which is what makes a read return at
  // once.
  termios t{};
  const speed_t speed = SpeedConstant(rate);
  t.c_cflag = speed | CLOCAL | CREAD | CharacterSize(dataBits) | ParityFlags(parity) |
              (stopBits == 2 ? CSTOPB : 0);
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return t;
}

}  // namespace vekta
