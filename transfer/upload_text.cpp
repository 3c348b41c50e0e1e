/*
 * Cleans upload text in passes whose order matters. Line ends become CR first, because the control
 * filter that follows drops LF and would otherwise lose them. JoinFileLines goes the other way, to
 * LF, and leaves bit 7 alone.
 */
#include "transfer/upload_text.h"

#include <algorithm>
#include <cstdint>

namespace vekta {
namespace {

constexpr char kHt = 9, kLf = 10, kCr = 13, kSub = 26;
constexpr size_t kBlock = 128;

uint8_t Low7(char c) {
  return static_cast<uint8_t>(c) & 0x7F;
}

bool Kept(char c, bool keepCtrlZ) {
  return c == kHt || c == kCr || static_cast<uint8_t>(c) >= 32 || (keepCtrlZ && c == kSub);
}

// Bit 7 cleared and every line end made one CR.
std::string SevenBitLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(Low7(text[i]));
    // The CR of a pair is skipped and its LF becomes the CR, so CR LF gives one CR but LF CR gives
    // two.
    if (c == kCr && i + 1 < text.size() && Low7(text[i + 1]) == kLf) continue;  // CR LF: the LF
    out += c == kLf ? kCr : c;
  }
  return out;
}

// Drops unwanted control bytes and the spaces that end a line.
std::string WithoutControlsAndLineEndSpaces(const std::string& text, bool keepCtrlZ) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (!Kept(c, keepCtrlZ)) continue;
    // Looking back in out rather than text also catches spaces that had a dropped control byte
    // between them.
    if (c == kCr) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    out += c;
  }
  return out;
}

void TrimEnd(std::string& text, char c) {
  while (!text.empty() && text.back() == c) text.pop_back();
}

}  // namespace

void NormalizeUploadText(std::string& text, bool keepCtrlZ, bool fillTo128) {
  text = WithoutControlsAndLineEndSpaces(SevenBitLines(text), keepCtrlZ);
  // Spaces go first, since they may hide CRs before them; blank lines are bare CRs by now.
  TrimEnd(text, ' ');
  TrimEnd(text, kCr);
  if (!text.empty() && text.back() != kCr && text.back() != kSub) text += kCr;
  // 130 bytes get 126 NULs to make 256; an empty text has remainder 0 and stays empty.
  if (fillTo128 && text.size() % kBlock != 0) text.append(kBlock - text.size() % kBlock, '\0');
}

bool HasNoControlChars(std::string_view text) {
  return std::ranges::none_of(text, [](char c) {
    const uint8_t low = Low7(c);
    // 0x8D counts as 13 and fails the test, while NUL and 127 pass.
    return low >= 1 && low <= 31;
  });
}

std::string JoinFileLines(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kCr && i + 1 < bytes.size() && bytes[i + 1] == kLf) continue;
    out += c == kCr ? kLf : c;
  }
  if (!out.empty() && out.back() != kLf) out += kLf;
  return out;
}

}  // namespace vekta
