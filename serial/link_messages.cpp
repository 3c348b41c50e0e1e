/*
 * Turns a stored link failure into the text of a message box. LinkErrorMessage picks a text by
 * error code, and small builders join shared fragments with the record's port or data words, or
 * with the log file name. MissingDeviceMessage stands apart, since a vanished device path reaches
 * it without a record. No state is changed here.
 */
#include "serial/link_messages.h"

#include <array>

namespace vekta {
namespace {

// S6 and CR have to stay above the strings built from them: objects in one file are initialised in
// order of definition, so a string placed earlier would read them before they exist.
const std::string S6 = "      ";
const std::string CR = "\r";
const std::string kCommunicationsError = "\r      Communications Error      \r\r      ";
const std::string kConnectionClosed = CR + S6 + "Connection has been Closed" + S6 + CR;
const std::string kUsbHint = CR + S6 + "If you are using a USB to serial bridge," + S6 + CR + S6 +
                             "please check that the USB cable has not" + S6 + CR + S6 +
                             "been unplugged." + S6 + CR;
const std::string kMissingDigits =
    "\r      Missing Decimal Digit(s) following  \"/\"  Character      \r\r      Enter  //  if a "
    "single  /  character is required,      \r      otherwise there must be at least ONE "
    "decimal      \r      digit after each  /  character.  Any digits beyond      \r      the "
    "3rd are treated as plain text.      \r";

std::string BusyMessage(const LinkErrorRecord& e) {
  // Receive wins when both flags are 1. Data {6, 1, 0, 0} gives "(Serial Receive) " and the
  // function name "Read Data"; with neither flag set the phase is empty.
  const std::string phase = e.Data[1] == 1   ? "(Serial Receive) "
                            : e.Data[2] == 1 ? "(Serial Transmit) "
                                             : "";
  return "\r      Communications System " + phase + "is Busy" + S6 + CR + CR + S6 +
         "Waiting on function:  " + std::string(BusyFunctionName(e.Data[0])) + S6 + CR + S6 +
         "Please wait 30 seconds, then try again" + S6 + CR;
}

std::string LogFileMessage(std::string_view what, std::string_view logFileName) {
  const std::string name =
      logFileName.empty() ? "(filename not specified)" : std::string(logFileName);
  return "\r      " + std::string(what) + "      \r      " + name + S6 + CR;
}

std::string PortMessage(std::string_view what, const std::string& port) {
  return kCommunicationsError + std::string(what) + ":      \r      " + port + S6 + CR;
}

std::string UnknownMessage(const LinkErrorRecord& e) {
  return "\r      An unknown error (" + std::to_string(e.Code) + ") has occured" + S6 + CR + S6 +
         "data : " + std::to_string(e.Data[0]) + ", " + std::to_string(e.Data[1]) + ", " +
         std::to_string(e.Data[2]) + ", " + std::to_string(e.Data[3]) + S6 + CR;
}

}  // namespace

std::string_view BusyFunctionName(int function) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "other",         "Close Device",   "Open Device", "IO Control",
      "Flush Tx Data", "Set Attributes", "Read Data",   "Write Data"};
  // The range test comes before the cast, because a negative code would turn into a huge index.
  // Code 4 gives "Flush Tx Data"; 0, -1 and 8 all give "other".
  return function >= 1 && function <= 7 ? kNames[static_cast<size_t>(function)] : kNames[0];
}

std::string LinkErrorMessage(const LinkErrorRecord& error, std::string_view logFileName) {
  switch (error.Code) {
    case kErrorStalled:
      return BusyMessage(error);
    case kErrorLogAppend:
      return LogFileMessage("Failed to Append to existing Log File:", logFileName);
    case kErrorLogCreate:
      return LogFileMessage("Could not create new Log File:", logFileName);
    case kErrorControlString:
      return kMissingDigits;
    case kErrorOpen:
      return PortMessage("Failed to open serial port", error.Port);
    case kErrorFlush:
      return PortMessage("Failed to flush serial port", error.Port);
    case kErrorConfigure:
      return PortMessage("Failed to configure serial port", error.Port);
    case kErrorRead:
      // RecordWorkerFailure takes the link offline when it records a failed read or write, so
      // these two texts also report the closed connection.
      return PortMessage("Error reading data from serial port", error.Port) + kConnectionClosed;
    case kErrorWrite:
      return PortMessage("Error writing data to serial port", error.Port) + kConnectionClosed;
    default:
      // kErrorNone would land here too, so a caller must test for it first, as TakeLinkMessages
      // does.
      return UnknownMessage(error);
  }
}

std::string MissingDeviceMessage(std::string_view path) {
  return "\r      Serial device symlink missing:      \r      " + std::string(path) + S6 + CR +
         kUsbHint;
}

}  // namespace vekta
