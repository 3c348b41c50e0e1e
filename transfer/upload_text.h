// Turning a text into what the board can take as typed input: plain 7-bit lines ended by CR.
// The paste and the XMODEM load both send texts prepared here.
#pragma once

#include <string>
#include <string_view>

namespace vekta {

// Clears bit 7, makes every line end (CR LF, LF, CR) a single CR, drops the control bytes
// other than HT, CR and (when keepCtrlZ) SUB, strips spaces at line ends and blank lines and
// CRs at the end, and ends the text with CR unless it ends with SUB. With fillTo128, NUL bytes
// pad a non-empty text to a whole number of 128-byte blocks.
void NormalizeUploadText(std::string& text, bool keepCtrlZ, bool fillTo128);

// True when no byte, bit 7 cleared, is one of 1..31: a word or a line without its end, which
// is sent as it stands.
bool HasNoControlChars(std::string_view text);

// A text file's bytes as lines (each ended by CR LF, LF or CR, or by the end of the file),
// joined with an LF after every line, the last one included.
std::string JoinFileLines(std::string_view bytes);

}  // namespace vekta
